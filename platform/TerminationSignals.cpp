#include "platform/TerminationSignals.h"

#include "components/core/Application.h"
#include "components/core/Guard.h"

#include <QSocketNotifier>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cerrno>
#include <cstdint>

#include <sys/eventfd.h>
#include <unistd.h>

namespace {

// The handler's only ways out; -1 while no object is alive.
std::atomic<int> signalEventFd{-1};
std::atomic<int> watchdogEventFd{-1};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs a lock-free fd");
// The last signal that arrived, and how many arrived and were taken by the loop.
std::atomic<int> lastSignal{0};
std::atomic<unsigned> signalsArrived{0};
std::atomic<unsigned> signalsTaken{0};
static_assert(std::atomic<unsigned>::is_always_lock_free, "the signal handler needs a lock-free count");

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
    m_watchdogFd = eventfd(0, EFD_CLOEXEC);
    if (m_watchdogFd >= 0) {
        watchdogEventFd.store(m_watchdogFd);
        m_watchdog = std::thread([this] { Watch(); });
    }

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
    if (m_watchdog.joinable()) {
        watchdogEventFd.store(-1);
        m_stopping.store(true);
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = write(m_watchdogFd, &one, sizeof one);
        m_watchdog.join();
    }
    if (m_watchdogFd >= 0)
        close(m_watchdogFd);
    delete m_notifier;
    close(m_eventFd);
}

void TerminationSignals::Watch()
{
    for (;;) {
        std::uint64_t count = 0;
        if (read(m_watchdogFd, &count, sizeof count) < 0 && errno == EINTR)
            continue;
        if (m_stopping.load())
            return;
        // The loop has its time to take the signal; a loop that takes it ends the program in order.
        const unsigned arrived = signalsArrived.load();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(AnswerMilliseconds);
        while (signalsTaken.load() < arrived && std::chrono::steady_clock::now() < deadline && !m_stopping.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (m_stopping.load())
            return;
        if (signalsTaken.load() < arrived) {
            // Busy beyond answering: the signal does what it does without a handler.
            const int signalNumber = lastSignal.load();
            std::signal(signalNumber, SIG_DFL);
            std::raise(signalNumber);
        }
    }
}

void TerminationSignals::Handler(int signalNumber)
{
    // Async-signal-safe only: lock-free atomics and write(2) on an eventfd, with errno kept for
    // the interrupted code.
    const int savedErrno = errno;
    lastSignal.store(signalNumber);
    signalsArrived.fetch_add(1);
    const std::uint64_t one = 1;
    for (const int fd : {signalEventFd.load(), watchdogEventFd.load()}) {
        if (fd >= 0) {
            [[maybe_unused]] const ssize_t written = write(fd, &one, sizeof one);
        }
    }
    errno = savedErrno;
}

void TerminationSignals::SignalArrived()
{
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t bytesRead = read(m_eventFd, &count, sizeof count);
    signalsTaken.store(signalsArrived.load());
    if (!Application)
        return;
    // Nobody answers a question now: unsaved work is copied instead.
    Application->PrepareForUnaskedEnd();
    Application->Terminate();
}
