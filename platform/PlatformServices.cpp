#include "platform/PlatformServices.h"

#include "components/core/WindowSystem.h"
#include "components/inputmethod/InputMethodService.h"
#include "platform/InputMethodDetection.h"
#include "platform/TerminationSignals.h"
#include "platform/WindowSystemX11.h"

#include <QCoreApplication>

void InstallPlatformServices()
{
    // Chosen before the forms exist, so that the frameworks are watched from the program's start.
    InputMethodService::Install(DetectInputMethodService());
    // Its bus connections go while the application, and with it Qt's D-Bus machinery, still
    // exists.
    qAddPostRoutine([] { InputMethodService::Install(nullptr); });
    if (xcb_connection_t* connection = WindowSystemX11::ToolkitConnection())
        WindowSystem::Install(std::make_unique<WindowSystemX11>(connection));
    // Lives as long as the Qt application, which outlives the loop and the shutdown.
    new TerminationSignals(QCoreApplication::instance());
}
