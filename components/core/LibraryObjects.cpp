/*
 * Creates the global screen before the application object and deletes them in reverse; each
 * pointer is cleared after its object's destructor ends.
 */
#include "components/core/LibraryObjects.h"

#include "components/core/Application.h"
#include "components/core/Screen.h"

LibraryObjects::LibraryObjects(const QString& executablePath)
{
    Screen = new TScreen;
    Application = new TApplication(executablePath);
}

LibraryObjects::~LibraryObjects()
{
    delete Application;
    Application = nullptr;
    delete Screen;
    Screen = nullptr;
}
