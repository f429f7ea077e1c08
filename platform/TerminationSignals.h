#pragma once

#include <QObject>

#include <csignal>
#include <iterator>

class QSocketNotifier;

// Ends the program in order when the process is asked to stop: SIGTERM (a logout or shutdown
// that ends the processes, `kill`), SIGHUP (the terminal or session went away) and SIGINT
// (Ctrl+C) first let unsaved work be copied (nobody is there to answer a question), then set the
// application's terminated flag like the quit message, so that the loop
// stops after the message in hand and the usual shutdown follows, with exit code 0.
//
// A signal handler may do almost nothing; it only counts up an eventfd, which the loop watches
// and answers on the user-interface thread. The handlers are in force while the object lives.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    static void Handler(int signalNumber);
    void SignalArrived();

    static constexpr int Signals[] = {SIGTERM, SIGHUP, SIGINT};

    int m_eventFd{-1};
    QSocketNotifier* m_notifier{nullptr};
    struct sigaction m_previous[std::size(Signals)]{};
};
