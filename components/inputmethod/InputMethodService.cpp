/*
 * Holds the session's input-method service in one slot, filled on first use with a service that
 * has no input methods, and tells from the system locale whether the input-method rule applies.
 */
#include "components/inputmethod/InputMethodService.h"

#include "components/inputmethod/InputMethodNone.h"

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
        service = std::make_unique<InputMethodNone>();
    return *service;
}

// The caller owns the returned service; references from an earlier Current() last only as long as
// it does.
std::unique_ptr<InputMethodService> InputMethodService::Install(std::unique_ptr<InputMethodService> service)
{
    auto previous = std::move(SessionService());
    SessionService() = std::move(service);
    return previous;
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
