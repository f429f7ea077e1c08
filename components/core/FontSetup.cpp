#include "components/core/FontSetup.h"

#include "components/core/Font.h"

#include <QGuiApplication>
#include <QStringList>

void SetUpFonts()
{
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), {QStringLiteral("NanumGothic"), QStringLiteral("Noto Sans CJK KR")});
    // Qt's own widgets lay text out in the application's font before a control gives them its
    // own: the memo's editor lays out an empty document as it is made. In the forms' font they
    // find the face the forms have loaded already; in the desktop's default face, which no form
    // shows and which has no Hangul, they would load that face for nothing. Qt's dialogs and the
    // property window show the forms' face too.
    QGuiApplication::setFont(TFont().ToQFont());
}
