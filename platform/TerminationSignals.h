#pragma once

#include <QObject>

#include <atomic>
#include <csignal>
#include <thread>
#include <iterator>

class QSocketNotifier;

// Ends the program in order when the process is asked to stop: SIGTERM (a logout or shutdown
// that ends the processes, `kill`), SIGHUP (the terminal or session went away) and SIGINT
// (Ctrl+C) first let unsaved work be copied (nobody is there to answer a question), then set the
// application's terminated flag like the quit message, so that the loop
// stops after the message in hand and the usual shutdown follows, with exit code 0.
//
// A signal handler may do almost nothing; it only counts up an eventfd, which the loop watches
// and answers on the user-interface thread. A program busy in one message (a huge layout) would
// not answer for as long as that takes: a watchdog thread gives the loop a second, and then ends
// the process by the signal itself, as if no handler were set. The handlers are in force while
// the object lives.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // How long the loop has to take a signal before the watchdog ends the process.
    static constexpr int AnswerMilliseconds = 1000;

private:
    static void Handler(int signalNumber);
    void SignalArrived();
    void Watch();

    static constexpr int Signals[] = {SIGTERM, SIGHUP, SIGINT};

    int m_eventFd{-1};
    // Wakes the watchdog: at each signal, and to stop it.
    int m_watchdogFd{-1};
    std::thread m_watchdog;
    std::atomic<bool> m_stopping{false};
    QSocketNotifier* m_notifier{nullptr};
    struct sigaction m_previous[std::size(Signals)]{};
};
