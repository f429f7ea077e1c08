#pragma once

#include <QApplication>
#include <QMouseEvent>

// A widget that knows whether a mouse button pressed on it is still held: one that paints from a
// kept picture must paint as the toolkit does while its own press is in progress (the toolkit
// highlights what is pressed), but not while a button pressed elsewhere, on a divider being
// dragged, is held.
template <typename Widget>
class PressTracking : public Widget {
public:
    using Widget::Widget;

protected:
    // A release that never came (the mouse taken away) is over once no button is down.
    bool PressedHere() const { return m_buttonsPressedHere != Qt::NoButton && QApplication::mouseButtons() != Qt::NoButton; }

    void mousePressEvent(QMouseEvent* event) override
    {
        m_buttonsPressedHere = event->buttons();
        Widget::mousePressEvent(event);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        m_buttonsPressedHere = event->buttons();
        Widget::mouseDoubleClickEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        m_buttonsPressedHere = event->buttons();
        Widget::mouseReleaseEvent(event);
    }

private:
    // The buttons held since a press on the widget, as its last press or release left them.
    Qt::MouseButtons m_buttonsPressedHere{Qt::NoButton};
};
