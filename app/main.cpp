#include "app/DesktopIdentity.h"
#include "app/ExceptionReport.h"
#include "app/GuardedApplication.h"
#include "app/ProgramMain.h"
#include "app/StartupShowRequest.h"
#include "components/accessibility/AccessibleFactory.h"
#include "components/core/FontSetup.h"
#include "components/core/LibraryObjects.h"
#include "platform/PlatformServices.h"

int main(int argc, char* argv[])
{
    // The arguments are Qt's own (a display, a platform); the program itself takes none.
    GuardedApplication qtApplication(argc, argv);
    SetUpDesktopIdentity();
    SetUpFonts();
    AccessibleFactory::Install();
    ExceptionReport::Install();
    InstallPlatformServices();

    const LibraryObjects libraryObjects(QCoreApplication::applicationFilePath());
    ProgramMain(StartupShowRequest());
    return 0;
}
