#pragma once

#include "components/core/Exception.h"

#include <functional>

// Qt is not exception-safe, so every piece of our code that Qt calls runs inside Guarded(): it
// catches everything at our own boundary. EAbort is dropped; anything else goes to the
// exception handler installed by the application (the exception report), after a window holding
// the mouse has been told to cancel its mouse mode.
using ExceptionHandler = std::function<void(const Exception&)>;

void SetExceptionHandler(ExceptionHandler handler);
void HandleException(const Exception& exception);
// Ends a drag in progress: the widget holding the mouse gets a cancel-mode event and lets go.
void CancelMouseCapture();

// Hands a failure caught while painting to the exception handler once the paint has returned,
// from the event loop: a modal box opened inside a paint event would paint other windows from
// within this one. Failures from paints before that report is shown give no second report.
void ReportAfterPaint(const Exception& exception);

// Guarded() for paint events. The failure ends the paint: the painter that the function made is
// destroyed as the exception leaves it, so the paint device is free again, and the report follows.
template <typename Function>
void GuardedPaint(Function&& function) noexcept
{
    try {
        function();
    } catch (const EAbort&) {
    } catch (const Exception& exception) {
        ReportAfterPaint(exception);
    } catch (...) {
        ReportAfterPaint(Exception());
    }
}

template <typename Function>
void Guarded(Function&& function) noexcept
{
    try {
        function();
    } catch (const EAbort&) {
        CancelMouseCapture();
    } catch (const Exception& exception) {
        CancelMouseCapture();
        HandleException(exception);
    } catch (...) {
        // Anything outside our family is reported with an empty text.
        CancelMouseCapture();
        HandleException(Exception());
    }
}
