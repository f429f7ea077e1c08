#pragma once

#include "components/Application.h"

// The program's main routine, run between the creation of the screen and application objects and
// their release: creates the three forms and runs the loop. Whatever escapes is reported and
// the routine still returns 0.
int ProgramMain(ShowRequest showRequest);
