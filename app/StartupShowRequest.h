#pragma once

#include "components/core/Application.h"

// How the launcher asked the first window to be shown. A desktop launcher on this system has no
// way to pass such a request to a program, so the request is always to show normally; a window
// manager's own per-application rules (start maximised or iconified) take its place and act on
// the window itself.
ShowRequest StartupShowRequest();
