#include "platform/PlatformServices.h"

#include "components/inputmethod/InputMethodService.h"
#include "platform/InputMethodDetection.h"

void InstallPlatformServices()
{
    // Chosen before the forms exist, so that the start layout is the one of the program's start.
    InputMethodService::Install(DetectInputMethodService());
}
