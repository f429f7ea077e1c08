/*
 * Prepares the environment around QApplication's construction: the platform before it, fonts and
 * data folder after it.
 */
#include "tests/support/OffscreenApplication.h"

#include "components/core/FontSetup.h"

#include <QFile>

OffscreenApplication::OffscreenApplication(int& argc, char** argv) : QApplication{ChoosePlatform(argc), argv}
{
    setQuitOnLastWindowClosed(false);
    SetUpFonts();
    if (m_dataHome.isValid())
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dataHome.path()));
}

int& OffscreenApplication::ChoosePlatform(int& argc)
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Handed through so the call fits in the base initializer.
    return argc;
}
