#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <memory>

// Finds out, without waiting for it, whether a D-Bus server answers at an address: it opens a
// socket and starts the authentication, which any live server answers at once. Opening a D-Bus
// connection to a server that accepts the socket but never answers (a stopped or hung daemon)
// would block its caller and the D-Bus library's own thread for good, so a connection is opened
// only after the server has answered here.
//
// A plain non-blocking socket watched by the event loop: the program needs no network library
// for the one line it reads.
//
// Exactly one of Answered and Silent is emitted, after the constructor has returned.
class BusProbe : public QObject {
    Q_OBJECT

public:
    BusProbe(const QString& address, int timeoutMilliseconds, QObject* parent);
    ~BusProbe() override;

    BusProbe(const BusProbe&) = delete;
    BusProbe& operator=(const BusProbe&) = delete;

signals:
    void Answered();
    // No answer in time, no server, or an address that is not a local socket.
    void Silent();

private:
    bool Connect(const QString& address);
    void Read();
    void Finish(bool answered);
    void Close();

    int m_socket{-1};
    std::unique_ptr<QSocketNotifier> m_readable;
    QTimer m_timeout;
    bool m_finished{false};
};
