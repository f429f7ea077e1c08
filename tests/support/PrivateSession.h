#pragma once

#include "tests/support/EnvironmentOverride.h"

#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>
#include <vector>

// A desktop session of one's own for the real input-method frameworks: private settings, cache
// and runtime folders, a session bus of its own (this process's session bus too), and the
// daemons started in it. Everything goes when it goes, daemons stopped on purpose included.
class PrivateSession {
public:
    PrivateSession()
    {
        if (!m_home.isValid())
            return;
        const QDir home(m_home.path());
        for (const char* folder : {"config", "cache", "data", "run"})
            home.mkpath(QLatin1String(folder));
        QFile::setPermissions(home.filePath(QStringLiteral("run")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_environment.Set("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
        m_environment.Set("XDG_CACHE_HOME", home.filePath(QStringLiteral("cache")).toUtf8());
        m_environment.Set("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
        m_environment.Set("XDG_RUNTIME_DIR", home.filePath(QStringLiteral("run")).toUtf8());
        m_environment.Set("IBUS_ADDRESS", QByteArray());
        // Settings in a key file: the session's own dconf would tie this process to the session
        // bus, and GIO ends a process whose session bus goes away.
        m_environment.Set("GSETTINGS_BACKEND", "keyfile");

        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            return;
        // A session bus that starts no service on demand: the tests start the daemons
        // themselves, and a daemon that the bus started from the system's service files would
        // answer in place of the one a test stops or watches.
        QFile config(home.filePath(QStringLiteral("session-bus.conf")));
        if (!config.open(QIODevice::WriteOnly))
            return;
        config.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                     " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                     "<busconfig>\n"
                     "  <type>session</type>\n"
                     "  <listen>unix:tmpdir=/tmp</listen>\n"
                     "  <auth>EXTERNAL</auth>\n"
                     "  <policy context=\"default\">\n"
                     "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                     "    <allow eavesdrop=\"true\"/>\n"
                     "    <allow own=\"*\"/>\n"
                     "  </policy>\n"
                     "</busconfig>\n");
        config.close();
        QProcess& bus = Own(new QProcess);
        bus.setProcessEnvironment(ChildEnvironment());
        bus.start(daemon, {QStringLiteral("--config-file=") + config.fileName(), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
        if (!bus.waitForStarted())
            return;
        // Blocking reads: a test main may start the session before the application exists, so
        // that the application's own session bus is this one, and there is no event loop yet.
        while (!bus.canReadLine() && bus.waitForReadyRead(10000)) {
        }
        if (!bus.canReadLine())
            return;
        m_address = QString::fromUtf8(bus.readLine()).trimmed();
        m_environment.Set("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8());
    }

    ~PrivateSession()
    {
        // The daemons first, the bus last.
        for (auto process = m_processes.rbegin(); process != m_processes.rend(); ++process) {
            if ((*process)->state() == QProcess::NotRunning)
                continue;
            Continue(**process);
            (*process)->terminate();
            if (!(*process)->waitForFinished(5000)) {
                (*process)->kill();
                (*process)->waitForFinished();
            }
        }
        for (const QString& name : m_connections)
            QDBusConnection::disconnectFromBus(name);
    }

    PrivateSession(const PrivateSession&) = delete;
    PrivateSession& operator=(const PrivateSession&) = delete;

    // Whether the folders and the bus are there.
    bool Ready() const { return !m_address.isEmpty(); }
    QString Home() const { return m_home.path(); }

    // A connection of this process to the session bus, or to another bus of the session (a
    // daemon's own), named after the caller's purpose; it goes with the session.
    QDBusConnection Connect(const QString& name, const QString& address = {})
    {
        m_connections << name;
        return QDBusConnection::connectToBus(address.isEmpty() ? m_address : address, name);
    }

    // What the daemons run with: this session, a locale every machine has, and no display.
    QProcessEnvironment ChildEnvironment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), m_home.path());
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        return environment;
    }

    // Starts a daemon of the session; null when the program is not installed.
    QProcess* Start(const QString& program, const QStringList& arguments)
    {
        const QString path = QStandardPaths::findExecutable(program);
        if (path.isEmpty())
            return nullptr;
        QProcess& process = Own(new QProcess);
        process.setProcessEnvironment(ChildEnvironment());
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start(path, arguments);
        return process.waitForStarted() ? &process : nullptr;
    }

    // Starts fcitx5 with one group, [keyboard-us, hangul], Hangul first, and only the modules
    // that a program's input context and the Hangul engine need; null when it is not installed.
    QProcess* StartFcitxWithHangul()
    {
        const QDir config(qEnvironmentVariable("XDG_CONFIG_HOME"));
        config.mkpath(QStringLiteral("fcitx5"));
        QFile profile(config.filePath(QStringLiteral("fcitx5/profile")));
        if (!profile.open(QIODevice::WriteOnly))
            return nullptr;
        profile.write("[Groups/0]\nName=Default\nDefault Layout=us\nDefaultIM=hangul\n\n"
                      "[Groups/0/Items/0]\nName=keyboard-us\nLayout=\n\n"
                      "[Groups/0/Items/1]\nName=hangul\nLayout=\n\n"
                      "[GroupOrder]\n0=Default\n");
        profile.close();
        return Start(QStringLiteral("fcitx5"), {QStringLiteral("--disable=all"), QStringLiteral("--enable=dbus,dbusfrontend,keyboard,hangul")});
    }

    // Runs a command of the session to its end; false when it could not run or failed.
    bool Run(const QString& program, const QStringList& arguments) const
    {
        QProcess process;
        process.setProcessEnvironment(ChildEnvironment());
        process.start(program, arguments);
        return process.waitForFinished(20000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    // Returns once the process has really stopped: the signal takes effect only when the
    // process next runs, and on a busy machine it may still answer a call made meanwhile.
    [[nodiscard]] static bool Stop(const QProcess& process)
    {
        Signal(process, SIGSTOP);
        return QTest::qWaitFor([&process] { return ProcessState(process) == 'T'; }, 5000);
    }
    static void Continue(const QProcess& process) { Signal(process, SIGCONT); }

private:
    // The state letter of /proc/PID/stat: 'T' while stopped by a signal.
    static char ProcessState(const QProcess& process)
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(process.processId()));
        if (!stat.open(QIODevice::ReadOnly))
            return '\0';
        // The name in parentheses may hold spaces; the state follows its closing one.
        const QByteArray line = stat.readAll();
        const qsizetype close = line.lastIndexOf(')');
        return close >= 0 && close + 2 < line.size() ? line.at(close + 2) : '\0';
    }

    static void Signal(const QProcess& process, int signal)
    {
        // A process that has ended has the id 0, which would name our own process group.
        if (process.processId() > 0)
            ::kill(static_cast<pid_t>(process.processId()), signal);
    }

    QProcess& Own(QProcess* process)
    {
        m_processes.emplace_back(process);
        return *process;
    }

    QTemporaryDir m_home;
    EnvironmentOverride m_environment;
    QString m_address;
    std::vector<std::unique_ptr<QProcess>> m_processes;
    QStringList m_connections;
};
