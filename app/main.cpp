#include "app/DesktopIdentity.h"
#include "app/ExceptionReport.h"
#include "app/FontSetup.h"
#include "app/GuardedApplication.h"
#include "app/ProgramMain.h"
#include "app/StartupShowRequest.h"
#include "components/Application.h"
#include "components/Screen.h"
#include "components/accessibility/AccessibleFactory.h"

int main(int argc, char* argv[])
{
    // The arguments are Qt's own (a display, a platform); the program itself takes none.
    GuardedApplication qtApplication(argc, argv);
    SetUpDesktopIdentity();
    SetUpFonts();
    AccessibleFactory::Install();
    ExceptionReport::Install();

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
