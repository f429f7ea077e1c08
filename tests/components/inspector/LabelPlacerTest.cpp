// Room for labels: the first free spot for the longest form that fits, never two labels touching,
// and a caption covered only when there is no other room.
#include "components/inspector/LabelPlacer.h"

#include "tests/support/CaseNames.h"
#include "tests/support/QtPrinting.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

const QSize Long{200, 15};
const QSize Short{60, 15};

enum class Expected { LongForm, ShortForm, Nothing };

struct PlacementCase {
    const char* name;
    // Labels already placed, each a short one at the spot given.
    std::vector<QPoint> placedBefore;
    // A caption that should stay readable, and whether the label may cover it.
    QRect caption;
    LabelPlacer::Captions captions;
    // The widest label that the spots accept; wider ones are offered none.
    int room;
    std::vector<QPoint> spots;
    Expected expected;
    QPoint expectedSpot;
};

using case_names::PrintTo;

class LabelPlacement : public testing::TestWithParam<PlacementCase> {};

TEST_P(LabelPlacement, TakesTheFirstFreeSpotForTheLongestFormThatFits)
{
    const PlacementCase& row = GetParam();
    LabelPlacer placer({0, 0, 400, 200});
    placer.KeepClear(row.caption);
    for (const QPoint spot : row.placedBefore)
        ASSERT_TRUE(placer.Place({Short}, [spot](QSize) { return std::vector<QPoint>{spot}; }));

    const auto placed = placer.Place({Long, Short}, [&](QSize size) {
        return size.width() <= row.room ? row.spots : std::vector<QPoint>{};
    }, row.captions);

    if (row.expected == Expected::Nothing) {
        EXPECT_FALSE(placed.has_value());
        return;
    }
    ASSERT_TRUE(placed.has_value());
    const bool isLong = row.expected == Expected::LongForm;
    EXPECT_EQ(placed->form, isLong ? 0 : 1);
    EXPECT_EQ(placed->rect, QRect(row.expectedSpot, isLong ? Long : Short));
}

INSTANTIATE_TEST_SUITE_P(, LabelPlacement,
    testing::Values(
        PlacementCase{"FirstSpot", {}, {}, LabelPlacer::Captions::CoveredWithoutOtherRoom, 1000, {{5, 5}, {5, 50}}, Expected::LongForm, {5, 5}},
        PlacementCase{"TakenSpotIsPassedOver", {{5, 5}}, {}, LabelPlacer::Captions::CoveredWithoutOtherRoom, 1000, {{5, 5}, {5, 50}}, Expected::LongForm, {5, 50}},
        // Right below another label, touching it, is taken too; one pixel lower is free.
        PlacementCase{"TouchingCounts", {{0, 0}}, {}, LabelPlacer::Captions::CoveredWithoutOtherRoom, 1000, {{0, 15}, {0, 16}}, Expected::LongForm, {0, 16}},
        PlacementCase{"OutsideTheAreaIsPassedOver", {}, {}, LabelPlacer::Captions::CoveredWithoutOtherRoom, 1000, {{390, 5}, {5, 195}, {-1, 5}, {5, 5}}, Expected::LongForm, {5, 5}},
        PlacementCase{"ShorterFormWhereTheLongOneHasNoRoom", {}, {}, LabelPlacer::Captions::CoveredWithoutOtherRoom, Short.width(), {{5, 5}}, Expected::ShortForm, {5, 5}},
        // A caption is kept clear while another spot, even for a shorter form, is free...
        PlacementCase{"CaptionPassedOver", {}, {10, 5, 20, 10}, LabelPlacer::Captions::CoveredWithoutOtherRoom, 1000, {{5, 5}, {5, 50}}, Expected::LongForm, {5, 50}},
        PlacementCase{"ShorterFormBesideACaption", {}, {100, 5, 20, 10}, LabelPlacer::Captions::CoveredWithoutOtherRoom, 1000, {{5, 5}}, Expected::ShortForm, {5, 5}},
        // ...and covered when nothing else is.
        PlacementCase{"CaptionCoveredWithoutOtherRoom", {}, {10, 5, 20, 10}, LabelPlacer::Captions::CoveredWithoutOtherRoom, 1000, {{5, 5}}, Expected::LongForm, {5, 5}},
        PlacementCase{"CaptionKeptClearLeavesTheLabelOut", {}, {10, 5, 20, 10}, LabelPlacer::Captions::KeptClear, 1000, {{5, 5}}, Expected::Nothing, {}},
        PlacementCase{"LeftOutWithoutRoom", {{5, 5}}, {}, LabelPlacer::Captions::CoveredWithoutOtherRoom, 1000, {{5, 5}}, Expected::Nothing, {}}),
    CaseName<PlacementCase>);

} // namespace
