#include "app/DesktopIdentity.h"
#include "app/ExceptionReport.h"
#include "app/GuardedApplication.h"
#include "app/ProgramMain.h"
#include "app/StartupShowRequest.h"
#include "components/accessibility/AccessibleFactory.h"
#include "components/core/FontSetup.h"
#include "components/core/LibraryObjects.h"
#include "components/playground/CommandLine.h"
#include "platform/PlatformServices.h"

int main(int argc, char* argv[])
{
    // Qt takes its own arguments (a display, a platform) out of the command line here.
    GuardedApplication qtApplication(argc, argv);
    SetUpDesktopIdentity();
    SetUpFonts();
    AccessibleFactory::Install();
    ExceptionReport::Install();
    InstallPlatformServices();

    const LibraryObjects libraryObjects(QCoreApplication::applicationFilePath());
    const std::optional<OpenedDefinitions> definitions = OpenCommandLineDefinitions(QCoreApplication::arguments());
    if (!definitions)
        return 2;
    ProgramMain(StartupShowRequest());
    return 0;
}
