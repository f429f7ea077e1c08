#pragma once

#include <QMetaMethod>
#include <QMetaType>
#include <QObject>
#include <QPointer>

using TObject = QObject;

// A handler of the form bound by name from a definition: a method taking the Sender.
class TNotifyEvent {
public:
    TNotifyEvent() = default;
    TNotifyEvent(QObject* receiver, QMetaMethod method) : m_receiver{receiver}, m_method{method} {}

    explicit operator bool() const { return m_receiver && m_method.isValid(); }
    // Calls the handler directly; any exception goes to the caller's guard.
    void operator()(TObject* sender) const
    {
        if (*this)
            m_method.invoke(m_receiver.data(), Qt::DirectConnection, Q_ARG(TObject*, sender));
    }
    QString HandlerName() const { return QString::fromLatin1(m_method.name()); }

private:
    QPointer<QObject> m_receiver;
    QMetaMethod m_method;
};
Q_DECLARE_METATYPE(TNotifyEvent)
