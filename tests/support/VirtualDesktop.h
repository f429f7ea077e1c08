#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

// A real X11 desktop of its own for one test process: Xvfb on a display number that it picks
// itself (-displayfd), with the openbox window manager running on it. Both end with the object.
// When either cannot be started, Failure() says why, for the test's skip message.
class VirtualDesktop {
public:
    VirtualDesktop();
    ~VirtualDesktop();
    VirtualDesktop(const VirtualDesktop&) = delete;
    VirtualDesktop& operator=(const VirtualDesktop&) = delete;

    bool Running() const { return m_failure.isEmpty(); }
    QString Failure() const { return m_failure; }
    // ":N", for DISPLAY.
    QByteArray Display() const { return m_display; }

    // Stops the window manager where it is and lets it go on again: what clients ask of it
    // meanwhile waits in its queue, so a test can make it answer late, after a window is mapped.
    void HoldWindowManager() const;
    void ReleaseWindowManager() const;

    // How long each of the two may take to come up.
    static constexpr int StartTimeoutMilliseconds{20000};

private:
    bool StartServer();
    bool StartWindowManager();

    pid_t m_server{-1};
    pid_t m_windowManager{-1};
    QByteArray m_display;
    QString m_failure;
};

// The desktop that the desktop tests' main started for this process; null while only listing
// the tests.
extern VirtualDesktop* TestDesktop;
