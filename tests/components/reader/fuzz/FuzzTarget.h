#pragma once

#include "components/core/Application.h"
#include "components/core/FontSetup.h"
#include "components/core/Screen.h"

#include <QApplication>
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// What every fuzz target of the reader shares: its process and how it reports a fault.

namespace FuzzTarget {

inline QByteArray& Name()
{
    static QByteArray name;
    return name;
}

// The process of a fuzz target, made once in LLVMFuzzerInitialize: an offscreen application with
// the program's fonts and its screen and application objects.
inline void Start(const char* name)
{
    Name() = name;
    // Qt gets arguments of its own: it would otherwise take flags out of libFuzzer's.
    static int qtArgc = 1;
    static char* qtArgv[] = {Name().data(), nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: libFuzzer ends the process with exit(), after which Qt's own statics
    // would be taken down under a live application.
    static QApplication* application = new QApplication(qtArgc, qtArgv);
    application->setQuitOnLastWindowClosed(false);
    SetUpFonts();
    Screen = new TScreen;
    Application = new TApplication(QStringLiteral("/fuzz/") + QString::fromLatin1(name));
}

// A fault of ours: libFuzzer keeps the input that found it once the process aborts.
[[noreturn]] inline void Fault(const char* what, const QString& detail)
{
    std::fprintf(stderr, "%s: %s: %s\n", Name().constData(), what, qPrintable(detail));
    std::abort();
}

// The input as the bytes of a definition, without a copy.
inline QByteArray Input(const std::uint8_t* data, std::size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

} // namespace FuzzTarget
