// The Fcitx and IBus services against the real frameworks, each in a private session: fcitx5
// with fcitx5-hangul and ibus-daemon with ibus-hangul, the user's list being [keyboard layout,
// Hangul]. Where a framework cannot be started here the test is skipped.
#include "app/ExceptionReport.h"
#include "components/core/Application.h"
#include "components/core/Screen.h"
#include "components/inputmethod/InputMethodService.h"
#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "forms/Unit3.h"
#include "platform/InputMethodDetection.h"
#include "platform/InputMethodFcitx.h"
#include "platform/InputMethodIBus.h"
#include "tests/support/CaseNames.h"
#include "tests/support/PrivateSession.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/ShowForm.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Serves both as the reply limit of one blocking D-Bus call and as the bound of most waits for a
// daemon. A wait ends as soon as its condition holds, so the full twenty seconds are spent only
// when something fails.
constexpr int DaemonTimeoutMilliseconds{20000};

const QString FcitxService = QStringLiteral("org.fcitx.Fcitx5");
const QString IBusService = QStringLiteral("org.freedesktop.IBus");
const QString IBusPath = QStringLiteral("/org/freedesktop/IBus");

// Blocks until the reply or the timeout. A failure is not thrown but comes back as a message of
// another type, so callers compare type() with ReplyMessage before they trust the arguments.
QDBusMessage Call(const QDBusConnection& bus, const QString& service, const QString& path, const QString& interface, const QString& method,
                  const QVariantList& arguments = {})
{
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
    call.setArguments(arguments);
    return bus.call(call, QDBus::Block, DaemonTimeoutMilliseconds);
}

// fcitx5 with the group [keyboard-us, hangul], its D-Bus front end standing in for a program's
// input contexts.
class FcitxDaemon : public testing::Test {
protected:
    // The steps build on each other, and a skip returns from here at once, so the test body does
    // not run on a half-built session.
    void SetUp() override
    {
        if (!session.Ready())
            GTEST_SKIP() << "no private D-Bus session (dbus-daemon) could be started";
        daemon = session.StartFcitxWithHangul();
        if (!daemon)
            GTEST_SKIP() << "fcitx5 is not installed";
        bus = session.Connect(QStringLiteral("test-fcitx"));
        // A started process has not necessarily claimed its bus name yet. State is asked again and
        // again until it is answered, and only then may a test talk to the controller.
        if (!QTest::qWaitFor([this] { return Call(bus, FcitxService, QStringLiteral("/controller"), QStringLiteral("org.fcitx.Fcitx.Controller1"), QStringLiteral("State")).type() == QDBusMessage::ReplyMessage; }, DaemonTimeoutMilliseconds))
            GTEST_SKIP() << "fcitx5 did not come up on the private bus";
    }

    QDBusMessage Controller(const QString& method, const QVariantList& arguments = {}) const
    {
        return Call(bus, FcitxService, QStringLiteral("/controller"), QStringLiteral("org.fcitx.Fcitx.Controller1"), method, arguments);
    }

    // Gives Fcitx's unique name, such as "hangul", not the display name "Hangul" that the service
    // under test uses. It is empty when the reply carries nothing.
    QString Current() const
    {
        const QDBusMessage reply = Controller(QStringLiteral("CurrentInputMethod"));
        return reply.arguments().isEmpty() ? QString() : reply.arguments().constFirst().toString();
    }

    // An input context of another client, focused: what a program's text control gives Fcitx.
    void FocusAnInputContext()
    {
        using Property = std::pair<QString, QString>;
        // QtDBus can only marshal types it has been told of: first the pair, then the list made of
        // it. Without both, the properties could not be sent as an array of string pairs.
        qDBusRegisterMetaType<Property>();
        qDBusRegisterMetaType<QList<Property>>();
        const QList<Property> properties{{QStringLiteral("program"), QStringLiteral("input-method-test")}};
        const QDBusMessage reply = Call(bus, FcitxService, QStringLiteral("/org/freedesktop/portal/inputmethod"), QStringLiteral("org.fcitx.Fcitx.InputMethod1"),
                                        QStringLiteral("CreateInputContext"), {QVariant::fromValue(properties)});
        ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        const QString path = reply.arguments().constFirst().value<QDBusObjectPath>().path();
        // The new context is addressed by the object path from the reply, on the connection that
        // created it. Creating it gives it no focus; FocusIn does, and the wait below lasts until
        // Fcitx names an input method for it.
        ASSERT_EQ(Call(bus, FcitxService, path, QStringLiteral("org.fcitx.Fcitx.InputContext1"), QStringLiteral("FocusIn")).type(), QDBusMessage::ReplyMessage);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !Current().isEmpty(); }));
    }

    // Declared before the connection and therefore destroyed after it, so the private session
    // outlives the test's use of its bus.
    PrivateSession session;
    QProcess* daemon{nullptr};
    // QDBusConnection has no default constructor; the empty name gives an unconnected one that
    // SetUp replaces.
    QDBusConnection bus{QString()};
};

// ibus-daemon with the enabled engines [xkb:us::eng, hangul] in the user's settings.
class IBusDaemon : public testing::Test {
protected:
    void SetUp() override
    {
        if (!session.Ready())
            GTEST_SKIP() << "no private D-Bus session (dbus-daemon) could be started";
        if (!QFileInfo::exists(QStringLiteral("/usr/share/ibus/component/hangul.xml")))
            GTEST_SKIP() << "ibus-hangul is not installed";
        // Written before the daemon is started, so that it finds the two engines in its settings
        // from the beginning.
        if (!SetEnabledEngines(QStringLiteral("['xkb:us::eng', 'hangul']")))
            GTEST_SKIP() << "IBus's settings could not be written with gsettings";
        daemon = session.Start(QStringLiteral("ibus-daemon"), {QStringLiteral("--panel=disable"), QStringLiteral("--emoji-extension=disable")});
        if (!daemon)
            GTEST_SKIP() << "ibus-daemon is not installed";
        if (!ConnectToTheDaemon())
            GTEST_SKIP() << "ibus-daemon did not come up in the private session";
    }

    // The engines are given as the text of a GVariant string array, such as ['hangul']. They are
    // passed as one argument without a shell, so the quotes inside need no escaping.
    bool SetEnabledEngines(const QString& engines) const
    {
        return session.Run(QStringLiteral("gsettings"), {QStringLiteral("set"), QStringLiteral("org.freedesktop.ibus.general"), QStringLiteral("preload-engines"), engines});
    }

    // The test's own connection to the daemon now running.
    bool ConnectToTheDaemon()
    {
        // IBus runs a bus of its own, apart from the session bus, and its address is known only
        // once the daemon has published it.
        if (!QTest::qWaitFor([] { return !InputMethodIBus::BusAddress().isEmpty(); }, DaemonTimeoutMilliseconds))
            return false;
        // Qt keeps connections by name, and connecting under a name in use gives the old
        // connection back. The counter avoids that: SetUp gets test-ibus-1, and a call after a
        // restart gets test-ibus-2 at the new address.
        bus = session.Connect(QStringLiteral("test-ibus-%1").arg(++m_connections), InputMethodIBus::BusAddress());
        // The Hangul engine gives up when IBus's configuration service is not there yet.
        return QTest::qWaitFor(
            [this] {
                const QDBusMessage reply = Call(bus, QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"),
                                                QStringLiteral("NameHasOwner"), {QStringLiteral("org.freedesktop.IBus.Config")});
                return !reply.arguments().isEmpty() && reply.arguments().constFirst().toBool();
            },
            DaemonTimeoutMilliseconds);
    }

    bool SetGlobalEngine(const QString& name) const
    {
        return Call(bus, IBusService, IBusPath, IBusService, QStringLiteral("SetGlobalEngine"), {name}).type() == QDBusMessage::ReplyMessage;
    }

    // Reads the property through the standard Properties interface and returns the engine's unique
    // name, such as "xkb:us::eng". A call that fails gives an empty string, which a polling caller
    // simply sees as not there yet.
    QString GlobalEngine() const
    {
        const QDBusMessage reply = Call(bus, IBusService, IBusPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                                        {IBusService, QStringLiteral("GlobalEngine")});
        if (reply.type() != QDBusMessage::ReplyMessage)
            return {};
        // v(v((s a{sv} s s ...))): the engine's name is the third field.
        QVariant value = reply.arguments().constFirst();
        // A nested variant can arrive either as a ready QDBusVariant or as a QDBusArgument still
        // standing on a variant. Each pass takes off one layer of either form, until the argument
        // stands on the structure itself.
        for (;;) {
            if (value.userType() == qMetaTypeId<QDBusVariant>()) {
                value = value.value<QDBusVariant>().variant();
                continue;
            }
            const auto argument = value.value<QDBusArgument>();
            if (argument.currentType() != QDBusArgument::VariantType)
                break;
            QDBusVariant inner;
            argument >> inner;
            value = inner.variant();
        }
        // The const matters: QDBusArgument overloads beginStructure, and the const one reads while
        // the other writes. The fields can only be read in order, so the type name and the
        // attachments are taken out to get to the name; the rest is left unread.
        const auto description = value.value<QDBusArgument>();
        QString typeName;
        QVariantMap attachments;
        QString name;
        description.beginStructure();
        description >> typeName >> attachments >> name;
        return name;
    }

    PrivateSession session;
    QProcess* daemon{nullptr};
    QDBusConnection bus{QString()};

private:
    int m_connections{0};
};

// The program as it starts, with the session's input methods detected as main does it, and the
// user's trip with the focus into the memo and out again.
class Program {
public:
    // The detected service is installed before the forms exist, so they are created with it in
    // place. The presenter collects report boxes in a list instead of showing them, where nobody
    // would close them.
    Program()
    {
        m_previous = InputMethodService::Install(DetectInputMethodService());
        ExceptionReport::Install();
        ExceptionReport::SetPresenter([this](const ExceptionReport::Box& box) { reports.push_back(box); });
        Screen = new TScreen;
        Application = new TApplication(QStringLiteral("/usr/bin/aligndemo"));
        Application->CreateForm(Form1);
        Application->CreateForm(Form2);
        Application->CreateForm(Form3);
    }

    // Takes down the application before the screen, the reverse of their creation, and clears both
    // globals so that the next Program starts afresh. The presenter holds a pointer to this object
    // and must be removed before it goes. Putting the previous service back comes last; the one
    // returned by Install is discarded and so destroyed here.
    ~Program()
    {
        delete Application;
        Application = nullptr;
        delete Screen;
        Screen = nullptr;
        ExceptionReport::SetPresenter(nullptr);
        InputMethodService::Install(std::move(m_previous));
    }

    // A copy would delete the same global Application and Screen a second time, and the presenter
    // would still point at the first object.
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Returns false at the first step that does not succeed. Each move of the focus is waited for,
    // because the window system may deliver it later and leaving the memo means something only
    // after it has really been entered.
    [[nodiscard]] static bool FocusTheMemoAndLeaveIt()
    {
        if (!ShowAndActivate(*Form2))
            return false;
        Form2->PageControl1->SetActivePage(Form2->TabSheet1);
        Form2->Memo1->SetFocus();
        if (!QTest::qWaitFor([] { return Form2->Memo1->Focused(); }))
            return false;
        Form2->StringGrid1->SetFocus();
        return QTest::qWaitFor([] { return Form2->StringGrid1->Focused(); });
    }

    static QStringList InputMethods() { return InputMethodService::Current().InstalledInputMethods(); }

    std::vector<ExceptionReport::Box> reports;

private:
    std::unique_ptr<InputMethodService> m_previous;
};

// The rule acts only in an East Asian locale, which the test's environment sets.
bool EastAsianLocale()
{
    return InputMethodService::SystemLocaleIsDoubleByte();
}

// Display names, as InstalledInputMethods lists them and Activate takes them. The daemon's own
// calls use unique names instead, "keyboard-us" and "hangul".
const QString KeyboardUs = QStringLiteral("Keyboard - English (US)");
const QString Hangul = QStringLiteral("Hangul");

enum class FirstInputContext { FocusedWithHangul, NotYetFocused };

// The start layout is held twice: as the display name the service reports and as the unique name
// Current() returns. The other layout is the display name to switch to, and must differ from the
// start for the way back to show.
struct FcitxStartCase {
    const char* name;
    FirstInputContext firstInputContext;
    QString start;
    QString startUniqueName;
    QString other;
};

using case_names::PrintTo;

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class FcitxStartLayout : public FcitxDaemon, public testing::WithParamInterface<FcitxStartCase> {};

// The user switches away from the start layout (as with Ctrl+Space) in the program's input
// context; the start layout comes back.
TEST_P(FcitxStartLayout, IsTheFirstFocusedInputContextsOrTheGroupsFirst)
{
    const FcitxStartCase& row = GetParam();
    // SetCurrentIM acts on the focused context, so one must exist first. Hangul is second in the
    // group, so finding it as the start layout proves that the context was asked and not the
    // group's order.
    if (row.firstInputContext == FirstInputContext::FocusedWithHangul) {
        FocusAnInputContext();
        ASSERT_EQ(Controller(QStringLiteral("SetCurrentIM"), {QStringLiteral("hangul")}).type(), QDBusMessage::ReplyMessage);
    }

    InputMethodFcitx fcitx(session.Connect(QStringLiteral("program-session")));
    // The list is fetched without blocking the constructor, so it is empty at first and has to be
    // waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fcitx.InstalledInputMethods().isEmpty(); }, DaemonTimeoutMilliseconds));
    EXPECT_EQ(fcitx.InstalledInputMethods(), (QStringList{KeyboardUs, Hangul}));
    if (row.firstInputContext == FirstInputContext::FocusedWithHangul)
        fcitx.InputContextFocused();
    EXPECT_TRUE(QTest::qWaitFor([&] { return fcitx.StartInputMethodName() == row.start; }, DaemonTimeoutMilliseconds));

    // Focused only after the start layout is known, so that the layout came from the group's first
    // entry. A context is needed from here on, for there to be something to switch.
    if (row.firstInputContext == FirstInputContext::NotYetFocused)
        FocusAnInputContext();
    EXPECT_TRUE(fcitx.Activate(row.other));
    // The departure is awaited before the restore; otherwise the last wait could be met by the
    // state from before the switch. In the first case Current() goes from "hangul" to
    // "keyboard-us" and back to "hangul".
    EXPECT_TRUE(QTest::qWaitFor([&] { return Current() != row.startUniqueName; }, DaemonTimeoutMilliseconds));
    fcitx.RestoreStartLayout();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Current() == row.startUniqueName; }, DaemonTimeoutMilliseconds));
}

INSTANTIATE_TEST_SUITE_P(InputMethodFcitx, FcitxStartLayout,
                         testing::Values(FcitxStartCase{"FirstFocusedInputContext", FirstInputContext::FocusedWithHangul, Hangul, QStringLiteral("hangul"), KeyboardUs},
                                         FcitxStartCase{"NothingFocusedYet", FirstInputContext::NotYetFocused, KeyboardUs, QStringLiteral("keyboard-us"), Hangul}),
                         CaseName<FcitxStartCase>);

TEST_F(FcitxDaemon, AChangedGroupIsFollowed)
{
    InputMethodFcitx fcitx(session.Connect(QStringLiteral("program-session")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fcitx.InstalledInputMethods().isEmpty(); }, DaemonTimeoutMilliseconds));

    using Item = std::pair<QString, QString>;
    qDBusRegisterMetaType<Item>();
    qDBusRegisterMetaType<QList<Item>>();
    const QList<Item> reordered{{QStringLiteral("hangul"), QString()}, {QStringLiteral("keyboard-us"), QString()}};
    ASSERT_EQ(Controller(QStringLiteral("SetInputMethodGroupInfo"), {QStringLiteral("Default"), QStringLiteral("us"), QVariant::fromValue(reordered)}).type(),
              QDBusMessage::ReplyMessage);
    // The program's next text control to take the focus.
    fcitx.InputContextFocused();

    // The comparison respects order, so the old list with the same two entries in the other order
    // does not pass.
    EXPECT_TRUE(QTest::qWaitFor([&] { return fcitx.InstalledInputMethods() == QStringList{Hangul, KeyboardUs}; }, DaemonTimeoutMilliseconds));
}

// The program started while the daemon is stopped, the daemon continued and stopped again while
// the program runs: neither the start nor a change of focus waits for it, and once back it is
// reached at the next change of focus.
void ExpectAStoppedDaemonToHoldUpNothing(const QProcess& daemon)
{
    ASSERT_TRUE(PrivateSession::Stop(daemon));
    {
        // The inner block ends the program while the daemon is still stopped, so its destructor
        // too runs against a daemon that does not answer. Only afterwards is the daemon continued,
        // for the fixture to finish with.
        Program program;
        ASSERT_TRUE(ShowAndActivate(*Form1));
        ASSERT_TRUE(Program::FocusTheMemoAndLeaveIt());
        EXPECT_TRUE(Program::InputMethods().isEmpty()) << Program::InputMethods().join(QStringLiteral(", ")).toStdString();

        // Back again, it is reached at the next change of focus.
        PrivateSession::Continue(daemon);
        ASSERT_TRUE(Program::FocusTheMemoAndLeaveIt());
        ASSERT_TRUE(QTest::qWaitFor([] { return !Program::InputMethods().isEmpty(); }, DaemonTimeoutMilliseconds));

        // Stopped while known: the switches are sent, and nothing waits for them.
        ASSERT_TRUE(PrivateSession::Stop(daemon));
        ASSERT_TRUE(Program::FocusTheMemoAndLeaveIt());
        EXPECT_TRUE(program.reports.empty());
    }
    PrivateSession::Continue(daemon);
}

TEST_F(FcitxDaemon, AStoppedDaemonHoldsUpNeitherTheStartNorAChangeOfFocus)
{
    // In another locale the rule would send no switches, and the test would show nothing about
    // waiting for them.
    if (!EastAsianLocale())
        GTEST_SKIP() << "needs an East Asian locale, such as LANG=ko_KR.UTF-8";
    ExpectAStoppedDaemonToHoldUpNothing(*daemon);
}

TEST_F(IBusDaemon, OffersTheEnabledEnginesAndRestoresTheStartEngine)
{
    // Hangul is enabled second but made global before the service is created, so the start engine
    // cannot be mistaken for the first in the list.
    ASSERT_TRUE(SetGlobalEngine(QStringLiteral("hangul")));

    InputMethodIBus ibus(session.Connect(QStringLiteral("program-session")));

    ASSERT_TRUE(QTest::qWaitFor([&] { return !ibus.InstalledInputMethods().isEmpty(); }, DaemonTimeoutMilliseconds));
    EXPECT_EQ(ibus.InstalledInputMethods(), (QStringList{QStringLiteral("English (US)"), Hangul}));
    // The global engine, not the first enabled one.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ibus.StartInputMethodName() == Hangul; }, DaemonTimeoutMilliseconds));
    // Written in lower case on purpose: an input method's name is matched without regard to case.
    EXPECT_TRUE(ibus.Activate(QStringLiteral("english (us)")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return GlobalEngine() == QStringLiteral("xkb:us::eng"); }, DaemonTimeoutMilliseconds));
    ibus.RestoreStartLayout();
    EXPECT_TRUE(QTest::qWaitFor([&] { return GlobalEngine() == QStringLiteral("hangul"); }, DaemonTimeoutMilliseconds));

    // The settings change while the service runs, and the new list must arrive without a restart
    // or a reported focus.
    ASSERT_TRUE(SetEnabledEngines(QStringLiteral("['hangul']")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return ibus.InstalledInputMethods() == QStringList{Hangul}; }, DaemonTimeoutMilliseconds));
}

TEST_F(IBusDaemon, IsReachedAgainAfterARestart)
{
    InputMethodIBus ibus(session.Connect(QStringLiteral("program-session")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ibus.InstalledInputMethods().isEmpty(); }, DaemonTimeoutMilliseconds));
    const QString before = ibus.Address();

    ASSERT_TRUE(session.Run(QStringLiteral("ibus"), {QStringLiteral("restart")}));

    // All three conditions are needed: the address can be empty in between, can still be the old
    // one, and the list may fill only after the new connection stands.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ibus.Address().isEmpty() && ibus.Address() != before && !ibus.InstalledInputMethods().isEmpty(); },
                                DaemonTimeoutMilliseconds));
    // The test's own connection ended with the old daemon, so GlobalEngine needs a new one before
    // it can observe the switch.
    ASSERT_TRUE(ConnectToTheDaemon());
    EXPECT_TRUE(ibus.Activate(Hangul));
    EXPECT_TRUE(QTest::qWaitFor([&] { return GlobalEngine() == QStringLiteral("hangul"); }, DaemonTimeoutMilliseconds));
}

TEST_F(IBusDaemon, AStoppedDaemonHoldsUpNeitherTheStartNorAChangeOfFocus)
{
    if (!EastAsianLocale())
        GTEST_SKIP() << "needs an East Asian locale, such as LANG=ko_KR.UTF-8";
    ExpectAStoppedDaemonToHoldUpNothing(*daemon);
}

} // namespace
