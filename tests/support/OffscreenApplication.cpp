#include "tests/support/OffscreenApplication.h"

#include "components/core/FontSetup.h"

OffscreenApplication::OffscreenApplication(int& argc, char** argv) : QApplication{ChoosePlatform(argc), argv}
{
    setQuitOnLastWindowClosed(false);
    SetUpFonts();
}

int& OffscreenApplication::ChoosePlatform(int& argc)
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return argc;
}
