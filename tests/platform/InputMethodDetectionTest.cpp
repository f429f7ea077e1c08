/*
 * Checks how IBus's bus address is found and what detection yields when no framework answers,
 * without any daemon. The fixture points the environment at an empty temporary directory, and
 * tests write address files there naming either an ended process or the test process itself as the
 * daemon. The environment must be set before the address is looked up or a service is made, since
 * both depend on it.
 */
#include "platform/InputMethodDetection.h"
#include "platform/InputMethodIBus.h"
#include "tests/support/EnvironmentOverride.h"
#include "tests/support/QtPrinting.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The id is read between start and end, because QProcess reports 0 once the process is over.
// Waiting for the end also reaps it, so the id no longer belongs to a process.
qint64 EndedProcess()
{
    QProcess process;
    process.start(QStringLiteral("true"), {});
    process.waitForStarted();
    const qint64 id = process.processId();
    process.waitForFinished();
    return id;
}

void WriteAddressFile(const QString& path, const QString& address, qint64 daemon)
{
    // Closed and flushed as it goes out of scope, so a lookup after the return sees the whole
    // content.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
    file.write(QStringLiteral("# This file is created by ibus-daemon, please do not modify it.\nIBUS_ADDRESS=%1\nIBUS_DAEMON_PID=%2\n")
                   .arg(address)
                   .arg(daemon)
                   .toUtf8());
}

// A desktop without Fcitx and IBus: no session bus, and IBus's address files lead nowhere.
class WithoutInputMethodFrameworks : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        QDir(home.path()).mkpath(QStringLiteral("ibus/bus"));
        environment.Set("DBUS_SESSION_BUS_ADDRESS", QByteArray());
        environment.Set("XDG_RUNTIME_DIR", home.path().toUtf8());
        environment.Set("XDG_CONFIG_HOME", home.path().toUtf8());
        environment.Set("IBUS_ADDRESS", QByteArray());
    }

    QString BusFile(const char* name) const { return QDir(home.path()).filePath(QStringLiteral("ibus/bus/") + QLatin1String(name)); }
    QString MissingSocket() const { return QStringLiteral("unix:path=") + QDir(home.path()).filePath(QStringLiteral("no-such-socket")); }

    QTemporaryDir home;
    EnvironmentOverride environment;
};

TEST_F(WithoutInputMethodFrameworks, AnAddressFileIsTakenOnlyWhileItsDaemonRuns)
{
    WriteAddressFile(BusFile("ended-unix-0"), QStringLiteral("unix:path=/ended"), EndedProcess());
    EXPECT_EQ(InputMethodIBus::BusAddress(), QString());

    // The test's own process id stands for a running daemon. The ended daemon's file is still
    // beside it and must be passed over.
    WriteAddressFile(BusFile("running-unix-0"), QStringLiteral("unix:path=/running"), QCoreApplication::applicationPid());
    EXPECT_EQ(InputMethodIBus::BusAddress(), QStringLiteral("unix:path=/running"));

    // The variable wins although a valid file is present.
    environment.Set("IBUS_ADDRESS", "unix:path=/from-environment");
    EXPECT_EQ(InputMethodIBus::BusAddress(), QStringLiteral("unix:path=/from-environment"));
}

TEST_F(WithoutInputMethodFrameworks, AnAddressWhoseSocketIsGoneIsNeverConnected)
{
    // A running daemon's file whose socket is gone, as after a crash of the bus alone.
    WriteAddressFile(BusFile("running-unix-0"), MissingSocket(), QCoreApplication::applicationPid());

    InputMethodIBus ibus{QDBusConnection(QString())};

    // The 200 milliseconds let the event loop run, so that a connection attempted late would show;
    // a passing test spends them in full.
    EXPECT_FALSE(QTest::qWaitFor([&] { return ibus.Connected(); }, 200));
    EXPECT_TRUE(ibus.InstalledInputMethods().isEmpty());
    EXPECT_FALSE(ibus.Activate(QStringLiteral("Microsoft IME 2003")));
}

TEST_F(WithoutInputMethodFrameworks, DetectionEndsWithAServiceWithoutInputMethods)
{
    const std::unique_ptr<InputMethodService> service = DetectInputMethodService();

    // Callers get an object even when nothing was found, one that lists nothing and refuses every
    // name asked here.
    ASSERT_NE(service, nullptr);
    EXPECT_TRUE(service->InstalledInputMethods().isEmpty());
    EXPECT_FALSE(service->Activate(QStringLiteral("Microsoft IME 2003")));
}

} // namespace
