#include "platform/InputMethodDetection.h"

#include "components/inputmethod/InputMethodNone.h"
#include "platform/InputMethodFcitx.h"
#include "platform/InputMethodIBus.h"

std::unique_ptr<InputMethodService> DetectInputMethodService()
{
    if (auto fcitx = InputMethodFcitx::Connect())
        return fcitx;
    if (auto ibus = InputMethodIBus::Connect())
        return ibus;
    return std::make_unique<InputMethodNone>();
}
