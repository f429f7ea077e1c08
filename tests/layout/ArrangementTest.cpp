// One arrangement pass on small containers: the order within a group, the placement of every
// alignment, and what happens when the room runs out.

#include "tests/support/DemoWindows.h"
#include "GeometryPrinting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <deque>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace layout {
namespace {

using fixtures::TestControl;

// A container whose children are added before its window exists, so that nothing is arranged
// until a test runs the pass it wants to see.
class Box {
public:
    explicit Box(Size size)
    {
        m_container.SetBounds({0, 0, size.width, size.height});
    }

    TestControl& Add(Align align, Rect bounds, WindowKind kind = WindowKind::Windowed)
    {
        TestControl& child = m_children.emplace_back("Child" + std::to_string(m_children.size()), kind);
        child.Build(m_container, align, bounds);
        child.SetHasWindow(true);
        return child;
    }

    TestControl& Container() { return m_container; }

    void Arrange(LayoutNode* moving = nullptr)
    {
        m_container.SetHasWindow(true);
        m_container.Arrange(moving);
    }

private:
    TestControl m_container{"Container", WindowKind::Windowed};
    std::deque<TestControl> m_children;
};

// --- Order within a group ----------------------------------------------------------------------

struct OrderCase {
    std::string name;
    Align align;
    std::vector<Rect> before;  // children in the order added
    int moving;                // index into before, or -1
    std::vector<Rect> after;
};

void PrintTo(const OrderCase& row, std::ostream* out) { *out << row.name; }

class GroupOrder : public ::testing::TestWithParam<OrderCase> { };

TEST_P(GroupOrder, PlacesByPositionThenMovingControlThenChildOrder)
{
    const OrderCase& row = GetParam();
    Box box{{100, 100}};
    std::vector<TestControl*> children;
    for (const Rect& bounds : row.before)
        children.push_back(&box.Add(row.align, bounds));

    box.Arrange(row.moving >= 0 ? children[static_cast<std::size_t>(row.moving)] : nullptr);

    ASSERT_EQ(children.size(), row.after.size());
    for (std::size_t i = 0; i < children.size(); ++i)
        EXPECT_EQ(children[i]->Bounds(), row.after[i]) << "child " << i;
}

INSTANTIATE_TEST_SUITE_P(Arrangement, GroupOrder,
    ::testing::Values(
        OrderCase{"TopBySmallerTop", Align::Top, {{0, 50, 10, 10}, {0, 0, 10, 20}}, -1, {{0, 20, 100, 10}, {0, 0, 100, 20}}},
        OrderCase{"EqualTopsInChildOrder", Align::Top, {{0, 0, 10, 10}, {0, 0, 10, 20}}, -1, {{0, 0, 100, 10}, {0, 10, 100, 20}}},
        OrderCase{"EqualTopsMovingFirst", Align::Top, {{0, 0, 10, 10}, {0, 0, 10, 20}}, 1, {{0, 20, 100, 10}, {0, 0, 100, 20}}},
        OrderCase{"MovingDoesNotPassASmallerTop", Align::Top, {{0, 0, 10, 10}, {0, 5, 10, 20}}, 1, {{0, 0, 100, 10}, {0, 10, 100, 20}}},
        OrderCase{"BottomByLowerBottomEdge", Align::Bottom, {{0, 10, 10, 10}, {0, 80, 10, 20}}, -1, {{0, 70, 100, 10}, {0, 80, 100, 20}}},
        OrderCase{"EqualBottomEdgesLaterNearestTheBottom", Align::Bottom, {{0, 80, 10, 20}, {0, 90, 10, 10}}, -1, {{0, 70, 100, 20}, {0, 90, 100, 10}}},
        OrderCase{"EqualBottomEdgesMovingFurthestFromTheBottom", Align::Bottom, {{0, 90, 10, 10}, {0, 80, 10, 20}, {0, 70, 10, 30}}, 1,
            {{0, 60, 100, 10}, {0, 40, 100, 20}, {0, 70, 100, 30}}},
        OrderCase{"EqualLeftsMovingFirst", Align::Left, {{0, 0, 10, 10}, {0, 0, 20, 10}}, 1, {{20, 0, 10, 100}, {0, 0, 20, 100}}},
        OrderCase{"LeftBySmallerLeft", Align::Left, {{50, 0, 10, 10}, {0, 0, 20, 10}}, -1, {{20, 0, 10, 100}, {0, 0, 20, 100}}},
        OrderCase{"EqualRightEdgesLaterNearestTheRight", Align::Right, {{80, 0, 20, 10}, {90, 0, 10, 10}}, -1, {{70, 0, 20, 100}, {90, 0, 10, 100}}},
        OrderCase{"EqualRightEdgesMovingFurthestFromTheRight", Align::Right, {{80, 0, 20, 10}, {90, 0, 10, 10}}, 1, {{80, 0, 20, 100}, {70, 0, 10, 100}}}),
    [](const ::testing::TestParamInfo<OrderCase>& row) { return row.param.name; });

// --- Order within a large group ----------------------------------------------------------------
// Groups of every size a container may have, in scrambled positions with many equal edges, against
// the rule written as a plain stable sort: the moving control first, then the others in child
// order, by edge; for the bottom and right groups by descending edge, with the later child first
// and the moving control last among equals.

struct LargeGroupCase {
    Align align;
    std::size_t size;
};

void PrintTo(const LargeGroupCase& row, std::ostream* out) { *out << row.size << " controls"; }


class LargeGroupOrder : public ::testing::TestWithParam<LargeGroupCase> {
protected:
    static constexpr int Side = 1000;

    // Where each control's ordering edge lies, from a fixed scramble; few distinct values, so
    // that many edges are equal.
    static std::vector<int> ScrambledEdges(std::size_t count, std::uint32_t seed)
    {
        std::vector<int> edges;
        std::uint32_t scramble = seed;
        for (std::size_t i = 0; i < count; ++i) {
            scramble = scramble * 1664525u + 1013904223u;
            edges.push_back(static_cast<int>((scramble >> 16) % (count / 2 + 1)) * 7);
        }
        return edges;
    }

    static bool Sideways(Align align) { return align == Align::Left || align == Align::Right; }
    static bool FromTheFarEdge(Align align) { return align == Align::Bottom || align == Align::Right; }
    // Each control's own extent along the stacking edge, all different from their neighbours'.
    static int Extent(std::size_t index) { return 1 + static_cast<int>(index % 5); }

    static Rect WithEdge(Align align, std::size_t index, int edge)
    {
        const int extent = Extent(index);
        const int start = FromTheFarEdge(align) ? edge - extent : edge;
        return Sideways(align) ? Rect{start, 0, extent, 1} : Rect{0, start, 1, extent};
    }

    // The order the rule gives, as indices into the child order.
    static std::vector<std::size_t> RuleOrder(Align align, const std::vector<int>& edges, std::optional<std::size_t> moving)
    {
        std::vector<std::size_t> list;
        for (std::size_t i = 0; i < edges.size(); ++i) {
            if (i != moving)
                list.push_back(i);
        }
        if (FromTheFarEdge(align)) {
            std::reverse(list.begin(), list.end());
            if (moving)
                list.push_back(*moving);
            std::stable_sort(list.begin(), list.end(), [&](std::size_t a, std::size_t b) { return edges[a] > edges[b]; });
        } else {
            if (moving)
                list.insert(list.begin(), *moving);
            std::stable_sort(list.begin(), list.end(), [&](std::size_t a, std::size_t b) { return edges[a] < edges[b]; });
        }
        return list;
    }

    // The bounds that placing the controls in that order gives.
    static std::vector<Rect> Placed(Align align, const std::vector<std::size_t>& order, std::size_t count)
    {
        std::vector<Rect> bounds(count);
        int cursor = FromTheFarEdge(align) ? Side : 0;
        for (const std::size_t index : order) {
            const int extent = Extent(index);
            if (FromTheFarEdge(align))
                cursor -= extent;
            bounds[index] = Sideways(align) ? Rect{cursor, 0, extent, Side} : Rect{0, cursor, Side, extent};
            if (!FromTheFarEdge(align))
                cursor += extent;
        }
        return bounds;
    }

    static void ExpectPlaced(const std::vector<TestControl*>& children, const std::vector<Rect>& expected, const char* pass)
    {
        for (std::size_t i = 0; i < children.size(); ++i)
            EXPECT_EQ(children[i]->Bounds(), expected[i]) << pass << ", child " << i;
    }
};

TEST_P(LargeGroupOrder, PlacesAsTheStableSortOfTheRule)
{
    const LargeGroupCase& row = GetParam();
    for (const bool withMoving : {false, true}) {
        SCOPED_TRACE(withMoving ? "with a moving control" : "without a moving control");
        Box box{{Side, Side}};
        const std::vector<int> edges = ScrambledEdges(row.size, 12345);
        std::vector<TestControl*> children;
        for (std::size_t i = 0; i < row.size; ++i)
            children.push_back(&box.Add(row.align, WithEdge(row.align, i, edges[i])));
        const std::optional<std::size_t> moving = withMoving && row.size > 0 ? std::optional{row.size / 2} : std::nullopt;

        box.Arrange(moving ? children[*moving] : nullptr);
        ExpectPlaced(children, Placed(row.align, RuleOrder(row.align, edges, moving), row.size), "first pass");

        // The groups kept from that pass, with every edge moved while passes were held back.
        const std::vector<int> movedEdges = ScrambledEdges(row.size, 777);
        box.Container().Suspend();
        for (std::size_t i = 0; i < row.size; ++i)
            children[i]->SetBounds(WithEdge(row.align, i, movedEdges[i]));
        box.Container().Resume();
        ExpectPlaced(children, Placed(row.align, RuleOrder(row.align, movedEdges, std::nullopt), row.size), "pass after the hold");
    }
}

std::vector<LargeGroupCase> LargeGroupCases()
{
    std::vector<LargeGroupCase> rows;
    for (const Align align : {Align::Top, Align::Bottom, Align::Left, Align::Right}) {
        for (const std::size_t size : {0, 1, 2, 16, 17, 40})
            rows.push_back({align, size});
    }
    return rows;
}

std::string LargeGroupName(const ::testing::TestParamInfo<LargeGroupCase>& row)
{
    static const char* const names[] = {"None", "Top", "Bottom", "Left", "Right", "Client", "Custom"};
    return std::string{names[static_cast<int>(row.param.align)]} + std::to_string(row.param.size);
}

INSTANTIATE_TEST_SUITE_P(Arrangement, LargeGroupOrder, ::testing::ValuesIn(LargeGroupCases()), LargeGroupName);

// --- Changes between passes --------------------------------------------------------------------
// A container keeps the groups of its last pass for the next one while its children stay the
// same; whatever changed while its passes were held back must still count at the pass that ends
// the hold.

struct HeldChangeCase {
    std::string name;
    std::function<void(Box&, TestControl& a, TestControl& b)> change;
    std::array<Rect, 3> after;  // a, b and c
};

void PrintTo(const HeldChangeCase& row, std::ostream* out) { *out << row.name; }

class HeldChange : public ::testing::TestWithParam<HeldChangeCase> { };

TEST_P(HeldChange, CountsAtThePassAfterTheHold)
{
    const HeldChangeCase& row = GetParam();
    Box box{{100, 100}};
    TestControl& a = box.Add(Align::Top, {0, 0, 1, 10});
    TestControl& b = box.Add(Align::Top, {0, 10, 1, 20});
    TestControl& c = box.Add(Align::Bottom, {0, 90, 1, 10});
    box.Arrange();
    box.Arrange();

    box.Container().Suspend();
    row.change(box, a, b);
    box.Container().Resume();

    EXPECT_EQ(a.Bounds(), row.after[0]);
    EXPECT_EQ(b.Bounds(), row.after[1]);
    EXPECT_EQ(c.Bounds(), row.after[2]);
}

INSTANTIATE_TEST_SUITE_P(Arrangement, HeldChange,
    ::testing::Values(
        HeldChangeCase{"MovedAboveAnother", [](Box&, TestControl&, TestControl& b) { b.SetTop(-5); },
            {Rect{0, 20, 100, 10}, Rect{0, 0, 100, 20}, Rect{0, 90, 100, 10}}},
        HeldChangeCase{"Hidden", [](Box&, TestControl& a, TestControl&) { a.SetVisible(false); },
            {Rect{0, 0, 100, 10}, Rect{0, 0, 100, 20}, Rect{0, 90, 100, 10}}},
        HeldChangeCase{"Realigned", [](Box&, TestControl& a, TestControl&) { a.SetAlign(Align::Bottom); },
            {Rect{0, 80, 100, 10}, Rect{0, 0, 100, 20}, Rect{0, 90, 100, 10}}},
        HeldChangeCase{"Added", [](Box& box, TestControl&, TestControl&) { box.Add(Align::Top, {0, -10, 1, 5}); },
            {Rect{0, 5, 100, 10}, Rect{0, 15, 100, 20}, Rect{0, 90, 100, 10}}},
        HeldChangeCase{"Removed", [](Box&, TestControl& a, TestControl&) { a.SetContainer(nullptr); },
            {Rect{0, 0, 100, 10}, Rect{0, 0, 100, 20}, Rect{0, 90, 100, 10}}}),
    [](const ::testing::TestParamInfo<HeldChangeCase>& row) { return row.param.name; });

// --- The re-check after a container's own pass ------------------------------------------------
// A container that ran a pass on its own (not as part of its container's pass) asks its
// container for a pass with itself moving, whether or not its limits changed; among equal edges
// the moving control's place in its group is what shows that pass ran.

TEST(ReCheck, PassOfANestedContainerEndsInAPassOfItsContainerWithItMoving)
{
    // A window holding, both at the top, an empty strip (child order first) and a panel; the
    // panel holds two top children. The strip, 0 high, shares its Top with the panel.
    TestControl window{"Window", WindowKind::Windowed};
    TestControl strip{"Strip", WindowKind::Windowed};
    TestControl panel{"Panel", WindowKind::Windowed};
    TestControl a{"A", WindowKind::Windowed};
    TestControl b{"B", WindowKind::Windowed};
    window.SetBounds({0, 0, 100, 100});
    strip.Build(window, Align::Top, {0, 0, 100, 0});
    panel.Build(window, Align::Top, {0, 0, 100, 40});
    a.Build(panel, Align::Top, {0, 0, 100, 10});
    b.Build(panel, Align::Top, {0, 10, 100, 20});
    window.CreateWindows();
    strip.SetTop(0);
    ASSERT_EQ(strip.Bounds(), (Rect{0, 0, 100, 0}));
    ASSERT_EQ(panel.Bounds(), (Rect{0, 0, 100, 40}));
    const int windowPasses = window.Passes();
    const int panelPasses = panel.Passes();

    // B moves up to A's Top: the panel's pass places B first as the moving control, and its
    // limits stay as they were.
    const Limits panelLimits = panel.EffectiveLimits();
    b.SetTop(0);

    EXPECT_EQ(b.Bounds(), (Rect{0, 0, 100, 20}));
    EXPECT_EQ(a.Bounds(), (Rect{0, 20, 100, 10}));
    EXPECT_EQ(panel.EffectiveLimits(), panelLimits);
    // The window's pass that follows has the panel moving, so the panel comes before the strip
    // of equal Top; in child order the strip would have stayed at 0.
    EXPECT_EQ(panel.Bounds(), (Rect{0, 0, 100, 40}));
    EXPECT_EQ(strip.Bounds(), (Rect{0, 40, 100, 0}));
    EXPECT_EQ(panel.Passes(), panelPasses + 1);
    EXPECT_EQ(window.Passes(), windowPasses + 1);

    // Inside the window's own pass the panel's request is dropped: one resize, one pass each.
    window.SetWidth(120);
    EXPECT_EQ(panel.Bounds(), (Rect{0, 0, 120, 40}));
    EXPECT_EQ(panel.Passes(), panelPasses + 2);
    EXPECT_EQ(window.Passes(), windowPasses + 2);
}

// --- Placement of every alignment --------------------------------------------------------------

TEST(Arrangement, EveryGroupTakesItsPartOfTheFreeArea)
{
    Box box{{100, 80}};
    TestControl& client = box.Add(Align::Client, {1, 1, 1, 1});
    TestControl& right = box.Add(Align::Right, {0, 0, 25, 1});
    TestControl& left = box.Add(Align::Left, {0, 0, 20, 1});
    TestControl& bottom = box.Add(Align::Bottom, {0, 0, 1, 15});
    TestControl& top = box.Add(Align::Top, {0, 0, 1, 10});
    TestControl& custom = box.Add(Align::Custom, {5, 5, 7, 7});
    TestControl& unaligned = box.Add(Align::None, {60, 60, 300, 3});

    box.Arrange();

    EXPECT_EQ(top.Bounds(), (Rect{0, 0, 100, 10}));
    EXPECT_EQ(bottom.Bounds(), (Rect{0, 65, 100, 15}));
    EXPECT_EQ(left.Bounds(), (Rect{0, 10, 20, 55}));
    EXPECT_EQ(right.Bounds(), (Rect{75, 10, 25, 55}));
    EXPECT_EQ(client.Bounds(), (Rect{20, 10, 55, 55}));
    EXPECT_EQ(custom.Bounds(), (Rect{5, 5, 7, 7}));
    EXPECT_EQ(unaligned.Bounds(), (Rect{60, 60, 300, 3}));
}

TEST(Arrangement, UnalignedControlKeepsItsBoundsEvenWhenMoving)
{
    Box box{{100, 80}};
    box.Arrange();
    TestControl& unaligned = box.Add(Align::None, {0, 0, 10, 10});
    const int changes = unaligned.BoundsChanges();

    unaligned.SetBounds({500, -20, 1000, 7});

    EXPECT_EQ(unaligned.Bounds(), (Rect{500, -20, 1000, 7}));
    EXPECT_EQ(unaligned.BoundsChanges(), changes + 1);
}

TEST(Arrangement, LayoutAreaOffsetIsWhereTheFreeAreaStarts)
{
    Box box{{100, 80}};
    box.Container().SetLayoutInset({4, 24}, {8, 28});
    TestControl& top = box.Add(Align::Top, {0, 0, 1, 10});
    TestControl& client = box.Add(Align::Client, {0, 0, 1, 1});
    box.Arrange();

    EXPECT_EQ(top.Bounds(), (Rect{4, 24, 92, 10}));
    EXPECT_EQ(client.Bounds(), (Rect{4, 34, 92, 42}));
}

// --- Free area after a control that ends at another size ---------------------------------------

// Keeps a fixed ratio of its sides: a top or bottom control a quarter as high as it is wide, a
// left or right one half as wide as it is high.
class RatioControl : public TestControl {
public:
    RatioControl()
        : TestControl{"Ratio", WindowKind::Windowed}
    {
    }
    bool CanResize(int& newWidth, int& newHeight) override
    {
        if (GetAlign() == Align::Top || GetAlign() == Align::Bottom)
            newHeight = newWidth / 4;
        else
            newWidth = newHeight / 2;
        return true;
    }
};

struct CorrectionCase {
    std::string name;
    Align align;
    Rect ratioBefore;
    Rect nextBefore;
    Rect ratioAfter;
    Rect nextAfter;
};

void PrintTo(const CorrectionCase& row, std::ostream* out) { *out << row.name; }

class FreeAreaCorrection : public ::testing::TestWithParam<CorrectionCase> { };

TEST_P(FreeAreaCorrection, NextControlStartsWhereTheResizedOneEnds)
{
    const CorrectionCase& row = GetParam();
    Box box{{200, 100}};
    RatioControl ratio;
    ratio.SetAlign(row.align);
    ratio.SetBounds(row.ratioBefore);
    ratio.SetHasWindow(true);
    ratio.SetContainer(&box.Container());
    TestControl& next = box.Add(row.align, row.nextBefore);

    box.Arrange();

    EXPECT_EQ(ratio.Bounds(), row.ratioAfter);
    EXPECT_EQ(next.Bounds(), row.nextAfter);
}

INSTANTIATE_TEST_SUITE_P(Arrangement, FreeAreaCorrection,
    ::testing::Values(
        // Asked 200 x 2 (its own height), it takes 200 x 50.
        CorrectionCase{"Top", Align::Top, {0, 0, 8, 2}, {0, 60, 10, 10}, {0, 0, 200, 50}, {0, 50, 200, 10}},
        // Put at 98 for a height of 2, it stays there at 50 high; the next one goes above 50.
        CorrectionCase{"Bottom", Align::Bottom, {0, 98, 8, 2}, {0, 50, 10, 10}, {0, 98, 200, 50}, {0, 40, 200, 10}},
        // Asked 10 x 100, it takes 50 x 100.
        CorrectionCase{"Left", Align::Left, {0, 0, 10, 20}, {50, 0, 10, 10}, {0, 0, 50, 100}, {50, 0, 10, 100}},
        CorrectionCase{"Right", Align::Right, {190, 0, 10, 20}, {0, 0, 10, 10}, {190, 0, 50, 100}, {140, 0, 10, 100}}),
    [](const ::testing::TestParamInfo<CorrectionCase>& row) { return row.param.name; });

// --- Too little room ---------------------------------------------------------------------------

struct OverlapCase {
    std::string name;
    int containerHeight;
    Rect bottom;
    Rect client;
    // What the bottom and the client group leave free, which may be less than nothing.
    Rect freeAfterBottom;
    Rect freeAfterClient;
};

void PrintTo(const OverlapCase& row, std::ostream* out) { *out << row.name; }

class TooLittleRoom : public ::testing::TestWithParam<OverlapCase> { };

TEST_P(TooLittleRoom, ControlsOverlapInsteadOfShrinking)
{
    // 30 at the top, 30 at the bottom, and a client control with a minimum of 30 that is 40 high
    // before the pass. The container is not on screen, so it does not grow to its minimum.
    const OverlapCase& row = GetParam();
    Box box{{100, row.containerHeight}};
    box.Container().SetOnScreen(false);
    TestControl& top = box.Add(Align::Top, {0, 0, 100, 30});
    TestControl& bottom = box.Add(Align::Bottom, {0, row.containerHeight - 30, 100, 30});
    TestControl& client = box.Add(Align::Client, {0, 30, 100, 40});
    SizeConstraints minimum;
    minimum.SetMinHeight(30);
    client.SetConstraints(minimum);

    box.Arrange();

    EXPECT_EQ(top.Bounds(), (Rect{0, 0, 100, 30}));
    EXPECT_EQ(bottom.Bounds(), row.bottom);
    EXPECT_EQ(client.Bounds(), row.client);
    EXPECT_EQ(box.Container().Height(), row.containerHeight);

    // Every group is listed in placement order, the empty ones leaving the area as it was.
    const Rect freeAfterTop{0, 30, 100, row.containerHeight - 30};
    const std::array<GroupFreeArea, PlacementOrder.size()> expected{{
        {Align::Top, 1, freeAfterTop},
        {Align::Bottom, 1, row.freeAfterBottom},
        {Align::Left, 0, row.freeAfterBottom},
        {Align::Right, 0, row.freeAfterBottom},
        {Align::Client, 1, row.freeAfterClient},
        {Align::Custom, 0, row.freeAfterClient},
    }};
    for (std::size_t group = 0; group < expected.size(); ++group)
        EXPECT_EQ(box.Container().LastPassFreeAreas()[group], expected[group]) << "group " << group;
}

INSTANTIATE_TEST_SUITE_P(Arrangement, TooLittleRoom,
    ::testing::Values(OverlapCase{"RoomEnough", 120, {0, 90, 100, 30}, {0, 30, 100, 60}, {0, 30, 100, 60}, {0, 30, 100, 60}},
        // The client control's minimum takes 10 more than was free.
        OverlapCase{"FreeHeightBelowTheMinimum", 80, {0, 50, 100, 30}, {0, 30, 100, 30}, {0, 30, 100, 20}, {0, 30, 100, 10}},
        OverlapCase{"NoFreeHeight", 60, {0, 30, 100, 30}, {0, 30, 100, 30}, {0, 30, 100, 0}, {0, 30, 100, -30}},
        // The top and bottom controls overlap; the client control keeps its own height.
        OverlapCase{"NegativeFreeHeight", 50, {0, 20, 100, 30}, {0, 30, 100, 40}, {0, 30, 100, -10}, {0, 30, 100, -10}}),
    [](const ::testing::TestParamInfo<OverlapCase>& row) { return row.param.name; });

TEST(Arrangement, NegativeFreeWidthKeepsTheOwnWidth)
{
    Box box{{30, 50}};
    TestControl& left = box.Add(Align::Left, {0, 0, 20, 1});
    TestControl& right = box.Add(Align::Right, {0, 0, 20, 1});
    TestControl& client = box.Add(Align::Client, {0, 0, 17, 1});
    box.Arrange();

    EXPECT_EQ(left.Bounds(), (Rect{0, 0, 20, 50}));
    EXPECT_EQ(right.Bounds(), (Rect{10, 0, 20, 50}));
    EXPECT_EQ(client.Bounds(), (Rect{20, 0, 17, 50}));
}

// --- The record of a pass, one placement at a time -----------------------------------------------

struct StepCase {
    std::string name;
    std::vector<std::pair<Align, Rect>> children;  // in the order added
    int moving;                                    // index into children, or -1
    int hidden;                                    // index into children, or -1
    std::vector<int> order;                        // indices of the children in the order placed
};

void PrintTo(const StepCase& row, std::ostream* out) { *out << row.name; }

class PlacementSteps : public ::testing::TestWithParam<StepCase> { };

TEST_P(PlacementSteps, ListTheChildrenInTheOrderThePassPlacedThem)
{
    const StepCase& row = GetParam();
    Box box{{100, 100}};
    std::vector<TestControl*> children;
    for (const auto& [align, bounds] : row.children)
        children.push_back(&box.Add(align, bounds));
    if (row.hidden >= 0)
        children[static_cast<std::size_t>(row.hidden)]->SetVisible(false);

    box.Arrange(row.moving >= 0 ? children[static_cast<std::size_t>(row.moving)] : nullptr);

    std::vector<int> order;
    for (const Placement& step : box.Container().LastPassPlacements()) {
        const auto found = std::find(children.begin(), children.end(), step.control);
        ASSERT_NE(found, children.end());
        order.push_back(static_cast<int>(found - children.begin()));
        EXPECT_EQ(step.bounds, step.control->Bounds()) << "step " << order.size();
        EXPECT_EQ(step.align, step.control->GetAlign()) << "step " << order.size();
    }
    EXPECT_EQ(order, row.order);
}

INSTANTIATE_TEST_SUITE_P(Arrangement, PlacementSteps,
    ::testing::Values(
        // Groups come in placement order whatever the child order; unaligned children take no step.
        StepCase{"GroupsInPlacementOrder",
            {{Align::Client, {}}, {Align::Right, {0, 0, 10, 1}}, {Align::Left, {0, 0, 10, 1}}, {Align::Bottom, {0, 0, 1, 10}},
                {Align::Top, {0, 0, 1, 10}}, {Align::Custom, {5, 5, 5, 5}}, {Align::None, {}}},
            -1, -1, {4, 3, 2, 1, 0, 5}},
        StepCase{"SmallerTopFirst", {{Align::Top, {0, 50, 1, 10}}, {Align::Top, {0, 0, 1, 10}}}, -1, -1, {1, 0}},
        StepCase{"EqualTopsInChildOrder", {{Align::Top, {0, 0, 1, 10}}, {Align::Top, {0, 0, 1, 20}}}, -1, -1, {0, 1}},
        StepCase{"EqualTopsMovingFirst", {{Align::Top, {0, 0, 1, 10}}, {Align::Top, {0, 0, 1, 20}}}, 1, -1, {1, 0}},
        // The bottom group is placed from the bottom up: the later of equal bottom edges first,
        // the moving control last.
        StepCase{"EqualBottomEdgesLaterFirst", {{Align::Bottom, {0, 80, 1, 20}}, {Align::Bottom, {0, 90, 1, 10}}}, -1, -1, {1, 0}},
        StepCase{"EqualBottomEdgesMovingLast",
            {{Align::Bottom, {0, 90, 1, 10}}, {Align::Bottom, {0, 80, 1, 20}}, {Align::Bottom, {0, 70, 1, 30}}}, 1, -1, {2, 0, 1}},
        StepCase{"HiddenChildIsNoStep", {{Align::Top, {0, 0, 1, 10}}, {Align::Top, {0, 10, 1, 10}}}, -1, 0, {1}}),
    [](const ::testing::TestParamInfo<StepCase>& row) { return row.param.name; });

// Which placements were decided by the order in the container between equal edges.
struct TieCase {
    std::string name;
    std::vector<std::pair<Align, Rect>> children;  // in the order added
    int moving;                                    // index into children, or -1
    std::vector<bool> tied;                        // per placement, in the order placed
};

void PrintTo(const TieCase& row, std::ostream* out) { *out << row.name; }

class PlacementTies : public ::testing::TestWithParam<TieCase> { };

TEST_P(PlacementTies, MarkThePlacementsWhoseEdgeEqualledThePreviousOne)
{
    const TieCase& row = GetParam();
    Box box{{100, 100}};
    std::vector<TestControl*> children;
    for (const auto& [align, bounds] : row.children)
        children.push_back(&box.Add(align, bounds));

    box.Arrange(row.moving >= 0 ? children[static_cast<std::size_t>(row.moving)] : nullptr);

    std::vector<bool> tied;
    for (const Placement& step : box.Container().LastPassPlacements())
        tied.push_back(step.tiedWithPrevious);
    EXPECT_EQ(tied, row.tied);
}

INSTANTIATE_TEST_SUITE_P(Arrangement, PlacementTies,
    ::testing::Values(
        TieCase{"EqualTops", {{Align::Top, {0, 0, 1, 10}}, {Align::Top, {0, 0, 1, 20}}}, -1, {false, true}},
        TieCase{"EqualTopsMovingFirst", {{Align::Top, {0, 0, 1, 10}}, {Align::Top, {0, 0, 1, 20}}}, 1, {false, true}},
        TieCase{"DifferentTops", {{Align::Top, {0, 0, 1, 10}}, {Align::Top, {0, 5, 1, 20}}}, -1, {false, false}},
        TieCase{"EqualBottomEdges", {{Align::Bottom, {0, 80, 1, 20}}, {Align::Bottom, {0, 90, 1, 10}}}, -1, {false, true}},
        TieCase{"ThreeEqualLefts", {{Align::Left, {0, 0, 5, 1}}, {Align::Left, {0, 0, 6, 1}}, {Align::Left, {0, 0, 7, 1}}}, -1, {false, true, true}},
        // Equal edges in different groups, and client controls, which take no edge, are no ties.
        TieCase{"AcrossGroups", {{Align::Top, {0, 0, 1, 10}}, {Align::Left, {0, 0, 5, 1}}}, -1, {false, false}},
        TieCase{"TwoClients", {{Align::Client, {}}, {Align::Client, {}}}, -1, {false, false}}),
    [](const ::testing::TestParamInfo<TieCase>& row) { return row.param.name; });

TEST(PlacementSteps, RecordTheSizeAskedBeforeTheSizeCheck)
{
    Box box{{100, 80}};
    box.Add(Align::Top, {0, 0, 1, 10});
    TestControl& notes = box.Add(Align::Client, {});
    SizeConstraints low;
    low.SetMaxHeight(20);
    notes.SetConstraints(low);
    box.Arrange();

    const std::vector<Placement>& steps = box.Container().LastPassPlacements();
    ASSERT_EQ(steps.size(), 2u);
    // The top group takes the free width and keeps the own height; the client control is asked
    // for all that is left, and its maximum gives less.
    EXPECT_EQ(steps[0].asked, (Size{100, 10}));
    EXPECT_EQ(steps[1].asked, (Size{100, 70}));
    EXPECT_EQ(steps[1].bounds, (Rect{0, 10, 100, 20}));
}

TEST(PlacementSteps, EachStepLeavesTheFreeAreaTheNextStartsFrom)
{
    Box box{{100, 80}};
    box.Add(Align::Client, {1, 1, 1, 1});
    box.Add(Align::Right, {0, 0, 25, 1});
    box.Add(Align::Left, {0, 0, 20, 1});
    box.Add(Align::Bottom, {0, 0, 1, 15});
    box.Add(Align::Top, {0, 0, 1, 10});
    box.Arrange();

    // The client control takes what is left and leaves it as it was.
    const std::vector<Rect> freeAfter{{0, 10, 100, 70}, {0, 10, 100, 55}, {20, 10, 80, 55}, {20, 10, 55, 55}, {20, 10, 55, 55}};
    const std::vector<Placement>& steps = box.Container().LastPassPlacements();
    ASSERT_EQ(steps.size(), freeAfter.size());
    for (std::size_t step = 0; step < steps.size(); ++step)
        EXPECT_EQ(steps[step].freeArea, freeAfter[step]) << "step " << step + 1;
    EXPECT_EQ(box.Container().LastPassArea(), (Rect{0, 0, 100, 80}));
}

TEST(PlacementSteps, NestedContainersEachRecordTheirOwnPass)
{
    fixtures::Form3Model form;
    const auto controls = [](const LayoutNode& container) {
        std::vector<const LayoutNode*> placed;
        for (const Placement& step : container.LastPassPlacements())
            placed.push_back(step.control);
        return placed;
    };
    EXPECT_EQ(controls(form.Window), (std::vector<const LayoutNode*>{&form.StatusBar1, &form.Panel1}));
    EXPECT_EQ(controls(form.Panel1), (std::vector<const LayoutNode*>{&form.PageControl1, &form.Splitter1, &form.StringGrid1}));
    // The hidden page is placed too. The last pass over the pages is the one the page in front
    // asked for when its window came, so that page, moving, heads the group.
    EXPECT_EQ(controls(form.PageControl1), (std::vector<const LayoutNode*>{&form.TabSheet2, &form.TabSheet1}));
    EXPECT_EQ(controls(form.Memo1), std::vector<const LayoutNode*>{});

    // A drag step resizes the page control with the panel suspended: the panel's one pass at the
    // Resume places it again in the same order, with its new height.
    form.Panel1.Suspend();
    form.PageControl1.SetBounds({0, 283, 688, 153});
    form.Splitter1.SetTop(280);
    form.Panel1.Resume();
    ASSERT_EQ(form.Panel1.LastPassPlacements().size(), 3u);
    EXPECT_EQ(form.Panel1.LastPassPlacements()[0].bounds, (Rect{0, 283, 688, 153}));
    EXPECT_EQ(form.Panel1.LastPassPlacements()[2].bounds, (Rect{0, 0, 688, 280}));
}

TEST(PlacementSteps, ChildDestroyedAfterThePassIsNoLongerListed)
{
    Box box{{100, 100}};
    TestControl& first = box.Add(Align::Top, {0, 0, 1, 10});
    auto leaving = std::make_unique<TestControl>("Leaving", WindowKind::Windowed);
    leaving->Build(box.Container(), Align::Top, {0, 10, 1, 10});
    leaving->SetHasWindow(true);
    box.Arrange();
    ASSERT_EQ(box.Container().LastPassPlacements().size(), 2u);

    leaving.reset();

    ASSERT_EQ(box.Container().LastPassPlacements().size(), 1u);
    EXPECT_EQ(box.Container().LastPassPlacements()[0].control, &first);
}

// --- Hidden children ---------------------------------------------------------------------------

TEST(Arrangement, HiddenChildKeepsItsBoundsAndTakesNoRoom)
{
    Box box{{100, 100}};
    TestControl& first = box.Add(Align::Top, {0, 0, 1, 10});
    TestControl& hidden = box.Add(Align::Top, {0, 50, 1, 20});
    TestControl& last = box.Add(Align::Top, {0, 60, 1, 10});
    hidden.SetVisible(false);
    box.Arrange();

    EXPECT_EQ(first.Bounds(), (Rect{0, 0, 100, 10}));
    EXPECT_EQ(hidden.Bounds(), (Rect{0, 50, 1, 20}));
    EXPECT_EQ(last.Bounds(), (Rect{0, 10, 100, 10}));
}

TEST(Arrangement, HiddenPageIsArrangedAnyway)
{
    Box box{{100, 100}};
    TestControl& hiddenPage = box.Add(Align::Client, {0, 0, 1, 1});
    TestControl& shownPage = box.Add(Align::Client, {0, 0, 1, 1});
    hiddenPage.SetArrangedWhileHidden(true);
    hiddenPage.SetVisible(false);
    box.Arrange();

    EXPECT_EQ(hiddenPage.Bounds(), (Rect{0, 0, 100, 100}));
    EXPECT_EQ(shownPage.Bounds(), (Rect{0, 0, 100, 100}));
}

// --- Why the smallest size is what it is -------------------------------------------------------

// A container with two top children of 41 and 40 and a client child whose minimum height is 180:
// its own limits and the frame around its layout area decide which term wins.
struct ReasonCase {
    std::string name;
    Limits own;
    int frameHeight;
    MinimumReason::Decider decider;
    int minimum;
    // Whether the client child raised the minimum past the own one.
    bool raised;
};

void PrintTo(const ReasonCase& row, std::ostream* out) { *out << row.name; }

class MinimumReasons : public ::testing::TestWithParam<ReasonCase> { };

TEST_P(MinimumReasons, NameTheTermThatDecidedAndAgreeWithTheLimits)
{
    const ReasonCase& row = GetParam();
    Box box{{200, 300}};
    box.Container().SetLayoutInset({0, 0}, {0, row.frameHeight});
    SizeConstraints own;
    own.SetMinHeight(row.own.minHeight);
    own.SetMaxHeight(row.own.maxHeight);
    box.Container().SetConstraints(own);
    TestControl& header = box.Add(Align::Top, {0, 0, 1, 41});
    TestControl& title = box.Add(Align::Top, {0, 0, 1, 40});
    TestControl& notes = box.Add(Align::Client, {});
    SizeConstraints tall;
    tall.SetMinHeight(180);
    notes.SetConstraints(tall);
    box.Arrange();

    const MinimumReason reason = box.Container().ExplainLimits().height;
    EXPECT_EQ(reason.decider, row.decider);
    EXPECT_EQ(reason.minimum, row.minimum);
    EXPECT_EQ(reason.minimum, box.Container().EffectiveLimits().minHeight);
    EXPECT_EQ(reason.frame, row.frameHeight);
    // The terms are there whichever won, the raise where it topped the own minimum.
    EXPECT_EQ(reason.raisedBy, row.raised ? &notes : nullptr);
    EXPECT_EQ(reason.raise, row.raised ? 180 : 0);
    EXPECT_EQ(reason.stacked, (std::vector<MinimumReason::Stacked>{{&header, 41}, {&title, 40}}));
    EXPECT_EQ(box.Container().ExplainLimits().width.decider, MinimumReason::Decider::Nothing);
}

INSTANTIATE_TEST_SUITE_P(Limits, MinimumReasons,
    ::testing::Values(
        ReasonCase{"Children", {}, 0, MinimumReason::Decider::Children, 261, true},
        ReasonCase{"ChildrenAndFrame", {}, 6, MinimumReason::Decider::Children, 267, true},
        ReasonCase{"OwnMinimumBelow", {.minHeight = 100}, 0, MinimumReason::Decider::Children, 261, true},
        ReasonCase{"OwnMinimumAbove", {.minHeight = 300}, 0, MinimumReason::Decider::Own, 300, false},
        ReasonCase{"OwnMaximumBelow", {.maxHeight = 250}, 0, MinimumReason::Decider::Maximum, 250, true}),
    [](const ::testing::TestParamInfo<ReasonCase>& row) { return row.param.name; });

TEST(MinimumReasons, AControlWithoutChildrenHasItsOwnMinimumOrNone)
{
    TestControl alone{"Alone", WindowKind::Windowed};
    SizeConstraints own;
    own.SetMinWidth(70);
    alone.SetConstraints(own);
    const LimitsReason reason = alone.ExplainLimits();
    EXPECT_EQ(reason.width.decider, MinimumReason::Decider::Own);
    EXPECT_EQ(reason.width.minimum, 70);
    EXPECT_EQ(reason.height.decider, MinimumReason::Decider::Nothing);
    EXPECT_EQ(reason.height.raisedBy, nullptr);
}

} // namespace
} // namespace layout
