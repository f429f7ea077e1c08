// The program's three windows written with stock Qt widgets and layouts, as the reference that
// bench/compare measures the program against. Both demonstration windows are created at start,
// hidden, as the program does; closing the main dialog ends it.

#include "MainDialog.h"

#include <QApplication>
#include <QFont>
#include <QIcon>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), {QStringLiteral("NanumGothic"), QStringLiteral("Noto Sans CJK KR")});
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    QApplication::setFont(font);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/MAINICON.png")));

    MainDialog dialog;
    dialog.show();
    return QApplication::exec();
}
