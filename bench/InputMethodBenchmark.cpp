// What the input-method frameworks cost the program, against the real fcitx5 and ibus-daemon in
// private sessions: creating the session's service as the main routine does at start-up, and one
// trip of the focus into the memo and out (the memo's rule: InputMethodRule::FocusEntered and
// FocusLeft), with the daemon running and with it stopped (SIGSTOP). Nothing here may wait for a
// daemon: a stopped one must cost no more than a running one.

#include "components/inputmethod/InputMethodRule.h"
#include "components/inputmethod/InputMethodService.h"
#include "platform/InputMethodDetection.h"
#include "platform/InputMethodFcitx.h"
#include "platform/InputMethodIBus.h"
#include "tests/support/OffscreenApplication.h"
#include "tests/support/PrivateSession.h"

#include <QFileInfo>

#include <map>

#include <benchmark/benchmark.h>

namespace {

enum class Framework { Fcitx, IBus };
enum class DaemonState { Running, Stopped };

constexpr int StartTimeoutMilliseconds{20000};

// A private session with the framework's daemon and the user's list [keyboard layout, Hangul];
// null daemon where it cannot start here.
QProcess* StartFramework(PrivateSession& session, Framework framework)
{
    if (framework == Framework::Fcitx) {
        return session.StartFcitxWithHangul();
    }
    if (!QFileInfo::exists(QStringLiteral("/usr/share/ibus/component/hangul.xml"))
        || !session.Run(QStringLiteral("gsettings"), {QStringLiteral("set"), QStringLiteral("org.freedesktop.ibus.general"), QStringLiteral("preload-engines"),
                                                      QStringLiteral("['xkb:us::eng', 'hangul']")}))
        return nullptr;
    return session.Start(QStringLiteral("ibus-daemon"), {QStringLiteral("--panel=disable"), QStringLiteral("--emoji-extension=disable")});
}

// One private session for the whole run: Qt keeps a process's first session bus, and GIO its
// first settings, for good.
PrivateSession* g_session{nullptr};

// The framework's daemon, started at the first need and kept for the run; null where it cannot
// start here.
QProcess* Daemon(Framework framework)
{
    static std::map<Framework, QProcess*> daemons;
    if (!daemons.contains(framework))
        daemons[framework] = g_session->Ready() ? StartFramework(*g_session, framework) : nullptr;
    return daemons[framework];
}

// The service the main routine installs (InputMethodDetection), with only the framework under
// test, so that the other one, running in the same session, is not asked instead.
std::unique_ptr<InputMethodService> CreateService(Framework framework)
{
    static int connections{0};
    const QDBusConnection bus = g_session->Connect(QStringLiteral("benchmark-session-%1").arg(++connections));
    if (framework == Framework::Fcitx)
        return std::make_unique<InputMethodDetection>(std::make_unique<InputMethodFcitx>(bus), nullptr);
    return std::make_unique<InputMethodDetection>(nullptr, std::make_unique<InputMethodIBus>(bus));
}

// The service once it offers the framework's input methods; null if it never does.
std::unique_ptr<InputMethodService> ConnectedService(Framework framework)
{
    std::unique_ptr<InputMethodService> service = Daemon(framework) ? CreateService(framework) : nullptr;
    if (!service || !QTest::qWaitFor([&service] { return !service->InstalledInputMethods().isEmpty(); }, StartTimeoutMilliseconds))
        return nullptr;
    return service;
}

void Start(benchmark::State& state, Framework framework)
{
    if (!ConnectedService(framework)) {
        state.SkipWithError("the framework could not be started in a private session");
        return;
    }
    if (!PrivateSession::Stop(*Daemon(framework))) {
        state.SkipWithError("the framework's daemon could not be stopped");
        return;
    }
    for (auto _ : state) {
        std::unique_ptr<InputMethodService> service = CreateService(framework);
        benchmark::DoNotOptimize(service.get());
    }
    PrivateSession::Continue(*Daemon(framework));
}

void FocusTrip(benchmark::State& state, Framework framework, DaemonState daemonState)
{
    std::unique_ptr<InputMethodService> service = ConnectedService(framework);
    if (!service) {
        state.SkipWithError("the framework could not be started in a private session");
        return;
    }
    if (daemonState == DaemonState::Stopped && !PrivateSession::Stop(*Daemon(framework))) {
        state.SkipWithError("the framework's daemon could not be stopped");
        return;
    }
    InputMethodRule rule(*service);
    const QString imeName = QStringLiteral("Microsoft IME 2003");
    for (auto _ : state) {
        rule.FocusEntered(imeName);
        rule.FocusLeft(imeName);
    }
    PrivateSession::Continue(*Daemon(framework));
}

} // namespace

BENCHMARK_CAPTURE(Start, FcitxStopped, Framework::Fcitx)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Start, IBusStopped, Framework::IBus)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FocusTrip, FcitxRunning, Framework::Fcitx, DaemonState::Running)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FocusTrip, FcitxStopped, Framework::Fcitx, DaemonState::Stopped)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FocusTrip, IBusRunning, Framework::IBus, DaemonState::Running)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FocusTrip, IBusStopped, Framework::IBus, DaemonState::Stopped)->Unit(benchmark::kMicrosecond);

int main(int argc, char* argv[])
{
    // The input-method rule acts only in an East Asian locale.
    qputenv("LC_ALL", "ko_KR.UTF-8");
    OffscreenApplication application(argc, argv);
    PrivateSession session;
    g_session = &session;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
