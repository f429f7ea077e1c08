#include "platform/InputMethodDetection.h"
#include "platform/InputMethodIBus.h"
#include "tests/support/QtPrinting.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Sets environment variables for one test and puts the old values back after it.
class EnvironmentOverride {
public:
    ~EnvironmentOverride()
    {
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->second.isNull())
                qunsetenv(it->first);
            else
                qputenv(it->first, it->second);
        }
    }
    void Set(const char* name, const QByteArray& value)
    {
        m_saved.emplace_back(name, qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray());
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

private:
    std::vector<std::pair<const char*, QByteArray>> m_saved;
};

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

    WriteAddressFile(BusFile("running-unix-0"), QStringLiteral("unix:path=/running"), QCoreApplication::applicationPid());
    EXPECT_EQ(InputMethodIBus::BusAddress(), QStringLiteral("unix:path=/running"));

    environment.Set("IBUS_ADDRESS", "unix:path=/from-environment");
    EXPECT_EQ(InputMethodIBus::BusAddress(), QStringLiteral("unix:path=/from-environment"));
}

TEST_F(WithoutInputMethodFrameworks, DetectionEndsWithAServiceWithoutInputMethods)
{
    // A running daemon's file whose socket is gone, as after a crash of the bus alone.
    WriteAddressFile(BusFile("running-unix-0"), MissingSocket(), QCoreApplication::applicationPid());

    const std::unique_ptr<InputMethodService> service = DetectInputMethodService();

    ASSERT_NE(service, nullptr);
    EXPECT_TRUE(service->InstalledInputMethods().isEmpty());
    EXPECT_FALSE(service->Activate(QStringLiteral("Microsoft IME 2003")));
}

} // namespace
