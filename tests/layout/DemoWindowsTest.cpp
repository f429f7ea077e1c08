// The two demonstration windows end to end: where every control goes at any window size, how
// small each window can be made, and how a rising minimum makes the window grow.

#include "tests/support/DemoWindows.h"
#include "GeometryPrinting.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace layout {
namespace {

using fixtures::Form2Model;
using fixtures::Form3Model;
using fixtures::MakeWindow;
using fixtures::TestControl;
using fixtures::WindowFrame;

// What the divider does to the control it resizes in Form2: set its height.
void SetGridHeight(Form2Model& form, int height) { form.StringGrid1.SetHeight(height); }

// What the divider does in Form3: keep the page control's bottom edge, two bound changes in one
// pass of the panel.
void SetPageControlHeight(Form3Model& form, int height)
{
    form.Panel1.Suspend();
    // The old bottom edge is worked out from the current height, so the top must be set before the
    // height changes. From the designed top 243 and height 193, a new height of 100 gives 243 +
    // 193 - 100 = 336, and the bottom stays at 436.
    form.PageControl1.SetTop(form.PageControl1.Top() + form.PageControl1.Height() - height);
    form.PageControl1.SetHeight(height);
    // Balances the Suspend above. OneResizeRunsOnePassPerContainer reads the suspension count of
    // containers and expects zero at rest.
    form.Panel1.Resume();
}

// Both tab sheets take the page control's display area and their content fills them.
void ExpectPagesFillDisplayArea(const TestControl& pageControl, const std::vector<const TestControl*>& sheets)
{
    // The page control keeps 4 pixels at the left, right and bottom and 24 at the top for itself.
    // At 688 x 193 the display area is 680 x 165; at the smallest height of 30 it is still 2 high.
    const Rect display{4, 24, pageControl.Width() - 8, pageControl.Height() - 28};
    for (const TestControl* sheet : sheets) {
        EXPECT_EQ(sheet->Bounds(), display) << sheet->Name();
        // A fatal check, because front() on an empty child list is undefined. It returns from this
        // helper only, and the calling test goes on.
        ASSERT_EQ(sheet->Children().size(), 1u);
        EXPECT_EQ(sheet->Children().front()->Bounds(), (Rect{0, 0, display.width, display.height})) << sheet->Name();
    }
}

// A control and where the stored form puts it, in its parent's coordinates. The pointer is not
// owned, so the form must outlive the table.
struct StoredBounds {
    const TestControl* control;
    Rect bounds;
};

// Checks two things: the bounds match the table, and a further pass leaves them alone. Comparing
// bounds alone would not notice a control that is moved away and put back within one pass, so the
// change counters are compared as well.
void ExpectStoredBoundsAndNoMovement(TestControl& window, const std::vector<StoredBounds>& stored)
{
    for (const StoredBounds& row : stored)
        EXPECT_EQ(row.control->Bounds(), row.bounds) << row.control->Name();

    // Counters are read after the form was built and just before the extra pass, so changes made
    // while building do not count. The entries run parallel to the table and are matched by index.
    std::vector<int> changesBefore;
    for (const StoredBounds& row : stored)
        changesBefore.push_back(row.control->BoundsChanges());
    window.Arrange();
    for (std::size_t i = 0; i < stored.size(); ++i)
        EXPECT_EQ(stored[i].control->BoundsChanges(), changesBefore[i]) << stored[i].control->Name() << " moved";
}

TEST(DemoWindows, NothingMovesAtTheDesignedSize)
{
    Form2Model form2;
    // Without this check the test could pass for a window that never ran a pass and merely kept
    // the bounds it was given.
    EXPECT_GT(form2.Window.Passes(), 0);
    // The stored outer size of 696 x 480 less the frame of 8 x 27.
    EXPECT_EQ(form2.ClientSize(), (Size{688, 453}));
    ExpectStoredBoundsAndNoMovement(form2.Window,
        {{&form2.Window, {1248, 151, 696, 480}}, {&form2.Splitter1, {0, 238, 688, 3}}, {&form2.StringGrid1, {0, 0, 688, 238}},
            {&form2.PageControl1, {0, 241, 688, 193}}, {&form2.TabSheet1, {4, 24, 680, 165}}, {&form2.Memo1, {0, 0, 680, 165}},
            {&form2.TabSheet2, {4, 24, 680, 165}}, {&form2.StringGrid2, {0, 0, 680, 165}}, {&form2.StatusBar1, {0, 434, 688, 19}}});

    Form3Model form3;
    EXPECT_GT(form3.Window.Passes(), 0);
    // The panel arranges its own children, so it needs its own proof of a pass; the window's
    // counter says nothing about it.
    EXPECT_GT(form3.Panel1.Passes(), 0);
    ExpectStoredBoundsAndNoMovement(form3.Window,
        {{&form3.Window, {1338, 263, 696, 480}}, {&form3.Panel1, {0, 0, 688, 436}}, {&form3.Splitter1, {0, 240, 688, 3}},
            {&form3.StringGrid1, {0, 0, 688, 240}}, {&form3.PageControl1, {0, 243, 688, 193}}, {&form3.TabSheet1, {4, 24, 680, 165}},
            {&form3.Memo1, {0, 0, 680, 165}}, {&form3.TabSheet2, {4, 24, 680, 165}}, {&form3.StringGrid2, {0, 0, 680, 165}},
            {&form3.StatusBar1, {0, 436, 688, 17}}});
}

// Child order is not the order on screen: the divider is the first child although it lies below
// the grid, at 238 in Form2 and 240 in Form3. The vectors compare element by element, so a swapped
// pair fails.
TEST(DemoWindows, ChildOrderPutsTheDividerFirst)
{
    Form2Model form2;
    EXPECT_EQ(form2.Window.Children(),
        (std::vector<LayoutNode*>{&form2.Splitter1, &form2.StringGrid1, &form2.PageControl1, &form2.StatusBar1}));
    EXPECT_EQ(form2.PageControl1.Children(), (std::vector<LayoutNode*>{&form2.TabSheet1, &form2.TabSheet2}));

    Form3Model form3;
    EXPECT_EQ(form3.Window.Children(), (std::vector<LayoutNode*>{&form3.Panel1, &form3.StatusBar1}));
    EXPECT_EQ(form3.Panel1.Children(), (std::vector<LayoutNode*>{&form3.Splitter1, &form3.StringGrid1, &form3.PageControl1}));
}

// --- Form2, the top-aligned window -------------------------------------------------------------

struct Form2Case {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    std::string name;
    int gridHeight;    // as the divider left it
    Size askedClient;  // as the user resizes the window
    Size client;       // what the window takes
    // Keeps the divided height in all rows of the table; only its width follows the client area.
    Rect grid;
    Rect splitter;
    // Takes the height the others leave, client height - grid height - 3 - 19, but not less than
    // 30. A client height of 600 with a grid of 100 leaves 478.
    Rect pageControl;
    Rect statusBar;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const Form2Case& row, std::ostream* out) { *out << row.name; }

class Form2Arrangement : public ::testing::TestWithParam<Form2Case> { };

TEST_P(Form2Arrangement, PlacesEveryControl)
{
    const Form2Case& row = GetParam();
    Form2Model form;
    // The divider moves first, at the designed size, and the resize comes after it, as a user
    // would do it. Rows with the stored height skip the step, so they test the resize alone.
    if (row.gridHeight != form.StringGrid1.Height())
        SetGridHeight(form, row.gridHeight);

    form.SetClientSize(row.askedClient);

    EXPECT_EQ(form.ClientSize(), row.client);
    EXPECT_EQ(form.StringGrid1.Bounds(), row.grid);
    EXPECT_EQ(form.Splitter1.Bounds(), row.splitter);
    EXPECT_EQ(form.PageControl1.Bounds(), row.pageControl);
    EXPECT_EQ(form.StatusBar1.Bounds(), row.statusBar);
    // The page control has just been resized by its parent, so this shows that the change went on
    // down to the sheets and their content.
    ExpectPagesFillDisplayArea(form.PageControl1, {&form.TabSheet1, &form.TabSheet2});
}

// Heights add up from top to bottom: for a grid of 100 asked to be 10 high, 100 + 3 + 30 + 19 =
// 152. Widths have no such floor, so "Narrow" really becomes 10 wide. The drag maximum of 401 is
// what is left of 453 after 3, 30 and 19.
INSTANTIATE_TEST_SUITE_P(DemoWindows, Form2Arrangement,
    ::testing::Values(
        Form2Case{"DesignedSize", 238, {688, 453}, {688, 453}, {0, 0, 688, 238}, {0, 238, 688, 3}, {0, 241, 688, 193}, {0, 434, 688, 19}},
        Form2Case{"Larger", 238, {1000, 600}, {1000, 600}, {0, 0, 1000, 238}, {0, 238, 1000, 3}, {0, 241, 1000, 340}, {0, 581, 1000, 19}},
        Form2Case{"Narrow", 238, {10, 453}, {10, 453}, {0, 0, 10, 238}, {0, 238, 10, 3}, {0, 241, 10, 193}, {0, 434, 10, 19}},
        Form2Case{"AtTheSmallestHeight", 238, {688, 290}, {688, 290}, {0, 0, 688, 238}, {0, 238, 688, 3}, {0, 241, 688, 30}, {0, 271, 688, 19}},
        Form2Case{"AskedBelowTheSmallestHeight", 238, {688, 200}, {688, 290}, {0, 0, 688, 238}, {0, 238, 688, 3}, {0, 241, 688, 30}, {0, 271, 688, 19}},
        Form2Case{"GridAt100Larger", 100, {688, 600}, {688, 600}, {0, 0, 688, 100}, {0, 100, 688, 3}, {0, 103, 688, 478}, {0, 581, 688, 19}},
        Form2Case{"GridAt100AskedBelowTheSmallestHeight", 100, {688, 10}, {688, 152}, {0, 0, 688, 100}, {0, 100, 688, 3}, {0, 103, 688, 30}, {0, 133, 688, 19}},
        Form2Case{"GridAt30AskedBelowTheSmallestHeight", 30, {688, 0}, {688, 82}, {0, 0, 688, 30}, {0, 30, 688, 3}, {0, 33, 688, 30}, {0, 63, 688, 19}},
        // With the divider at its largest the window cannot get any lower than it is.
        Form2Case{"GridAtTheDragMaximum", 401, {688, 452}, {688, 453}, {0, 0, 688, 401}, {0, 401, 688, 3}, {0, 404, 688, 30}, {0, 434, 688, 19}}),
    [](const ::testing::TestParamInfo<Form2Case>& row) { return row.param.name; });

// --- Form3, the panel-wrapped window -----------------------------------------------------------

struct Form3Case {
    std::string name;
    int pageControlHeight;  // as the divider left it
    Size askedClient;
    Size client;
    // This and the panel are in the window's client coordinates. The panel starts at 0, 0, so its
    // children's numbers happen to be the same in both systems.
    Rect statusBar;
    Rect panel;
    // In the panel's coordinates:
    Rect pageControl;
    Rect splitter;
    // Here the grid takes what is left, client height - 17 - page control height - 3, with a floor
    // of 30. At a client height of 600 and a page control of 193 that is 387.
    Rect grid;
};

void PrintTo(const Form3Case& row, std::ostream* out) { *out << row.name; }

class Form3Arrangement : public ::testing::TestWithParam<Form3Case> { };

// The counterpart of the Form2 test with the roles exchanged: the divider sets the page control's
// height, and the grid gives way when the window is resized.
TEST_P(Form3Arrangement, PlacesEveryControl)
{
    const Form3Case& row = GetParam();
    Form3Model form;
    // The helper keeps the bottom edge the page control has now, so it has to run before the
    // window is resized for the row to describe a drag at the designed size.
    if (row.pageControlHeight != form.PageControl1.Height())
        SetPageControlHeight(form, row.pageControlHeight);

    form.SetClientSize(row.askedClient);

    EXPECT_EQ(form.ClientSize(), row.client);
    EXPECT_EQ(form.StatusBar1.Bounds(), row.statusBar);
    EXPECT_EQ(form.Panel1.Bounds(), row.panel);
    EXPECT_EQ(form.PageControl1.Bounds(), row.pageControl);
    EXPECT_EQ(form.Splitter1.Bounds(), row.splitter);
    EXPECT_EQ(form.StringGrid1.Bounds(), row.grid);
    ExpectPagesFillDisplayArea(form.PageControl1, {&form.TabSheet1, &form.TabSheet2});
}

// At the drag maximum, 403 + 3 + 30 fills the panel's 436 exactly, so asking for 452 gives 453
// again. With a page control of 30 the window can shrink to 30 + 3 + 30 + 17 = 80.
INSTANTIATE_TEST_SUITE_P(DemoWindows, Form3Arrangement,
    ::testing::Values(
        Form3Case{"DesignedSize", 193, {688, 453}, {688, 453}, {0, 436, 688, 17}, {0, 0, 688, 436}, {0, 243, 688, 193}, {0, 240, 688, 3}, {0, 0, 688, 240}},
        Form3Case{"Larger", 193, {1000, 600}, {1000, 600}, {0, 583, 1000, 17}, {0, 0, 1000, 583}, {0, 390, 1000, 193}, {0, 387, 1000, 3}, {0, 0, 1000, 387}},
        Form3Case{"Narrow", 193, {10, 453}, {10, 453}, {0, 436, 10, 17}, {0, 0, 10, 436}, {0, 243, 10, 193}, {0, 240, 10, 3}, {0, 0, 10, 240}},
        Form3Case{"AskedBelowTheSmallestHeight", 193, {688, 100}, {688, 243}, {0, 226, 688, 17}, {0, 0, 688, 226}, {0, 33, 688, 193}, {0, 30, 688, 3}, {0, 0, 688, 30}},
        Form3Case{"PageControlAt30Larger", 30, {688, 600}, {688, 600}, {0, 583, 688, 17}, {0, 0, 688, 583}, {0, 553, 688, 30}, {0, 550, 688, 3}, {0, 0, 688, 550}},
        Form3Case{"PageControlAt30AskedBelowTheSmallestHeight", 30, {688, 10}, {688, 80}, {0, 63, 688, 17}, {0, 0, 688, 63}, {0, 33, 688, 30}, {0, 30, 688, 3}, {0, 0, 688, 30}},
        Form3Case{"PageControlAtTheDragMaximum", 403, {688, 452}, {688, 453}, {0, 436, 688, 17}, {0, 0, 688, 436}, {0, 33, 688, 403}, {0, 30, 688, 3}, {0, 0, 688, 30}}),
    [](const ::testing::TestParamInfo<Form3Case>& row) { return row.param.name; });

// --- Smallest window size ----------------------------------------------------------------------

TEST(DemoWindows, SmallestWindowSizeFollowsTheDividedHeight)
{
    struct Row {
        std::string name;
        int height;
        int smallestClientHeight;
    };
    // Form2: grid height + 52; no smallest width of its own.
    for (const Row& row : std::vector<Row>{{"StoredGrid", 238, 290}, {"GridAt100", 100, 152}, {"GridAt30", 30, 82}}) {
        SCOPED_TRACE("Form2 " + row.name);
        // A new form for each row, so that the height set for one row cannot affect the next.
        Form2Model form;
        SetGridHeight(form, row.height);
        // The limits are for the outer size, hence the 27 of the frame on top of the client
        // height: 290 becomes 317. The empty size adds no floor from the window system, and a zero
        // maximum means no maximum.
        EXPECT_EQ(SmallestWindowSize(form.Window, {}), (Limits{0, row.smallestClientHeight + 27, 0, 0}));
    }
    // Form3: page-control height + 50.
    for (const Row& row : std::vector<Row>{{"StoredPageControl", 193, 243}, {"PageControlAt30", 30, 80}}) {
        SCOPED_TRACE("Form3 " + row.name);
        Form3Model form;
        SetPageControlHeight(form, row.height);
        EXPECT_EQ(SmallestWindowSize(form.Window, {}), (Limits{0, row.smallestClientHeight + 27, 0, 0}));
    }
}

// A window system that shows no window smaller than its frame of 8 x 27 around a client area of
// 76 x 1.
constexpr Size ShownSmallest{WindowFrame.width + 76, WindowFrame.height + 1};

// Each direction takes the larger of two floors: what the controls need and what the window system
// can show. In height the controls' 290 + 27 = 317 beats 28; in width they ask for nothing, so 76
// + 8 = 84 stands.
TEST(DemoWindows, SmallestWindowSizeKeepsWhatTheWindowSystemCanShow)
{
    Form2Model form2;
    // The width comes from the window system alone, the height from the controls.
    EXPECT_EQ(SmallestWindowSize(form2.Window, ShownSmallest), (Limits{84, 317, 0, 0}));

    // A window without controls: the window system's size, and no maximum below it.
    TestControl bare{"Bare", WindowKind::Windowed};
    MakeWindow(bare, {0, 0, 300, 200});
    SizeConstraints constraints;
    // Both maximums are set below the window system's 84 x 28 on purpose. A maximum under the
    // minimum could not be met, so the result raises them to 84 and 28.
    constraints.SetMaxWidth(50);
    constraints.SetMaxHeight(20);
    bare.SetConstraints(constraints);
    bare.CreateWindows();
    EXPECT_EQ(SmallestWindowSize(bare, ShownSmallest), (Limits{84, 28, 84, 28}));
}

struct TinyResize {
    std::string name;
    // The outer size, frame included, as it is passed to SetBounds.
    Size outer;
};

void PrintTo(const TinyResize& row, std::ostream* out) { *out << row.name; }

class ResizeBelowSmallest : public ::testing::TestWithParam<TinyResize> { };

// However small the size asked, a window keeps a client area to show, with its controls arranged
// in it: a window system unmaps a window of no width or height.
TEST_P(ResizeBelowSmallest, GivesTheSmallestSizeTheWindowSystemCanShow)
{
    const TinyResize& row = GetParam();
    Form2Model form2;
    // Has to be set before the resize, since the size asked for is held to the limits known at
    // that moment.
    form2.Window.SetWindowSystemSmallest(ShownSmallest);
    form2.Window.SetBounds({form2.Window.Left(), form2.Window.Top(), row.outer.width, row.outer.height});
    // Outer 84 x 317 less the frame. The result is the same for all rows, because each asks for
    // less than the minimum in both directions.
    EXPECT_EQ(form2.ClientSize(), (Size{76, 290}));
    EXPECT_EQ(form2.PageControl1.Bounds(), (Rect{0, 241, 76, 30}));
    EXPECT_EQ(form2.StatusBar1.Bounds(), (Rect{0, 271, 76, 19}));

    Form3Model form3;
    form3.Window.SetWindowSystemSmallest(ShownSmallest);
    form3.Window.SetBounds({form3.Window.Left(), form3.Window.Top(), row.outer.width, row.outer.height});
    // The width is the same as in Form2, but the height floor is Form3's own: 30 + 3 + 193 + 17 =
    // 243.
    EXPECT_EQ(form3.ClientSize(), (Size{76, 243}));
    EXPECT_EQ(form3.StringGrid1.Bounds(), (Rect{0, 0, 76, 30}));
    EXPECT_EQ(form3.StatusBar1.Bounds(), (Rect{0, 226, 76, 17}));
}

// 83 x 269 is one pixel short of Form3's outer minimum of 84 x 270. Form2 needs 317 in height, so
// the row is well below its limit there.
INSTANTIATE_TEST_SUITE_P(DemoWindows, ResizeBelowSmallest,
    ::testing::Values(TinyResize{"NoSizeAtAll", {0, 0}}, TinyResize{"NegativeSize", {-100, -30}},
        TinyResize{"OnePixel", {1, 1}}, TinyResize{"OnePixelBelowTheSmallest", {83, 269}}),
    [](const ::testing::TestParamInfo<TinyResize>& row) { return row.param.name; });

TEST(DemoWindows, ContainersHaveTheMinimumsTheirChildrenGive)
{
    Form2Model form2;
    // The page control's own 30 only; its pages have no minimum.
    EXPECT_EQ(form2.PageControl1.EffectiveLimits(), (Limits{0, 30, 0, 0}));

    Form3Model form3;
    // 30 for the grid, the divider's 3 and the page control's current 193.
    EXPECT_EQ(form3.Panel1.EffectiveLimits(), (Limits{0, 226, 0, 0}));
    // The page control's own minimum stays 30 although the panel counts its full current height:
    // the panel cannot shrink it, only the divider can.
    EXPECT_EQ(form3.PageControl1.EffectiveLimits(), (Limits{0, 30, 0, 0}));
}

// --- Re-check of a container's own size --------------------------------------------------------

TEST(DemoWindows, RisingMinimumGrowsTheTopAlignedWindow)
{
    Form2Model form;
    // Starts at the smallest height, where the page control has exactly 30. With spare room the
    // higher minimum could be met without the window growing.
    form.SetClientSize({688, 290});
    const int passesBefore = form.Window.Passes();

    SizeConstraints constraints;
    constraints.SetMinHeight(100);
    form.PageControl1.SetConstraints(constraints);

    // The minimum rises from 30 to 100, so the client area grows by the same 70, from 290 to 360.
    EXPECT_EQ(form.ClientSize(), (Size{688, 360}));
    EXPECT_EQ(form.PageControl1.Bounds(), (Rect{0, 241, 688, 100}));
    EXPECT_EQ(form.StatusBar1.Bounds(), (Rect{0, 341, 688, 19}));
    EXPECT_GT(form.Window.Passes(), passesBefore);
}

// The growth has to pass through two containers: the grid's new minimum raises the panel's
// minimum, and that raises the window's.
TEST(DemoWindows, RisingMinimumGrowsThePanelAndThenTheWindow)
{
    Form3Model form;
    form.SetClientSize({688, 243});

    SizeConstraints constraints;
    constraints.SetMinHeight(100);
    form.StringGrid1.SetConstraints(constraints);

    // The grid's extra 70 appears at both levels: the panel goes from 226 to 296 and the client
    // area from 243 to 313. The page control keeps its 193 and only moves down, from 33 to 103.
    EXPECT_EQ(form.ClientSize(), (Size{688, 313}));
    EXPECT_EQ(form.Panel1.Bounds(), (Rect{0, 0, 688, 296}));
    EXPECT_EQ(form.StringGrid1.Bounds(), (Rect{0, 0, 688, 100}));
    EXPECT_EQ(form.Splitter1.Bounds(), (Rect{0, 100, 688, 3}));
    EXPECT_EQ(form.PageControl1.Bounds(), (Rect{0, 103, 688, 193}));
    EXPECT_EQ(form.StatusBar1.Bounds(), (Rect{0, 296, 688, 17}));
}

TEST(DemoWindows, WindowOffScreenDoesNotGrowAndItsControlsOverlap)
{
    Form2Model form;
    form.SetClientSize({688, 290});
    // Set after the resize, so the window is at its smallest when it goes off screen and nothing
    // but the new minimum is left to react to.
    form.Window.SetOnScreen(false);

    SizeConstraints constraints;
    constraints.SetMinHeight(100);
    form.PageControl1.SetConstraints(constraints);

    EXPECT_EQ(form.ClientSize(), (Size{688, 290}));
    // The page control reaches under the status bar, which is later in child order and so drawn
    // over it.
    EXPECT_EQ(form.PageControl1.Bounds(), (Rect{0, 241, 688, 100}));
    // Still at the bottom of the unchanged client area, 290 - 19 = 271, while the page control
    // above reaches down to 341.
    EXPECT_EQ(form.StatusBar1.Bounds(), (Rect{0, 271, 688, 19}));
}

// --- Passes per trigger ------------------------------------------------------------------------

TEST(DemoWindows, OneResizeRunsOnePassPerContainer)
{
    Form2Model form;
    std::vector<std::pair<const TestControl*, int>> passes;
    for (const TestControl* container : {&form.Window, &form.PageControl1, &form.TabSheet1, &form.TabSheet2})
        passes.emplace_back(container, container->Passes());

    // Changes width and height together, so a pass for each direction would show up as two.
    form.SetClientSize({900, 500});

    for (const auto& [container, before] : passes) {
        // Exactly one more: a container missed on the way down gives none, and one arranged again
        // after its children changed gives two or more.
        EXPECT_EQ(container->Passes(), before + 1) << container->Name();
        EXPECT_FALSE(container->ArrangementPending()) << container->Name();
        EXPECT_EQ(container->SuspensionCount(), 0) << container->Name();
    }
}

// A divider step makes two bound changes, top and height. The Suspend and Resume in the helper
// must merge them into one pass of the panel.
TEST(DemoWindows, BottomDividerStepRunsOnePassOfThePanel)
{
    Form3Model form;
    const int panelPasses = form.Panel1.Passes();
    const int windowPasses = form.Window.Passes();

    SetPageControlHeight(form, 100);

    EXPECT_EQ(form.Panel1.Passes(), panelPasses + 1);
    // The panel's minimum follows the page control's height, so the window places the panel
    // anew (which moves nothing) and learns its own smallest size.
    EXPECT_EQ(form.Window.Passes(), windowPasses + 1);
    // The panel is still 436 high, so the page control starts at 436 - 100 = 336, the divider at
    // 333, and the grid takes the 333 above it.
    EXPECT_EQ(form.PageControl1.Bounds(), (Rect{0, 336, 688, 100}));
    EXPECT_EQ(form.Splitter1.Bounds(), (Rect{0, 333, 688, 3}));
    EXPECT_EQ(form.StringGrid1.Bounds(), (Rect{0, 0, 688, 333}));
}

// The scroll range covers the controls that hold a fixed extent, not the one that fills the rest.
// Adding that one's minimum of 30 must not exceed the client height, even at the smallest size the
// window accepts.
TEST(DemoWindows, NeitherWindowScrollsAtAnySizeItAccepts)
{
    Form2Model form2;
    SetGridHeight(form2, 100);
    form2.SetClientSize({688, 0});
    EXPECT_EQ(form2.Window.ScrollRange(), (Size{0, 122}));  // grid height + 22
    // Form2 is the tight case: 122 + 30 equals the accepted height of 152.
    EXPECT_LE(form2.Window.ScrollRange().height + 30, form2.ClientSize().height);

    Form3Model form3;
    form3.SetClientSize({688, 0});
    // Only the status bar's 17 counts here; the panel fills the remaining room.
    EXPECT_EQ(form3.Window.ScrollRange(), (Size{0, 17}));
    EXPECT_LE(form3.Window.ScrollRange().height + 30, form3.ClientSize().height);
}

} // namespace
} // namespace layout
