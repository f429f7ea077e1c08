#include "components/controls/Label.h"

#include "components/core/PaintSurface.h"

#include <QFontMetrics>
#include <QPainter>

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

void TLabel::Loaded()
{
    TControl::Loaded();
    AdjustSizeToText();
}

void TLabel::AdjustSizeToText()
{
    // While a definition is read the text is measured once, at its end: a definition may set the
    // caption, the font and AutoSize any number of times.
    if (!m_autoSize || Loading() || (Owner() && Owner()->Loading()))
        return;
    const QFontMetrics metrics(Font()->ToQFont());
    const QString text = Caption();
    SetBounds({Left(), Top(), metrics.horizontalAdvance(text), metrics.height()});
}

QWidget* TLabel::CreateWidget(QWidget* parentWidget)
{
    auto* widget = new PaintSurface(parentWidget, [this](QPainter& painter, const QWidget&) { Paint(painter); });
    // Painted on its parent's surface in the model, so the parent takes the clicks.
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    return widget;
}

void TLabel::Paint(QPainter& painter) const
{
    const QRect area(0, 0, Width(), Height());
    painter.fillRect(area, TColors::ToQColor(Color()));
    painter.setClipRect(area);
    painter.setFont(Font()->ToQFont());
    painter.setPen(TColors::ToQColor(Font()->Color()));
    // One line from the top-left corner; tabs expanded, anything beyond the edges cut off.
    painter.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextExpandTabs | Qt::TextDontClip, Caption());
}
