/*
 * Brings up a private X11 display for a test process and tears it down again. The constructor
 * starts Xvfb, learns its display number through a pipe, then starts openbox with that number in
 * its environment and waits until a property on the root window shows it is ready. The first step
 * that fails stores its message in m_failure, which is what Running() tests, and the steps after
 * it are skipped. Processes already started stay up until the destructor.
 */
#include "tests/support/VirtualDesktop.h"

#include <QDeadlineTimer>

#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Starts a program found on PATH with its output discarded, optionally handing it one of our
// descriptors under another number.
pid_t Spawn(const std::vector<const char*>& arguments, char** environment, int keepFd = -1, int asFd = -1)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // File actions run in the child in the order they were added. The duplicate made by dup2 does
    // not inherit close-on-exec, so it survives into the new program while the pipe's original
    // descriptors close.
    if (keepFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, keepFd, asFd);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const char* argument : arguments)
        argv.push_back(const_cast<char*>(argument));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environment);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself; callers only learn that the start failed, as
    // -1.
    return error == 0 ? pid : -1;
}

// Does not block. A true result also reaps the child, so its pid must not be signalled or waited
// for afterwards.
bool Exited(pid_t pid)
{
    return waitpid(pid, nullptr, WNOHANG) == pid;
}

void Stop(pid_t& pid)
{
    // The guard matters beyond saving a call: kill with -1 would signal every process we are
    // permitted to signal, and 0 our own process group.
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

// poll takes a negative timeout as "wait forever", hence the floor of 0.
int RemainingMilliseconds(const QDeadlineTimer& deadline)
{
    return static_cast<int>(std::max<qint64>(0, deadline.remainingTime()));
}

// xcb hands out replies allocated with malloc, so they need free rather than delete.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

} // namespace

VirtualDesktop::VirtualDesktop()
{
    if (StartServer())
        StartWindowManager();
}

VirtualDesktop::~VirtualDesktop()
{
    // The window manager goes first, while the display it is connected to still exists.
    Stop(m_windowManager);
    Stop(m_server);
}

bool VirtualDesktop::StartServer()
{
    // 1. Xvfb picks a free display itself and writes its number to the pipe once it takes
    //    clients, so tests running side by side never share one.
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        m_failure = QStringLiteral("no pipe for Xvfb: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    constexpr int displayFd = 3;
    m_server = Spawn({"Xvfb", "-displayfd", "3", "-screen", "0", "2400x1300x24", "-nolisten", "tcp"}, environ, pipeFds[1], displayFd);
    // With our copy of the write end closed, read reports end of file if Xvfb dies early, instead
    // of the loop waiting out the whole deadline.
    close(pipeFds[1]);
    if (m_server < 0) {
        close(pipeFds[0]);
        m_failure = QStringLiteral("Xvfb could not be started (package xvfb)");
        return false;
    }

    // 2. Read the number, up to its line break.
    const QDeadlineTimer deadline(StartTimeoutMilliseconds);
    QByteArray number;
    // The number may arrive in pieces, so only the line break marks it complete: "12" then "3\n"
    // gives display ":123".
    while (!number.endsWith('\n')) {
        pollfd readable{pipeFds[0], POLLIN, 0};
        if (poll(&readable, 1, RemainingMilliseconds(deadline)) <= 0)
            break;
        char buffer[16];
        const ssize_t count = read(pipeFds[0], buffer, sizeof buffer);
        if (count <= 0)
            break;
        number.append(buffer, count);
    }
    close(pipeFds[0]);
    if (!number.endsWith('\n')) {
        m_failure = QStringLiteral("Xvfb did not report a display");
        return false;
    }
    m_display = ':' + number.trimmed();
    return true;
}

void VirtualDesktop::HoldWindowManager() const
{
    if (m_windowManager > 0)
        kill(m_windowManager, SIGSTOP);
}

void VirtualDesktop::ReleaseWindowManager() const
{
    if (m_windowManager > 0)
        kill(m_windowManager, SIGCONT);
}

bool VirtualDesktop::StartWindowManager()
{
    // 1. openbox on that display.
    std::vector<QByteArray> environment;
    for (char** entry = environ; *entry; ++entry)
        if (std::strncmp(*entry, "DISPLAY=", 8) != 0)
            environment.emplace_back(*entry);
    environment.push_back("DISPLAY=" + m_display);
    // These pointers lead into the byte arrays of environment, which must therefore stay alive and
    // unchanged until the spawn.
    std::vector<char*> envp;
    for (QByteArray& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    m_windowManager = Spawn({"openbox", "--sm-disable"}, envp.data());
    if (m_windowManager < 0) {
        m_failure = QStringLiteral("openbox could not be started (package openbox)");
        return false;
    }

    // 2. It is ready once it names its check window on the root window: wait for that property
    //    to change, on a connection of our own.
    xcb_connection_t* connection = xcb_connect(m_display.constData(), nullptr);
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> closer(connection, &xcb_disconnect);
    if (xcb_connection_has_error(connection)) {
        m_failure = QStringLiteral("no connection to Xvfb on %1").arg(QString::fromLatin1(m_display));
        return false;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // Events are selected before the first check, so a change that falls between a check and the
    // poll still wakes us.
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    const char name[] = "_NET_SUPPORTING_WM_CHECK";
    const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr));
    const auto ready = [&] {
        const std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(
            xcb_get_property_reply(connection, xcb_get_property(connection, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr));
        // The length is in bytes: 4 for one window id, 0 while the property is absent.
        return reply && xcb_get_property_value_length(reply.get()) == 4;
    };
    const QDeadlineTimer deadline(StartTimeoutMilliseconds);
    while (!ready()) {
        if (Exited(m_windowManager)) {
            // Exited has already reaped it; forgetting the pid keeps Stop from signalling a
            // process that may since have reused the number.
            m_windowManager = -1;
            m_failure = QStringLiteral("openbox ended at start");
            return false;
        }
        if (deadline.hasExpired()) {
            m_failure = QStringLiteral("openbox did not come up");
            return false;
        }
        // Woken by the property change; at the latest after a while, to see whether openbox
        // ended instead.
        pollfd readable{xcb_get_file_descriptor(connection), POLLIN, 0};
        poll(&readable, 1, std::min(100, RemainingMilliseconds(deadline)));
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection))
            std::free(event);
    }
    return true;
}
