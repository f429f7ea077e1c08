// The face a control's font asks Qt for. A definition may name any face: one that is missing
// gives the application's face, so that Qt keeps no fonts for names that match nothing.
#include "components/core/Font.h"

#include "tests/support/QtPrinting.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

namespace {

QString ApplicationFace() { return QGuiApplication::font().family(); }

// An installed face other than the application's, so that a test can tell the two apart.
QString AnInstalledFace()
{
    const QStringList families = QFontDatabase::families();
    const auto other = std::find_if(families.cbegin(), families.cend(), [](const QString& family) {
        return family.compare(ApplicationFace(), Qt::CaseInsensitive) != 0 && !family.contains(QLatin1Char('['));
    });
    return other != families.cend() ? *other : QString();
}

struct FaceCase {
    const char* name;
    // The name the definition gives, and the face Qt is to be asked for.
    std::function<QString()> given;
    std::function<QString()> expected;
};

void PrintTo(const FaceCase& row, std::ostream* out) { *out << row.name; }

class Faces : public testing::TestWithParam<FaceCase> {};

// Qt keeps substitutions in lower case; a face's name is the same in any case.
TEST_P(Faces, AreAskedOfQtAsInstalled)
{
    ASSERT_FALSE(AnInstalledFace().isEmpty()) << "the test needs two installed faces";
    TFont font;
    font.SetName(GetParam().given());
    EXPECT_EQ(font.ToQFont().family().toLower(), GetParam().expected().toLower());
}


INSTANTIATE_TEST_SUITE_P(
    TFont, Faces,
    testing::Values(
        FaceCase{"InstalledFaceAsNamed", AnInstalledFace, AnInstalledFace},
        FaceCase{"MissingFaceGivesTheApplicationsFace", [] { return QStringLiteral("No Such Face 7f3a"); }, ApplicationFace},
        FaceCase{"MissingFaceGivesItsInstalledSubstitute",
                 [] {
                     QFont::insertSubstitution(QStringLiteral("Substituted Face 7f3a"), AnInstalledFace());
                     return QStringLiteral("Substituted Face 7f3a");
                 },
                 AnInstalledFace}),
    [](const auto& row) { return std::string(row.param.name); });

// Thousands of distinct missing faces, as a definition saved again and again may name, all end at
// the same face; the names kept are bounded, so the later ones are looked up again and still agree.
TEST(TFont, ManyMissingFacesAllGiveTheApplicationsFace)
{
    TFont font;
    for (int i = 0; i < 1000; ++i) {
        font.SetName(QStringLiteral("Missing Face %1").arg(i));
        ASSERT_EQ(font.ToQFont().family(), ApplicationFace()) << i;
    }
}

} // namespace
