#pragma once

#include <QEvent>

// Tells the widget holding the mouse that its mouse mode (a drag) must end now.
class CancelModeEvent : public QEvent {
public:
    static QEvent::Type EventType()
    {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }
    CancelModeEvent() : QEvent{EventType()} {}
};
