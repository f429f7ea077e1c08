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
