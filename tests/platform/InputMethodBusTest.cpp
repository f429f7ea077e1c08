// The Fcitx and IBus services against stand-ins for the two daemons on a private bus: what goes
// over the bus is what the frameworks publish (signatures as documented), so the services' own
// reading and writing of it is what is tested here, not the frameworks.
#include "platform/InputMethodFcitx.h"
#include "platform/InputMethodIBus.h"
#include "tests/support/EnvironmentOverride.h"
#include "tests/support/QtPrinting.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVirtualObject>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// One entry of Fcitx's AvailableInputMethods: (unique name, name, native name, icon, label,
// language code, configurable).
struct FcitxEntry {
    QString uniqueName;
    QString name;
    bool configurable{false};
};

// One item of an input-method group: (unique name, layout).
struct FcitxGroupItem {
    QString uniqueName;
    QString layout;
};

// IBus's serialised engine description: (type name, attachments, name, long name, description,
// language, license, author, icon, layout, rank, hotkeys, symbol, setup, layout variant,
// layout option, version, text domain).
struct IBusEngineDescription {
    QString name;
    QString longName;
};

} // namespace

// Q_DECLARE_METATYPE specialises a Qt template, so it has to stand at global scope; that is why
// the unnamed namespace closes here and opens again below.
Q_DECLARE_METATYPE(FcitxEntry)
Q_DECLARE_METATYPE(FcitxGroupItem)
Q_DECLARE_METATYPE(IBusEngineDescription)

namespace {

// Writes seven fields, six strings and a boolean. The name goes out twice, as name and native
// name, icon and label are empty, and the language is "ko" for every entry, Pinyin included.
QDBusArgument& operator<<(QDBusArgument& argument, const FcitxEntry& entry)
{
    argument.beginStructure();
    argument << entry.uniqueName << entry.name << entry.name << QString() << QString() << QStringLiteral("ko") << entry.configurable;
    argument.endStructure();
    return argument;
}

// qDBusRegisterMetaType needs both directions. The fields must be read in the order they were
// written, so native name, icon, label and language all pass through one throwaway string to reach
// the boolean.
const QDBusArgument& operator>>(const QDBusArgument& argument, FcitxEntry& entry)
{
    QString ignored;
    argument.beginStructure();
    argument >> entry.uniqueName >> entry.name >> ignored >> ignored >> ignored >> ignored >> entry.configurable;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const FcitxGroupItem& item)
{
    argument.beginStructure();
    argument << item.uniqueName << item.layout;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, FcitxGroupItem& item)
{
    argument.beginStructure();
    argument >> item.uniqueName >> item.layout;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const IBusEngineDescription& engine)
{
    const QString none;
    argument.beginStructure();
    // The attachments hold an entry so that a reader has to step over a filled map to reach the
    // name, not just an empty one.
    argument << QStringLiteral("IBusEngineDesc") << QVariantMap{{QStringLiteral("note"), QStringLiteral("attachments are skipped")}};
    // The rank is written as 0u because the D-Bus type follows the C++ type: a plain 0 would go
    // out as a signed integer and change the structure's signature.
    argument << engine.name << engine.longName << none << QStringLiteral("ko") << none << none << none << QStringLiteral("kr") << 0u << none
             << none << none << none << none << none << none << none;
    argument.endStructure();
    return argument;
}

// Stops after the long name; the remaining fields are left unread when the structure is closed.
const QDBusArgument& operator>>(const QDBusArgument& argument, IBusEngineDescription& engine)
{
    QString typeName;
    QVariantMap attachments;
    argument.beginStructure();
    argument >> typeName >> attachments >> engine.name >> engine.longName;
    argument.endStructure();
    return argument;
}

// A daemon's object on the bus: answers the calls the services make, from the test's state.
class StandIn : public QDBusVirtualObject {
public:
    using Answer = std::function<QVariantList(const QDBusMessage&)>;

    // May be called while the server's thread is handling a message, hence the lock. A second
    // answer for the same member replaces the first.
    void On(const QString& member, Answer answer)
    {
        const QMutexLocker lock(&m_mutex);
        m_answers[member] = std::move(answer);
    }

    QStringList Calls() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_calls;
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        Answer answer;
        {
            // The lock covers just the record and the copy of the answer. The answer runs after it
            // is released, so it may itself call On or Calls, which would deadlock on this
            // non-recursive mutex.
            const QMutexLocker lock(&m_mutex);
            // A call is recorded as its member followed by its arguments, for example
            // "SetCurrentIM hangul". An argument with no string form leaves just the space.
            QString call = message.member();
            for (const QVariant& argument : message.arguments())
                call += QLatin1Char(' ') + argument.toString();
            m_calls << call;
            // value() gives an empty function for an unknown member and adds nothing to the table;
            // the test below relies on that.
            answer = m_answers.value(message.member());
        }
        if (!answer) {
            // An error reply lets a blocking caller fail at once instead of waiting for its
            // timeout. Returning true tells Qt that the message has been dealt with.
            connection.send(message.createErrorReply(QDBusError::UnknownMethod, message.member()));
            return true;
        }
        connection.send(message.createReply(answer(message)));
        return true;
    }

    QString introspect(const QString&) const override { return {}; }

private:
    mutable QMutex m_mutex;
    QHash<QString, Answer> m_answers;
    QStringList m_calls;
};

// A bus daemon of our own, with the stand-in answering on a connection served by its own thread,
// so that the services' blocking calls from this thread get their answers.
class PrivateBus : public testing::Test {
protected:
    void SetUp() override
    {
        // The types must be registered before a value of them is sent. The lists need their own
        // registration, as registering an element type does not cover them.
        qDBusRegisterMetaType<FcitxEntry>();
        qDBusRegisterMetaType<QList<FcitxEntry>>();
        qDBusRegisterMetaType<FcitxGroupItem>();
        qDBusRegisterMetaType<QList<FcitxGroupItem>>();
        qDBusRegisterMetaType<IBusEngineDescription>();

        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            GTEST_SKIP() << "no dbus-daemon to run a private bus with";
        // With --nofork the daemon stays our child process, so the kill in TearDown reaches it;
        // --print-address makes it write its address to standard output.
        m_daemon.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
        ASSERT_TRUE(m_daemon.waitForStarted());
        // Waits for a whole line, so that the address read next cannot be cut short.
        ASSERT_TRUE(QTest::qWaitFor([this] { return m_daemon.canReadLine(); }));
        address = QString::fromUtf8(m_daemon.readLine()).trimmed();

        m_serverThread.start();
        standIn = new StandIn;
        standIn->moveToThread(&m_serverThread);
        server = QDBusConnection::connectToBus(address, QStringLiteral("stand-in"));
        ASSERT_TRUE(server.isConnected());
    }

    void TearDown() override
    {
        if (standIn) {
            // Unregistering the tree from the root covers whatever path Serve was given. It comes
            // before the deletion so that no later call is sent to a deleted object.
            server.unregisterObject(QStringLiteral("/"), QDBusConnection::UnregisterTree);
            // The object is deleted in its own thread while this one waits. That thread's event
            // loop must still be running, so this has to come before quit(), or the wait would
            // never end.
            QMetaObject::invokeMethod(standIn, [this] { delete standIn; }, Qt::BlockingQueuedConnection);
        }
        QDBusConnection::disconnectFromBus(QStringLiteral("stand-in"));
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
        m_serverThread.quit();
        m_serverThread.wait();
        m_daemon.kill();
        m_daemon.waitForFinished();
    }

    // The object is registered before the name, so a client that sees the service appear finds the
    // object already there.
    void Serve(const QString& service, const QString& path)
    {
        ASSERT_TRUE(server.registerVirtualObject(path, standIn));
        ASSERT_TRUE(server.registerService(service));
    }

    // Connections are kept by name: a second call in the same test returns the same connection,
    // until TearDown drops it.
    QDBusConnection Client() const { return QDBusConnection::connectToBus(address, QStringLiteral("client")); }

    QString address;
    // Lives in the server's thread, which deletes it.
    StandIn* standIn{nullptr};
    QDBusConnection server{QString()};

private:
    QProcess m_daemon;
    QThread m_serverThread;
};

// A value the stand-in's thread writes and the test reads.
class Shared {
public:
    explicit Shared(QString value) : m_value{std::move(value)} {}
    QString Get() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_value;
    }
    void Set(const QString& value)
    {
        const QMutexLocker lock(&m_mutex);
        m_value = value;
    }

private:
    mutable QMutex m_mutex;
    QString m_value;
};

TEST_F(PrivateBus, FcitxOffersItsGroupByDisplayNameAndSwitchesByUniqueName)
{
    Serve(QStringLiteral("org.fcitx.Fcitx5"), QStringLiteral("/controller"));
    auto current = std::make_shared<Shared>(QStringLiteral("keyboard-kr"));
    standIn->On(QStringLiteral("CurrentInputMethod"), [=](const QDBusMessage&) { return QVariantList{current->Get()}; });
    standIn->On(QStringLiteral("SetCurrentIM"), [=](const QDBusMessage& message) {
        current->Set(message.arguments().constFirst().toString());
        return QVariantList{};
    });
    standIn->On(QStringLiteral("CurrentInputMethodGroup"), [](const QDBusMessage&) { return QVariantList{QStringLiteral("Default")}; });
    standIn->On(QStringLiteral("InputMethodGroupInfo"), [](const QDBusMessage&) {
        const QList<FcitxGroupItem> items{{QStringLiteral("keyboard-kr"), QStringLiteral("kr")}, {QStringLiteral("hangul"), QString()}};
        // Two values in the list make two output arguments: the group's layout, then its items.
        return QVariantList{QStringLiteral("kr"), QVariant::fromValue(items)};
    });
    standIn->On(QStringLiteral("AvailableInputMethods"), [](const QDBusMessage&) {
        // More are available than the group holds; only the group's count as installed.
        const QList<FcitxEntry> entries{{QStringLiteral("pinyin"), QStringLiteral("Pinyin"), true},
                                        {QStringLiteral("hangul"), QStringLiteral("Hangul"), true},
                                        {QStringLiteral("keyboard-kr"), QStringLiteral("Keyboard - Korean"), false}};
        return QVariantList{QVariant::fromValue(entries)};
    });

    InputMethodFcitx fcitx(Client());

    ASSERT_TRUE(QTest::qWaitFor([&] { return !fcitx.InstalledInputMethods().isEmpty(); }));
    // The order is the group's and the names come from the available entries: keyboard-kr, hangul
    // become "Keyboard - Korean", "Hangul", although the entries list them the other way round.
    // Pinyin drops out.
    EXPECT_EQ(fcitx.InstalledInputMethods(), (QStringList{QStringLiteral("Keyboard - Korean"), QStringLiteral("Hangul")}));
    // No input context of the program had the focus: the group's first.
    EXPECT_EQ(fcitx.StartInputMethodName(), QStringLiteral("Keyboard - Korean"));
    EXPECT_TRUE(fcitx.Activate(QStringLiteral("hangul")));
    // The switch is handled in the other thread, so the test waits for it. What must arrive is the
    // unique name "hangul", not the display name.
    EXPECT_TRUE(QTest::qWaitFor([&] { return current->Get() == QStringLiteral("hangul"); }));
    // Pinyin is available but not in the group, so it must be refused.
    EXPECT_FALSE(fcitx.Activate(QStringLiteral("Pinyin")));
    fcitx.RestoreStartLayout();
    EXPECT_TRUE(QTest::qWaitFor([&] { return current->Get() == QStringLiteral("keyboard-kr"); }));
}

TEST_F(PrivateBus, FcitxIsNotAssumedWhereItDoesNotRun)
{
    InputMethodFcitx fcitx(Client());

    // The bus is up but nobody owns the Fcitx name. The wait is expected to run its full 200 ms,
    // which gives a late answer the chance to show up and fail the test.
    EXPECT_FALSE(QTest::qWaitFor([&] { return !fcitx.InstalledInputMethods().isEmpty(); }, 200));
    EXPECT_FALSE(fcitx.Activate(QStringLiteral("Hangul")));
}

TEST_F(PrivateBus, IBusOffersTheEnabledEnginesByLongNameAndSwitchesByName)
{
    // IBus's settings from a key file of this test's own.
    QTemporaryDir settings;
    ASSERT_TRUE(settings.isValid());
    ASSERT_TRUE(QDir(settings.path()).mkpath(QStringLiteral("glib-2.0/settings")));
    // This is where GLib's keyfile backend looks below XDG_CONFIG_HOME; the group in the file is
    // the settings path without its outer slashes.
    QFile keyFile(QDir(settings.path()).filePath(QStringLiteral("glib-2.0/settings/keyfile")));
    ASSERT_TRUE(keyFile.open(QIODevice::WriteOnly));
    keyFile.write("[desktop/ibus/general]\npreload-engines=['xkb:us::eng', 'hangul']\n");
    keyFile.close();
    EnvironmentOverride environment;
    // The environment has to be in place before the service is constructed below.
    environment.Set("GSETTINGS_BACKEND", "keyfile");
    environment.Set("XDG_CONFIG_HOME", settings.path().toUtf8());
    environment.Set("IBUS_ADDRESS", address.toUtf8());

    Serve(QStringLiteral("org.freedesktop.IBus"), QStringLiteral("/org/freedesktop/IBus"));
    const IBusEngineDescription english{QStringLiteral("xkb:us::eng"), QStringLiteral("English (US)")};
    const IBusEngineDescription hangul{QStringLiteral("hangul"), QStringLiteral("Hangul")};
    const IBusEngineDescription anthy{QStringLiteral("anthy"), QStringLiteral("Anthy")};
    auto global = std::make_shared<Shared>(english.name);
    standIn->On(QStringLiteral("GetEnginesByNames"), [=](const QDBusMessage& message) {
        QVariantList engines;
        // The reply follows this loop's order, not the request's: asked for xkb:us::eng and
        // hangul, it gives hangul first. The service has to restore the user's order itself.
        for (const IBusEngineDescription& engine : {hangul, anthy, english})
            if (message.arguments().constFirst().toStringList().contains(engine.name))
                engines << QVariant::fromValue(QDBusVariant(QVariant::fromValue(engine)));
        // The explicit QVariant keeps the engines together as one array argument, rather than one
        // argument per engine.
        return QVariantList{QVariant(engines)};
    });
    standIn->On(QStringLiteral("Get"), [=](const QDBusMessage&) {
        const IBusEngineDescription engine = global->Get() == hangul.name ? hangul : english;
        return QVariantList{QVariant::fromValue(QDBusVariant(QVariant::fromValue(engine)))};
    });
    standIn->On(QStringLiteral("SetGlobalEngine"), [=](const QDBusMessage& message) {
        global->Set(message.arguments().constFirst().toString());
        return QVariantList{};
    });

    // No connection was opened under the name passed here; the private bus is made known through
    // IBUS_ADDRESS.
    InputMethodIBus ibus{QDBusConnection(QString())};

    ASSERT_TRUE(QTest::qWaitFor([&] { return !ibus.InstalledInputMethods().isEmpty(); }));
    // Enabled engines only, in the user's order; the start layout is the global engine.
    EXPECT_EQ(ibus.InstalledInputMethods(), (QStringList{QStringLiteral("English (US)"), QStringLiteral("Hangul")}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return ibus.StartInputMethodName() == QStringLiteral("English (US)"); }));
    // "HANGUL" equals neither the name "hangul" nor the long name "Hangul" exactly, so matching
    // must ignore case, while the daemon still has to receive "hangul".
    EXPECT_TRUE(ibus.Activate(QStringLiteral("HANGUL")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return global->Get() == hangul.name; }));
    // The daemon can describe Anthy, but preload-engines does not list it, so it must be refused.
    EXPECT_FALSE(ibus.Activate(QStringLiteral("Anthy")));
    ibus.RestoreStartLayout();
    EXPECT_TRUE(QTest::qWaitFor([&] { return global->Get() == english.name; }));
}

} // namespace
