#include "platform/PlatformServices.h"

#include "components/inputmethod/InputMethodService.h"
#include "platform/InputMethodDetection.h"

#include <QCoreApplication>

void InstallPlatformServices()
{
    // Chosen before the forms exist, so that the frameworks are watched from the program's start.
    InputMethodService::Install(DetectInputMethodService());
    // Its bus connections go while the application, and with it Qt's D-Bus machinery, still
    // exists.
    qAddPostRoutine([] { InputMethodService::Install(nullptr); });
}
