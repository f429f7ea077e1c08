#include "platform/TerminationSignals.h"

#include "components/core/Application.h"
#include "components/core/Guard.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <cstdint>

#include <sys/eventfd.h>
#include <unistd.h>

namespace {

// The handler's only way out; -1 while no object is alive.
std::atomic<int> signalEventFd{-1};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs a lock-free fd");

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject{parent}
{
    // Without an eventfd (the process is out of descriptors) the signals keep their default
    // action and end the program at once.
    m_eventFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (m_eventFd < 0)
        return;
    m_notifier = new QSocketNotifier(m_eventFd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { Guarded([this] { SignalArrived(); }); });
    signalEventFd.store(m_eventFd);

    struct sigaction action{};
    action.sa_handler = &TerminationSignals::Handler;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls resume: the signal is answered by the loop, not by failing calls.
    action.sa_flags = SA_RESTART;
    for (std::size_t index = 0; index < std::size(Signals); ++index)
        sigaction(Signals[index], &action, &m_previous[index]);
}

TerminationSignals::~TerminationSignals()
{
    if (m_eventFd < 0)
        return;
    for (std::size_t index = 0; index < std::size(Signals); ++index)
        sigaction(Signals[index], &m_previous[index], nullptr);
    signalEventFd.store(-1);
    delete m_notifier;
    close(m_eventFd);
}

void TerminationSignals::Handler(int)
{
    // Async-signal-safe only: write(2) on an eventfd, with errno kept for the interrupted code.
    const int savedErrno = errno;
    const int fd = signalEventFd.load();
    if (fd >= 0) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = write(fd, &one, sizeof one);
    }
    errno = savedErrno;
}

void TerminationSignals::SignalArrived()
{
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t bytesRead = read(m_eventFd, &count, sizeof count);
    if (!Application)
        return;
    // Nobody answers a question now: unsaved work is copied instead.
    Application->PrepareForUnaskedEnd();
    Application->Terminate();
}
