/*
 * Suspends each container as it is held, then resumes them all in the destructor, keeping the
 * first fault until the loop is done.
 */
#include "layout/PassHold.h"

#include "layout/LayoutNode.h"

namespace layout {

void PassHold::Hold(LayoutNode& container)
{
    container.Suspend();
    m_held.push_back(&container);
}

PassHold::~PassHold() noexcept(false)
{
    std::exception_ptr firstFault;
    for (auto container = m_held.rbegin(); container != m_held.rend(); ++container) {
        try {
            (*container)->Resume();
        } catch (...) {
            if (!firstFault)
                firstFault = std::current_exception();
        }
    }
    // An equal count means no new exception is unwinding; throwing during unwinding would
    // terminate the program.
    if (firstFault && std::uncaught_exceptions() == m_uncaughtAtStart)
        std::rethrow_exception(firstFault);
}

} // namespace layout
