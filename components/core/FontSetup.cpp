#include "components/core/FontSetup.h"

#include <QFont>
#include <QStringList>

void SetUpFonts()
{
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), {QStringLiteral("NanumGothic"), QStringLiteral("Noto Sans CJK KR")});
}
