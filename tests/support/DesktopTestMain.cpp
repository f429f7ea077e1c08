// Entry point of the tests that need a real X11 desktop. Each test runs in a process of its own
// (CTest starts one per test), and each process starts its own Xvfb with openbox before the Qt
// application connects to it. Where that cannot be done the application runs offscreen and the
// tests skip, saying why.
#include "tests/support/OffscreenApplication.h"
#include "tests/support/VirtualDesktop.h"

#include <gtest/gtest.h>

#include <optional>

VirtualDesktop* TestDesktop = nullptr;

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
    int result = 0;
    {
        OffscreenApplication application(argc, argv);
        result = RUN_ALL_TESTS();
    }
    // The X server goes only after the application's connection to it.
    TestDesktop = nullptr;
    desktop.reset();
    return result;
}
