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
//   aligndemo [FILE...]
//
// Every file is read and built at once; its window is shown once the message loop runs, after
// the main dialog. A file that cannot be read, or a wrong option, is reported on standard error
// and the result is empty: then nothing was opened and the program should end with code 2.
// Without files the list is empty. The caller keeps the list until the loop has ended and lets it
// go before the application object: the windows are not the application's forms (their names
// may be any, even those of the program's own forms), so they do not go down with them.
std::optional<OpenedDefinitions> OpenCommandLineDefinitions(const QStringList& arguments);
