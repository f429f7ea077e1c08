#pragma once

#include <functional>

// Runs the body of the main routine: whatever escapes it is reported (an object outside the
// exception family with an empty text), and the caller goes on.
void MainRoutine(const std::function<void()>& body);

// The program's main routine, run between the creation of the screen and application objects and
// their release: creates the three forms, shows the first in its normal state and runs the loop.
void ProgramMain();
