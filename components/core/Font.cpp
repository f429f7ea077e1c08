#include "components/core/Font.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cstdlib>

void TFont::SetName(const QString& name)
{
    if (name == m_name)
        return;
    m_name = name;
    emit Changed();
}

void TFont::SetHeight(int height)
{
    if (height == m_height)
        return;
    m_height = height;
    emit Changed();
}

void TFont::SetColor(TColor color)
{
    if (color == m_color)
        return;
    m_color = color;
    emit Changed();
}

void TFont::SetCharset(TFontCharset charset)
{
    if (charset == m_charset)
        return;
    m_charset = charset;
    emit Changed();
}

void TFont::SetStyle(TFontStyles style)
{
    if (style == m_style)
        return;
    m_style = style;
    emit Changed();
}

void TFont::Assign(const TFont& other)
{
    if (m_name == other.m_name && m_height == other.m_height && m_color == other.m_color
        && m_charset == other.m_charset && m_style == other.m_style)
        return;
    m_name = other.m_name;
    m_height = other.m_height;
    m_color = other.m_color;
    m_charset = other.m_charset;
    m_style = other.m_style;
    emit Changed();
}

namespace {

// The most names whose face is kept. The program's own forms use a few; a definition may name
// thousands, and the program holds no memory for each of them.
constexpr qsizetype MostKeptNames = 256;

// The face to ask Qt for: the named face where it is installed, otherwise its first installed
// substitute, otherwise the application's face. Qt would end at a substitute too, but only after
// sorting every installed face by likeness to the missing one, once for every size and style
// asked for, and it keeps fonts for every face name it was asked for: a definition naming a new
// missing face at every save grew the program by megabytes. Kept per name: the installed faces
// and the substitutions are set up before any form; kept for a bounded number of names, as
// finding a face again costs only time.
QString InstalledFamily(const QString& name)
{
    static QHash<QString, QString> installed;
    auto found = installed.constFind(name);
    if (found != installed.cend())
        return *found;
    QString family = name;
    if (!QFontDatabase::hasFamily(name)) {
        const QStringList substitutes = QFont::substitutes(name);
        const auto substitute = std::find_if(substitutes.cbegin(), substitutes.cend(), [](const QString& candidate) {
            return QFontDatabase::hasFamily(candidate);
        });
        family = substitute != substitutes.cend() ? *substitute : QGuiApplication::font().family();
    }
    if (installed.size() >= MostKeptNames)
        installed.clear();
    installed.insert(name, family);
    return family;
}

} // namespace

QFont TFont::ToQFont() const
{
    QFont font(InstalledFamily(m_name));
    // A negative height is the character height proper, which is what a pixel size means here.
    font.setPixelSize(std::max(1, std::abs(m_height)));
    font.setBold(m_style.testFlag(fsBold));
    font.setItalic(m_style.testFlag(fsItalic));
    font.setUnderline(m_style.testFlag(fsUnderline));
    font.setStrikeOut(m_style.testFlag(fsStrikeOut));
    return font;
}
