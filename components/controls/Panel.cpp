/*
 * Builds a panel from two nested widgets: an outer one that paints only the sunken edge, and a
 * client one inside it that paints the face, bevels and caption. The frame setters store their
 * value and end in FrameChanged, which repaints the client and rearranges the children. LayoutArea
 * and Paint work out the same insets separately from the same fields, so a change to the frame's
 * make-up has to be made in both.
 */
#include "components/controls/Panel.h"

#include "components/core/Guard.h"
#include "components/core/PaintSurface.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace {

// Draws one bevel of the given width just inside the rectangle and returns what lies inside it.
QRect DrawBevel(QPainter& painter, QRect area, TPanel::TBevelCut bevel, int width, const QColor& face)
{
    // A bevel that is neither raised nor lowered, such as bvSpace, keeps the face colour on all
    // four sides: it takes up its width but shows no lines.
    QColor topLeft = face;
    QColor bottomRight = face;
    if (bevel == TPanel::bvRaised) {
        topLeft = TColors::ToQColor(TColors::clBtnHighlight);
        bottomRight = TColors::ToQColor(TColors::clBtnShadow);
    } else if (bevel == TPanel::bvLowered) {
        topLeft = TColors::ToQColor(TColors::clBtnShadow);
        bottomRight = TColors::ToQColor(TColors::clBtnHighlight);
    }
    // Each pass draws a ring one pixel thick and steps inwards, so a width of 2 turns a 10 by 10
    // area into 6 by 6. The loop stops early once nothing is left inside. The bottom and right
    // lines come last and so own the top right and bottom left corners.
    for (int line = 0; line < width && area.width() > 0 && area.height() > 0; ++line) {
        painter.fillRect(QRect(area.left(), area.top(), area.width(), 1), topLeft);
        painter.fillRect(QRect(area.left(), area.top(), 1, area.height()), topLeft);
        painter.fillRect(QRect(area.left(), area.bottom(), area.width(), 1), bottomRight);
        painter.fillRect(QRect(area.right(), area.top(), 1, area.height()), bottomRight);
        area.adjust(1, 1, -1, -1);
    }
    return area;
}

} // namespace

TPanel::TPanel(TComponent* owner) : TWinControl{owner}
{
    SetColor(TColors::clBtnFace);
    SetBounds({0, 0, 185, 41});
}

void TPanel::SetBevelOuter(TBevelCut bevel)
{
    m_bevelOuter = bevel;
    FrameChanged();
}

void TPanel::SetBevelInner(TBevelCut bevel)
{
    m_bevelInner = bevel;
    FrameChanged();
}

void TPanel::SetBevelWidth(int width)
{
    m_bevelWidth = std::max(1, width);
    FrameChanged();
}

void TPanel::SetBorderWidth(int width)
{
    m_borderWidth = std::max(0, width);
    FrameChanged();
}

void TPanel::SetBorderStyle(TBorderStyle style)
{
    m_borderStyle = style;
    // The style decides EdgeWidth, so the client widget is resized before FrameChanged arranges
    // the children in it.
    UpdateWidgetGeometry();
    FrameChanged();
}

layout::Rect TPanel::LayoutArea() const
{
    int inset = m_borderWidth;
    if (m_bevelOuter != bvNone)
        inset += m_bevelWidth;
    if (m_bevelInner != bvNone)
        inset += m_bevelWidth;
    const int edge = EdgeWidth();
    const int clientWidth = std::max(0, Width() - 2 * edge);
    const int clientHeight = std::max(0, Height() - 2 * edge);
    // With the constructor's 185 by 41 and the default frame, the inset is 1 and the result is 183
    // by 39 at (1, 1). With bsSingle the client shrinks to 181 by 37, leaving 179 by 35 at the
    // same origin.
    return {inset, inset, std::max(0, clientWidth - 2 * inset), std::max(0, clientHeight - 2 * inset)};
}

QWidget* TPanel::ClientWidget() const
{
    // The pointer is null until CreateWidget has run and again once Qt has deleted the client.
    return m_clientWidget ? m_clientWidget.data() : Handle();
}

void TPanel::Paint(QPainter& painter) const
{
    const QColor face = TColors::ToQColor(Color());
    QRect area(0, 0, std::max(0, Width() - 2 * EdgeWidth()), std::max(0, Height() - 2 * EdgeWidth()));
    painter.fillRect(area, face);
    // Outer bevel, then the border in the panel's colour, then the inner bevel.
    if (m_bevelOuter != bvNone)
        area = DrawBevel(painter, area, m_bevelOuter, m_bevelWidth, face);
    area.adjust(m_borderWidth, m_borderWidth, -m_borderWidth, -m_borderWidth);
    if (m_bevelInner != bvNone)
        area = DrawBevel(painter, area, m_bevelInner, m_bevelWidth, face);
    if (Caption().isEmpty())
        return;
    painter.setFont(Font()->ToQFont());
    painter.setPen(TColors::ToQColor(Font()->Color()));
    painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, Caption());
}

void TPanel::PaintBorder(QPainter& painter, const QWidget& surface) const
{
    if (m_borderStyle != TStyles::bsSingle)
        return;
    QStyleOptionFrame frame;
    frame.initFrom(&surface);
    frame.rect = surface.rect();
    frame.lineWidth = SingleBorderWidth;
    frame.state |= QStyle::State_Sunken;
    surface.style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, &surface);
}

QWidget* TPanel::CreateWidget(QWidget* parentWidget)
{
    auto* widget = new PaintSurface(parentWidget, [this](QPainter& painter, const QWidget& surface) { PaintBorder(painter, surface); });
    // Being a child of the outer widget, the client is deleted along with it. Both paint callbacks
    // capture this panel, so it must be alive whenever they run.
    m_clientWidget = new PaintSurface(widget, [this](QPainter& painter, const QWidget&) { Paint(painter); });
    return widget;
}

void TPanel::UpdateWidgetGeometry()
{
    TWinControl::UpdateWidgetGeometry();
    if (m_clientWidget) {
        const int edge = EdgeWidth();
        m_clientWidget->setGeometry(edge, edge, std::max(0, Width() - 2 * edge), std::max(0, Height() - 2 * edge));
    }
}

void TPanel::FrameChanged()
{
    // Properties may be set before the widgets exist; then there is nothing to repaint.
    if (m_clientWidget)
        m_clientWidget->update();
    Arrange();
}
