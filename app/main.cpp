#include "app/ExceptionReport.h"
#include "app/GuardedApplication.h"
#include "app/ProgramMain.h"
#include "components/accessibility/AccessibleFactory.h"
#include "components/core/FontSetup.h"
#include "components/core/LibraryObjects.h"
#include "platform/PlatformServices.h"

#include <QGuiApplication>

int main(int argc, char* argv[])
{
    // The arguments are Qt's own (a display, a platform); the program itself takes none.
    GuardedApplication qtApplication(argc, argv);
    // On Wayland the compositor matches windows to the installed desktop entry by this name (on
    // X11 the entry's StartupWMClass does it), so that the task list shows its name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(ALIGNDEMO_APP_ID));
    SetUpFonts();
    AccessibleFactory::Install();
    ExceptionReport::Install();
    InstallPlatformServices();

    const LibraryObjects libraryObjects(QCoreApplication::applicationFilePath());
    ProgramMain();
    // A fault that ended the main routine has been reported; the program still ends normally.
    return 0;
}
