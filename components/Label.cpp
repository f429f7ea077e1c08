/*
 * Shows one line of text on a filled background. TLabel does the measuring and painting, while
 * LabelWidget is the Qt widget that calls back into it for each paint event.
 */
#include "components/Label.h"

#include "components/Guard.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

class LabelWidget : public QWidget {
public:
    LabelWidget(const TLabel& label, QWidget* parent) : QWidget{parent}, m_label{label}
    {
        // Mouse events pass through to whatever lies beneath the label.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        GuardedPaint([this] {
            QPainter painter(this);
            m_label.Paint(painter);
        });
    }

private:
    // A reference, not a copy: the label must outlive its widget.
    const TLabel& m_label;
};

} // namespace

TLabel::TLabel(TComponent* owner) : TControl{owner, layout::WindowKind::Windowless}
{
    SetBounds({0, 0, 65, 17});
}

void TLabel::SetAutoSize(bool autoSize)
{
    m_autoSize = autoSize;
    AdjustSizeToText();
}

void TLabel::FontChanged()
{
    TControl::FontChanged();
    AdjustSizeToText();
}

// Keeps the top-left corner and fits width and height to the caption in the current font. With
// auto-size off the bounds stay as they are, so switching it off does not restore an earlier size.
void TLabel::AdjustSizeToText()
{
    if (!m_autoSize)
        return;
    const QFontMetrics metrics(Font()->ToQFont());
    const QString text = Caption();
    SetBounds({Left(), Top(), metrics.horizontalAdvance(text), metrics.height()});
}

QWidget* TLabel::CreateWidget(QWidget* parentWidget)
{
    return new LabelWidget(*this, parentWidget);
}

void TLabel::Paint(QPainter& painter) const
{
    const QRect area(0, 0, Width(), Height());
    painter.fillRect(area, TColors::ToQColor(Color()));
    // Needed because Qt::TextDontClip below stops drawText from clipping; the painter's own clip
    // cuts long text at the edges.
    painter.setClipRect(area);
    painter.setFont(Font()->ToQFont());
    painter.setPen(TColors::ToQColor(Font()->Color()));
    // One line from the top-left corner; tabs expanded, anything beyond the edges cut off.
    painter.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextExpandTabs | Qt::TextDontClip, Caption());
}
