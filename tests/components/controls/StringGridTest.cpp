/*
 * Tests a string grid that shows cells but does not edit them: scroll bars, keyboard, mouse and
 * wheel movement, painting, and its published settings. The fixture places grids by hand on a
 * form, and the tests send Qt events to the grid's widget or viewport, then compare the grid's
 * current cell, selection and top row with expected values. The painting tests grab images and
 * compare pixels, in part with what the Qt style draws. Most numbers follow from the default
 * layout of 5 x 5 cells, each 64 x 24 with a 1-pixel line, the first row and column fixed.
 */
#include "components/core/Exception.h"
#include "components/core/Form.h"
#include "components/reader/FormReader.h"
#include "components/controls/StringGrid.h"
#include "tests/support/CaseNames.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QWheelEvent>
#include <qdrawutil.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

using Cell = TStringGrid::Cell;
using Range = TStringGrid::Range;
using ScrollBarsNeeded = TStringGrid::ScrollBarsNeeded;

// Lets gtest print cells in failure messages. The three operators stand outside the unnamed
// namespace because gtest finds them by argument-dependent lookup, which looks in the namespace of
// TStringGrid.
std::ostream& operator<<(std::ostream& stream, const Cell& cell)
{
    return stream << "(" << cell.column << ", " << cell.row << ")";
}

std::ostream& operator<<(std::ostream& stream, const Range& range)
{
    return stream << "(" << range.left << ", " << range.top << ") to (" << range.right << ", " << range.bottom << ")";
}

std::ostream& operator<<(std::ostream& stream, const ScrollBarsNeeded& bars)
{
    return stream << "{horizontal " << bars.horizontal << ", vertical " << bars.vertical << "}";
}

namespace {

using case_names::PrintTo;

// The border on both sides together. Tests add it to the inner size they want, since SetBounds
// takes the outer size.
constexpr int SunkenBorder = 2 * TStringGrid::SunkenBorderWidth;
// With 5 x 5 cells of 64 x 24 and 1-pixel lines, the lines after the last column and row
// may be cut off.
constexpr int AllColumnsWidth = 324;
// Five cells and the four lines between them: 5 * 24 + 4 = 124 here, and 5 * 64 + 4 = 324 for the
// columns.
constexpr int AllRowsHeight = 124;

// A cell's middle, in the coordinates of the area the grid paints, for a grid not scrolled.
QPoint Middle(Cell cell)
{
    // A cell and its line take 65 x 25 pixels, so the middle of column 3, row 2 is at 3 * 65 + 32
    // = 227, 2 * 25 + 12 = 62. Once the grid has scrolled, the same point lies in another cell.
    return {cell.column * 65 + 32, cell.row * 25 + 12};
}

// A form on the offscreen screen holding grids placed by hand (no alignment).
class StringGridTest : public testing::Test {
protected:
    TStringGrid* AddGrid(layout::Rect bounds)
    {
        auto* grid = new TStringGrid(m_form.get());
        grid->SetParent(m_form.get());
        grid->SetBounds(bounds);
        return grid;
    }

    void Show()
    {
        m_form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_form->Handle()));
    }

    // The cast relies on the grid's handle being a scroll area. Keys go to this widget; mouse and
    // wheel events go to its viewport, whose coordinates start inside the border.
    static QAbstractScrollArea* Widget(const TStringGrid* grid) { return static_cast<QAbstractScrollArea*>(grid->Handle()); }
    static QWidget* Surface(const TStringGrid* grid) { return Widget(grid)->viewport(); }

    std::unique_ptr<TForm> m_form = [] {
        auto form = std::make_unique<TForm>(nullptr);
        // The designed frame is added to the bounds so that 700 x 500 is meant for the grids.
        form->SetBounds({0, 0, 700 + TForm::DesignedFrame.width, 500 + TForm::DesignedFrame.height});
        return form;
    }();
};

// --- Scroll bars ---------------------------------------------------------------------------------

TEST_F(StringGridTest, WidgetShowsTheBarsTheGridNeedsAndPaintsInTheAreaLeft)
{
    // One pixel less than the rows need. The inner width of 400 has 76 pixels to spare beside the
    // 324 for the columns, so the vertical bar can take its room without calling for a horizontal
    // one.
    TStringGrid* grid = AddGrid({0, 0, 400 + SunkenBorder, AllRowsHeight - 1 + SunkenBorder});
    Show();
    const auto expectBars = [&](ScrollBarsNeeded expected, const char* where) {
        SCOPED_TRACE(where);
        EXPECT_EQ(grid->ShownScrollBars(), expected);
        EXPECT_EQ(Widget(grid)->verticalScrollBar()->isVisible(), expected.vertical);
        EXPECT_EQ(Widget(grid)->horizontalScrollBar()->isVisible(), expected.horizontal);
        const layout::Size client = grid->ClientSize();
        EXPECT_EQ(Surface(grid)->size(), QSize(client.width, client.height)) << "the model's client area is the widget's";
    };
    expectBars({false, true}, "one pixel too low");

    grid->SetHeight(AllRowsHeight + SunkenBorder);
    expectBars({false, false}, "all rows fit");

    // Now 323 pixels for 324, with height enough that the horizontal bar does not bring up the
    // vertical one.
    grid->SetBounds({0, 0, AllColumnsWidth - 1 + SunkenBorder, 200});
    expectBars({true, false}, "one pixel too narrow");

    // The outer width stays the same, but the border's pixels now go to the cells, which is enough
    // for the one that was missing.
    grid->SetBorderStyle(TStyles::bsNone);
    expectBars({false, false}, "the border's room given to the cells");
}

TEST_F(StringGridTest, ScrollsByWholeRowsToKeepTheCurrentCellInViewAndBackWhenThereIsRoom)
{
    // Room for the fixed row and two more: rows 1 and 2 end at 49 and 74.
    TStringGrid* grid = AddGrid({0, 0, 400 + SunkenBorder, 74 + SunkenBorder});
    Show();
    QWidget* widget = Widget(grid);
    QScrollBar* bar = Widget(grid)->verticalScrollBar();
    ASSERT_TRUE(grid->ShownScrollBars().vertical);
    // The top row can be 1, 2 or 3, and the bar counts these from 0, so its value is the top row
    // less 1.
    EXPECT_EQ(bar->maximum(), 2) << "scrolled at most until row 4 is the last row in view";

    QTest::keyClick(widget, Qt::Key_Down);
    EXPECT_EQ(grid->TopRow(), 1) << "row 2 is still whole in view";
    QTest::keyClick(widget, Qt::Key_Down);
    EXPECT_EQ(grid->CurrentCell(), (Cell{1, 3}));
    // Row 3 does not fit below rows 1 and 2, so the view moves by a single row, just far enough to
    // show it.
    EXPECT_EQ(grid->TopRow(), 2);
    EXPECT_EQ(bar->value(), 1);
    // Below the fixed row at 0, top row 2 starts at 25 and row 3 at 50. Column 1 starts after the
    // fixed column, at 65.
    EXPECT_EQ(grid->CellRect({1, 3}), QRect(65, 50, 64, 24));
    EXPECT_EQ(grid->CellRect({0, 0}), QRect(0, 0, 64, 24)) << "the fixed row stays";
    EXPECT_EQ(grid->CellRect({0, 3}), QRect(0, 50, 64, 24)) << "the fixed column scrolls with the rows";
    EXPECT_TRUE(grid->CellRect({1, 1}).isEmpty()) << "row 1 is scrolled away";

    QTest::keyClick(widget, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(grid->TopRow(), 1);
    // Page Down turns the view and the current cell by the two rows in view.
    QTest::keyClick(widget, Qt::Key_PageDown);
    EXPECT_EQ(grid->CurrentCell(), (Cell{1, 3}));
    EXPECT_EQ(grid->TopRow(), 3);
    QTest::keyClick(widget, Qt::Key_PageUp);
    EXPECT_EQ(grid->CurrentCell(), (Cell{1, 1}));
    EXPECT_EQ(grid->TopRow(), 1);

    // The scroll bar moves the view only.
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    // A page step is the two rows in view, so the top row goes from 1 to 3 while the current cell
    // stays behind, out of view.
    EXPECT_EQ(grid->TopRow(), 3);
    EXPECT_EQ(grid->CurrentCell(), (Cell{1, 1}));

    // A grid that grows brings back the rows scrolled away.
    grid->SetHeight(100 + SunkenBorder);
    EXPECT_EQ(grid->TopRow(), 2) << "rows 2 to 4 fit, row 1 still does not";
    grid->SetHeight(AllRowsHeight + SunkenBorder);
    EXPECT_EQ(grid->TopRow(), 1);
    EXPECT_FALSE(grid->ShownScrollBars().vertical);
    EXPECT_FALSE(bar->isVisible());
}

// --- Keyboard -----------------------------------------------------------------------------------

struct KeyStroke {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers{Qt::NoModifier};
};

// One keyboard test: strokes sent in order from the initial cell (1, 1), then the expected current
// cell and the selection as left, top, right, bottom. The options come last so that a case can
// leave them out and get the defaults.
struct KeyCase {
    const char* name;
    std::vector<KeyStroke> keys;
    Cell current;
    Range selection;
    TStringGrid::TGridOptions options{TStringGrid::DefaultOptions};
};

std::vector<KeyStroke> Repeated(KeyStroke stroke, int times)
{
    return std::vector<KeyStroke>(static_cast<size_t>(times), stroke);
}

// Puts the lists one after another in the order given, so a case can mix single strokes with
// repeated ones.
std::vector<KeyStroke> Joined(std::initializer_list<std::vector<KeyStroke>> parts)
{
    std::vector<KeyStroke> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

class KeyboardMoves : public StringGridTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(KeyboardMoves, StayInTheNonFixedCellsWithoutWrapping)
{
    // Large enough for all the cells, so no key may scroll: the top row and left column are
    // expected to stay at 1.
    TStringGrid* grid = AddGrid({0, 0, 400 + SunkenBorder, 200 + SunkenBorder});
    grid->SetOptions(GetParam().options);
    // Creating the handle is enough here, because keyClick sends its events straight to the widget
    // and the window need not be shown.
    m_form->CreateHandle();
    for (const KeyStroke& stroke : GetParam().keys)
        QTest::keyClick(Widget(grid), stroke.key, stroke.modifiers);
    EXPECT_EQ(grid->CurrentCell(), GetParam().current);
    EXPECT_EQ(grid->Selection(), GetParam().selection);
    EXPECT_EQ(grid->TopRow(), 1);
    EXPECT_EQ(grid->LeftColumn(), 1);
}

constexpr auto Shift = Qt::ShiftModifier;
constexpr auto Control = Qt::ControlModifier;

// Repeat counts go past the edge on purpose: three steps lead from column 1 to 4, and the fourth
// or fifth must do nothing. In ShiftStretchNeverReachesTheFixedCells the range starts at (4, 4)
// and is stretched back to (1, 1), so the current cell is its top left corner while the range
// still reads 1, 1, 4, 4.
INSTANTIATE_TEST_SUITE_P(
    StringGrid, KeyboardMoves,
    testing::Values(
        KeyCase{"RightFromColumn4Stays", Repeated({Qt::Key_Right}, 4), {4, 1}, {4, 1, 4, 1}},
        KeyCase{"LeftFromColumn1Stays", {{Qt::Key_Left}}, {1, 1}, {1, 1, 1, 1}},
        KeyCase{"UpFromRow1Stays", {{Qt::Key_Up}}, {1, 1}, {1, 1, 1, 1}},
        KeyCase{"DownFromRow4Stays", Repeated({Qt::Key_Down}, 4), {1, 4}, {1, 4, 1, 4}},
        KeyCase{"EndGoesToTheLastColumnOfTheRow", {{Qt::Key_Down}, {Qt::Key_End}}, {4, 2}, {4, 2, 4, 2}},
        KeyCase{"HomeGoesToTheFirstNonFixedColumn", {{Qt::Key_Down}, {Qt::Key_End}, {Qt::Key_Home}}, {1, 2}, {1, 2, 1, 2}},
        KeyCase{"CtrlEndGoesToTheLastCell", {{Qt::Key_End, Control}}, {4, 4}, {4, 4, 4, 4}},
        KeyCase{"CtrlHomeGoesToTheFirstNonFixedCell", {{Qt::Key_End, Control}, {Qt::Key_Home, Control}}, {1, 1}, {1, 1, 1, 1}},
        KeyCase{"CtrlArrowsGoToTheEdges", {{Qt::Key_Down, Control}, {Qt::Key_Right, Control}}, {4, 4}, {4, 4, 4, 4}},
        KeyCase{"PageDownStopsAtTheLastRow", {{Qt::Key_PageDown}, {Qt::Key_PageDown}}, {1, 4}, {1, 4, 1, 4}},
        KeyCase{"CtrlPageDownGoesToTheLastRowInView", {{Qt::Key_PageDown, Control}}, {1, 4}, {1, 4, 1, 4}},
        KeyCase{"ShiftStretchesToAllSixteenCells", Joined({Repeated({Qt::Key_Right, Shift}, 5), Repeated({Qt::Key_Down, Shift}, 5)}), {4, 4},
                {1, 1, 4, 4}},
        KeyCase{"ShiftStretchNeverReachesTheFixedCells",
                Joined({{{Qt::Key_End, Control}}, Repeated({Qt::Key_Left, Shift}, 5), Repeated({Qt::Key_Up, Shift}, 5)}), {1, 1}, {1, 1, 4, 4}},
        KeyCase{"ShiftCtrlEndSelectsEverything", {{Qt::Key_End, Shift | Control}}, {4, 4}, {1, 1, 4, 4}},
        KeyCase{"MoveWithoutShiftStartsAgain", {{Qt::Key_Down, Shift}, {Qt::Key_Right, Shift}, {Qt::Key_Right}}, {3, 2}, {3, 2, 3, 2}},
        KeyCase{"ShiftWithoutRangeSelectOnlyMoves", {{Qt::Key_Down, Shift}, {Qt::Key_Right, Shift}}, {2, 2}, {2, 2, 2, 2},
                TStringGrid::DefaultOptions & ~TStringGrid::TGridOptions(TStringGrid::goRangeSelect)}),
    CaseName<KeyCase>);

TEST_F(StringGridTest, TypingF2AndEnterChangeNothing)
{
    TStringGrid* grid = AddGrid({0, 0, 400 + SunkenBorder, 200 + SunkenBorder});
    Show();
    QWidget* widget = Widget(grid);
    // Selects the range from (1, 1) to (2, 2) first, so that a key which merely collapses the
    // selection would be noticed as well.
    QTest::keyClick(widget, Qt::Key_Down, Shift);
    QTest::keyClick(widget, Qt::Key_Right, Shift);
    const Cell current = grid->CurrentCell();
    const Range selection = grid->Selection();
    // The picture is compared too, since an editor or a typed character could appear without the
    // current cell or the selection changing.
    const QImage before = Surface(grid)->grab().toImage();

    for (const Qt::Key key : {Qt::Key_A, Qt::Key_1, Qt::Key_Space, Qt::Key_F2, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Delete})
        QTest::keyClick(widget, key);
    for (const QString& text : {QStringLiteral("한"), QStringLiteral("글")}) {
        // Text beyond the plain keys is sent as a hand-made key event with no known key, only the
        // text it carries.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        QApplication::sendEvent(widget, &press);
    }

    EXPECT_EQ(grid->CurrentCell(), current);
    EXPECT_EQ(grid->Selection(), selection);
    EXPECT_EQ(Surface(grid)->grab().toImage(), before);
}

TEST(StringGrid, WantsTheNavigationKeysButNotTabOrEnter)
{
    // Without a form or a handle: the answer depends on the key and its modifiers alone.
    TStringGrid grid(nullptr);
    for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown}) {
        EXPECT_TRUE(grid.WantsKey(key, Qt::NoModifier)) << key;
        EXPECT_TRUE(grid.WantsKey(key, Shift | Control)) << key;
        EXPECT_FALSE(grid.WantsKey(key, Qt::AltModifier)) << key;
    }
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_F2})
        EXPECT_FALSE(grid.WantsKey(key, Qt::NoModifier)) << key;
    EXPECT_FALSE(grid.WantsKey(Qt::Key_Tab, Control)) << "Ctrl+Tab belongs to the tabbed area";
}

// --- Mouse and wheel ----------------------------------------------------------------------------

struct ClickCase {
    const char* name;
    QPoint point;
    Qt::MouseButton button;
    Qt::KeyboardModifiers modifiers;
    Cell current;
    Range selection;
};

class Clicks : public StringGridTest, public testing::WithParamInterface<ClickCase> {};

// The current cell starts at (1, 1), so a click that must do nothing leaves it there with a range
// of that one cell.
TEST_P(Clicks, MoveTheCurrentCellOnlyOnNonFixedCells)
{
    TStringGrid* grid = AddGrid({0, 0, 400 + SunkenBorder, 200 + SunkenBorder});
    m_form->CreateHandle();
    QTest::mouseClick(Surface(grid), GetParam().button, GetParam().modifiers, GetParam().point);
    EXPECT_EQ(grid->CurrentCell(), GetParam().current);
    EXPECT_EQ(grid->Selection(), GetParam().selection);
}

// The two points outside the cells, at x = 335 and y = 135, still lie on the 400 x 200 surface, so
// the grid does receive those clicks. In OnTheLinesAfterACell the point is (194, 74), the last
// pixel of the 65-pixel step that starts at 130 and of the 25-pixel step that starts at 50.
INSTANTIATE_TEST_SUITE_P(
    StringGrid, Clicks,
    testing::Values(
        ClickCase{"OnANonFixedCell", Middle({3, 2}), Qt::LeftButton, Qt::NoModifier, {3, 2}, {3, 2, 3, 2}},
        // The line after a cell belongs to it: the last pixels of column 2 and row 2.
        ClickCase{"OnTheLinesAfterACell", {3 * 65 - 1, 3 * 25 - 1}, Qt::LeftButton, Qt::NoModifier, {2, 2}, {2, 2, 2, 2}},
        ClickCase{"WithShiftStretchesTheRange", Middle({4, 4}), Qt::LeftButton, Shift, {4, 4}, {1, 1, 4, 4}},
        ClickCase{"OnTheFixedColumnDoesNothing", Middle({0, 3}), Qt::LeftButton, Qt::NoModifier, {1, 1}, {1, 1, 1, 1}},
        ClickCase{"OnTheFixedRowDoesNothing", Middle({3, 0}), Qt::LeftButton, Qt::NoModifier, {1, 1}, {1, 1, 1, 1}},
        ClickCase{"OnTheFixedCornerDoesNothing", Middle({0, 0}), Qt::LeftButton, Shift, {1, 1}, {1, 1, 1, 1}},
        ClickCase{"BeyondTheLastColumnDoesNothing", {5 * 65 + 10, 60}, Qt::LeftButton, Qt::NoModifier, {1, 1}, {1, 1, 1, 1}},
        ClickCase{"BelowTheLastRowDoesNothing", {100, 5 * 25 + 10}, Qt::LeftButton, Qt::NoModifier, {1, 1}, {1, 1, 1, 1}},
        ClickCase{"WithTheRightButtonDoesNothing", Middle({3, 2}), Qt::RightButton, Qt::NoModifier, {1, 1}, {1, 1, 1, 1}}),
    CaseName<ClickCase>);

TEST_F(StringGridTest, DraggingStretchesTheRangeAndScrollsPastTheEdge)
{
    // Rows 1 and 2 in view.
    TStringGrid* grid = AddGrid({0, 0, 400 + SunkenBorder, 74 + SunkenBorder});
    Show();
    QWidget* surface = Surface(grid);

    // The press sets the fixed end of the range at (2, 1); the movements below move only the other
    // end.
    QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, Middle({2, 1}));
    QTest::mouseMove(surface, Middle({3, 2}));
    EXPECT_EQ(grid->Selection(), (Range{2, 1, 3, 2}));

    // Below the view: one more row per movement, never beyond the last.
    for (const int expectedRow : {3, 4, 4}) {
        // The view is 74 high, so 150 lies below it. Each movement there advances by a row even
        // though the pointer stays at the same point, and the third one finds row 4 already
        // reached.
        QTest::mouseMove(surface, {Middle({3, 2}).x(), 150});
        EXPECT_EQ(grid->CurrentCell(), (Cell{3, expectedRow}));
    }
    EXPECT_EQ(grid->TopRow(), 3);

    // Over the fixed column the range reaches the first non-fixed column, never the fixed one.
    QTest::mouseMove(surface, {10, 30});
    EXPECT_EQ(grid->CurrentCell(), (Cell{1, 3}));
    EXPECT_EQ(grid->Selection(), (Range{1, 1, 2, 3}));

    QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, {10, 30});
    QTest::mouseMove(surface, Middle({4, 2}));
    EXPECT_EQ(grid->Selection(), (Range{1, 1, 2, 3})) << "moving after the release changes nothing";
}

struct WheelCase {
    const char* name;
    // In Qt's units, where 120 is one notch and a negative value means turning towards the user.
    // Each entry is sent as an event of its own.
    std::vector<int> angleDeltas;
    int row;
};

class WheelTurns : public StringGridTest, public testing::WithParamInterface<WheelCase> {};

TEST_P(WheelTurns, MoveTheCurrentCellByOneRowPerNotch)
{
    TStringGrid* grid = AddGrid({0, 0, 400 + SunkenBorder, 200 + SunkenBorder});
    m_form->CreateHandle();
    QWidget* surface = Surface(grid);
    for (const int delta : GetParam().angleDeltas) {
        QWheelEvent event(QPointF(100, 60), QPointF(100, 60), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(surface, &event);
    }
    // The wheel moves the current cell itself and not just the view, so the selection must
    // collapse onto the new cell.
    EXPECT_EQ(grid->CurrentCell(), (Cell{1, GetParam().row}));
    EXPECT_EQ(grid->Selection(), (Range{1, GetParam().row, 1, GetParam().row}));
}

// All cases start at row 1. In AwayFromTheUserMovesUp, -360 goes three rows down to 4 and 120 one
// back to 3. In HalfNotchesAddUp, the first two -60 make one row and the third is left over, so
// the row is 2.
INSTANTIATE_TEST_SUITE_P(StringGrid, WheelTurns,
                         testing::Values(WheelCase{"TowardsTheUserMovesDown", {-120, -120}, 3}, WheelCase{"StopsAtTheLastRow", {-600, -120}, 4},
                                         WheelCase{"AwayFromTheUserMovesUp", {-360, 120}, 3}, WheelCase{"StopsAtTheFirstRow", {-120, 480}, 1},
                                         WheelCase{"HalfNotchesAddUp", {-60, -60, -60}, 2}),
                         CaseName<WheelCase>);

// --- Look ---------------------------------------------------------------------------------------

TEST_F(StringGridTest, AtTheFirstShowingTheActiveGridShowsAFocusRectangleAndTheOtherTheHighlight)
{
    TStringGrid* first = AddGrid({0, 0, 688, 238});
    TStringGrid* second = AddGrid({0, 250, 680, 165});
    for (TStringGrid* grid : {first, second})
        grid->SetFixedColor(TColors::clInfoBk);
    const QColor window = TColors::ToQColor(TColors::clWindow);
    const QColor highlight = TColors::ToQColor(TColors::clHighlight);
    const QColor fixed = TColors::ToQColor(TColors::clInfoBk);
    // If the system colours were equal, the pixel checks below would pass or fail without saying
    // anything about the grid.
    ASSERT_NE(window, highlight);
    ASSERT_NE(window, fixed);

    Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_form->Handle()));
    // The focus may come after the window has become active, and the look of both grids depends on
    // it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->Focused(); }));

    EXPECT_EQ(m_form->ActiveControl(), first);
    EXPECT_TRUE(first->ShowsFocusRectangle());
    EXPECT_FALSE(first->CellHighlighted({1, 1}));
    EXPECT_FALSE(second->ShowsFocusRectangle());
    EXPECT_TRUE(second->CellHighlighted({1, 1}));
    EXPECT_FALSE(second->ShownScrollBars().horizontal || second->ShownScrollBars().vertical);

    const auto pixel = [](const TStringGrid* grid, Cell cell) { return Surface(grid)->grab().toImage().pixelColor(Middle(cell)); };
    EXPECT_EQ(pixel(first, {1, 1}), window);
    EXPECT_EQ(pixel(second, {1, 1}), highlight);
    EXPECT_EQ(pixel(second, {2, 1}), window);
    EXPECT_EQ(pixel(first, {0, 1}), fixed);
    EXPECT_EQ(pixel(first, {1, 0}), fixed);
    // Column 6 does not exist: its middle would be at x = 422, past the five columns but still
    // inside the grid of 688.
    EXPECT_EQ(pixel(first, {6, 1}), window) << "beyond the last column";
    // The focus rectangle is dotted along the cell's edges.
    const auto topEdgeMarked = [&](const TStringGrid* grid, Cell cell) {
        // The whole top edge is searched, because a dotted line leaves some pixels in the
        // background colour and a single probe could hit a gap.
        const QImage image = Surface(grid)->grab().toImage();
        const QRect rect = grid->CellRect(cell);
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.pixelColor(x, rect.top()) != window)
                return true;
        return false;
    };
    EXPECT_TRUE(topEdgeMarked(first, {1, 1}));
    EXPECT_FALSE(topEdgeMarked(first, {2, 1}));

    // The focus moving to the other grid swaps the looks.
    second->SetFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return second->Focused(); }));
    EXPECT_TRUE(second->ShowsFocusRectangle());
    EXPECT_FALSE(first->ShowsFocusRectangle());
    EXPECT_EQ(pixel(first, {1, 1}), highlight);
    EXPECT_EQ(pixel(second, {1, 1}), window);
}

TEST_F(StringGridTest, RangeIsHighlightedExceptTheActiveGridsCurrentCell)
{
    TStringGrid* grid = AddGrid({0, 0, 400 + SunkenBorder, 200 + SunkenBorder});
    m_form->CreateHandle();
    // keyClick reaches the widget without the grid having the focus, so at first even the current
    // cell (4, 4) is highlighted like the rest of the range.
    QTest::keyClick(Widget(grid), Qt::Key_End, Shift | Control);
    EXPECT_TRUE(grid->CellHighlighted({4, 4}));
    EXPECT_TRUE(grid->CellHighlighted({1, 1}));
    EXPECT_FALSE(grid->CellHighlighted({0, 2})) << "fixed cells are never selected";

    grid->SetFocus();
    EXPECT_FALSE(grid->CellHighlighted({4, 4})) << "the current cell shows the focus rectangle instead";
    EXPECT_TRUE(grid->CellHighlighted({3, 3}));
    // With this option the focused grid highlights its current cell too, which is the one
    // exception to the rule checked above.
    grid->SetOptions(grid->Options() | TStringGrid::goDrawFocusSelected);
    EXPECT_TRUE(grid->CellHighlighted({4, 4}));
}

struct ResizeCase {
    const char* name;
    layout::Rect from;
    layout::Rect to;
    // Ctrl+End first: the view scrolled to the last cell.
    bool scrolled{false};
};

class Resizes : public StringGridTest, public testing::WithParamInterface<ResizeCase> {};

// After a resize the window's backing store, which keeps whatever a repaint left out, must hold
// what a fresh paint of the whole window gives: a band of the border or a cell not repainted
// shows here.
TEST_P(Resizes, LeaveOnScreenWhatAFreshPaintShows)
{
    const ResizeCase& row = GetParam();
    TStringGrid* grid = AddGrid(row.from);
    Show();
    // Learning the frame resizes the window, which repaints all of it.
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_form->FrameKnown(); }));
    if (row.scrolled)
        QTest::keyClick(Widget(grid), Qt::Key_End, Qt::ControlModifier);
    // The window keeps nothing else pending once it shows what a fresh paint shows; a part left
    // out stays wrong for good, so a wrong picture fails at the timeout.
    QWidget* window = m_form->Handle();
    const auto showsFreshPaint = [window] {
        // Both pictures are brought to the same format without alpha, so that only the visible
        // colours are compared. The first is what the window holds on screen, the second is
        // painted anew by grab.
        const QImage onScreen = window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
        return onScreen == window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    // The starting picture must be right before the resize; otherwise a fault found afterwards
    // could not be put down to it.
    ASSERT_TRUE(QTest::qWaitFor(showsFreshPaint));

    grid->SetBounds(row.to);
    EXPECT_TRUE(QTest::qWaitFor(showsFreshPaint, 1000));
}

// The one-pixel cases change just a strip of the border and the outermost cells. Others cross the
// point where a bar comes or goes, such as an inner height going from 124 to 123, and the last two
// start scrolled so that growing or shrinking may change the rows in view.
INSTANTIATE_TEST_SUITE_P(
    StringGrid, Resizes,
    testing::Values(ResizeCase{"OnePixelLower", {0, 0, 400, 200}, {0, 0, 400, 199}},
                    ResizeCase{"OnePixelTaller", {0, 0, 400, 200}, {0, 0, 400, 201}},
                    ResizeCase{"MuchTaller", {0, 0, 400, 150}, {0, 0, 400, 300}},
                    ResizeCase{"OnePixelNarrower", {0, 0, 400, 200}, {0, 0, 399, 200}},
                    ResizeCase{"WiderAndLower", {0, 0, 400, 200}, {0, 0, 450, 180}},
                    ResizeCase{"MovedAndTaller", {0, 0, 400, 200}, {10, 20, 400, 220}},
                    ResizeCase{"LowEnoughForTheVerticalBar", {0, 0, 400, AllRowsHeight + SunkenBorder}, {0, 0, 400, AllRowsHeight + SunkenBorder - 1}},
                    ResizeCase{"TallEnoughToLoseTheVerticalBar", {0, 0, 400, 100}, {0, 0, 400, AllRowsHeight + SunkenBorder}},
                    ResizeCase{"NarrowEnoughForBothBars", {0, 0, 400, 100}, {0, 0, 300, 100}},
                    ResizeCase{"ScrolledViewComesBackAsItGrows", {0, 0, 400, 90}, {0, 0, 400, 115}, true},
                    ResizeCase{"ScrolledViewStaysAsItShrinks", {0, 0, 400, 100}, {0, 0, 400, 99}, true}),
    CaseName<ResizeCase>);

// --- Definitions --------------------------------------------------------------------------------

// The grid paints its border and fixed cells itself, faster than the style would; they must
// look exactly as the style draws them, at any size.
TEST_F(StringGridTest, BorderAndFixedCellsLookAsTheStyleDrawsThem)
{
    // Grids smaller than a cell and larger, and cells far larger than any grid, whose fixed cell
    // is drawn for what is shown only.
    struct Sizes {
        QSize grid;
        // 0 keeps the default cell size; any larger value is used as both width and height.
        int cellExtent{0};
    };
    for (const auto [size, cellExtent] : {Sizes{QSize(6, 6)}, Sizes{QSize(5, 40)}, Sizes{QSize(400, 3)}, Sizes{QSize(300, AllRowsHeight + SunkenBorder)},
                                          Sizes{QSize(300, 200), 20000}}) {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height() << ", cells " << cellExtent);
        TStringGrid* grid = AddGrid({0, 0, size.width(), size.height()});
        if (cellExtent > 0) {
            grid->SetDefaultColWidth(cellExtent);
            grid->SetDefaultRowHeight(cellExtent);
        }
        // Scroll bars would take room inside the frame that the style's drawing does not know
        // about.
        grid->SetScrollBars(TStyles::ssNone);
        grid->SetFixedColor(TColors::clInfoBk);
        Show();
        QAbstractScrollArea* area = Widget(grid);
        const QImage painted = area->grab().toImage().convertToFormat(QImage::Format_RGB32);

        // What the style leaves alone is the background that the grab paints for both.
        QImage expected = painted.copy();
        QPainter painter(&expected);
        QStyleOptionFrame frame;
        frame.initFrom(area);
        // The grab and the style's drawing both use the widget's coordinates, so the two images
        // can be compared pixel for pixel without an offset.
        frame.rect = area->frameRect();
        frame.frameShape = QFrame::WinPanel;
        frame.state |= QStyle::State_Sunken;
        frame.lineWidth = TStringGrid::SunkenBorderWidth;
        area->style()->drawControl(QStyle::CE_ShapedFrame, &frame, &painter, area);
        // CellRect counts from the viewport's corner, while the image begins at the outer edge of
        // the border, so the cell is moved by the viewport's position.
        const QRect fixedCell = grid->CellRect({0, 0}).translated(area->viewport()->pos());
        if (!fixedCell.isEmpty()) {
            const QRect shown = fixedCell & area->viewport()->geometry();
            // A cell of 20000 pixels reaches far beyond the viewport; without the clip its panel
            // would be drawn over the expected border.
            painter.setClipRect(shown);
            painter.fillRect(fixedCell, TColors::ToQColor(TColors::clInfoBk));
            qDrawShadePanel(&painter, fixedCell, QApplication::palette(), /*sunken*/ false, 1);
        }
        // The painter has to finish before the pixels of its image are read.
        painter.end();

        // What is left of the widget after its contents are taken out: the band of the border,
        // which the region hands out as separate rectangles.
        const QRegion border = QRegion(area->rect()) - area->contentsRect();
        for (const QRect& rect : border)
            for (int y = rect.top(); y <= rect.bottom(); ++y)
                for (int x = rect.left(); x <= rect.right(); ++x)
                    ASSERT_EQ(painted.pixel(x, y), expected.pixel(x, y)) << "border at " << x << ", " << y;
        if (!fixedCell.isEmpty()) {
            const QRect shown = fixedCell & area->viewport()->geometry();
            for (int y = shown.top(); y <= shown.bottom(); ++y)
                for (int x = shown.left(); x <= shown.right(); ++x)
                    ASSERT_EQ(painted.pixel(x, y), expected.pixel(x, y)) << "fixed cell at " << x << ", " << y;
        }
        // The form lives on through the loop, so the grid is removed before the next size is laid
        // over the same place.
        delete grid;
    }
}

TEST(StringGrid, PublishesItsSettingsWithTheirDefaults)
{
    TStringGrid grid(nullptr);
    // Reads through Qt's property system by the published name, as text, rather than through the
    // getters. An unknown name gives an invalid variant, which reads as 0 or false.
    const auto setting = [&](const char* name) { return grid.property(name); };
    EXPECT_EQ(setting("ColCount").toInt(), 5);
    EXPECT_EQ(setting("RowCount").toInt(), 5);
    EXPECT_EQ(setting("FixedCols").toInt(), 1);
    EXPECT_EQ(setting("FixedRows").toInt(), 1);
    EXPECT_EQ(setting("DefaultColWidth").toInt(), 64);
    EXPECT_EQ(setting("DefaultRowHeight").toInt(), 24);
    EXPECT_EQ(setting("GridLineWidth").toInt(), 1);
    EXPECT_EQ(setting("Options").value<TStringGrid::TGridOptions>(), TStringGrid::DefaultOptions);
    EXPECT_EQ(setting("ScrollBars").value<TStyles::TScrollStyle>(), TStyles::ssBoth);
    EXPECT_EQ(setting("BorderStyle").value<TStyles::TBorderStyle>(), TStyles::bsSingle);
    EXPECT_EQ(setting("Color").value<TColors::TColor>(), TColors::clWindow);
    EXPECT_FALSE(setting("ParentColor").toBool());
    EXPECT_TRUE(setting("TabStop").toBool());
    EXPECT_EQ(grid.CurrentCell(), (Cell{1, 1}));
    EXPECT_EQ(grid.Selection(), (Range{1, 1, 1, 1}));
}

// The argument is put inside the settings array as it stands, so it has to be a list of name and
// value pairs separated by commas, without the outer brackets.
QByteArray DefinitionWithGrid(const char* gridSettings)
{
    return QByteArray(R"({"class": "TForm", "name": "GridForm", "children": [{"class": "TStringGrid", "name": "StringGrid1", "settings": [)")
        + gridSettings + "]}]}";
}

TEST(StringGrid, IsReadFromADefinitionByIdentifiers)
{
    TForm form(nullptr);
    FormReader::ReadFrom(form, DefinitionWithGrid(R"(["ColCount", 7], ["FixedCols", 2], ["FixedColor", "clInfoBk"],
        ["Options", ["goVertLine", "goHorzLine", "goRowSelect"]], ["ScrollBars", "ssVertical"], ["BorderStyle", "bsNone"])"));
    auto* grid = qobject_cast<TStringGrid*>(form.FindComponent(QStringLiteral("StringGrid1")));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->ColCount(), 7);
    EXPECT_EQ(grid->FixedCols(), 2);
    // The current cell starts in column 1; with two fixed columns that one is fixed, so the cell
    // moves to column 2, the first that is not.
    EXPECT_EQ(grid->CurrentCell(), (Cell{2, 1})) << "the fixed columns pushed the current cell along";
    EXPECT_EQ(grid->FixedColor(), TColors::clInfoBk);
    EXPECT_EQ(grid->Options(), TStringGrid::goVertLine | TStringGrid::goHorzLine | TStringGrid::goRowSelect);
    EXPECT_EQ(grid->ScrollBars(), TStyles::ssVertical);
    EXPECT_EQ(grid->BorderStyle(), TStyles::bsNone);
}

TEST(StringGrid, FixedCountsMustLeaveANonFixedCell)
{
    // Five fixed columns use up the default five, three fixed rows use up the three set just
    // before, and a negative count is no count at all.
    for (const char* settings : {R"(["FixedCols", 5])", R"(["RowCount", 3], ["FixedRows", 3])", R"(["FixedRows", -1])"}) {
        TForm form(nullptr);
        try {
            FormReader::ReadFrom(form, DefinitionWithGrid(settings));
            ADD_FAILURE() << "no exception for " << settings;
        } catch (const EReadError& error) {
            // The message must name the form, the grid and the setting. The text stops at "Fixed"
            // so that it fits both FixedCols and FixedRows.
            EXPECT_THAT(error.Message().toStdString(), testing::HasSubstr("GridForm.StringGrid1, setting Fixed")) << settings;
        }
    }
}

TEST(StringGrid, FewerColumnsThanFixedOnesLowerTheFixedCount)
{
    TStringGrid grid(nullptr);
    grid.SetColCount(4);
    grid.SetFixedCols(3);
    grid.MoveCurrent({3, 4}, TStringGrid::SelectionMode::Collapse);
    // Three fixed columns no longer fit into two, so the count falls to 1 and leaves column 1
    // free. The current cell moves there from column 3 and keeps its row 4.
    grid.SetColCount(2);
    EXPECT_EQ(grid.FixedCols(), 1);
    EXPECT_EQ(grid.CurrentCell(), (Cell{1, 4}));
}

} // namespace
