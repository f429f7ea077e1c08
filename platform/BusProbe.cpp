#include "platform/BusProbe.h"

#include <QUrl>

#include <cerrno>
#include <cstring>
#include <optional>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

struct SocketName {
    QByteArray name;
    // In Linux's abstract namespace: no file, the name starts after a zero byte.
    bool abstract{false};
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
            const QByteArray value = QByteArray::fromPercentEncoding(pair.mid(equals + 1).toUtf8());
            if (key == QLatin1String("path"))
                return SocketName{value, false};
            if (key == QLatin1String("abstract"))
                return SocketName{value, true};
        }
    }
    return std::nullopt;
}

} // namespace

BusProbe::BusProbe(const QString& address, int timeoutMilliseconds, QObject* parent) : QObject{parent}
{
    // Whatever happens here is reported from the event loop, never from the constructor.
    if (!Connect(address)) {
        Close();
        QMetaObject::invokeMethod(this, [this] { Finish(false); }, Qt::QueuedConnection);
        return;
    }
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this, [this] { Finish(false); });
    m_timeout.start(timeoutMilliseconds);
    m_readable = std::make_unique<QSocketNotifier>(m_socket, QSocketNotifier::Read);
    connect(m_readable.get(), &QSocketNotifier::activated, this, &BusProbe::Read);
}

BusProbe::~BusProbe() { Close(); }

bool BusProbe::Connect(const QString& address)
{
    const std::optional<SocketName> socketName = FirstLocalSocket(address);
    sockaddr_un server{};
    server.sun_family = AF_UNIX;
    const std::size_t offset = socketName && socketName->abstract ? 1 : 0;
    if (!socketName || socketName->name.isEmpty() || offset + std::size_t(socketName->name.size()) >= sizeof server.sun_path)
        return false;
    std::memcpy(server.sun_path + offset, socketName->name.constData(), std::size_t(socketName->name.size()));
    // An abstract name is exactly as long as given; a path ends at its terminating zero.
    const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + offset + std::size_t(socketName->name.size()) + (offset ? 0 : 1));

    m_socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_socket < 0)
        return false;
    // A local connection is made or refused at once; a server too busy to accept it (EAGAIN)
    // counts as one that does not answer.
    if (::connect(m_socket, reinterpret_cast<const sockaddr*>(&server), length) != 0)
        return false;
    // The credentials byte, then AUTH without a mechanism: a server answers with the mechanisms
    // it offers ("REJECTED EXTERNAL ...") and nothing is authenticated. Seven bytes always fit
    // into a fresh socket's buffer.
    static constexpr char hello[] = {'\0', 'A', 'U', 'T', 'H', '\r', '\n'};
    return ::send(m_socket, hello, sizeof hello, MSG_NOSIGNAL) == ssize_t(sizeof hello);
}

void BusProbe::Read()
{
    char answer[256];
    const ssize_t got = ::recv(m_socket, answer, sizeof answer, 0);
    if (got < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    // Any answer at all shows a live server; an error or a closed socket shows none.
    Finish(got > 0);
}

void BusProbe::Finish(bool answered)
{
    if (m_finished)
        return;
    m_finished = true;
    m_timeout.stop();
    Close();
    if (answered)
        emit Answered();
    else
        emit Silent();
}

void BusProbe::Close()
{
    m_readable.reset();
    if (m_socket >= 0) {
        ::close(m_socket);
        m_socket = -1;
    }
}
