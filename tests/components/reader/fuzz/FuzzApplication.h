#pragma once

#include "components/core/Application.h"
#include "components/core/FontSetup.h"
#include "components/core/Screen.h"

#include <QApplication>
#include <QString>

// The process of a fuzz target, made once in LLVMFuzzerInitialize: an offscreen application with
// the program's fonts and its screen and application objects.
inline void StartFuzzApplication(const char* name)
{
    // Qt gets arguments of its own: it would otherwise take flags out of libFuzzer's.
    static int qtArgc = 1;
    static QByteArray qtName(name);
    static char* qtArgv[] = {qtName.data(), nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: libFuzzer ends the process with exit(), after which Qt's own statics
    // would be taken down under a live application.
    static QApplication* application = new QApplication(qtArgc, qtArgv);
    application->setQuitOnLastWindowClosed(false);
    SetUpFonts();
    Screen = new TScreen;
    Application = new TApplication(QStringLiteral("/fuzz/") + QString::fromLatin1(name));
}
