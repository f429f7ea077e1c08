#pragma once

#include <QLocalSocket>
#include <QObject>
#include <QTimer>

// Finds out, without waiting for it, whether a D-Bus server answers at an address: it opens a
// socket and starts the authentication, which any live server answers at once. Opening a D-Bus
// connection to a server that accepts the socket but never answers (a stopped or hung daemon)
// would block its caller and the D-Bus library's own thread for good, so a connection is opened
// only after the server has answered here.
//
// Exactly one of Answered and Silent is emitted, after the constructor has returned.
class BusProbe : public QObject {
    Q_OBJECT

public:
    BusProbe(const QString& address, int timeoutMilliseconds, QObject* parent);

signals:
    void Answered();
    // No answer in time, no server, or an address that is not a local socket.
    void Silent();

private:
    void Finish(bool answered);

    QLocalSocket m_socket;
    QTimer m_timeout;
    bool m_finished{false};
};
