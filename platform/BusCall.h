#pragma once

#include <QDBusConnection>
#include <QDBusMessage>

#include <functional>

class QObject;

// How long an input-method framework may take to answer one call. Nothing waits for the answer:
// the calls are sent and their answers handled when they come, so this only bounds how long an
// unanswered call is kept.
constexpr int BusCallTimeoutMilliseconds{3000};

// Sends a call without waiting for it. The reply, or the error that takes its place (also when
// the time is up), goes to onReply from the event loop, unless context is gone by then.
void CallWithoutWaiting(const QDBusConnection& bus, QDBusMessage call, QObject* context, std::function<void(const QDBusMessage&)> onReply = {});

// A reply, not an error, with at least that many arguments.
bool IsReplyWith(const QDBusMessage& reply, qsizetype argumentCount);

// A method call that never starts a service that is not running.
QDBusMessage MethodCall(const QString& service, const QString& path, const QString& interface, const QString& method, const QVariantList& arguments = {});
