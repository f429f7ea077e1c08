/*
 * Builds D-Bus method calls, sends them asynchronously and checks the replies that come back.
 */
#include "platform/BusCall.h"

#include <QDBusPendingCallWatcher>
#include <QObject>

void CallWithoutWaiting(const QDBusConnection& bus, QDBusMessage call, QObject* context, std::function<void(const QDBusMessage&)> onReply)
{
    // Without a handler no reply is tracked, so neither watcher nor timeout is needed.
    if (!onReply) {
        bus.send(call);
        return;
    }
    // The watcher is a child of context and is destroyed with it.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, BusCallTimeoutMilliseconds), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context, [onReply = std::move(onReply)](QDBusPendingCallWatcher* finished) {
        // Deletion is deferred because the watcher is still emitting its signal and its reply is
        // read next.
        finished->deleteLater();
        onReply(finished->reply());
    });
}

bool IsReplyWith(const QDBusMessage& reply, qsizetype argumentCount)
{
    // Extra arguments are accepted; their types are not checked.
    return reply.type() == QDBusMessage::ReplyMessage && reply.arguments().size() >= argumentCount;
}

QDBusMessage MethodCall(const QString& service, const QString& path, const QString& interface, const QString& method, const QVariantList& arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
    call.setArguments(arguments);
    call.setAutoStartService(false);
    return call;
}
