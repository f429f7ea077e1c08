#pragma once

#include "components/playground/OpenedDefinition.h"

#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

// The definition files named on the command line, each with its window.
using OpenedDefinitions = std::vector<std::unique_ptr<OpenedDefinition>>;

// The program's own command line, after QApplication has taken out the options that are Qt's
// (-platform, -display, ...): definition files to open beside the demonstration.
//
//   aligndemo [OPTION...] [--] [FILE...]
//
// Every argument after the first "--" is a file, never an option: not the program's, and not
// Qt's, which QApplication never sees there (a file called "-style" or "-stylesheet", as a
// wildcard may bring in, would otherwise make Qt read the next file as a style sheet).
// Every file is read and built at once; its window is shown once the message loop runs, after
// the main dialog. A file that cannot be read, or a wrong option, is reported on standard error
// and the result is empty: then nothing was opened and the program should end with code 2.
// Without files the list is empty. The caller keeps the list until the loop has ended and lets it
// go before the application object: the windows are not the application's forms (their names
// may be any, even those of the program's own forms), so they do not go down with them.
std::optional<OpenedDefinitions> OpenCommandLineDefinitions(const QStringList& arguments);

// How many of the first arguments QApplication may look at: those before the first "--".
int QtArgumentCount(int argc, const char* const* argv);
// The command line for OpenCommandLineDefinitions: what QApplication left of the arguments it was
// given, then the "--" at argv[separator] (QtArgumentCount's answer) and the files after it, which
// QApplication did not touch.
QStringList ProgramArguments(const QStringList& leftByQt, int separator, int argc, const char* const* argv);
