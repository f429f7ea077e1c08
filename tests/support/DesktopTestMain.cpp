// Entry point of the tests that need a real X11 desktop. Each test runs in a process of its own
// (CTest starts one per test), and each process starts its own Xvfb with openbox before the Qt
// application connects to it. Where that cannot be done the application runs offscreen and the
// tests skip, saying why.
//
// Built with ALIGNDEMO_TEST_INPUT_METHOD (a Qt input-method module, "fcitx"), the process also
// starts a private session bus before the application, so that the application's input-method
// front end talks to the daemons the tests start there (TestSession).
#include "tests/support/OffscreenApplication.h"
#include "tests/support/VirtualDesktop.h"

#ifdef ALIGNDEMO_TEST_INPUT_METHOD
#include "tests/support/PrivateSession.h"
#endif

#include <gtest/gtest.h>

#include <optional>

VirtualDesktop* TestDesktop = nullptr;
#ifdef ALIGNDEMO_TEST_INPUT_METHOD
PrivateSession* TestSession = nullptr;
#endif

int main(int argc, char* argv[])
{
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    std::optional<VirtualDesktop> desktop{std::in_place};
    TestDesktop = &*desktop;
    if (desktop->Running()) {
        qputenv("DISPLAY", desktop->Display());
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
#ifdef ALIGNDEMO_TEST_INPUT_METHOD
    std::optional<PrivateSession> session{std::in_place};
    TestSession = &*session;
    qputenv("QT_IM_MODULE", ALIGNDEMO_TEST_INPUT_METHOD);
#endif
    int result = 0;
    {
        OffscreenApplication application(argc, argv);
        result = RUN_ALL_TESTS();
#ifdef ALIGNDEMO_TEST_INPUT_METHOD
        // The daemons and the bus go while the application that talks to them is still there.
        TestSession = nullptr;
        session.reset();
#endif
    }
    // The X server goes only after the application's connection to it.
    TestDesktop = nullptr;
    desktop.reset();
    return result;
}
