/*
 * Picks the input method service and keeps it in one process-wide slot. Current fills the empty
 * slot by detection: Fcitx is tried before IBus, and InputMethodNone is the fallback.
 */
#include "components/InputMethodService.h"

#include "components/InputMethodFcitx.h"
#include "components/InputMethodIBus.h"
#include "components/InputMethodNone.h"

#include <QLocale>

namespace {

std::unique_ptr<InputMethodService>& SessionService()
{
    static std::unique_ptr<InputMethodService> service;
    return service;
}

} // namespace

InputMethodService& InputMethodService::Current()
{
    auto& service = SessionService();
    if (!service)
        service = Detect();
    return *service;
}

// Hands the previous service to the caller, null if the slot was still empty. Installing null
// empties the slot, so the next Current detects afresh. References taken from Current earlier stay
// valid only while the returned pointer is kept.
std::unique_ptr<InputMethodService> InputMethodService::Install(std::unique_ptr<InputMethodService> service)
{
    auto previous = std::move(SessionService());
    SessionService() = std::move(service);
    return previous;
}

std::unique_ptr<InputMethodService> InputMethodService::Detect()
{
    if (auto fcitx = InputMethodFcitx::Connect())
        return fcitx;
    if (auto ibus = InputMethodIBus::Connect())
        return ibus;
    return std::make_unique<InputMethodNone>();
}

bool InputMethodService::SystemLocaleIsDoubleByte()
{
    switch (QLocale::system().language()) {
    case QLocale::Korean:
    case QLocale::Japanese:
    case QLocale::Chinese: return true;
    default: return false;
    }
}
