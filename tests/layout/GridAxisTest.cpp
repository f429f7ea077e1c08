/*
 * Checks the arithmetic behind a scrolling grid: which scroll bars a view needs, and, along one
 * axis, where cells start, which cell lies at a position and how far the view may scroll. Most
 * tests build their axis with Rows, which varies only the scroll position and the view height, so
 * expected values can be worked out from a step of 25. The tables feed parameterized tests, and
 * the name in each row becomes the test's name.
 */
#include "layout/GridAxis.h"

#include "GeometryPrinting.h"
#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace layout {

// Stands outside the unnamed namespace, next to the type's own namespace members, so that
// GoogleTest's lookup finds it. The flags print as 0 or 1.
void PrintTo(const ScrollBars& bars, std::ostream* out)
{
    *out << "{horizontal " << bars.horizontal << ", vertical " << bars.vertical << "}";
}

namespace {

using case_names::PrintTo;

// The grid of the demonstration windows: 5 x 5 cells of 64 x 24 with 1-pixel lines, one fixed
// row and column. The line after the last column and row may be cut off.
constexpr Size AllCells{.width = 5 * 65 - 1, .height = 5 * 25 - 1};
// Five steps of 65 or 25 less the last line. The tables below use 323, 324, 123 and 124 as
// literals, so a change to the cell size must stop the build here.
static_assert(AllCells.width == 324 && AllCells.height == 124);

// --- Scroll bars ---------------------------------------------------------------------------------

constexpr ScrollBars Both{.horizontal = true, .vertical = true};
constexpr ScrollBars None{};
// The direction left out stays false.
constexpr ScrollBars OnlyVertical{.vertical = true};
constexpr ScrollBars OnlyHorizontal{.horizontal = true};

// The rows use designated initializers, which must follow the order of these fields.
struct ScrollBarCase {
    const char* name;
    ScrollBars allowed;
    // The room before any bar has taken its share.
    Size insideBorder;
    ScrollBars expected;
};

class ScrollBarThresholds : public testing::TestWithParam<ScrollBarCase> {};

// Showing one bar takes 17 from the other direction and can force the second bar. A view of 340 x
// 123 is one pixel short in height; the vertical bar then leaves 323 of the 324 needed in width,
// so both appear.
TEST_P(ScrollBarThresholds, ShowEachBarExactlyWhenItsCellsDoNotFit)
{
    constexpr int extent = 17;
    EXPECT_EQ(NeededScrollBars(AllCells, GetParam().insideBorder, extent, GetParam().allowed), GetParam().expected);
}

// The 330 x 130 row fits without bars, although 330 - 17 = 313 and 130 - 17 = 113 would both be
// too small. The decision must therefore start from the full room and not assume a bar is there.
INSTANTIATE_TEST_SUITE_P(
    GridAxis, ScrollBarThresholds,
    testing::Values(
        ScrollBarCase{.name = "EverythingFits", .allowed = Both, .insideBorder = AllCells, .expected = None},
        ScrollBarCase{.name = "OneRowPixelShort", .allowed = Both, .insideBorder = {400, 123}, .expected = OnlyVertical},
        ScrollBarCase{.name = "RowsJustFit", .allowed = Both, .insideBorder = {400, 124}, .expected = None},
        ScrollBarCase{.name = "OneColumnPixelShort", .allowed = Both, .insideBorder = {323, 200}, .expected = OnlyHorizontal},
        ScrollBarCase{.name = "ColumnsJustFit", .allowed = Both, .insideBorder = {324, 200}, .expected = None},
        // Beside a vertical bar of 17 the width left is 323, then 324.
        ScrollBarCase{.name = "VerticalBarLeavesTooLittleWidth", .allowed = Both, .insideBorder = {340, 123}, .expected = Both},
        ScrollBarCase{.name = "VerticalBarLeavesEnoughWidth", .allowed = Both, .insideBorder = {341, 123}, .expected = OnlyVertical},
        // Above a horizontal bar of 17 the height left is 123, then 124.
        ScrollBarCase{.name = "HorizontalBarLeavesTooLittleHeight", .allowed = Both, .insideBorder = {323, 140}, .expected = Both},
        ScrollBarCase{.name = "HorizontalBarLeavesEnoughHeight", .allowed = Both, .insideBorder = {323, 141}, .expected = OnlyHorizontal},
        // Each bar alone would leave room for the other direction; neither is taken.
        ScrollBarCase{.name = "BarsOnlyForEachOther", .allowed = Both, .insideBorder = {330, 130}, .expected = None},
        ScrollBarCase{.name = "NoneAllowed", .allowed = None, .insideBorder = {30, 30}, .expected = None},
        ScrollBarCase{.name = "OnlyVerticalAllowed", .allowed = OnlyVertical, .insideBorder = {30, 30}, .expected = OnlyVertical},
        ScrollBarCase{.name = "OnlyHorizontalAllowed", .allowed = OnlyHorizontal, .insideBorder = {30, 30}, .expected = OnlyHorizontal}),
    CaseName<ScrollBarCase>);

// --- One axis -----------------------------------------------------------------------------------

// The rows of the demonstration grid, scrolled to `first`, in a view `clientExtent` high.
GridAxis Rows(int first, int clientExtent)
{
    return {.count = 5, .fixedCount = 1, .cellExtent = 24, .lineWidth = 1, .first = first, .clientExtent = clientExtent};
}

TEST(GridAxis, CellsStartAfterTheFixedOnesFromTheScrollPosition)
{
    // A view of 74 holds the fixed row and two more whole rows: 25 + 25 + 24, with the last line
    // cut off.
    const GridAxis rows = Rows(/*first*/ 2, /*clientExtent*/ 74);
    EXPECT_EQ(rows.Start(0), 0) << "the fixed row stays";
    EXPECT_EQ(rows.Start(1), std::nullopt) << "scrolled away";
    // The first scrolled row follows the fixed one directly. Row i starts at 25 * (1 + i - 2),
    // which gives 25 for row 2 and 75 for row 4.
    EXPECT_EQ(rows.Start(2), 25);
    // Beyond the view height of 74 and still reported: the view's extent does not limit Start or
    // IndexAt, only the number of rows does.
    EXPECT_EQ(rows.Start(4), 75);
    EXPECT_EQ(rows.Start(5), std::nullopt);
    EXPECT_EQ(rows.IndexAt(24), 0) << "the line after a cell belongs to it";
    // Row 1 is scrolled away, so the index jumps from 0 to 2 at this pixel.
    EXPECT_EQ(rows.IndexAt(25), 2);
    EXPECT_EQ(rows.IndexAt(99), 4);
    // Row 4 covers 75 to 99, its line included, and nothing comes after it.
    EXPECT_EQ(rows.IndexAt(100), std::nullopt);
    EXPECT_EQ(rows.IndexAt(-1), std::nullopt);
}

struct ScrollLimitCase {
    const char* name;
    int clientExtent;
    // The highest scroll position that still makes sense: from here the last row is whole in view.
    int lastFirst;
    int lastFullyVisible; // from row 1
};

class ScrollLimits : public testing::TestWithParam<ScrollLimitCase> {};

// At 123 the fixed row leaves 98. Three rows need 3 * 25 - 1 = 74 and four need 99, so three fit:
// rows 2 to 4 at the end, and rows 1 to 3 from the start. When not even one row fits, both results
// still name a real row.
TEST_P(ScrollLimits, StopWhereTheLastRowIsWholeInView)
{
    const GridAxis rows = Rows(/*first*/ 1, GetParam().clientExtent);
    EXPECT_EQ(rows.LastFirst(), GetParam().lastFirst);
    EXPECT_EQ(rows.LastFullyVisible(), GetParam().lastFullyVisible);
}

INSTANTIATE_TEST_SUITE_P(GridAxis, ScrollLimits,
                         testing::Values(ScrollLimitCase{.name = "AllRowsFit", .clientExtent = 124, .lastFirst = 1, .lastFullyVisible = 4},
                                         ScrollLimitCase{.name = "OnePixelShort", .clientExtent = 123, .lastFirst = 2, .lastFullyVisible = 3},
                                         ScrollLimitCase{.name = "TwoRowsInView", .clientExtent = 74, .lastFirst = 3, .lastFullyVisible = 2},
                                         ScrollLimitCase{.name = "NotEvenOneRow", .clientExtent = 30, .lastFirst = 4, .lastFullyVisible = 1}),
                         CaseName<ScrollLimitCase>);

// Grids as large as a definition may make them: their extents stay within int, and cells
// without extent are counted, not walked.
struct HugeGridCase {
    const char* name;
    GridAxis axis;
    // Held at the largest int when the true sum is greater.
    int fullExtent;
    int lastFirst;
    int lastFullyVisible;
};

class HugeGrids : public testing::TestWithParam<HugeGridCase> {};

// The products here far exceed int, so they must be formed in a wider type or limited before they
// are narrowed. With no cell extent and no line the step is 0, which can neither be divided by nor
// ever fill the view; all cells then fit and the last one is visible.
TEST_P(HugeGrids, KeepTheirExtentsAndScrollLimitsInRange)
{
    const GridAxis& axis = GetParam().axis;
    EXPECT_EQ(axis.FullExtent(), GetParam().fullExtent);
    EXPECT_EQ(axis.LastFirst(), GetParam().lastFirst);
    EXPECT_EQ(axis.LastFullyVisible(), GetParam().lastFullyVisible);
}

constexpr int Largest = 16777215;

INSTANTIATE_TEST_SUITE_P(
    GridAxis, HugeGrids,
    testing::Values(
        HugeGridCase{.name = "ManyLargeCells",
                     .axis = {.count = Largest, .fixedCount = 1, .cellExtent = Largest, .lineWidth = 1, .first = 1, .clientExtent = 100},
                     .fullExtent = 2147483647,
                     .lastFirst = Largest - 1,
                     .lastFullyVisible = 1},
        HugeGridCase{.name = "ManyCellsWithoutExtent",
                     .axis = {.count = Largest, .fixedCount = 0, .cellExtent = 0, .lineWidth = 0, .first = 0, .clientExtent = 100},
                     .fullExtent = 0,
                     .lastFirst = 0,
                     .lastFullyVisible = Largest - 1}),
    CaseName<HugeGridCase>);

struct ClampCase {
    const char* name;
    int clientExtent;
    int wanted;
    int first;
};

class ScrollPositionClamp : public testing::TestWithParam<ClampCase> {};

// The lower bound is the first row that is not fixed, the upper one is LastFirst. In a view of 74
// a wish for 9 becomes 3; in one of 124 both bounds are 1, so a scrolled grid returns to the top
// when it is enlarged.
TEST_P(ScrollPositionClamp, KeepsTheFixedRowsAndNoEmptyRoom)
{
    EXPECT_EQ(Rows(1, GetParam().clientExtent).ClampFirst(GetParam().wanted), GetParam().first);
}

INSTANTIATE_TEST_SUITE_P(GridAxis, ScrollPositionClamp,
                         testing::Values(ClampCase{.name = "IntoTheFixedRows", .clientExtent = 74, .wanted = 0, .first = 1},
                                         ClampCase{.name = "WithinTheRange", .clientExtent = 74, .wanted = 2, .first = 2},
                                         ClampCase{.name = "PastTheLastRow", .clientExtent = 74, .wanted = 9, .first = 3},
                                         ClampCase{.name = "RoomForEveryRowBringsThemBack", .clientExtent = 124, .wanted = 3, .first = 1}),
                         CaseName<ClampCase>);

// Unlike the scroll position, the current cell may be any row from 1 to 4, whatever the view
// height.
TEST(GridAxis, CurrentCellStaysAmongTheNonFixedCells)
{
    const GridAxis rows = Rows(1, 74);
    EXPECT_EQ(rows.ClampIndex(0), 1);
    EXPECT_EQ(rows.ClampIndex(3), 3);
    EXPECT_EQ(rows.ClampIndex(5), 4);
}

struct ShowingCase {
    const char* name;
    int first;
    int index;
    int expectedFirst;
};

class ScrollIntoView : public testing::TestWithParam<ShowingCase> {};

// A view of 74 shows two scrolling rows. Going down, the wanted row becomes the last whole one, so
// row 4 needs position 3; going up, it becomes the first.
TEST_P(ScrollIntoView, MovesTheViewAsLittleAsPossible)
{
    EXPECT_EQ(Rows(GetParam().first, 74).FirstShowing(GetParam().index), GetParam().expectedFirst);
}

INSTANTIATE_TEST_SUITE_P(GridAxis, ScrollIntoView,
                         testing::Values(ShowingCase{.name = "AlreadyInView", .first = 1, .index = 2, .expectedFirst = 1},
                                         ShowingCase{.name = "OneBelowTheView", .first = 1, .index = 3, .expectedFirst = 2},
                                         ShowingCase{.name = "FarBelowTheView", .first = 1, .index = 4, .expectedFirst = 3},
                                         ShowingCase{.name = "AboveTheView", .first = 3, .index = 1, .expectedFirst = 1}),
                         CaseName<ShowingCase>);

TEST(GridAxis, DraggingPastAnEdgeReachesOneCellBeyondTheView)
{
    // Rows 2 and 3 are in view, so 1 and 4 are the neighbours a drag can reach.
    const GridAxis rows = Rows(/*first*/ 2, /*clientExtent*/ 74);
    EXPECT_EQ(rows.IndexTowards(10), 1) << "over the fixed row: the row before the view";
    EXPECT_EQ(rows.IndexTowards(30), 2);
    // The view covers 0 to 73, so 74 is the first position below it.
    EXPECT_EQ(rows.IndexTowards(74), 4) << "below the view: the row after the last in view";
}

} // namespace
} // namespace layout
