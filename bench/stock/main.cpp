// The program's three windows written with stock Qt widgets and layouts, as the reference that
// bench/compare measures the program against. Both demonstration windows are created at start,
// hidden, as the program does; closing the main dialog ends it.

#include "ApplicationLook.h"
#include "MainDialog.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    SetApplicationLook();

    MainDialog dialog;
    dialog.show();
    return QApplication::exec();
}
