// Entry point of the GUI test programs: one QApplication on the offscreen platform for all tests.
#include "tests/support/OffscreenApplication.h"

#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    OffscreenApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
