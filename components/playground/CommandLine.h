#pragma once

#include <QStringList>

// The program's own command line, after QApplication has taken out the options that are Qt's
// (-platform, -display, ...): definition files to open beside the demonstration.
//
//   aligndemo [FILE...]
//
// Every file is read and built at once; its window is shown once the message loop runs, after
// the main dialog. A file that cannot be read, or a wrong option, is reported on standard error
// and the result is false: then nothing was opened and the program should end with code 2.
// Without files nothing happens.
bool OpenCommandLineDefinitions(const QStringList& arguments);
