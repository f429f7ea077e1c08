#pragma once

#include "components/core/Application.h"

#include <functional>

// Runs the body of the main routine: whatever escapes it is reported (an object outside the
// exception family with an empty text) and the routine still returns 0.
int MainRoutine(const std::function<void()>& body);

// The program's main routine, run between the creation of the screen and application objects and
// their release: creates the three forms and runs the loop.
int ProgramMain(ShowRequest showRequest);
