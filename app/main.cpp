#include "app/ExceptionReport.h"
#include "app/FontSetup.h"
#include "app/GuardedApplication.h"
#include "app/ProgramMain.h"
#include "app/StartupShowRequest.h"
#include "components/core/Application.h"
#include "components/core/Screen.h"
#include "platform/PlatformServices.h"

int main(int argc, char* argv[])
{
    // The arguments are Qt's own (a display, a platform); the program itself takes none.
    GuardedApplication qtApplication(argc, argv);
    SetUpFonts();
    ExceptionReport::Install();
    InstallPlatformServices();

    // The library's own start-up: the screen object, then the application object.
    Screen = new TScreen;
    Application = new TApplication(QCoreApplication::applicationFilePath());

    ProgramMain(StartupShowRequest());

    delete Application;
    Application = nullptr;
    delete Screen;
    Screen = nullptr;
    return 0;
}
