#include "platform/PlatformServices.h"

#include "components/core/Application.h"
#include "components/core/Guard.h"
#include "components/core/WindowSystem.h"
#include "components/inputmethod/InputMethodService.h"
#include "platform/InputMethodDetection.h"
#include "platform/TerminationSignals.h"
#include "platform/WindowSystemX11.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSessionManager>

void InstallPlatformServices()
{
    // Chosen before the forms exist, so that the frameworks are watched from the program's start.
    InputMethodService::Install(DetectInputMethodService());
    // Its bus connections go while the application, and with it Qt's D-Bus machinery, still
    // exists.
    qAddPostRoutine([] { InputMethodService::Install(nullptr); });
    if (xcb_connection_t* connection = WindowSystemX11::ToolkitConnection())
        WindowSystem::Install(std::make_unique<WindowSystemX11>(connection));
    // The session manager asks for unsaved work before it ends the session: it is copied, as no
    // question could be answered then.
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, qApp, [](QSessionManager&) {
        Guarded([] {
            if (Application)
                Application->PrepareForUnaskedEnd();
        });
    });
    // Lives as long as the Qt application, which outlives the loop and the shutdown.
    new TerminationSignals(QCoreApplication::instance());
}
