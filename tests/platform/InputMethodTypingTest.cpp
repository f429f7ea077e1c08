// Typing Hangul into the program through the real fcitx5 with fcitx5-hangul, as a user of Fcitx 5
// types: on an X11 desktop (Xvfb with openbox), the keys pressed on the X server, the program
// loading Qt's Fcitx front end (QT_IM_MODULE=fcitx) from the start. Qt 6 has no XIM: without
// the front end (package fcitx5-frontend-qt6) Fcitx never sees the keys.
//
// The test process starts its own desktop and its own session bus before the application
// exists, because the front end connects to the session bus as the application starts.
#include "tests/support/PrivateSession.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/VirtualDesktop.h"

#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

extern VirtualDesktop* TestDesktop;
extern PrivateSession* TestSession;

namespace {

constexpr int DaemonTimeoutMilliseconds{20000};

const QString FcitxService = QStringLiteral("org.fcitx.Fcitx5");

// The program with fcitx5 running in the session, its group [keyboard-us, hangul].
class FcitxTyping : public ProgramFixture {
protected:
    void SetUp() override
    {
        if (!TestDesktop || !TestDesktop->Running())
            GTEST_SKIP() << "no X11 desktop for this test: " << (TestDesktop ? TestDesktop->Failure().toStdString() : "none started");
        if (!TestSession || !TestSession->Ready())
            GTEST_SKIP() << "no private D-Bus session (dbus-daemon) could be started";
        const QString frontEnd = QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforminputcontexts/libfcitx5platforminputcontextplugin.so");
        if (!QFileInfo::exists(frontEnd))
            GTEST_SKIP() << "Qt's Fcitx front end is not installed (package fcitx5-frontend-qt6)";
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            GTEST_SKIP() << "xdotool is not installed";

        if (!TestSession->StartFcitxWithHangul())
            GTEST_SKIP() << "fcitx5 is not installed";
        m_bus = TestSession->Connect(QStringLiteral("test-fcitx"));
        if (!QTest::qWaitFor([this] { return Controller(QStringLiteral("State")).type() == QDBusMessage::ReplyMessage; }, DaemonTimeoutMilliseconds))
            GTEST_SKIP() << "fcitx5 did not come up on the private bus";
        ProgramFixture::SetUp();
    }

    QDBusMessage Controller(const QString& method, const QVariantList& arguments = {}) const
    {
        QDBusMessage call = QDBusMessage::createMethodCall(FcitxService, QStringLiteral("/controller"), QStringLiteral("org.fcitx.Fcitx.Controller1"), method);
        call.setArguments(arguments);
        return m_bus.call(call, QDBus::Block, DaemonTimeoutMilliseconds);
    }

    // The input method of the input context that Fcitx saw focused last; empty while none was.
    QString Current() const
    {
        const QDBusMessage reply = Controller(QStringLiteral("CurrentInputMethod"));
        return reply.arguments().isEmpty() ? QString() : reply.arguments().constFirst().toString();
    }

    // Presses and releases the keys on the X server, as a keyboard would, to whichever window has
    // the X input focus.
    static bool PressOnTheKeyboard(const QStringList& keys)
    {
        QProcess xdotool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(TestDesktop->Display()));
        xdotool.setProcessEnvironment(environment);
        xdotool.start(QStringLiteral("xdotool"), QStringList{QStringLiteral("key")} + keys);
        return xdotool.waitForFinished(20000) && xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
    }

private:
    QDBusConnection m_bus{QString()};
};

// The memo focused, Fcitx switched to its Hangul engine for it, and g k s typed: two-set Hangul
// composes ㅎ ㅏ ㄴ into one syllable, which the space commits into the memo's text.
TEST_F(FcitxTyping, HangulTypedIntoTheMemoArrivesAsItsText)
{
    ASSERT_TRUE(ShowAndActivate(*Form2));
    Form2->PageControl1->SetActivePage(Form2->TabSheet1);
    Form2->Memo1->SetFocus();
    ASSERT_TRUE(QTest::qWaitFor([] { return Form2->Memo1->Focused(); }));
    // The front end tells Fcitx of the focused memo; until then Fcitx knows no input context.
    ASSERT_TRUE(QTest::qWaitFor([this] { return Current() == QStringLiteral("keyboard-us"); }, DaemonTimeoutMilliseconds))
        << "Fcitx never saw the memo focused: is Qt's Fcitx front end loaded?";
    // Asked again while not taken: on a loaded machine the window manager's late activation of
    // the window can give the memo's input context a fresh state after the first switch.
    ASSERT_TRUE(QTest::qWaitFor(
        [this] {
            if (Current() == QStringLiteral("hangul"))
                return true;
            Controller(QStringLiteral("SetCurrentIM"), {QStringLiteral("hangul")});
            return false;
        },
        DaemonTimeoutMilliseconds));

    const QString before = Form2->Memo1->Text();
    ASSERT_FALSE(before.contains(QStringLiteral("한")));
    ASSERT_TRUE(PressOnTheKeyboard({QStringLiteral("g"), QStringLiteral("k"), QStringLiteral("s"), QStringLiteral("space")}));

    EXPECT_TRUE(QTest::qWaitFor([] { return Form2->Memo1->Text().contains(QStringLiteral("한")); }, DaemonTimeoutMilliseconds))
        << "the memo holds: " << Form2->Memo1->Text().toStdString();
    EXPECT_FALSE(Form2->Memo1->Text().contains(QStringLiteral("gks"))) << "the keys went past the Hangul engine";
}

} // namespace
