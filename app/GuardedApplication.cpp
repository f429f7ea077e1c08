/*
 * Passes each event Qt dispatches through Guarded.
 */
#include "app/GuardedApplication.h"

#include "components/core/Guard.h"

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication{argc, argv}
{
    // Closing the last window does not end the event loop by itself.
    setQuitOnLastWindowClosed(false);
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    // Stays false if an exception cuts the dispatch short.
    bool handled = false;
    Guarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
