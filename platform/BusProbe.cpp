#include "platform/BusProbe.h"

#include <QUrl>

namespace {

struct SocketName {
    QString name;
    QLocalSocket::SocketOptions options;
};

// The first local socket of a D-Bus address list ("unix:path=/run/x,guid=...;tcp:..."); values
// may be percent-escaped.
std::optional<SocketName> FirstLocalSocket(const QString& addresses)
{
    for (const QString& address : addresses.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (!address.startsWith(QLatin1String("unix:")))
            continue;
        for (const QString& pair : address.mid(5).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const qsizetype equals = pair.indexOf(QLatin1Char('='));
            const QString key = pair.left(equals);
            const QString value = QUrl::fromPercentEncoding(pair.mid(equals + 1).toUtf8());
            if (key == QLatin1String("path"))
                return SocketName{value, QLocalSocket::NoOptions};
            if (key == QLatin1String("abstract"))
                return SocketName{value, QLocalSocket::AbstractNamespaceOption};
        }
    }
    return std::nullopt;
}

} // namespace

BusProbe::BusProbe(const QString& address, int timeoutMilliseconds, QObject* parent) : QObject{parent}
{
    const std::optional<SocketName> socket = FirstLocalSocket(address);
    if (!socket) {
        QMetaObject::invokeMethod(this, [this] { Finish(false); }, Qt::QueuedConnection);
        return;
    }
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this, [this] { Finish(false); });
    // Connection errors are reported from the event loop, never from connectToServer itself.
    connect(&m_socket, &QLocalSocket::errorOccurred, this, [this] { Finish(false); }, Qt::QueuedConnection);
    connect(&m_socket, &QLocalSocket::connected, this, [this] {
        // The credentials byte, then AUTH without a mechanism: a server answers with the
        // mechanisms it offers ("REJECTED EXTERNAL ...") and nothing is authenticated.
        m_socket.write(QByteArray("\0AUTH\r\n", 7));
    });
    connect(&m_socket, &QLocalSocket::readyRead, this, [this] {
        if (m_socket.canReadLine())
            Finish(true);
    });
    m_timeout.start(timeoutMilliseconds);
    m_socket.setSocketOptions(socket->options);
    m_socket.connectToServer(socket->name);
}

void BusProbe::Finish(bool answered)
{
    if (m_finished)
        return;
    m_finished = true;
    m_timeout.stop();
    m_socket.abort();
    if (answered)
        emit Answered();
    else
        emit Silent();
}
