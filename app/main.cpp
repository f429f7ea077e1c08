#include "app/ExceptionReport.h"
#include "app/GuardedApplication.h"
#include "app/ProgramMain.h"
#include "components/accessibility/AccessibleFactory.h"
#include "components/core/FontSetup.h"
#include "components/core/LibraryObjects.h"
#include "components/playground/CommandLine.h"
#include "platform/PlatformServices.h"

#include <QGuiApplication>

int main(int argc, char* argv[])
{
    // Qt takes its own arguments (a display, a platform) out of the command line here, but only
    // from those before a "--": what follows is the learner's files.
    const int separator = QtArgumentCount(argc, argv);
    int qtArgumentCount = separator;
    GuardedApplication qtApplication(qtArgumentCount, argv);
    // On Wayland the compositor matches windows to the installed desktop entry by this name (on
    // X11 the entry's StartupWMClass does it), so that the task list shows its name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(ALIGNDEMO_APP_ID));
    SetUpFonts();
    AccessibleFactory::Install();
    ExceptionReport::Install();
    InstallPlatformServices();

    const LibraryObjects libraryObjects(QCoreApplication::applicationFilePath());
    const std::optional<OpenedDefinitions> definitions = OpenCommandLineDefinitions(ProgramArguments(QCoreApplication::arguments(), separator, argc, argv));
    if (!definitions)
        return 2;
    ProgramMain();
    // A fault that ended the main routine has been reported; the program still ends normally.
    return 0;
}
