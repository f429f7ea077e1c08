#include "components/core/Guard.h"

#include "components/core/CancelModeEvent.h"

#include <QCoreApplication>
#include <QWidget>

namespace {

ExceptionHandler& InstalledHandler()
{
    static ExceptionHandler handler;
    return handler;
}

} // namespace

void SetExceptionHandler(ExceptionHandler handler) { InstalledHandler() = std::move(handler); }

void HandleException(const Exception& exception)
{
    if (InstalledHandler())
        InstalledHandler()(exception);
}

void CancelMouseCapture()
{
    QWidget* grabber = QWidget::mouseGrabber();
    if (!grabber)
        return;
    CancelModeEvent event;
    QCoreApplication::sendEvent(grabber, &event);
    grabber->releaseMouse();
}
