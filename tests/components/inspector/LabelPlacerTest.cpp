// Room for labels: the first free spot, the longest text that fits, the small font before a
// shorter text, and never two labels touching.
#include "components/inspector/LabelPlacer.h"

#include "tests/support/CaseNames.h"
#include "tests/support/QtPrinting.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

QFont Font(int pixelSize)
{
    QFont font(QStringLiteral("NanumGothic"));
    font.setPixelSize(pixelSize);
    return font;
}

const QFont Normal = Font(11);
const QFont Small = Font(9);
const QString Long = QStringLiteral("StringGrid1 alTop 0,0 688×238 min 30");
const QString Short = QStringLiteral("StringGrid1");

enum class Expected { NormalLong, SmallLong, NormalShort, Nothing };

struct PlacementCase {
    const char* name;
    // Labels already placed, each at the spot given, in the normal font.
    std::vector<QPoint> placedBefore;
    // The widest label that the spots accept; wider ones are offered none.
    int room;
    std::vector<QPoint> spots;
    Expected expected;
    QPoint expectedSpot;
};

using case_names::PrintTo;

int NormalHeight()
{
    return LabelPlacer::LabelSize(Short, Normal).height();
}

class LabelPlacement : public testing::TestWithParam<PlacementCase> {};

TEST_P(LabelPlacement, TakesTheFirstFreeSpotForTheLongestTextThatFits)
{
    const PlacementCase& row = GetParam();
    LabelPlacer placer({0, 0, 400, 200}, Normal, Small);
    for (const QPoint spot : row.placedBefore)
        ASSERT_TRUE(placer.Place({Short}, [spot](QSize) { return std::vector<QPoint>{spot}; }));

    const auto placed = placer.Place({Long, Short}, [&](QSize size) {
        return size.width() <= row.room ? row.spots : std::vector<QPoint>{};
    });

    if (row.expected == Expected::Nothing) {
        EXPECT_FALSE(placed.has_value());
        return;
    }
    ASSERT_TRUE(placed.has_value());
    const bool isLong = row.expected != Expected::NormalShort;
    const QFont& font = row.expected == Expected::SmallLong ? Small : Normal;
    EXPECT_EQ(placed->text, isLong ? Long : Short);
    EXPECT_EQ(placed->font.pixelSize(), font.pixelSize());
    EXPECT_EQ(placed->rect, QRect(row.expectedSpot, LabelPlacer::LabelSize(placed->text, font)));
}

INSTANTIATE_TEST_SUITE_P(, LabelPlacement,
    testing::Values(
        PlacementCase{"FirstSpot", {}, 1000, {{5, 5}, {5, 50}}, Expected::NormalLong, {5, 5}},
        PlacementCase{"TakenSpotIsPassedOver", {{5, 5}}, 1000, {{5, 5}, {5, 50}}, Expected::NormalLong, {5, 50}},
        // Right below another label, touching it, is taken too; one pixel lower is free.
        PlacementCase{"TouchingCounts", {{0, 0}}, 1000, {{0, NormalHeight()}, {0, NormalHeight() + 1}}, Expected::NormalLong, {0, NormalHeight() + 1}},
        PlacementCase{"OutsideTheAreaIsPassedOver", {}, 1000, {{390, 5}, {5, 195}, {-1, 5}, {5, 5}}, Expected::NormalLong, {5, 5}},
        PlacementCase{"SmallFontBeforeShorterText", {}, LabelPlacer::LabelSize(Long, Small).width(), {{5, 5}}, Expected::SmallLong, {5, 5}},
        PlacementCase{"ShorterTextWhenNeitherFontFits", {}, LabelPlacer::LabelSize(Short, Normal).width(), {{5, 5}}, Expected::NormalShort, {5, 5}},
        PlacementCase{"LeftOutWithoutRoom", {{5, 5}}, 1000, {{5, 5}}, Expected::Nothing, {}}),
    CaseName<PlacementCase>);

} // namespace
