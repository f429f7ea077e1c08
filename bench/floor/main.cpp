// The floor: the main dialog's window alone, with the stock build's font and icon and no
// controls. Every Qt Widgets program that shows this window pays at least this much, so
// bench/compare measures the program and the stock build by what they spend above it.

#include "bench/stock/ApplicationLook.h"

#include <QApplication>
#include <QDialog>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    SetApplicationLook();

    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Form1"));
    dialog.setFixedSize(309, 95);
    dialog.show();
    return QApplication::exec();
}
