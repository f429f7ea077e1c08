// The layout model of one control: child order, Set bounds with its size check, the hooks,
// suspension, effective limits and the scroll range.

#include "tests/support/DemoWindows.h"
#include "GeometryPrinting.h"
#include "layout/PassHold.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace layout {
namespace {

using fixtures::TestControl;

// Takes the four limits in the order minWidth, minHeight, maxWidth, maxHeight, which the
// positional braces of the tests rely on: {0, 30, 0, 0} is a minimum height of 30. A zero stands
// for no limit, as the NoLimits row of SizeCheck shows, where a height of 1000 passes a maximum of
// 0.
SizeConstraints MakeConstraints(Limits limits)
{
    SizeConstraints constraints;
    constraints.SetMinWidth(limits.minWidth);
    constraints.SetMinHeight(limits.minHeight);
    constraints.SetMaxWidth(limits.maxWidth);
    constraints.SetMaxHeight(limits.maxHeight);
    return constraints;
}

// Records which hooks ran, in order; can refuse sizes or replace the limits of the size check.
class RecordingControl : public TestControl {
public:
    using TestControl::TestControl;

    // Names of the hooks in the order they ran. Tests clear it after their set-up, so that the
    // comparison covers just the change under test.
    std::vector<std::string> log;
    // Makes CanResize answer false for whatever size is proposed. It leaves the proposed width and
    // height as they are, so a refusal concerns the size alone.
    bool refuseResize{false};
    // While empty, ConstrainResize leaves the limits it is given untouched. Once set, it
    // overwrites all four fields, so the control's own constraints no longer take part in that
    // check.
    std::optional<Limits> replacedLimits;

    bool CanResize(int& /*newWidth*/, int& /*newHeight*/) override { return !refuseResize; }
    void ConstrainResize(Limits& limits) override
    {
        if (replacedLimits)
            limits = *replacedLimits;
    }
    void BoundsChanged(const Rect& oldBounds) override
    {
        // The base hook runs before the entry is written, so anything it caused in this control's
        // log would stand before "BoundsChanged".
        TestControl::BoundsChanged(oldBounds);
        log.push_back("BoundsChanged");
    }
    // This hook and the next two just write to the log and do not call the base, unlike
    // BoundsChanged and Arranged, which extend what the base does.
    void AlignChanged() override { log.push_back("AlignChanged"); }
    void VisibleChanged() override { log.push_back("VisibleChanged"); }
    void ArrangementRequested() override { log.push_back("ArrangementRequested"); }
    void Arranged() override
    {
        // The base comes first and the throw last, so a pass that is made to fail has already been
        // logged and added to passOrder by the time the exception leaves.
        TestControl::Arranged();
        log.push_back("Arranged");
        // The vector belongs to the test and the control merely points to it. It has to outlive
        // every pass that may still run, or the pointer must be reset to null first.
        if (passOrder)
            passOrder->push_back(Name());
        if (failArranged)
            throw std::runtime_error("a hook of the toolkit failed");
    }
    // Makes the hook throw at the end of a pass, so tests can see how a failing pass travels
    // through the code that started it.
    bool failArranged{false};
    // Where the passes of several controls are recorded in the order they ran.
    std::vector<std::string>* passOrder{nullptr};
};

// A container with its window, arranging its children from the start.
struct Container {
    // The size is set before the windows are created, so children find an area of 100 by 100. That
    // is where the width of 100 in the expected bounds of top-aligned children comes from.
    explicit Container(std::string name = "Container") : container{std::move(name), WindowKind::Windowed}
    {
        container.SetBounds({0, 0, 100, 100});
        container.CreateWindows();
    }

    // The returned reference stays valid while more children are added, as a deque does not move
    // its elements when it grows at the end. With a vector, both these references and the pointers
    // kept in the child order would dangle.
    RecordingControl& Add(WindowKind kind = WindowKind::Windowed)
    {
        // The size is read before the new element exists, so the names count from Child0.
        RecordingControl& child = children.emplace_back("Child" + std::to_string(children.size()), kind);
        // The window flag is set before the child joins, so a child that gets children of its own
        // can be arranged at once.
        // SetBounds.WindowedControlArrangesItsChildrenOnlyWhenItsSizeChanged needs that for its
        // inner control.
        child.SetHasWindow(true);
        child.SetContainer(&container);
        // Joining a container runs hooks as well; clearing here keeps them out of what the tests
        // compare.
        child.log.clear();
        return child;
    }

    // Declared before the children and therefore destroyed after them: each child detaches from a
    // container that is still alive.
    RecordingControl container;
    std::deque<RecordingControl> children;
};

// --- Child order -------------------------------------------------------------------------------

TEST(ChildOrder, WindowlessFirstThenWindowedEachInTheOrderAdded)
{
    Container box;
    LayoutNode& windowed1 = box.Add(WindowKind::Windowed);
    LayoutNode& windowless1 = box.Add(WindowKind::Windowless);
    LayoutNode& windowed2 = box.Add(WindowKind::Windowed);
    LayoutNode& windowless2 = box.Add(WindowKind::Windowless);
    // The second control added was windowless and still comes first: it is inserted ahead of the
    // windowed group and not at the end of the list.
    EXPECT_EQ(box.container.Children(), (std::vector<LayoutNode*>{&windowless1, &windowless2, &windowed1, &windowed2}));

    // The front is the end of the control's own group. windowless1 goes from place 0 to 1 and
    // stays before the windowed ones, and windowed1 goes from place 2 to 3.
    windowless1.BringToFront();
    windowed1.BringToFront();
    EXPECT_EQ(box.container.Children(), (std::vector<LayoutNode*>{&windowless2, &windowless1, &windowed2, &windowed1}));
}

TEST(ChildOrder, SetContainerMovesAndDetaches)
{
    Container from;
    Container to;
    RecordingControl& child = from.Add();
    // Read after Add, which may itself have caused a pass; the checks below count from here.
    const int fromPasses = from.container.Passes();
    const int toPasses = to.container.Passes();

    // One call does both halves of the move. The old container closes the gap and the new one
    // makes room, so each is expected to run exactly one pass.
    child.SetContainer(&to.container);
    EXPECT_EQ(child.Container(), &to.container);
    EXPECT_TRUE(from.container.Children().empty());
    EXPECT_EQ(to.container.Children(), (std::vector<LayoutNode*>{&child}));
    EXPECT_EQ(from.container.Passes(), fromPasses + 1);
    EXPECT_EQ(to.container.Passes(), toPasses + 1);

    child.SetContainer(nullptr);
    EXPECT_EQ(child.Container(), nullptr);
    EXPECT_TRUE(to.container.Children().empty());
}

TEST(ChildOrder, DestructionDetachesBothWays)
{
    // Held by pointer so that the container can be destroyed while the child lives on; the order
    // of local variables alone would not allow both directions in one test.
    auto container = std::make_unique<TestControl>("Container", WindowKind::Windowed);
    TestControl child{"Child", WindowKind::Windowed};
    {
        // The sibling dies at the end of this block while the container lives, which must take its
        // pointer out of the child list. Resetting the container afterwards is the other
        // direction: the surviving child must lose its pointer to it.
        TestControl sibling{"Sibling", WindowKind::Windowed};
        child.SetContainer(container.get());
        sibling.SetContainer(container.get());
    }
    EXPECT_EQ(container->Children(), (std::vector<LayoutNode*>{&child}));

    container.reset();
    EXPECT_EQ(child.Container(), nullptr);
}

// Moving a child in the order keeps it within its group: windowless children stay before windowed
// ones whatever place is asked for.
struct ChildIndexCase {
    // Becomes part of the test's name, where gtest accepts letters, digits and underscores but no
    // spaces.
    const char* name;
    // Of the children Windowless0, Windowless1, Windowed2, Windowed3, Windowed4.
    int moved;
    // The place as passed to SetChildIndex, counted over both groups together; it may lie outside
    // the list or in the other group.
    int asked;
    // The expected order, written as indices into the order of adding and not as places: {0, 1, 4,
    // 2, 3} means the control added last now stands third.
    std::vector<int> order;
};

class ChildIndex : public ::testing::TestWithParam<ChildIndexCase> { };

TEST_P(ChildIndex, MovesWithinTheGroupAndArrangesOnlyOnAChange)
{
    const ChildIndexCase& row = GetParam();
    Container box;
    std::vector<LayoutNode*> added;
    // The windowless kinds are added first, so the order of adding is already the child order and
    // `added` can serve as the state before the move.
    for (const WindowKind kind : {WindowKind::Windowless, WindowKind::Windowless, WindowKind::Windowed, WindowKind::Windowed, WindowKind::Windowed})
        added.push_back(&box.Add(kind));
    const int passes = box.container.Passes();

    added[static_cast<std::size_t>(row.moved)]->SetChildIndex(row.asked);

    std::vector<LayoutNode*> expected;
    for (const int index : row.order)
        expected.push_back(added[static_cast<std::size_t>(index)]);
    EXPECT_EQ(box.container.Children(), expected);
    // Whether a pass is due follows from the expected order itself, so a row that leaves the order
    // alone, such as SamePlace, also demands that no pass runs.
    const bool moved = expected != added;
    EXPECT_EQ(box.container.Passes(), passes + (moved ? 1 : 0));
    for (std::size_t place = 0; place < expected.size(); ++place)
        EXPECT_EQ(expected[place]->ChildIndex(), static_cast<int>(place));
}

// The asked place is brought into the range of the control's group, here 0 to 1 for windowless and
// 2 to 4 for windowed. Control 3 asking for 0 gets 2, control 0 asking for 4 gets 1, 99 becomes 4
// and -5 becomes 0.
INSTANTIATE_TEST_SUITE_P(LayoutNode, ChildIndex,
    ::testing::Values(
        ChildIndexCase{"WindowedEarlier", 4, 2, {0, 1, 4, 2, 3}},
        ChildIndexCase{"WindowedLater", 2, 3, {0, 1, 3, 2, 4}},
        ChildIndexCase{"WindowedNotBeforeTheWindowless", 3, 0, {0, 1, 3, 2, 4}},
        ChildIndexCase{"WindowlessNotAfterTheWindowed", 0, 4, {1, 0, 2, 3, 4}},
        ChildIndexCase{"PastTheEnd", 2, 99, {0, 1, 3, 4, 2}},
        ChildIndexCase{"BeforeTheStart", 1, -5, {1, 0, 2, 3, 4}},
        ChildIndexCase{"SamePlace", 3, 3, {0, 1, 2, 3, 4}}),
    [](const ::testing::TestParamInfo<ChildIndexCase>& row) { return row.param.name; });

// Without a container the index reads -1, and asking for a place is ignored rather than an error.
TEST(ChildOrder, WithoutAContainerThereIsNoPlace)
{
    TestControl alone{"Alone", WindowKind::Windowed};
    EXPECT_EQ(alone.ChildIndex(), -1);
    alone.SetChildIndex(3);
    EXPECT_EQ(alone.Container(), nullptr);
}

// The pass after a move must not take the groups it kept from before: of two top-aligned children
// with equal tops, the one now earlier is placed first.
TEST(ChildOrder, TheNewOrderDecidesBetweenEqualTops)
{
    Container box;
    RecordingControl& first = box.Add();
    RecordingControl& second = box.Add();
    // Both children get their alignment and bounds before any pass sees them. Otherwise a pass
    // after the first change would move a child and the tops would no longer be equal.
    box.container.Suspend();
    first.SetAlign(Align::Top);
    first.SetBounds({0, 0, 10, 10});
    second.SetAlign(Align::Top);
    second.SetBounds({0, 0, 10, 20});
    box.container.Resume();
    ASSERT_EQ(first.Bounds(), (Rect{0, 0, 100, 10}));
    ASSERT_EQ(second.Bounds(), (Rect{0, 10, 100, 20}));

    box.container.Suspend();
    // The pass before put the second child at top 10. Setting it back to 0 makes the tie with the
    // first child again, this time without changing the order, as the counterpart to the move
    // below.
    second.SetTop(0);
    box.container.Resume();
    ASSERT_EQ(second.Bounds(), (Rect{0, 10, 100, 20})) << "a tie kept the old order";
    box.container.Suspend();
    second.SetTop(0);
    // Now the second child is first in the order and wins the tie: it takes 0 to 20 and pushes the
    // other child down to top 20.
    second.SetChildIndex(0);
    box.container.Resume();
    EXPECT_EQ(second.Bounds(), (Rect{0, 0, 100, 20}));
    EXPECT_EQ(first.Bounds(), (Rect{0, 20, 100, 10}));
}

// --- Holding passes ---------------------------------------------------------------------------

// Two containers, each with a top-aligned child whose height changes while they are held.
struct HeldPair {
    // Both containers exist by the time this body runs, since members are built first. Aligning
    // the children here means that their alignment causes no pass in the counts the tests take
    // later.
    HeldPair()
    {
        for (Container* box : {&first, &second}) {
            RecordingControl& child = box->Add();
            child.SetAlign(Align::Top);
            box->container.log.clear();
        }
    }
    // Each of the two changes asks the child's container for a pass, so without a hold two passes
    // would run at once, First before Second. The heights differ so that the results cannot be
    // mistaken for each other.
    void ChangeChildren()
    {
        first.children.front().SetHeight(30);
        second.children.front().SetHeight(40);
    }
    Container first{"First"};
    Container second{"Second"};
};

// Holds the containers in the order First, Second and expects their passes in the reverse order,
// with one pass for each.
TEST(PassHold, ReleasesOnePassEachInnermostFirst)
{
    HeldPair pair;
    std::vector<std::string> passOrder;
    pair.first.container.passOrder = &passOrder;
    pair.second.container.passOrder = &passOrder;
    const int firstPasses = pair.first.container.Passes();
    const int secondPasses = pair.second.container.Passes();
    {
        // The hold ends with this block and its destructor releases the containers, so the checks
        // on the resulting order and bounds must stand outside it.
        PassHold hold;
        hold.Hold(pair.first.container);
        hold.Hold(pair.second.container);
        pair.ChangeChildren();
        EXPECT_TRUE(passOrder.empty()) << "no pass while held";
    }
    // passOrder is declared after the pair and so is destroyed before it. Without resetting the
    // pointers, a pass caused by taking the pair apart would write to a vector that no longer
    // exists.
    pair.first.container.passOrder = nullptr;
    pair.second.container.passOrder = nullptr;
    EXPECT_EQ(passOrder, (std::vector<std::string>{"Second", "First"})) << "the last held is released first";
    EXPECT_EQ(pair.first.container.Passes(), firstPasses + 1);
    EXPECT_EQ(pair.second.container.Passes(), secondPasses + 1);
    EXPECT_EQ(pair.first.children.front().Bounds(), (Rect{0, 0, 100, 30}));
    EXPECT_EQ(pair.second.children.front().Bounds(), (Rect{0, 0, 100, 40}));
}

// A pass that fails at the release still reaches the caller, and the other container is released
// all the same; a fault already leaving the scope is the one that goes on.
TEST(PassHold, ReleasesEveryContainerWhateverFails)
{
    // The second container is released first, so its failure comes while the first is still held.
    // The first child's height of 30 shows that the remaining release ran its pass as well and did
    // not merely lower the count.
    HeldPair pair;
    pair.second.container.failArranged = true;
    EXPECT_THROW(
        {
            PassHold hold;
            hold.Hold(pair.first.container);
            hold.Hold(pair.second.container);
            pair.ChangeChildren();
        },
        std::runtime_error);
    EXPECT_EQ(pair.first.container.SuspensionCount(), 0);
    EXPECT_EQ(pair.second.container.SuspensionCount(), 0);
    EXPECT_EQ(pair.first.children.front().Bounds(), (Rect{0, 0, 100, 30}));

    pair.second.container.failArranged = false;
    // Here the pass fails while the logic_error is already unwinding the scope. The release has to
    // keep its own runtime_error in, because an exception leaving a destructor during unwinding
    // ends the program.
    pair.first.container.failArranged = true;
    EXPECT_THROW(
        {
            PassHold hold(pair.first.container);
            pair.first.children.front().SetHeight(20);
            throw std::logic_error("the scope's own fault");
        },
        std::logic_error);
    EXPECT_EQ(pair.first.container.SuspensionCount(), 0);
}

// --- Set bounds and the size check -------------------------------------------------------------

struct SizeCheckCase {
    std::string name;
    Limits constraints;
    // The size asked for in SetBounds; `taken` is the size the control must have afterwards.
    Size asked;
    Size taken;
};

// Found by gtest through the namespace of its argument. Without it a failing row would be printed
// as the raw bytes of the struct, which say nothing to the reader.
void PrintTo(const SizeCheckCase& row, std::ostream* out) { *out << row.name; }

class SizeCheck : public ::testing::TestWithParam<SizeCheckCase> { };

TEST_P(SizeCheck, BringsTheSizeToTheLimitAndKeepsThePosition)
{
    const SizeCheckCase& row = GetParam();
    TestControl control{"LayoutNode", WindowKind::Windowless};
    // Starts from 50 by 50 at the origin, so that both the position and the size asked for in the
    // rows differ from what the control has; equal bounds would end the call early.
    control.SetBounds({0, 0, 50, 50});
    control.SetConstraints(MakeConstraints(row.constraints));

    control.SetBounds({7, 9, row.asked.width, row.asked.height});

    EXPECT_EQ(control.Bounds(), (Rect{7, 9, row.taken.width, row.taken.height}));
}

// Each dimension is checked by itself. In BelowTheMinimum a size of {0, 29} against minimums of
// {20, 30} gives {20, 30}, though the height was short by just one. A negative size becomes 0 even
// without limits.
INSTANTIATE_TEST_SUITE_P(LayoutNode, SizeCheck,
    ::testing::Values(SizeCheckCase{"NoLimits", {0, 0, 0, 0}, {3, 1000}, {3, 1000}},
        SizeCheckCase{"BelowTheMinimum", {20, 30, 0, 0}, {0, 29}, {20, 30}},
        SizeCheckCase{"AboveTheMaximum", {0, 0, 60, 70}, {61, 1000}, {60, 70}},
        SizeCheckCase{"WithinTheLimits", {20, 30, 60, 70}, {40, 50}, {40, 50}},
        SizeCheckCase{"NegativeIsEmpty", {0, 0, 0, 0}, {-5, -1}, {0, 0}}),
    [](const ::testing::TestParamInfo<SizeCheckCase>& row) { return row.param.name; });

TEST(SetBounds, EqualBoundsDoNothing)
{
    Container box;
    RecordingControl& child = box.Add();
    child.SetBounds({0, 0, 100, 100});
    const int passes = box.container.Passes();
    child.log.clear();

    // Asks for what the control already has: no hook runs and the container is not asked. Placing
    // a child where it already stands therefore starts nothing new.
    child.SetBounds(child.Bounds());

    EXPECT_TRUE(child.log.empty());
    EXPECT_EQ(box.container.Passes(), passes);
}

// A refusal drops the new size but not the whole call: from {0, 0, 10, 10}, asking for {5, 6, 20,
// 20} ends at {5, 6, 10, 10}. The container still gets its pass, as the position has changed.
TEST(SetBounds, RefusedSizeStaysWhileThePositionIsTaken)
{
    Container box;
    RecordingControl& child = box.Add();
    child.SetAlign(Align::None);
    child.SetBounds({0, 0, 10, 10});
    child.refuseResize = true;
    const int passes = box.container.Passes();

    child.SetBounds({5, 6, 20, 20});

    EXPECT_EQ(child.Bounds(), (Rect{5, 6, 10, 10}));
    EXPECT_EQ(box.container.Passes(), passes + 1);
}

TEST(SetBounds, HookReplacesTheLimitsAndTheMaximumWins)
{
    RecordingControl control{"LayoutNode", WindowKind::Windowless};
    // The minimum height of 50 deliberately lies above the maximum of 40. The asked height of 60
    // ends at 40, so the maximum has the last word; were the minimum applied last, it would be 50.
    control.replacedLimits = Limits{0, 50, 0, 40};

    control.SetBounds({0, 0, 10, 60});

    EXPECT_EQ(control.Bounds(), (Rect{0, 0, 10, 40}));
}

TEST(SetBounds, WindowedControlArrangesItsChildrenOnlyWhenItsSizeChanged)
{
    Container outer;
    RecordingControl& inner = outer.Add();
    inner.SetBounds({0, 0, 50, 50});
    inner.log.clear();

    // A move with the size unchanged: the area for the inner control's own children is the same,
    // so no pass of its own is logged, but its container is still asked.
    inner.SetBounds({10, 10, 50, 50});
    EXPECT_EQ(inner.log, (std::vector<std::string>{"BoundsChanged", "ArrangementRequested"}));

    inner.log.clear();
    // With a new width the inner control arranges its children first and asks its container
    // afterwards, which the order of the entries fixes.
    inner.SetBounds({10, 10, 60, 50});
    EXPECT_EQ(inner.log, (std::vector<std::string>{"BoundsChanged", "Arranged", "ArrangementRequested"}));
}

TEST(SetBounds, CheckLeavingTheBoundsAsTheyWereStillAsksTheContainer)
{
    Container box;
    RecordingControl& child = box.Add();
    child.SetAlign(Align::None);
    child.SetConstraints(MakeConstraints({0, 30, 0, 0}));
    child.SetBounds({0, 0, 10, 30});
    const int passes = box.container.Passes();
    child.log.clear();

    // Height 0 differs from the current 30, so the call is not cut short as for equal bounds. The
    // size check then raises it to 30 again, nothing has changed and BoundsChanged stays silent,
    // yet the request for a pass still goes out.
    child.SetHeight(0);

    EXPECT_EQ(child.Height(), 30);
    EXPECT_EQ(child.log, (std::vector<std::string>{"ArrangementRequested"}));
    EXPECT_EQ(box.container.Passes(), passes + 1);
}

// --- Changes that ask for a pass ---------------------------------------------------------------

TEST(LayoutNode, AlignAndVisibleChangesCallTheirHookAndAskForOnePass)
{
    // One change with the hooks it must call. An empty log also means that no pass may run, which
    // the count below derives from it.
    struct Row {
        std::string name;
        void (*change)(LayoutNode&);
        std::vector<std::string> log;
    };
    // The two rows that set the present value rely on a new control being unaligned and visible.
    // If those defaults change, these rows would start to log hooks.
    const std::vector<Row> rows{
        {"NewAlign", [](LayoutNode& c) { c.SetAlign(Align::Top); }, {"AlignChanged", "ArrangementRequested"}},
        {"SameAlign", [](LayoutNode& c) { c.SetAlign(Align::None); }, {}},
        {"Hide", [](LayoutNode& c) { c.SetVisible(false); }, {"VisibleChanged", "ArrangementRequested"}},
        {"StayVisible", [](LayoutNode& c) { c.SetVisible(true); }, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Container box;
        RecordingControl& child = box.Add();
        // Where a top-aligned child goes anyway, so that the pass moves nothing.
        child.SetBounds({0, 0, 100, 10});
        child.log.clear();
        const int passes = box.container.Passes();

        row.change(child);

        EXPECT_EQ(child.log, row.log);
        EXPECT_EQ(box.container.Passes(), passes + (row.log.empty() ? 0 : 1));
    }
}

TEST(LayoutNode, NewConstraintsRecheckTheCurrentSize)
{
    Container box;
    RecordingControl& child = box.Add();
    child.SetBounds({0, 0, 10, 20});
    const int passes = box.container.Passes();

    // The height of 20 lies below the new minimum, so the control grows to 30 right here, without
    // anyone setting its bounds, and its container runs one pass.
    child.SetConstraints(MakeConstraints({0, 30, 0, 0}));
    EXPECT_EQ(child.Bounds(), (Rect{0, 0, 10, 30}));
    EXPECT_EQ(box.container.Passes(), passes + 1);

    // The size stands, yet the container is asked, as its own minimum may have risen.
    child.SetConstraints(MakeConstraints({0, 25, 0, 0}));
    EXPECT_EQ(child.Bounds(), (Rect{0, 0, 10, 30}));
    EXPECT_EQ(box.container.Passes(), passes + 2);
}

// --- Suspension and the pending pass -----------------------------------------------------------

TEST(Suspension, RequestsWhileSuspendedEndInOnePassAtTheLastResume)
{
    Container box;
    RecordingControl& child = box.Add();
    const int passes = box.container.Passes();

    // Suspensions are counted: after two of them the first Resume must leave the request waiting,
    // and only the second runs it.
    box.container.Suspend();
    box.container.Suspend();
    // Two changes, two requests, but what is kept is just that a pass is pending, not how many
    // were asked for.
    child.SetTop(5);
    child.SetHeight(7);
    EXPECT_TRUE(box.container.ArrangementPending());
    box.container.Resume();
    EXPECT_EQ(box.container.Passes(), passes);
    box.container.Resume();

    EXPECT_EQ(box.container.Passes(), passes + 1);
    EXPECT_FALSE(box.container.ArrangementPending());
    EXPECT_EQ(box.container.SuspensionCount(), 0);
}

// Resume by itself is no trigger; it runs a pass only if something asked for one in the meantime.
TEST(Suspension, ResumeWithNothingPendingRunsNoPass)
{
    Container box;
    const int passes = box.container.Passes();
    box.container.Suspend();
    box.container.Resume();
    EXPECT_EQ(box.container.Passes(), passes);
}

TEST(Suspension, OneTriggerGivesExactlyOnePass)
{
    // Every placement asks this container for a pass again; none of those may run.
    Container box;
    for (int i = 0; i < 3; ++i)
        box.Add().SetAlign(Align::Top);
    const int passes = box.container.Passes();

    // The middle child grows, so the pass has to move the one below it. That move asks the same
    // container again while its pass is running, and the count of one shows that such a request
    // neither runs nor stays pending.
    box.children[1].SetHeight(40);

    EXPECT_EQ(box.container.Passes(), passes + 1);
    EXPECT_FALSE(box.container.ArrangementPending());
}

TEST(Suspension, RequestWithoutAWindowIsForgotten)
{
    TestControl container{"Container", WindowKind::Windowed};
    TestControl child{"Child", WindowKind::Windowed};
    child.SetContainer(&container);
    // The container has no window yet, so this request is dropped instead of kept. Giving it a
    // window later and resuming it does not bring the request back, and the child keeps its empty
    // bounds.
    child.SetAlign(Align::Client);

    EXPECT_FALSE(container.ArrangementPending());
    container.SetHasWindow(true);
    container.Suspend();
    container.Resume();
    EXPECT_EQ(container.Passes(), 0);
    EXPECT_EQ(child.Bounds(), (Rect{}));
}

// Calls Arrange directly as well, so the windowless control has to turn down the pass itself and
// not merely ignore requests for it. Plain LayoutNode objects serve here, as no recording is
// needed.
TEST(Suspension, WindowlessControlIsNeverArranged)
{
    LayoutNode windowless{WindowKind::Windowless};
    LayoutNode child{WindowKind::Windowed};
    child.SetContainer(&windowless);
    child.SetAlign(Align::Client);
    windowless.SetBounds({0, 0, 50, 50});
    windowless.Arrange();
    EXPECT_EQ(child.Bounds(), (Rect{}));
}

// --- Effective limits --------------------------------------------------------------------------

struct ChildSetup {
    Align align;
    Size size;
    Limits constraints{};
    bool hidden{false};
};

struct LimitsCase {
    std::string name;
    Limits own;
    std::vector<ChildSetup> children;
    Limits expected;
    // With the insets taken off, the default leaves a layout area of 190 by 80. The height of 20
    // in EmptyLayoutAreaGivesOwnConstraints leaves none, and the children then do not count.
    Size containerSize{200, 100};
    bool hasWindow{true};
};

void PrintTo(const LimitsCase& row, std::ostream* out) { *out << row.name; }

class EffectiveLimits : public ::testing::TestWithParam<LimitsCase> { };

TEST_P(EffectiveLimits, CombineOwnConstraintsWithWhatTheChildrenNeed)
{
    // The layout area is 10 narrower and 20 lower than the container.
    const LimitsCase& row = GetParam();
    TestControl container{"Container", WindowKind::Windowed};
    container.SetLayoutInset({5, 10}, {10, 20});
    container.SetBounds({0, 0, row.containerSize.width, row.containerSize.height});
    std::deque<TestControl> children;
    for (const ChildSetup& setup : row.children) {
        TestControl& child = children.emplace_back("Child", WindowKind::Windowed);
        child.SetContainer(&container);
        child.SetAlign(setup.align);
        child.SetConstraints(MakeConstraints(setup.constraints));
        child.SetBounds({0, 0, setup.size.width, setup.size.height});
        // Set for every child, so the row with a hidden child shows that even this flag does not
        // make it count towards the limits.
        child.SetArrangedWhileHidden(true);
        child.SetVisible(!setup.hidden);
    }
    container.SetConstraints(MakeConstraints(row.own));
    // The window comes last on purpose: requests made before it are forgotten, so no pass resizes
    // the children and the limits are computed from the sizes given in the row.
    container.SetHasWindow(row.hasWindow);

    EXPECT_EQ(container.EffectiveLimits(), row.expected);
}

// A child's minimum counts across its stacking direction, and the largest one is taken, not the
// sum: in LargestRaiseFromTheSides 60 beats 40, then 10 stacked and 20 outside make 90. Maximums
// gain the frame too, 100 + 20 = 120. RaisedMinimumStopsAtTheMaximum would reach 80 + 20 = 100 but
// is cut to 60.
INSTANTIATE_TEST_SUITE_P(LayoutNode, EffectiveLimits,
    ::testing::Values(
        LimitsCase{"ChildlessGivesOwnConstraints", {.minWidth = 1, .minHeight = 2, .maxWidth = 3, .maxHeight = 4}, {}, {.minWidth = 1, .minHeight = 2, .maxWidth = 3, .maxHeight = 4}},
        LimitsCase{"NoWindowGivesOwnConstraints", {.minHeight = 5}, {{Align::Client, {1, 1}, {.minHeight = 40}}}, {.minHeight = 5}, {200, 100}, false},
        LimitsCase{"EmptyLayoutAreaGivesOwnConstraints", {.minHeight = 5}, {{Align::Client, {1, 1}, {.minHeight = 40}}}, {.minHeight = 5}, {200, 20}},
        // 40 + 15 + 5 in the layout area, + 20 outside it.
        LimitsCase{"ClientMinimumMakesStackedHeightsCount", {}, {{Align::Top, {1, 15}}, {Align::Client, {1, 1}, {.minHeight = 40}}, {Align::Bottom, {1, 5}}},
            {.minHeight = 80}},
        LimitsCase{"StackedMinimumsDoNotCount", {}, {{Align::Top, {1, 99}, {.minHeight = 99}}, {Align::Bottom, {1, 5}, {.minHeight = 5}}}, {}},
        LimitsCase{"LargestRaiseFromTheSides", {}, {{Align::Left, {30, 1}, {.minHeight = 40}}, {Align::Right, {20, 1}, {.minHeight = 60}}, {Align::Top, {1, 10}}},
            {.minHeight = 90}},
        // 40 does not exceed the own 70 in the layout area, so the 45 stacked do not count.
        LimitsCase{"UnraisedMinimumIgnoresStackedHeights", {.minHeight = 90}, {{Align::Top, {1, 45}}, {Align::Client, {1, 1}, {.minHeight = 40}}}, {.minHeight = 90}},
        // 70 + 30 + 20 in the layout area, + 10 outside it.
        LimitsCase{"WidthsSwapRoles", {}, {{Align::Top, {1, 1}, {.minWidth = 70}}, {Align::Left, {30, 1}}, {Align::Right, {20, 1}}}, {.minWidth = 130}},
        LimitsCase{"CustomStacksBothWays", {}, {{Align::Client, {1, 1}, {.minWidth = 40, .minHeight = 40}}, {Align::Custom, {10, 10}}}, {.minWidth = 60, .minHeight = 70}},
        LimitsCase{"UnalignedCountsNeither", {}, {{Align::Client, {1, 1}, {.minWidth = 40, .minHeight = 40}}, {Align::None, {10, 10}, {.minWidth = 99, .minHeight = 99}}}, {.minWidth = 50, .minHeight = 60}},
        LimitsCase{"HiddenChildrenDoNotCount", {}, {{Align::Client, {1, 1}, {.minWidth = 40, .minHeight = 40}, true}, {Align::Top, {1, 10}}}, {}},
        LimitsCase{"ChildMaximumLowersASetMaximum", {.maxHeight = 300}, {{Align::Client, {1, 1}, {.maxHeight = 100}}}, {.maxHeight = 120}},
        LimitsCase{"ChildMaximumIgnoredWithoutOwnMaximum", {}, {{Align::Client, {1, 1}, {.maxHeight = 100}}}, {}},
        // 15 is met by the frame alone; it still holds as a floor.
        LimitsCase{"OwnMinimumWithinTheFrameStillHolds", {.minHeight = 15}, {{Align::Top, {1, 10}}}, {.minHeight = 15}},
        // A maximum wins: the minimum never lies above it, or the size check would give the one
        // and the re-check after the pass the other, for ever. 10 + 20 outside the layout area.
        LimitsCase{"ChildMaximumBelowTheOwnMinimumWins", {.minHeight = 50, .maxHeight = 50}, {{Align::None, {1, 1}, {.maxHeight = 10}}}, {.minHeight = 30, .maxHeight = 30}},
        LimitsCase{"RaisedMinimumStopsAtTheMaximum", {.maxHeight = 60}, {{Align::Client, {1, 1}, {.minHeight = 80}}}, {.minHeight = 60, .maxHeight = 60}}),
    [](const ::testing::TestParamInfo<LimitsCase>& row) { return row.param.name; });

// --- Limits of a nested container ------------------------------------------------------------

struct NestedLimitsCase {
    std::string name;
    // Visibility of the leaf after the change. It starts out visible, so `true` leaves it as it
    // was and the row tests the constraints alone.
    bool leafVisible;
    Limits leafConstraints;
    // Size the inner container must have once the leaf has changed.
    Size inner;
};

void PrintTo(const NestedLimitsCase& row, std::ostream* out) { *out << row.name; }

class NestedLimits : public ::testing::TestWithParam<NestedLimitsCase> { };

TEST_P(NestedLimits, ContainerIsPlacedAnewWhenItsLimitsChangeWithoutItsSize)
{
    // A window holding a container that fills it (at most 80 wide); the container holds one
    // unaligned control, whose visibility or limits then change. The container's size stays as
    // it was, yet what the window gives it depends on its limits.
    const NestedLimitsCase& row = GetParam();
    TestControl window{"Window", WindowKind::Windowed};
    TestControl inner{"Inner", WindowKind::Windowed};
    TestControl leaf{"Leaf", WindowKind::Windowed};
    window.SetBounds({0, 0, 100, 100});
    inner.SetContainer(&window);
    inner.SetAlign(Align::Client);
    inner.SetConstraints(MakeConstraints({.maxWidth = 80}));
    leaf.SetContainer(&inner);
    leaf.SetBounds({0, 0, 5, 5});
    leaf.SetConstraints(MakeConstraints({.maxWidth = 10}));
    window.CreateWindows();
    // The leaf's maximum of 10 is stricter than the container's own 80 and passes up to it, though
    // the window offers 100. The rows are meaningful only from this start, hence the assertion.
    ASSERT_EQ(inner.Bounds().GetSize(), (Size{10, 100})) << "the leaf's maximum holds the container";

    // Both changes are made in each row, but one of them repeats the present value. Without its
    // limit, or hidden, the leaf leaves the container its own maximum of 80; with a maximum of 50
    // it holds it at 50.
    leaf.SetVisible(row.leafVisible);
    leaf.SetConstraints(MakeConstraints(row.leafConstraints));

    EXPECT_EQ(inner.Bounds().GetSize(), row.inner);
}

INSTANTIATE_TEST_SUITE_P(LayoutNode, NestedLimits,
    ::testing::Values(NestedLimitsCase{"HiddenChildLetsTheMaximumGo", false, {.maxWidth = 10}, {80, 100}},
        NestedLimitsCase{"LoosenedChildMaximum", true, {.maxWidth = 50}, {50, 100}},
        NestedLimitsCase{"ChildMaximumGone", true, {}, {80, 100}}),
    [](const ::testing::TestParamInfo<NestedLimitsCase>& row) { return row.param.name; });

// --- Scroll range ------------------------------------------------------------------------------

TEST(LayoutNode, ScrollRangeCountsStackedChildrenOnly)
{
    // Has no window, so no pass runs and the children keep exactly the bounds given below.
    TestControl container{"Container", WindowKind::Windowed};
    std::deque<TestControl> children;
    // Visibility is set last, so the hidden child has its alignment and bounds like the others and
    // differs from them in that alone.
    const auto add = [&](Align align, Rect bounds, bool visible = true) {
        TestControl& child = children.emplace_back("Child", WindowKind::Windowed);
        child.SetContainer(&container);
        child.SetAlign(align);
        child.SetBounds(bounds);
        child.SetVisible(visible);
    };
    add(Align::Top, {0, 0, 1, 10});
    add(Align::Top, {0, 25, 1, 15});
    add(Align::Bottom, {0, 0, 1, 5});
    add(Align::Bottom, {0, 0, 1, 7});
    add(Align::Bottom, {0, 0, 1, 1000}, false);
    add(Align::Left, {10, 0, 20, 1});
    add(Align::Right, {0, 0, 8, 1});
    add(Align::Client, {0, 0, 5000, 5000});

    // Top and left children count by their far edge, gaps included; bottom and right ones by their
    // extent. Height: 25 + 15 = 40, plus 5 + 7, is 52. Width: 10 + 20 = 30, plus 8, is 38. The
    // hidden 1000 and the client's 5000 are left out.
    EXPECT_EQ(container.ScrollRange(), (Size{38, 52}));
}

// --- Bounds within reach -----------------------------------------------------------------------

// A thousand controls of the largest extent a definition may give, each held there by its
// minimum, stacked in one window, the last filling what is left: their sums pass 32 bits many
// times over, in the placement and in the window's limits (the client's minimum makes the stacked
// extents count). Every control still takes bounds whose edges the controls and Qt can add up in
// an int (Right() and Bottom() here, as the controls compute them), and the window's size and
// limits stay within reach too.
struct StackCase {
    std::string name;
    Align align;
};

void PrintTo(const StackCase& row, std::ostream* out) { *out << row.name; }

class StackBeyondReach : public ::testing::TestWithParam<StackCase> { };

// A position may be negative down to the mirrored limit, as stacking from the right or bottom can
// pass the origin; an extent may not. With both held, an edge is at most twice LargestCoordinate.
bool IsWithinReach(const Rect& bounds)
{
    const auto position = [](int value) { return -LargestCoordinate <= value && value <= LargestCoordinate; };
    const auto extent = [](int value) { return 0 <= value && value <= LargestCoordinate; };
    return position(bounds.left) && position(bounds.top) && extent(bounds.width) && extent(bounds.height);
}

TEST_P(StackBeyondReach, KeepsEveryEdgeWithinReach)
{
    const Align align = GetParam().align;
    // Tells in which direction the extents add up: heights for top and bottom, widths for left and
    // right. The minimum and the limit checked at the end follow it.
    const bool upright = align == Align::Top || align == Align::Bottom;
    TestControl window{"Window", WindowKind::Windowed};
    window.SetBounds({0, 0, 400, 300});
    std::deque<TestControl> children;
    for (int i = 0; i < 1000; ++i) {
        TestControl& child = children.emplace_back("Child" + std::to_string(i), WindowKind::Windowed);
        child.SetContainer(&window);
        child.SetAlign(i < 999 ? align : Align::Client);
        child.SetBounds({0, 0, LargestCoordinate, LargestCoordinate});
        // The minimum keeps the pass from shrinking a child in the stacking direction, so the sums
        // really grow with each one; the other direction stays free.
        child.SetConstraints(MakeConstraints(upright ? Limits{0, LargestCoordinate, 0, 0} : Limits{LargestCoordinate, 0, 0, 0}));
    }
    // Created after all children are in place, so the thousand set-up steps do not each run a pass
    // over the children added so far.
    window.CreateWindows();

    for (const TestControl& child : children) {
        const Rect& bounds = child.Bounds();
        // An assertion, so the first control out of reach ends the test with its name instead of a
        // thousand similar messages.
        ASSERT_TRUE(IsWithinReach(bounds)) << child.Name() << " at " << ::testing::PrintToString(bounds);
        EXPECT_LE(bounds.Right(), 2 * LargestCoordinate);
        EXPECT_LE(bounds.Bottom(), 2 * LargestCoordinate);
    }
    EXPECT_TRUE(IsWithinReach(window.Bounds())) << ::testing::PrintToString(window.Bounds());
    const Limits limits = window.EffectiveLimits();
    // An exact value, not just a bound: the sum of the minimums is far larger and has to stop
    // precisely at LargestCoordinate rather than wrap round.
    EXPECT_EQ(upright ? limits.minHeight : limits.minWidth, LargestCoordinate);
    // The stack still starts at its edge of the window.
    const auto atTheEdge = [&](const TestControl& child) {
        const Rect& bounds = child.Bounds();
        switch (align) {
        case Align::Top: return bounds.top == 0;
        case Align::Bottom: return bounds.Bottom() == window.Height();
        case Align::Left: return bounds.left == 0;
        default: return bounds.Right() == window.Width();
        }
    };
    EXPECT_TRUE(std::any_of(children.begin(), children.end(), atTheEdge));
}

INSTANTIATE_TEST_SUITE_P(LayoutNode, StackBeyondReach,
    ::testing::Values(StackCase{"Top", Align::Top}, StackCase{"Bottom", Align::Bottom}, StackCase{"Left", Align::Left},
        StackCase{"Right", Align::Right}),
    [](const ::testing::TestParamInfo<StackCase>& row) { return row.param.name; });

// --- The largest window ------------------------------------------------------------------------

// A top-level window never takes a size above the largest anyone can see, whatever its own
// settings or its children ask for: that bounds the memory of its pixels. Only the smallest size
// the window system can show wins over it.
struct LargestCase {
    std::string name;
    Rect asked;
    Limits own;
    Limits childConstraints;
    // Zero by default in the rows, which means that there is no smallest size; `largest` works the
    // same way, as the last row shows.
    Size smallest;
    Size largest;
    Size expected;
    // Minimum and maximum together, since SmallestWindowSize returns a full Limits despite its
    // name.
    Limits expectedLimits;
};

void PrintTo(const LargestCase& row, std::ostream* out) { *out << row.name; }

class LargestWindow : public ::testing::TestWithParam<LargestCase> { };

TEST_P(LargestWindow, HoldsTheWindowWhateverItIsAsked)
{
    const LargestCase& row = GetParam();
    TestControl window{"Window", WindowKind::Windowed};
    TestControl child{"Child", WindowKind::Windowed};
    // Both sizes of the window system and all constraints are known before the window is created.
    // The bounds are asked for last, so they meet the complete set of limits.
    window.SetWindowSystemSmallest(row.smallest);
    window.SetWindowSystemLargest(row.largest);
    window.SetConstraints(MakeConstraints(row.own));
    child.SetContainer(&window);
    child.SetAlign(Align::Client);
    child.SetConstraints(MakeConstraints(row.childConstraints));
    window.CreateWindows();
    window.SetBounds(row.asked);

    EXPECT_EQ(window.Bounds().GetSize(), row.expected);
    EXPECT_EQ(SmallestWindowSize(window, row.smallest, row.largest), row.expectedLimits);
}

constexpr Size FullHd{1920, 1080};
// The largest extent both ways, so that whatever maximum applies in a row is certain to take
// effect.
constexpr Rect Farthest{0, 0, LargestCoordinate, LargestCoordinate};

// In ChildMinimumComesDown the child's minimum would push 400 by 300 far up, but both limits stop
// at 1920 by 1080. In SmallestSizeWinsOverIt the largest {50, 20} lies below the smallest {84,
// 28}; the maximum is raised to the smallest, so the window takes 84 by 28 with minimum and
// maximum equal.
INSTANTIATE_TEST_SUITE_P(LayoutNode, LargestWindow,
    ::testing::Values(LargestCase{"OwnSizeComesDown", Farthest, {}, {}, {}, FullHd, FullHd, {0, 0, 1920, 1080}},
        LargestCase{"ChildMinimumComesDown", {0, 0, 400, 300}, {}, {LargestCoordinate, LargestCoordinate, 0, 0}, {}, FullHd, FullHd,
            {1920, 1080, 1920, 1080}},
        LargestCase{"SmallerWindowStays", {0, 0, 400, 300}, {}, {}, {}, FullHd, {400, 300}, {0, 0, 1920, 1080}},
        LargestCase{"OwnSmallerMaximumStays", Farthest, {0, 0, 800, 600}, {}, {}, FullHd, {800, 600}, {0, 0, 800, 600}},
        LargestCase{"SmallestSizeWinsOverIt", {0, 0, 400, 300}, {}, {}, {84, 28}, {50, 20}, {84, 28}, {84, 28, 84, 28}},
        LargestCase{"WithoutOneTheDefinitionDecides", Farthest, {}, {}, {}, {}, {LargestCoordinate, LargestCoordinate}, {0, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<LargestCase>& row) { return row.param.name; });

} // namespace
} // namespace layout
