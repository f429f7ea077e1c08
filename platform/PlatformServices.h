#pragma once

// Connects the component library to what this Linux desktop provides. Called once by the main
// routine, after the Qt application object exists and before any form is created.
void InstallPlatformServices();
