// The floor: the main dialog's window alone, with the stock build's font and icon and no
// controls. Every Qt Widgets program that shows this window pays at least this much, so
// bench/compare measures the program and the stock build by what they spend above it.
//
// The dialog's captions need the font found before the first paint, which loads the system's
// font configuration; the floor finds it too, or it would put off that load until after its
// first paint, where bench/compare ends the start-up.

#include "bench/stock/ApplicationLook.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    SetApplicationLook();
    QFontMetrics(QApplication::font()).height();

    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Form1"));
    dialog.setFixedSize(309, 95);
    dialog.show();
    return QApplication::exec();
}
