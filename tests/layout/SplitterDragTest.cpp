#include "layout/SplitterDrag.h"

#include "tests/support/DemoWindows.h"
#include "GeometryPrinting.h"
#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace layout {
namespace {

using case_names::PrintTo;

// --- Fixture ------------------------------------------------------------------------------------

using fixtures::Form2Model;
using fixtures::Form3Model;
using fixtures::TestControl;

struct InvertedLine {
    Rect bar;
    ResizeStyle style{ResizeStyle::None};
    friend bool operator==(const InvertedLine&, const InvertedLine&) = default;
};

void PrintTo(const InvertedLine& line, std::ostream* out)
{
    PrintTo(line.bar, out);
    *out << (line.style == ResizeStyle::Line ? " line" : line.style == ResizeStyle::Pattern ? " pattern" : " other");
}

enum class HostCall { CanResize, RepaintContainer, Moved, InvertLine };

class RecordingHost : public SplitterHost {
public:
    bool CanResize(int& newSize) override
    {
        calls.push_back(HostCall::CanResize);
        askedSizes.push_back(newSize);
        if (refuses)
            return false;
        if (replacement)
            newSize = *replacement;
        return true;
    }
    void Moved() override
    {
        calls.push_back(HostCall::Moved);
        ++moved;
    }
    void RepaintContainer() override
    {
        calls.push_back(HostCall::RepaintContainer);
        ++repaints;
    }
    void InvertLine(const Rect& bar, ResizeStyle style) override
    {
        calls.push_back(HostCall::InvertLine);
        lines.push_back({bar, style});
    }

    bool refuses{false};
    std::optional<int> replacement;
    std::vector<int> askedSizes;
    int moved{0};
    int repaints{0};
    std::vector<InvertedLine> lines;
    std::vector<HostCall> calls;
};

enum class Layout { TopAligned, PanelWrapped };

// One of the two demonstration windows, arranged at its stored size, with the divider's drag on
// a recording host. The divider resizes the grid in the top-aligned window and the page control
// in the panel-wrapped one.
struct DemoWindow {
    explicit DemoWindow(Layout windowLayout)
        : layout{windowLayout}
        , form2{layout == Layout::TopAligned ? std::make_unique<Form2Model>() : nullptr}
        , form3{layout == Layout::PanelWrapped ? std::make_unique<Form3Model>() : nullptr}
        , window{form2 ? form2->Window : form3->Window}
        , container{form2 ? form2->Window : form3->Panel1}
        , splitter{form2 ? form2->Splitter1 : form3->Splitter1}
        , grid{form2 ? form2->StringGrid1 : form3->StringGrid1}
        , pageControl{form2 ? form2->PageControl1 : form3->PageControl1}
        , statusBar{form2 ? form2->StatusBar1 : form3->StatusBar1}
        , resized{form2 ? grid : pageControl}
    {
        drag.SetStyle(ResizeStyle::Update);
    }

    int ClientWidth() const { return fixtures::ClientSize(window).width; }
    int ClientHeight() const { return fixtures::ClientSize(window).height; }
    void ResizeClient(int clientHeight) { fixtures::SetClientSize(window, {ClientWidth(), clientHeight}); }
    // A pointer at this height of the container, in the divider's coordinates of this moment.
    Point Pointer(int y) const { return {100 - splitter.Left(), y - splitter.Top()}; }

    // Every rectangle as the arrangement rules give it for the resized control's current height.
    void ExpectArranged() const
    {
        const int width = ClientWidth();
        const int height = ClientHeight();
        if (layout == Layout::TopAligned) {
            const int gridHeight = grid.Height();
            EXPECT_EQ(grid.Bounds(), (Rect{0, 0, width, gridHeight}));
            EXPECT_EQ(splitter.Bounds(), (Rect{0, gridHeight, width, 3}));
            EXPECT_EQ(pageControl.Bounds(), (Rect{0, gridHeight + 3, width, height - gridHeight - 22}));
            EXPECT_EQ(statusBar.Bounds(), (Rect{0, height - 19, width, 19}));
        } else {
            const int panelHeight = height - 17;
            const int pageHeight = pageControl.Height();
            EXPECT_EQ(statusBar.Bounds(), (Rect{0, height - 17, width, 17}));
            EXPECT_EQ(container.Bounds(), (Rect{0, 0, width, panelHeight}));
            EXPECT_EQ(pageControl.Bounds(), (Rect{0, panelHeight - pageHeight, width, pageHeight}));
            EXPECT_EQ(splitter.Bounds(), (Rect{0, panelHeight - pageHeight - 3, width, 3}));
            EXPECT_EQ(grid.Bounds(), (Rect{0, 0, width, panelHeight - pageHeight - 3}));
        }
    }

    Layout layout;
    std::unique_ptr<Form2Model> form2;
    std::unique_ptr<Form3Model> form3;
    TestControl& window;
    TestControl& container;
    TestControl& splitter;
    TestControl& grid;
    TestControl& pageControl;
    TestControl& statusBar;
    TestControl& resized;
    RecordingHost host;
    SplitterDrag drag{splitter, host};
};

// --- Drag scenarios in the two windows ----------------------------------------------------------

enum class Action { Press, Move, Release, Escape, ResizeWindow };

// One input and the resized control's height after it. Pointer heights are in the container's
// coordinates (the form's, or the panel's, which lies at the form's origin).
struct Step {
    Action action;
    int value;
    int expectedSize;
};

Step PressAt(int pointerY, int size) { return {Action::Press, pointerY, size}; }
Step MoveTo(int pointerY, int size) { return {Action::Move, pointerY, size}; }
Step ReleaseButton(int size) { return {Action::Release, 0, size}; }
Step EscapeKey(int size) { return {Action::Escape, 0, size}; }
Step ResizeClientTo(int clientHeight, int size) { return {Action::ResizeWindow, clientHeight, size}; }

struct DragScenario {
    std::string name;
    Layout layout;
    std::vector<Step> steps;
};


void Perform(DemoWindow& window, const Step& step)
{
    switch (step.action) {
    case Action::Press: EXPECT_TRUE(window.drag.Press(window.Pointer(step.value))); break;
    case Action::Move: window.drag.Move(window.Pointer(step.value)); break;
    case Action::Release:
        window.drag.Release();
        EXPECT_FALSE(window.drag.Dragging());
        break;
    case Action::Escape:
        window.drag.Escape();
        EXPECT_FALSE(window.drag.Dragging());
        break;
    case Action::ResizeWindow: window.ResizeClient(step.value); break;
    }
}

class DragScenarioTest : public ::testing::TestWithParam<DragScenario> { };

TEST_P(DragScenarioTest, ResizedControlFollowsThePointerWithinTheLimits)
{
    const DragScenario& scenario = GetParam();
    DemoWindow window{scenario.layout};
    for (std::size_t index = 0; index < scenario.steps.size(); ++index) {
        const Step& step = scenario.steps[index];
        SCOPED_TRACE("step " + std::to_string(index + 1));
        Perform(window, step);
        EXPECT_EQ(window.resized.Height(), step.expectedSize);
        window.ExpectArranged();
    }
}

// Form2: client 688 x 453, grid 238, bar at 238, grabbed one pixel below its top; the grid may
// take 30 to H - 52. Form3: panel 436 high, page control 193, bar at 240; 30 to P - 33.
INSTANTIATE_TEST_SUITE_P(
    SplitterDrag, DragScenarioTest,
    ::testing::Values(
        DragScenario{"TopAligned_GrabMoveOutsideMoveBackRelease", Layout::TopAligned,
                     {PressAt(239, 238), MoveTo(139, 138),
                      MoveTo(-300, 30), // far above the window: the minimum holds
                      MoveTo(20, 30), MoveTo(31, 30), // back, but not yet past the grab spot
                      MoveTo(32, 31), // past it: the bar follows again
                      MoveTo(1000, 401), // below the status bar: H - 52
                      MoveTo(700, 401), MoveTo(300, 299), ReleaseButton(299),
                      MoveTo(200, 299)}}, // after the release nothing moves
        DragScenario{"TopAligned_EscapeKeepsTheSizesReached", Layout::TopAligned,
                     {PressAt(239, 238), MoveTo(200, 199), EscapeKey(199), MoveTo(100, 199), ReleaseButton(199)}},
        DragScenario{"TopAligned_PressWithoutMovementAndDoubleClick", Layout::TopAligned,
                     {PressAt(240, 238), ReleaseButton(238), PressAt(240, 238), ReleaseButton(238)}},
        DragScenario{"TopAligned_TallerWindowRaisesTheLimit", Layout::TopAligned,
                     {ResizeClientTo(600, 238), PressAt(239, 238), MoveTo(3000, 548), MoveTo(-3000, 30),
                      ReleaseButton(30)}},
        DragScenario{"TopAligned_ShorterWindowLowersTheLimit", Layout::TopAligned,
                     {ResizeClientTo(300, 238), PressAt(239, 238), MoveTo(3000, 248), ReleaseButton(248)}},
        DragScenario{"TopAligned_LimitsFollowTheHeightsOfEachPress", Layout::TopAligned,
                     {PressAt(239, 238), MoveTo(101, 100), ReleaseButton(100),
                      ResizeClientTo(152, 100), // the smallest the window allows with the grid at 100
                      PressAt(101, 100), MoveTo(400, 100), MoveTo(50, 49), ReleaseButton(49)}},
        DragScenario{"PanelWrapped_GrabMoveOutsideMoveBackRelease", Layout::PanelWrapped,
                     {PressAt(241, 193), MoveTo(141, 293),
                      MoveTo(-100, 403), // far above the window: P - 33
                      MoveTo(20, 403), MoveTo(31, 403), // back, but not yet past the grab spot
                      MoveTo(41, 393), // past it: the bar follows again
                      MoveTo(2000, 30), // below the window: snaps, and the minimum makes it 30
                      MoveTo(420, 30), MoveTo(404, 30), MoveTo(300, 134), ReleaseButton(134),
                      MoveTo(200, 134)}}, // after the release nothing moves
        DragScenario{"PanelWrapped_EscapeKeepsTheSizesReached", Layout::PanelWrapped,
                     {PressAt(241, 193), MoveTo(300, 134), EscapeKey(134), MoveTo(100, 134), ReleaseButton(134)}},
        DragScenario{"PanelWrapped_PressWithoutMovementAndDoubleClick", Layout::PanelWrapped,
                     {PressAt(242, 193), ReleaseButton(193), PressAt(242, 193), ReleaseButton(193)}},
        DragScenario{"PanelWrapped_TallerWindowRaisesTheLimit", Layout::PanelWrapped,
                     {ResizeClientTo(600, 193), PressAt(388, 193), MoveTo(-3000, 550), MoveTo(3000, 30),
                      ReleaseButton(30)}},
        DragScenario{"PanelWrapped_ShorterWindowLowersTheLimit", Layout::PanelWrapped,
                     {ResizeClientTo(300, 193), PressAt(88, 193), MoveTo(-3000, 250), ReleaseButton(250)}},
        DragScenario{"PanelWrapped_LimitsFollowTheHeightsOfEachPress", Layout::PanelWrapped,
                     {PressAt(241, 193), MoveTo(3000, 30), ReleaseButton(30),
                      ResizeClientTo(80, 30), // the smallest the window allows with the page control at 30
                      PressAt(31, 30), MoveTo(-400, 30), ReleaseButton(30)}}),
    CaseName<DragScenario>);

// --- Work done per movement ---------------------------------------------------------------------

// What one movement caused: changes of the resized control's bounds, passes over the container,
// repaints of the container and Moved notifications.
struct Work {
    int boundsChanges{0};
    int passes{0};
    int repaints{0};
    int moved{0};
    friend bool operator==(const Work&, const Work&) = default;
};

void PrintTo(const Work& work, std::ostream* out)
{
    *out << "{bounds changes " << work.boundsChanges << ", passes " << work.passes << ", repaints "
         << work.repaints << ", moved " << work.moved << "}";
}

struct MovementWork {
    int pointerY;
    int expectedSize;
    Work expectedWork;
};

struct WorkScenario {
    std::string name;
    Layout layout;
    int pressY;
    std::vector<MovementWork> movements;
};


class MovementWorkTest : public ::testing::TestWithParam<WorkScenario> { };

TEST_P(MovementWorkTest, OnlyANewProposalDoesWork)
{
    const WorkScenario& scenario = GetParam();
    DemoWindow window{scenario.layout};
    ASSERT_TRUE(window.drag.Press(window.Pointer(scenario.pressY)));
    for (const MovementWork& movement : scenario.movements) {
        SCOPED_TRACE("pointer at " + std::to_string(movement.pointerY));
        const Work before{window.resized.BoundsChanges(), window.container.Passes(), window.host.repaints,
                          window.host.moved};
        window.drag.Move(window.Pointer(movement.pointerY));
        const Work done{window.resized.BoundsChanges() - before.boundsChanges,
                        window.container.Passes() - before.passes, window.host.repaints - before.repaints,
                        window.host.moved - before.moved};
        EXPECT_EQ(done, movement.expectedWork);
        EXPECT_EQ(window.resized.Height(), movement.expectedSize);
    }
}

constexpr Work noWork{0, 0, 0, 0};

// The bottom divider moves the page control's top and then its height, yet the panel runs exactly
// one pass per movement; a snap moves it once more, in that pass, back against the bottom.
INSTANTIATE_TEST_SUITE_P(
    SplitterDrag, MovementWorkTest,
    ::testing::Values(
        WorkScenario{"TopAligned",
                     Layout::TopAligned,
                     239,
                     {{139, 138, {1, 1, 1, 1}},
                      {139, 138, noWork},
                      {140, 139, {1, 1, 1, 1}},
                      {-300, 30, {1, 1, 1, 1}},
                      {-200, 30, noWork}, // proposes 0 again, though the pointer moved
                      {31, 30, noWork},
                      {1000, 401, {1, 1, 1, 1}},
                      {2000, 401, noWork}}},
        WorkScenario{"PanelWrapped",
                     Layout::PanelWrapped,
                     241,
                     {{141, 293, {2, 1, 1, 1}},
                      {141, 293, noWork},
                      {2000, 30, {3, 1, 1, 1}},
                      {1500, 30, noWork},
                      {-100, 403, {2, 1, 1, 1}},
                      {-50, 403, noWork}}}),
    CaseName<WorkScenario>);

TEST(SplitterDrag, LastAppliedSizeStartsUnsetAndOutlivesTheDrag)
{
    DemoWindow window{Layout::TopAligned};
    EXPECT_EQ(window.drag.LastAppliedSize(), -1);

    // Nothing applied yet, so even an unmoved release applies the current size (to no effect).
    window.drag.Press(window.Pointer(239));
    window.drag.Release();
    EXPECT_EQ(window.host.repaints, 1);
    EXPECT_EQ(window.host.moved, 2);
    EXPECT_EQ(window.drag.LastAppliedSize(), 238);

    // The next drag starts where the last one ended: its unmoved release has nothing to apply.
    window.drag.Press(window.Pointer(239));
    window.drag.Release();
    EXPECT_EQ(window.host.repaints, 1);
    EXPECT_EQ(window.host.moved, 3);
    EXPECT_EQ(window.grid.Height(), 238);
}

TEST(SplitterDrag, PressFindsTheNeighbourAndTheDragMaximum)
{
    struct Case {
        Layout layout;
        int clientHeight;
        int pressY;
        int expectedMaximum;
    };
    for (const Case& row : {Case{Layout::TopAligned, 453, 239, 401}, Case{Layout::TopAligned, 600, 239, 548},
                            Case{Layout::PanelWrapped, 453, 241, 403}, Case{Layout::PanelWrapped, 600, 388, 550}}) {
        DemoWindow window{row.layout};
        window.ResizeClient(row.clientHeight);
        SCOPED_TRACE("client height " + std::to_string(row.clientHeight));
        ASSERT_TRUE(window.drag.Press(window.Pointer(row.pressY)));
        EXPECT_EQ(window.drag.ResizedControl(), &window.resized);
        EXPECT_EQ(window.drag.DragMaximum(), row.expectedMaximum);
        EXPECT_EQ(window.drag.ProposedSize(), window.resized.Height());
        EXPECT_EQ(window.drag.PressPoint(), window.Pointer(row.pressY));
    }
}

// What the divider reports as its value (the resized control's height) and its limits, and a
// whole drag to a given height, as an assistive tool asks for it, in both windows.
TEST(SplitterDrag, RangeAndDragToFollowTheDragRules)
{
    struct Case {
        const char* name;
        Layout layout;
        int clientHeight;
        bool autoSnap;
        DragRange expectedRange;
        int dragTo;
        int expectedExtent;
    };
    const Case rows[] = {
        {"top-aligned, within the range", Layout::TopAligned, 453, true, {238, 30, 401}, 100, 100},
        {"top-aligned, below the minimum snaps to it", Layout::TopAligned, 453, true, {238, 30, 401}, 10, 30},
        {"top-aligned, far beyond the maximum", Layout::TopAligned, 453, true, {238, 30, 401}, 100000, 401},
        {"top-aligned, negative", Layout::TopAligned, 453, true, {238, 30, 401}, -100000, 30},
        {"top-aligned, taller window", Layout::TopAligned, 600, true, {238, 30, 548}, 548, 548},
        {"top-aligned, no snap keeps MinSize", Layout::TopAligned, 453, false, {238, 50, 381}, 40, 50},
        {"panel-wrapped, within the range", Layout::PanelWrapped, 453, true, {193, 30, 403}, 300, 300},
        {"panel-wrapped, below the minimum snaps to it", Layout::PanelWrapped, 453, true, {193, 30, 403}, 5, 30},
        {"panel-wrapped, beyond the maximum", Layout::PanelWrapped, 453, true, {193, 30, 403}, 1000, 403},
        {"panel-wrapped, shorter window", Layout::PanelWrapped, 300, true, {193, 30, 250}, 250, 250},
    };
    for (const Case& row : rows) {
        SCOPED_TRACE(row.name);
        DemoWindow window{row.layout};
        window.ResizeClient(row.clientHeight);
        window.drag.SetAutoSnap(row.autoSnap);
        if (!row.autoSnap)
            window.drag.SetMinSize(50);
        EXPECT_EQ(window.drag.Range(), row.expectedRange);

        window.drag.DragTo(row.dragTo);
        EXPECT_FALSE(window.drag.Dragging());
        EXPECT_EQ(window.resized.Height(), row.expectedExtent);
        window.ExpectArranged();
        const std::optional<DragRange> after = window.drag.Range();
        ASSERT_TRUE(after.has_value());
        EXPECT_EQ(after->extent, row.expectedExtent);
        EXPECT_EQ(after->maximum, row.expectedRange.maximum);
    }
}

TEST(SplitterDrag, RangeWithoutANeighbourIsNone)
{
    TestControl container{"Container", WindowKind::Windowed};
    container.SetBounds({0, 0, 100, 100});
    TestControl divider{"Divider", WindowKind::Windowless};
    divider.SetContainer(&container);
    divider.SetAlign(Align::Top);
    divider.SetBounds({0, 0, 100, 3});
    RecordingHost host;
    SplitterDrag drag{divider, host};
    EXPECT_EQ(drag.Range(), std::nullopt);
    drag.DragTo(50);
    EXPECT_EQ(host.moved, 0);
}

// What an observer of the drag reads: the pointer and the bar at either limit, in the container's
// coordinates, wherever the bar has moved to in the meantime.
TEST(SplitterDrag, PointerAndBarAtTheLimitsAreInContainerCoordinates)
{
    struct Case {
        Layout layout;
        int pressY;
        int moveY;
        Rect barAtMinimum;
        Rect barAtMaximum;
    };
    // Top-aligned: the bar's top is the grid's height. Panel-wrapped (panel 436 high): the bar
    // stands on top of the page control, 436 - 3 - its height.
    for (const Case& row : {Case{Layout::TopAligned, 239, 300, {0, 30, 688, 3}, {0, 401, 688, 3}},
                            Case{Layout::PanelWrapped, 241, 100, {0, 403, 688, 3}, {0, 30, 688, 3}}}) {
        DemoWindow window{row.layout};
        SCOPED_TRACE(row.layout == Layout::TopAligned ? "top-aligned" : "panel-wrapped");
        EXPECT_EQ(window.drag.BarAt(30), window.splitter.Bounds()) << "without a drag, the bar as it stands";

        ASSERT_TRUE(window.drag.Press(window.Pointer(row.pressY)));
        EXPECT_EQ(window.drag.Pointer(), (Point{100, row.pressY}));
        window.drag.Move(window.Pointer(row.moveY));
        ASSERT_NE(window.splitter.Top(), 238) << "the bar moved";
        EXPECT_EQ(window.drag.Pointer(), (Point{100, row.moveY}));
        EXPECT_EQ(window.drag.BarAt(window.drag.MinSize()), row.barAtMinimum);
        EXPECT_EQ(window.drag.BarAt(window.drag.DragMaximum()), row.barAtMaximum);
        EXPECT_EQ(window.drag.BarAt(window.resized.Height()), window.splitter.Bounds());
    }
}

TEST(SplitterDrag, HostMayRefuseOrChangeTheLimitedSizeBeforeTheSnap)
{
    DemoWindow window{Layout::TopAligned};
    window.drag.Press(window.Pointer(239));

    window.host.refuses = true;
    window.drag.Move(window.Pointer(139));
    EXPECT_EQ(window.grid.Height(), 238);
    EXPECT_EQ(window.host.moved, 0);
    window.host.refuses = false;

    window.host.replacement = 100;
    window.drag.Move(window.Pointer(139));
    EXPECT_EQ(window.grid.Height(), 100);

    window.host.replacement = 20;
    window.drag.Move(window.Pointer(139));
    EXPECT_EQ(window.drag.LastAppliedSize(), 0);
    EXPECT_EQ(window.grid.Height(), 30);

    // The host sees the size after the limits, not the raw one, and never a snapped one.
    window.host.replacement.reset();
    window.drag.Move(window.Pointer(-300));
    EXPECT_EQ(window.host.askedSizes, (std::vector<int>{138, 138, 138, 30}));
}

TEST(SplitterDrag, WithoutAutoSnapTheMinimumSizeHolds)
{
    DemoWindow window{Layout::TopAligned};
    window.grid.SetConstraints({});
    window.drag.SetAutoSnap(false);
    window.drag.Press(window.Pointer(239));
    window.drag.Move(window.Pointer(-300));
    EXPECT_EQ(window.drag.LastAppliedSize(), 30);
    EXPECT_EQ(window.grid.Height(), 30);
}

// --- Line styles --------------------------------------------------------------------------------

struct LineCase {
    std::string name;
    Layout layout;
    ResizeStyle style;
    int pressY;
    int moveY;
    int expectedLineTop;
    int expectedSize;
};


class LineStyleTest : public ::testing::TestWithParam<LineCase> { };

TEST_P(LineStyleTest, LineMovesAndTheSizeIsAppliedAtTheRelease)
{
    const LineCase& row = GetParam();
    DemoWindow window{row.layout};
    window.drag.SetStyle(row.style);
    const Rect bar = window.splitter.Bounds();
    const int sizeBefore = window.resized.Height();
    const Rect moved{bar.left, row.expectedLineTop, bar.width, bar.height};

    window.drag.Press(window.Pointer(row.pressY));
    window.drag.Move(window.Pointer(row.moveY));
    EXPECT_EQ(window.resized.Height(), sizeBefore);
    EXPECT_EQ(window.host.moved, 0);
    window.drag.Release();

    EXPECT_EQ(window.host.lines,
              (std::vector<InvertedLine>{{bar, row.style}, {bar, row.style}, {moved, row.style}, {moved, row.style}}));
    EXPECT_EQ(window.resized.Height(), row.expectedSize);
    // The line goes before the repaint, or erasing it would invert the fresh surface.
    using enum HostCall;
    EXPECT_EQ(window.host.calls,
              (std::vector<HostCall>{InvertLine, CanResize, InvertLine, InvertLine, InvertLine, RepaintContainer, Moved, Moved}));
    window.ExpectArranged();
}

TEST_P(LineStyleTest, EscapeErasesTheLineAndChangesNothing)
{
    const LineCase& row = GetParam();
    DemoWindow window{row.layout};
    window.drag.SetStyle(row.style);
    const Rect bar = window.splitter.Bounds();
    const int sizeBefore = window.resized.Height();
    const Rect moved{bar.left, row.expectedLineTop, bar.width, bar.height};

    window.drag.Press(window.Pointer(row.pressY));
    window.drag.Move(window.Pointer(row.moveY));
    window.drag.Escape();
    window.drag.Release();

    EXPECT_EQ(window.host.lines,
              (std::vector<InvertedLine>{{bar, row.style}, {bar, row.style}, {moved, row.style}, {moved, row.style}}));
    EXPECT_EQ(window.resized.Height(), sizeBefore);
    EXPECT_EQ(window.host.repaints, 0);
    EXPECT_EQ(window.host.moved, 1);
}

INSTANTIATE_TEST_SUITE_P(
    SplitterDrag, LineStyleTest,
    ::testing::Values(LineCase{"TopAlignedLine", Layout::TopAligned, ResizeStyle::Line, 239, 139, 138, 138},
                    LineCase{"TopAlignedPattern", Layout::TopAligned, ResizeStyle::Pattern, 239, 139, 138, 138},
                    // Snapped shut: the line stands where the control would vanish.
                    LineCase{"TopAlignedSnap", Layout::TopAligned, ResizeStyle::Line, 239, -300, 0, 30},
                    LineCase{"PanelWrappedLine", Layout::PanelWrapped, ResizeStyle::Line, 241, 141, 140, 293},
                    LineCase{"PanelWrappedPattern", Layout::PanelWrapped, ResizeStyle::Pattern, 241, 141, 140, 293}),
    CaseName<LineCase>);

TEST(SplitterDrag, StyleNoneDrawsNothingAndAppliesAtTheReleaseOnly)
{
    DemoWindow window{Layout::PanelWrapped};
    window.drag.SetStyle(ResizeStyle::None);
    window.drag.Press(window.Pointer(241));
    window.drag.Move(window.Pointer(141));
    EXPECT_EQ(window.pageControl.Height(), 193);
    window.drag.Release();
    EXPECT_EQ(window.pageControl.Height(), 293);
    EXPECT_TRUE(window.host.lines.empty());
    window.ExpectArranged();

    window.drag.Press(window.Pointer(141));
    window.drag.Move(window.Pointer(241));
    window.drag.Escape();
    EXPECT_EQ(window.pageControl.Height(), 293);
}

// --- Dividers on any edge -----------------------------------------------------------------------

struct HookFailure { };

// A neighbour whose toolkit side can fail while it takes new bounds.
class FailingControl : public TestControl {
public:
    FailingControl()
        : TestControl{"Neighbour", WindowKind::Windowed}
    {
    }
    void BoundsChanged(const Rect& oldBounds) override
    {
        TestControl::BoundsChanged(oldBounds);
        if (failsNextBoundsChange) {
            failsNextBoundsChange = false;
            throw HookFailure{};
        }
    }
    bool failsNextBoundsChange{false};
};

// A container 100 across and `length` along the drag: the neighbour at the edge the divider is
// aligned to, the 3 pixel divider, and a client-aligned control taking the rest. "Along" is the
// vertical axis for a top or bottom divider and the horizontal one otherwise.
class Strip {
public:
    Strip(Align dividerAlign, int length, int neighbourExtent)
        : m_vertical{dividerAlign == Align::Top || dividerAlign == Align::Bottom}
    {
        const bool atStart = dividerAlign == Align::Top || dividerAlign == Align::Left;
        container.SetBounds(Span(0, length));
        divider.Build(container, dividerAlign, Span(atStart ? neighbourExtent : length - neighbourExtent - 3, 3));
        neighbour.Build(container, dividerAlign, Span(atStart ? 0 : length - neighbourExtent, neighbourExtent));
        SizeConstraints constraints;
        if (m_vertical)
            constraints.SetMinHeight(30);
        else
            constraints.SetMinWidth(30);
        neighbour.SetConstraints(constraints);
        rest.Build(container, Align::Client, {});
        container.CreateWindows();
        drag.SetStyle(ResizeStyle::Update);
    }

    // A rectangle from `start` with `extent` along the drag, across the whole container.
    Rect Span(int start, int extent) const { return m_vertical ? Rect{0, start, 100, extent} : Rect{start, 0, extent, 100}; }
    int Along(const LayoutNode& control) const { return m_vertical ? control.Top() : control.Left(); }
    int Extent(const LayoutNode& control) const { return m_vertical ? control.Height() : control.Width(); }
    // A pointer this far along the container, in the divider's coordinates of this moment.
    Point Pointer(int along) const
    {
        return m_vertical ? Point{50, along - divider.Top()} : Point{along - divider.Left(), 50};
    }

    TestControl container{"Container", WindowKind::Windowed};
    TestControl divider{"Divider", WindowKind::Windowless};
    FailingControl neighbour;
    TestControl rest{"Rest", WindowKind::Windowed};
    RecordingHost host;
    SplitterDrag drag{divider, host};

private:
    bool m_vertical;
};

std::string AlignName(Align align)
{
    switch (align) {
    case Align::Top: return "top";
    case Align::Bottom: return "bottom";
    case Align::Left: return "left";
    case Align::Right: return "right";
    default: return "other";
    }
}

TEST(SplitterDrag, SideDividersResizeTheirNeighbourWidth)
{
    struct Case {
        Align align;
        int pointer;
        int expectedWidth;
        int expectedDividerLeft;
    };
    // 400 wide, neighbour 100: the drag maximum is 400 - 30 - (3 + 100) + 100 = 367, which leaves
    // the client-aligned control 30.
    const Case rows[] = {
        {Align::Left, 51, 50, 50},     {Align::Left, 1000, 367, 367}, {Align::Left, -50, 30, 30},
        {Align::Right, 248, 150, 247}, {Align::Right, 1000, 30, 367}, {Align::Right, -500, 367, 30},
    };
    for (const Case& row : rows) {
        SCOPED_TRACE(AlignName(row.align) + " divider, pointer at " + std::to_string(row.pointer));
        Strip strip{row.align, 400, 100};
        ASSERT_TRUE(strip.drag.Press(strip.Pointer(strip.divider.Left() + 1)));
        EXPECT_EQ(strip.drag.ResizedControl(), &strip.neighbour);
        EXPECT_EQ(strip.drag.DragMaximum(), 367);
        strip.drag.Move(strip.Pointer(row.pointer));
        strip.drag.Release();
        EXPECT_EQ(strip.neighbour.Width(), row.expectedWidth);
        EXPECT_EQ(strip.divider.Left(), row.expectedDividerLeft);
        EXPECT_EQ(strip.rest.Width(), 400 - 3 - row.expectedWidth);
    }
}

TEST(SplitterDrag, DragMaximumCountsEveryChildStackedAlongTheDrag)
{
    struct Case {
        const char* name;
        Align align;
        bool visible;
        int expectedMaximum;
    };
    // The strip alone gives 367; a child 50 wide stacked along the drag beyond the divider takes
    // its 50 whether it is shown or not, one stacked across the drag takes nothing.
    const Case rows[] = {
        {"shown, along the drag", Align::Left, true, 317},
        {"hidden, along the drag", Align::Right, false, 317},
        {"shown, across the drag", Align::Top, true, 367},
    };
    for (const Case& row : rows) {
        SCOPED_TRACE(row.name);
        Strip strip{Align::Left, 400, 100};
        TestControl extra{"Extra", WindowKind::Windowed};
        extra.SetVisible(row.visible);
        extra.Build(strip.container, row.align, {350, 0, 50, 10});
        ASSERT_TRUE(strip.drag.Press(strip.Pointer(strip.divider.Left() + 1)));
        EXPECT_EQ(strip.drag.DragMaximum(), row.expectedMaximum);
    }
}

TEST(SplitterDrag, ContainerTooSmallForBothLimitsAppliesTheMinimumFirst)
{
    // 50 long with the neighbour at 40: the drag maximum is 50 - 30 - 3 = 17, below MinSize.
    Strip strip{Align::Left, 50, 40};
    strip.neighbour.SetConstraints({});
    strip.drag.SetAutoSnap(false);
    strip.drag.Press(strip.Pointer(41));
    ASSERT_EQ(strip.drag.DragMaximum(), 17);

    strip.drag.Move(strip.Pointer(21)); // raw 20
    EXPECT_EQ(strip.drag.ProposedSize(), 30);
    strip.drag.Move(strip.Pointer(strip.divider.Left() + 6)); // raw 35
    EXPECT_EQ(strip.drag.ProposedSize(), 17);
}

// Moving the far edge takes two bound changes under a suspended container; a hook failing
// between them must not leave the container suspended for good.
TEST(SplitterDrag, ContainerIsResumedWhenAHookThrowsMidway)
{
    for (const Align align : {Align::Bottom, Align::Right}) {
        SCOPED_TRACE(AlignName(align) + " divider");
        Strip strip{align, 400, 100};
        strip.drag.Press(strip.Pointer(298));
        strip.neighbour.failsNextBoundsChange = true;
        EXPECT_THROW(strip.drag.Move(strip.Pointer(248)), HookFailure);
        EXPECT_EQ(strip.container.SuspensionCount(), 0);

        // The next movement is applied and arranged as usual.
        strip.drag.Move(strip.Pointer(238)); // raw 160
        EXPECT_EQ(strip.Extent(strip.neighbour), 160);
        EXPECT_EQ(strip.Along(strip.neighbour), 240);
        EXPECT_EQ(strip.Along(strip.divider), 237);
    }
}

// --- Finding the resized control ----------------------------------------------------------------

enum class Usability { Usable, Hidden, Disabled };

struct ChildShape {
    Rect bounds;
    Usability usability{Usability::Usable};
};

struct FindCase {
    const char* name;
    Align dividerAlign;
    std::vector<ChildShape> children;
    int expectedChild; // index into children, or -1 for none
};

// The children keep these bounds: the container has no system window, so nothing is arranged.
TEST(SplitterDrag, FindResizedControl)
{
    const FindCase rows[] = {
        {"top probes above", Align::Top, {{{0, 53, 100, 47}}, {{0, 0, 100, 50}}}, 1},
        {"bottom probes below", Align::Bottom, {{{0, 0, 100, 50}}, {{0, 53, 100, 47}}}, 1},
        {"left probes to the left", Align::Left, {{{53, 0, 47, 100}}, {{0, 0, 50, 100}}}, 1},
        {"right probes to the right", Align::Right, {{{0, 0, 50, 100}}, {{53, 0, 47, 100}}}, 1},
        {"unaligned finds nothing", Align::Client, {{{0, 0, 100, 50}}, {{0, 53, 100, 47}}}, -1},
        {"hidden is skipped", Align::Top, {{{0, 0, 100, 50}, Usability::Hidden}, {{0, 20, 100, 30}}}, 1},
        {"disabled is skipped", Align::Top, {{{0, 0, 100, 50}, Usability::Disabled}}, -1},
        {"first in child order wins", Align::Top, {{{0, 0, 100, 50}}, {{0, 20, 100, 30}}}, 0},
        {"probe is at the bar's left end", Align::Top, {{{10, 0, 90, 50}}}, -1},
        {"collapsed above grows upwards", Align::Top, {{{0, 50, 100, 0}}}, 0},
        {"collapsed below grows downwards", Align::Bottom, {{{0, 53, 100, 0}}}, 0},
        {"collapsed to the left grows leftwards", Align::Left, {{{50, 0, 0, 100}}}, 0},
        {"collapsed to the right grows rightwards", Align::Right, {{{53, 0, 0, 100}}}, 0},
    };
    for (const FindCase& row : rows) {
        SCOPED_TRACE(row.name);
        TestControl container{"Container", WindowKind::Windowed};
        container.SetBounds({0, 0, 100, 100});
        TestControl divider{"Divider", WindowKind::Windowless};
        divider.SetContainer(&container);
        divider.SetAlign(row.dividerAlign);
        const bool across = row.dividerAlign == Align::Left || row.dividerAlign == Align::Right;
        divider.SetBounds(across ? Rect{50, 0, 3, 100} : Rect{0, 50, 100, 3});
        std::vector<std::unique_ptr<TestControl>> children;
        for (const ChildShape& shape : row.children) {
            auto& child = children.emplace_back(std::make_unique<TestControl>("Child", WindowKind::Windowed));
            child->SetContainer(&container);
            child->SetBounds(shape.bounds);
            child->SetVisible(shape.usability != Usability::Hidden);
            child->SetEnabled(shape.usability != Usability::Disabled);
        }
        const LayoutNode* expected = row.expectedChild < 0 ? nullptr : children[row.expectedChild].get();
        EXPECT_EQ(SplitterDrag::FindResizedControl(divider), expected);

        // No neighbour, no drag: movements and the release do nothing.
        RecordingHost host;
        SplitterDrag drag{divider, host};
        EXPECT_EQ(drag.Press({1, 1}), expected != nullptr);
        if (expected == nullptr) {
            drag.Move({1, -20});
            drag.Release();
            EXPECT_EQ(host.moved, 0);
            EXPECT_TRUE(host.askedSizes.empty());
        }
    }
}

} // namespace
} // namespace layout
