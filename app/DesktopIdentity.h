#pragma once

// Tells the desktop which of its entries the program's windows belong to: on Wayland the
// compositor matches windows to the installed desktop entry by this name (on X11 the entry's
// StartupWMClass does it), so that the task list shows the entry's name and icon.
void SetUpDesktopIdentity();
