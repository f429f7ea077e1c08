#pragma once

#include <QApplication>
#include <QFont>
#include <QIcon>

// The font and window icon that the stock build and the floor share, so that both show the same
// as the program. The forms were made for a face this system lacks and the program shows
// NanumGothic in its place; a Qt developer writing for this system names that installed face.
// Naming a missing face instead makes Qt sort every installed face by likeness to it, and even a
// list of installed faces takes Qt longer to resolve than one name: costs the program does not
// pay, as it asks for NanumGothic alone.
inline void SetApplicationLook()
{
    QFont font(QStringLiteral("NanumGothic"));
    font.setPixelSize(11);
    QApplication::setFont(font);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/MAINICON.png")));
}
