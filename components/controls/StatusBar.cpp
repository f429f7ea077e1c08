/*
 * Shows a single-section bar with optional simple text, and a size grip that appears only where
 * dragging it would make sense. Paint draws the section and text, while the grip is a child widget
 * that UpdateSizeGrip places and shows or hides. That update runs on initialization, on bounds
 * changes and when the grip property is set.
 */
#include "components/controls/StatusBar.h"

#include "components/core/Form.h"
#include "components/core/Guard.h"
#include "components/core/PaintSurface.h"

#include <QApplication>
#include <QPainter>
#include <QSizeGrip>
#include <QStyle>
#include <QStyleOption>

TStatusBar::TStatusBar(TComponent* owner) : TWinControl{owner}
{
    SetColor(TColors::clBtnFace);
    SetBounds({0, 0, 100, 19});
    SetAlign(layout::Align::Bottom);
}

void TStatusBar::SetSimplePanel(bool simplePanel)
{
    m_simplePanel = simplePanel;
    Invalidate();
}

void TStatusBar::SetSimpleText(const QString& simpleText)
{
    m_simpleText = simpleText;
    Invalidate();
}

void TStatusBar::SetSizeGrip(bool sizeGrip)
{
    m_sizeGrip = sizeGrip;
    UpdateSizeGrip();
}

void TStatusBar::SetUseSystemFont(bool useSystemFont)
{
    m_useSystemFont = useSystemFont;
    FontChanged();
}

bool TStatusBar::SizeGripShown() const
{
    if (!m_sizeGrip)
        return false;
    const auto* form = qobject_cast<const TForm*>(Parent());
    if (!form || (form->BorderStyle() != TForm::bsSizeable && form->BorderStyle() != TForm::bsSizeToolWin))
        return false;
    // Both edges must meet the form's client corner, so a bar with room left to its right or below
    // it shows no grip.
    return Bounds().Right() == form->ClientWidth() && Bounds().Bottom() == form->ClientHeight();
}

void TStatusBar::Paint(QPainter& painter) const
{
    QWidget* widget = Handle();
    if (!widget)
        return;
    // The fill covers the whole widget, as the EveryPixel coverage given in CreateWidget calls
    // for.
    painter.fillRect(widget->rect(), TColors::ToQColor(Color()));
    QStyleOption section;
    section.initFrom(widget);
    // One empty section across the whole bar; the grip lies over its right end.
    section.rect = widget->rect();
    widget->style()->drawPrimitive(QStyle::PE_FrameStatusBarItem, &section, &painter, widget);
    if (m_simplePanel && !m_simpleText.isEmpty()) {
        painter.setPen(TColors::ToQColor(Font()->Color()));
        painter.drawText(section.rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_simpleText);
    }
}

QWidget* TStatusBar::CreateWidget(QWidget* parentWidget)
{
    auto* widget = new PaintSurface(parentWidget, [this](QPainter& painter, const QWidget&) { Paint(painter); }, PaintSurface::Coverage::EveryPixel);
    // The grip resizes the window it lies in; it needs nothing from us.
    m_grip = new QSizeGrip(widget);
    // An explicit hide keeps the grip from appearing with its parent before UpdateSizeGrip has
    // decided.
    m_grip->hide();
    return widget;
}

void TStatusBar::InitializeWidget()
{
    TWinControl::InitializeWidget();
    UpdateSizeGrip();
}

void TStatusBar::FontChanged()
{
    TWinControl::FontChanged();
    // Applied after the base class has handled the change, so the system font is the one that
    // stays on the widget.
    if (m_useSystemFont && HandleAllocated())
        Handle()->setFont(QApplication::font("QStatusBar"));
}

void TStatusBar::BoundsChanged(const layout::Rect& oldBounds)
{
    TWinControl::BoundsChanged(oldBounds);
    UpdateSizeGrip();
}

void TStatusBar::UpdateSizeGrip()
{
    // Bounds can change before CreateWidget has made the grip; InitializeWidget catches up later.
    if (!m_grip)
        return;
    const QSize size = m_grip->sizeHint();
    // Pins the grip to the bottom right corner: in a 100 by 19 bar, a 13 by 13 grip would sit at
    // (87, 6).
    m_grip->setGeometry(Width() - size.width(), Height() - size.height(), size.width(), size.height());
    m_grip->setVisible(SizeGripShown());
}
