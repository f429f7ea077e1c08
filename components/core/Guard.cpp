/*
 * Delivers caught exceptions to one installed handler, at once through HandleException or, for
 * paint failures, later from the event loop. Without a handler they are dropped.
 */
#include "components/core/Guard.h"

#include "components/core/CancelModeEvent.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QWidget>

namespace {

ExceptionHandler& InstalledHandler()
{
    // Built on first use, so a handler can be installed even during static initialisation.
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

void ReportAfterPaint(const Exception& exception)
{
    static bool queued = false;
    if (queued || !QCoreApplication::instance())
        return;
    queued = true;
    // Only the message is reported; the family member thrown has no other part in the report.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [message = exception.Message()] {
            // Cleared before the handler runs, so a paint that fails while the handler shows a
            // modal box can queue a report of its own.
            queued = false;
            CancelMouseCapture();
            HandleException(Exception(message));
        },
        Qt::QueuedConnection);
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
