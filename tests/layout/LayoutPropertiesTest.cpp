// Random trees of containers and controls, every alignment, impossible and negative limits,
// hidden children, window resizes, bound changes and divider drags, checked against the rules
// that must hold after every step. A failing case shrinks to a small tree; it is kept as a row
// of FoundCases below, pasted as the property prints it.
//
// CTest runs a fixed number of cases with a fixed seed (RC_PARAMS); the target
// layout_properties_long runs 100,000.

#include "layout/LayoutNode.h"
#include "layout/SizeConstraints.h"
#include "layout/SplitterDrag.h"

#include "tests/support/DemoWindows.h"

#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace layout {
namespace {

using fixtures::TestControl;

// --- The generated tree --------------------------------------------------------------------------

struct NodeSpec {
    WindowKind kind{WindowKind::Windowed};
    Align align{Align::None};
    Rect bounds;
    // As a definition would set them, in this order; negative values and a minimum above the
    // maximum included.
    int minWidth{0};
    int minHeight{0};
    int maxWidth{0};
    int maxHeight{0};
    bool visible{true};
    // Where the layout area lies inside a container: offset, and how much smaller it is.
    Point areaOffset;
    Size areaShrink;
    std::vector<NodeSpec> children;
};

const char* AlignName(Align align)
{
    static const char* const names[] = {"None", "Top", "Bottom", "Left", "Right", "Client", "Custom"};
    return names[static_cast<int>(align)];
}

void Print(const NodeSpec& node, std::ostream& out, int depth)
{
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << (node.kind == WindowKind::Windowed ? "windowed " : "windowless ")
        << AlignName(node.align) << " {" << node.bounds.left << ", " << node.bounds.top << ", " << node.bounds.width << ", "
        << node.bounds.height << "}";
    if (node.minWidth || node.minHeight || node.maxWidth || node.maxHeight)
        out << " min " << node.minWidth << " x " << node.minHeight << " max " << node.maxWidth << " x " << node.maxHeight;
    if (!node.visible)
        out << " hidden";
    if (!node.children.empty())
        out << " area +" << node.areaOffset.x << "+" << node.areaOffset.y << " -" << node.areaShrink.width << "x" << node.areaShrink.height;
    out << "\n";
    for (const NodeSpec& child : node.children)
        Print(child, out, depth + 1);
}

void showValue(const NodeSpec& node, std::ostream& out)
{
    out << "\n";
    Print(node, out, 0);
}

rc::Gen<int> Limit()
{
    return rc::gen::weightedOneOf<int>({{4, rc::gen::just(0)}, {3, rc::gen::inRange(1, 120)}, {1, rc::gen::inRange(-20, 0)}});
}

rc::Gen<NodeSpec> Node(int depth)
{
    return rc::gen::exec([depth] {
        NodeSpec node;
        if (depth > 0) {
            node.kind = *rc::gen::weightedElement<WindowKind>({{3, WindowKind::Windowed}, {1, WindowKind::Windowless}});
            node.align = *rc::gen::element(Align::None, Align::Top, Align::Bottom, Align::Left, Align::Right, Align::Client, Align::Custom);
            node.visible = *rc::gen::weightedElement<bool>({{5, true}, {1, false}});
        }
        node.bounds = {*rc::gen::inRange(-20, 200), *rc::gen::inRange(-20, 200), *rc::gen::inRange(-10, 400), *rc::gen::inRange(-10, 400)};
        node.minWidth = *Limit();
        node.minHeight = *Limit();
        node.maxWidth = *Limit();
        node.maxHeight = *Limit();
        if (node.kind == WindowKind::Windowed && depth < 3) {
            // Now and then a wide container, whose groups are long enough to need sorting; its
            // children hold nothing, which keeps the tree small.
            const bool wide = depth < 2 && *rc::gen::weightedElement<bool>({{9, false}, {1, true}});
            const int count = wide ? *rc::gen::inRange(17, 41) : *rc::gen::inRange(0, depth == 0 ? 7 : 4);
            for (int i = 0; i < count; ++i)
                node.children.push_back(*Node(wide ? 3 : depth + 1));
            if (!node.children.empty()) {
                node.areaOffset = {*rc::gen::inRange(0, 5), *rc::gen::inRange(0, 25)};
                node.areaShrink = {node.areaOffset.x + *rc::gen::inRange(0, 5), node.areaOffset.y + *rc::gen::inRange(0, 5)};
            }
        }
        return node;
    });
}

// --- The built tree ------------------------------------------------------------------------------

// The controls of one generated tree, built as a form definition builds them: a parent before
// its children, each attached first and then given its settings. Windows come last, as the
// components create them: a control's own window, then its children's (each arranging its own
// children), then its own pass. The root is the window.
class Tree {
public:
    explicit Tree(const NodeSpec& root)
    {
        Build(root, nullptr);
        CreateWindows(m_controls.front());
    }

    TestControl& Window() { return m_controls.front(); }
    std::deque<TestControl>& Controls() { return m_controls; }
    TestControl& At(std::size_t index) { return m_controls[index % m_controls.size()]; }

    // The windowless children aligned to an edge: the dividers a drag can start from.
    std::vector<TestControl*> Dividers()
    {
        std::vector<TestControl*> dividers;
        for (TestControl& control : m_controls) {
            const Align align = control.GetAlign();
            if (!control.IsWindowed() && control.Container() != nullptr
                && (align == Align::Top || align == Align::Bottom || align == Align::Left || align == Align::Right))
                dividers.push_back(&control);
        }
        return dividers;
    }

private:
    void Build(const NodeSpec& node, TestControl* parent)
    {
        TestControl& control = m_controls.emplace_back("LayoutNode" + std::to_string(m_controls.size()), node.kind);
        if (parent != nullptr)
            control.SetContainer(parent);
        control.SetLayoutInset(node.areaOffset, node.areaShrink);
        control.SetAlign(node.align);
        control.SetBounds(node.bounds);
        SizeConstraints constraints;
        constraints.SetMinWidth(node.minWidth);
        constraints.SetMinHeight(node.minHeight);
        constraints.SetMaxWidth(node.maxWidth);
        constraints.SetMaxHeight(node.maxHeight);
        control.SetConstraints(constraints);
        control.SetVisible(node.visible);
        for (const NodeSpec& child : node.children)
            Build(child, &control);
    }

    static void CreateWindows(TestControl& control)
    {
        if (!control.IsWindowed())
            return;
        control.SetHasWindow(true);
        for (LayoutNode* child : control.Children())
            CreateWindows(static_cast<TestControl&>(*child));
        control.Arrange();
    }

    // Pointers into it stay valid as it grows.
    std::deque<TestControl> m_controls;
};

// --- The rules -----------------------------------------------------------------------------------

std::string Describe(const TestControl& control)
{
    std::ostringstream out;
    const Rect& b = control.Bounds();
    out << control.Name() << " {" << b.left << ", " << b.top << ", " << b.width << ", " << b.height << "}";
    return out.str();
}

// Whether the container's layout area holds all its visible aligned children at the sizes they
// keep, and leaves every child that fills the rest at least its minimum. Two children filling the
// rest share it: the first one, held smaller by its maximum, widens the free area for the next by
// what it did not take, so the next one reaches past the layout area.
bool RoomSuffices(const LayoutNode& container)
{
    const auto fills = [](const LayoutNode* child) { return child->Visible() && child->GetAlign() == Align::Client; };
    if (std::count_if(container.Children().begin(), container.Children().end(), fills) > 1)
        return false;
    // A child container squeezed to an empty layout area counts only its own limits, not what
    // its children need; they then reach past it, and it past this one.
    const auto squeezed = [](const LayoutNode* child) {
        const Rect area = child->LayoutArea();
        return child->Visible() && child->HasWindow() && !child->Children().empty() && (area.width <= 0 || area.height <= 0);
    };
    if (std::any_of(container.Children().begin(), container.Children().end(), squeezed))
        return false;
    const Rect area = container.LayoutArea();
    long long stackedHeight = 0;
    long long stackedWidth = 0;
    long long fillingHeight = 0;
    long long fillingWidth = 0;
    long long fullWidth = 0;
    for (const LayoutNode* child : container.Children()) {
        if (!child->Visible())
            continue;
        const Limits limits = child->EffectiveLimits();
        switch (child->GetAlign()) {
        case Align::Top:
        case Align::Bottom:
            stackedHeight += child->Height();
            fullWidth = std::max<long long>(fullWidth, limits.minWidth);
            break;
        case Align::Left:
        case Align::Right:
            stackedWidth += child->Width();
            fillingHeight = std::max<long long>(fillingHeight, limits.minHeight);
            break;
        case Align::Client:
            fillingHeight = std::max<long long>(fillingHeight, limits.minHeight);
            fillingWidth = std::max<long long>(fillingWidth, limits.minWidth);
            break;
        default: break;
        }
    }
    return area.width >= 0 && area.height >= 0 && stackedHeight + fillingHeight <= area.height
        && stackedWidth + fillingWidth <= area.width && fullWidth <= area.width;
}

bool Inside(const Rect& inner, const Rect& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.Right() <= outer.Right() && inner.Bottom() <= outer.Bottom();
}

// A size against limits where a maximum wins over a minimum.
bool WithinLimits(int size, int minimum, int maximum)
{
    if (maximum > 0 && size > maximum)
        return false;
    if (minimum > 0 && size < minimum)
        return maximum > 0 && maximum < minimum;
    return true;
}

// How a control lies outside its limits, or nothing. No control lies outside its own limits,
// except that a container's children can lower its maximum below its own minimum, and a
// maximum wins. An on-screen container (every window here is) also stays within what its
// children need.
std::string LimitsBroken(const TestControl& control)
{
    const Limits& own = control.Constraints().AsLimits();
    const Limits effective = control.EffectiveLimits();
    const auto ownMinimum = [](int minimum, int effectiveMaximum) {
        return effectiveMaximum > 0 ? std::min(minimum, effectiveMaximum) : minimum;
    };
    std::ostringstream why;
    if (!WithinLimits(control.Width(), ownMinimum(own.minWidth, effective.maxWidth), own.maxWidth)
        || !WithinLimits(control.Height(), ownMinimum(own.minHeight, effective.maxHeight), own.maxHeight)) {
        why << Describe(control) << " outside its own limits min " << own.minWidth << " x " << own.minHeight << " max " << own.maxWidth
            << " x " << own.maxHeight;
    } else if (control.HasWindow() && !control.Children().empty()
        && (!WithinLimits(control.Width(), effective.minWidth, effective.maxWidth)
            || !WithinLimits(control.Height(), effective.minHeight, effective.maxHeight))) {
        why << Describe(control) << " outside its effective limits min " << effective.minWidth << " x " << effective.minHeight << " max "
            << effective.maxWidth << " x " << effective.maxHeight;
    }
    return why.str();
}

// The size nearest to `size` that the limits accept: the size itself or one of the limits,
// whichever WithinLimits takes. One of them always is: the maximum where one applies, else the
// minimum where one applies, else the size.
int NearestWithinLimits(int size, int minimum, int maximum)
{
    std::optional<int> nearest;
    for (const int candidate : {size, minimum, maximum})
        if (WithinLimits(candidate, minimum, maximum) && (!nearest || std::abs(candidate - size) < std::abs(*nearest - size)))
            nearest = candidate;
    assert(nearest);
    return *nearest;
}

// Limits that depend on the size can leave a container no size within them: a layout area
// inside it that is empty at one size (so that the child owning it counts only its own
// constraints) and not at the size those limits ask for, whose limits then ask for the first
// size again. The re-check of its size stops when the sizes come round, and the container is
// left outside its limits. That is the only way it may be: given the nearest size within those
// limits, it must end outside them again, or the re-check should have found that size.
bool NoSizeFits(TestControl& container)
{
    if (!container.HasWindow() || container.Children().empty())
        return false;
    const Limits limits = container.EffectiveLimits();
    container.SetBounds({container.Left(), container.Top(), NearestWithinLimits(container.Width(), limits.minWidth, limits.maxWidth),
        NearestWithinLimits(container.Height(), limits.minHeight, limits.maxHeight)});
    return !LimitsBroken(container).empty();
}

// The first rule that the tree breaks after a step, or nothing.
std::string CheckRules(Tree& tree, const std::string& step)
{
    // The limits that containers keep between passes are those the tree has now.
    for (const TestControl& control : tree.Controls()) {
        const Limits kept = control.EffectiveLimits();
        const Limits fresh = control.FreshEffectiveLimits();
        if (kept != fresh) {
            std::ostringstream why;
            why << step << ": " << Describe(control) << " keeps limits min " << kept.minWidth << " x " << kept.minHeight << " max "
                << kept.maxWidth << " x " << kept.maxHeight << " where the tree gives min " << fresh.minWidth << " x " << fresh.minHeight
                << " max " << fresh.maxWidth << " x " << fresh.maxHeight;
            return why.str();
        }
    }
    std::vector<const LayoutNode*> noSizeFits;
    for (TestControl& control : tree.Controls()) {
        if (const std::string why = LimitsBroken(control); !why.empty()) {
            if (!NoSizeFits(control))
                return step + ": " + why;
            noSizeFits.push_back(&control);
        }
    }
    const bool windowFits = std::find(noSizeFits.begin(), noSizeFits.end(), &tree.Window()) == noSizeFits.end();
    // Every size check of a container that no size fits changes its size, the check in a pass
    // of its own container too, and the re-check after its own pass, or after any pass inside
    // it, takes it round its sizes again. So each pass of it, of a container around it or of
    // one inside it can move what it holds, it, and what lies after it.
    const auto nearNoSizeFits = [&noSizeFits](const LayoutNode& container) {
        const auto within = [](const LayoutNode* inner, const LayoutNode* outer) {
            for (const LayoutNode* around = inner; around != nullptr; around = around->Container()) {
                if (around == outer)
                    return true;
            }
            return false;
        };
        return std::any_of(noSizeFits.begin(), noSizeFits.end(),
            [&](const LayoutNode* control) { return within(control, &container) || within(&container, control); });
    };
    // The window never below its smallest size, unless no size fits it. These windows are never
    // shown, so no window system adds a floor of its own.
    const Limits smallest = SmallestWindowSize(tree.Window(), {});
    if (windowFits
        && (!WithinLimits(tree.Window().Width(), smallest.minWidth, smallest.maxWidth)
            || !WithinLimits(tree.Window().Height(), smallest.minHeight, smallest.maxHeight))) {
        std::ostringstream why;
        why << step << ": the window " << Describe(tree.Window()) << " is below its smallest size " << smallest.minWidth << " x "
            << smallest.minHeight;
        return why.str();
    }

    // A second pass changes nothing: whatever a pass leaves, the same pass again leaves alone.
    // Not with an empty child stacked at an edge: it shares its edge with the next one, and
    // equal edges are placed in child order, which need not be the order the last pass used.
    const auto emptyStacked = [](const LayoutNode& container) {
        return std::any_of(container.Children().begin(), container.Children().end(), [](const LayoutNode* child) {
            const Align align = child->GetAlign();
            return child->Visible()
                && (((align == Align::Top || align == Align::Bottom) && child->Height() == 0)
                    || ((align == Align::Left || align == Align::Right) && child->Width() == 0));
        });
    };
    for (TestControl& control : tree.Controls()) {
        if (!control.HasWindow() || control.Children().empty())
            continue;
        control.Arrange();

        // With room enough, every aligned child lies inside the layout area, once a pass has
        // placed it at the size it ends with: one that the size check made larger than asked
        // stays where it was put, so a right or bottom one reaches out until the next pass.
        if (RoomSuffices(control)) {
            const Rect area = control.LayoutArea();
            for (const LayoutNode* child : control.Children()) {
                const Align align = child->GetAlign();
                if (!child->Visible() || align == Align::None || align == Align::Custom)
                    continue;
                if (!Inside(child->Bounds(), area)) {
                    std::ostringstream why;
                    why << step << ": " << Describe(static_cast<const TestControl&>(*child)) << " (" << AlignName(align)
                        << ") outside the layout area {" << area.left << ", " << area.top << ", " << area.width << ", "
                        << area.height << "} of " << Describe(control);
                    return why.str();
                }
            }
        }

        if (emptyStacked(control) || nearNoSizeFits(control))
            continue;
        std::vector<Rect> settled;
        for (const LayoutNode* child : control.Children())
            settled.push_back(child->Bounds());
        control.Arrange();
        for (std::size_t i = 0; i < settled.size(); ++i) {
            const LayoutNode& child = *control.Children()[i];
            if (child.Bounds() != settled[i]) {
                std::ostringstream why;
                why << step << ": a second pass of " << control.Name() << " moved " << Describe(static_cast<const TestControl&>(child))
                    << " from {" << settled[i].left << ", " << settled[i].top << ", " << settled[i].width << ", " << settled[i].height << "}";
                return why.str();
            }
        }
    }
    return {};
}

// Whether the container, or one around it, lies outside its limits.
bool InOneOutsideItsLimits(const TestControl& container)
{
    for (const LayoutNode* around = &container; around != nullptr; around = around->Container()) {
        if (!LimitsBroken(static_cast<const TestControl&>(*around)).empty())
            return true;
    }
    return false;
}

// What one trigger did to the container of the control it changed.
class PassCount {
public:
    PassCount(const TestControl& container, const TestControl& changed)
        : m_container{container}
        , m_changed{changed}
        , m_passes{container.Passes()}
        , m_size{container.Bounds().GetSize()}
        , m_changes{changed.BoundsChanges()}
    {
    }

    // One trigger runs one pass of the container. Not when a re-check at the end of a pass
    // changed a size on the way: the changed control's own re-check (its bounds changed twice)
    // asks the container again, and a container whose own size changed is arranged for it.
    // Nor in or around a container outside its limits: when no size fits it, its re-check after
    // any pass in it takes sizes until they come round to the one it started from, with a pass
    // of it and of what it holds for each (CheckRules then makes sure that no size fits it).
    std::string Check(const std::string& step) const
    {
        if (!m_container.HasWindow() || m_container.Bounds().GetSize() != m_size || m_changed.BoundsChanges() - m_changes > 1
            || InOneOutsideItsLimits(m_container))
            return {};
        const int passes = m_container.Passes() - m_passes;
        if (passes != 1) {
            std::ostringstream why;
            why << step << ": " << passes << " passes of " << Describe(m_container) << " for one trigger";
            return why.str();
        }
        return {};
    }

private:
    const TestControl& m_container;
    const TestControl& m_changed;
    int m_passes;
    Size m_size;
    int m_changes;
};

class CountingHost : public SplitterHost { };

// --- The steps ---------------------------------------------------------------------------------
// Each returns the first rule broken, or nothing.

enum class Step { ResizeWindow, SetChildBounds, ToggleVisible, Drag };

void showValue(Step step, std::ostream& out)
{
    static const char* const names[] = {"resize the window", "set a child's bounds", "toggle a child's visibility", "drag a divider"};
    out << names[static_cast<int>(step)];
}

std::string ResizeWindow(Tree& tree, Size asked)
{
    TestControl& window = tree.Window();
    const int passes = window.Passes();
    const int changes = window.BoundsChanges();
    window.SetBounds({window.Left(), window.Top(), asked.width, asked.height});
    // One change of the window's size: one pass.
    if (window.BoundsChanges() == changes + 1 && window.Passes() - passes != 1)
        return "resizing the window ran " + std::to_string(window.Passes() - passes) + " passes";
    return CheckRules(tree, "resize to " + std::to_string(asked.width) + " x " + std::to_string(asked.height));
}

std::string SetChildBounds(Tree& tree, std::size_t index, const Rect& asked)
{
    TestControl& child = tree.At(index);
    if (child.Container() == nullptr)
        return {};
    auto& container = static_cast<TestControl&>(*child.Container());
    const PassCount count{container, child};
    // Bounds equal to the current ones are no change at all.
    const bool change = Rect{asked.left, asked.top, std::max(asked.width, 0), std::max(asked.height, 0)} != child.Bounds();
    child.SetBounds(asked);
    if (change) {
        if (std::string why = count.Check("bounds of " + child.Name()); !why.empty())
            return why;
    }
    return CheckRules(tree, "bounds of " + child.Name());
}

std::string ToggleVisible(Tree& tree, std::size_t index)
{
    TestControl& child = tree.At(index);
    if (child.Container() == nullptr)
        return {};
    auto& container = static_cast<TestControl&>(*child.Container());
    const PassCount count{container, child};
    child.SetVisible(!child.Visible());
    if (std::string why = count.Check("visibility of " + child.Name()); !why.empty())
        return why;
    return CheckRules(tree, "visibility of " + child.Name());
}

void Require(const std::string& why)
{
    if (!why.empty())
        RC_FAIL(why);
}

// --- The property ------------------------------------------------------------------------------

RC_GTEST_PROP(LayoutProperties, EveryStepKeepsTheRules, ())
{
    const NodeSpec spec = *Node(0).as("tree");
    Tree tree{spec};
    Require(CheckRules(tree, "after building"));

    const int steps = *rc::gen::inRange(1, 8);
    for (int i = 0; i < steps; ++i) {
        const Step step = *rc::gen::element(Step::ResizeWindow, Step::SetChildBounds, Step::ToggleVisible, Step::Drag);
        switch (step) {
        case Step::ResizeWindow:
            Require(ResizeWindow(tree, {*rc::gen::inRange(-10, 600), *rc::gen::inRange(-10, 600)}));
            break;
        case Step::SetChildBounds: {
            const auto index = *rc::gen::inRange<std::size_t>(1, 1000);
            if (tree.At(index).Container() == nullptr)
                break;
            Require(SetChildBounds(tree, index, {*rc::gen::inRange(-20, 300), *rc::gen::inRange(-20, 300), *rc::gen::inRange(-10, 300), *rc::gen::inRange(-10, 300)}));
            break;
        }
        case Step::ToggleVisible:
            Require(ToggleVisible(tree, *rc::gen::inRange<std::size_t>(1, 1000)));
            break;
        case Step::Drag: {
            const std::vector<TestControl*> dividers = tree.Dividers();
            if (dividers.empty())
                break;
            TestControl& divider = *dividers[*rc::gen::inRange<std::size_t>(0, dividers.size())];
            auto& container = static_cast<TestControl&>(*divider.Container());
            CountingHost host;
            SplitterDrag drag{divider, host};
            drag.SetStyle(ResizeStyle::Update);
            drag.SetMinSize(*rc::gen::inRange(1, 40));
            if (!drag.Press({0, 1}))
                break;
            const int moves = *rc::gen::inRange(1, 6);
            for (int m = 0; m < moves; ++m) {
                const Point to{*rc::gen::inRange(-500, 500), *rc::gen::inRange(-500, 500)};
                auto& resized = static_cast<TestControl&>(*drag.ResizedControl());
                const PassCount count{container, resized};
                const int applied = drag.LastAppliedSize();
                const int extent = divider.GetAlign() == Align::Top || divider.GetAlign() == Align::Bottom ? resized.Height() : resized.Width();
                drag.Move(to);
                const std::string where = "drag of " + divider.Name() + " to " + std::to_string(to.x) + ", " + std::to_string(to.y);

                // The drag asks for nothing outside its limits: a snap to 0, or a size from its
                // minimum up to the room the container leaves (just the minimum or that room
                // when the room is smaller).
                const int proposed = drag.ProposedSize();
                const int low = std::min(drag.MinSize(), drag.DragMaximum());
                const int high = std::max(drag.MinSize(), drag.DragMaximum());
                if (proposed != 0 && (proposed < low || proposed > high))
                    Require(where + ": proposed " + std::to_string(proposed) + " outside " + std::to_string(low) + " to " + std::to_string(high));
                // A size applied that the control already has changes nothing.
                if (drag.LastAppliedSize() != applied && proposed != extent)
                    Require(count.Check(where));
                Require(CheckRules(tree, where));
            }
            drag.Release();
            Require(CheckRules(tree, "release of " + divider.Name()));
            break;
        }
        }
    }
}

// --- Cases found by the property ---------------------------------------------------------------

// A step as the property takes it: the window's new size, or a control (by its index in the
// tree, wrapping) and the bounds it is given.
struct StepSpec {
    Step step{Step::ResizeWindow};
    std::size_t index{0};
    Rect asked;
};

struct FoundCase {
    std::string name;
    NodeSpec tree;
    std::vector<StepSpec> steps;
};

void PrintTo(const FoundCase& row, std::ostream* out) { *out << row.name; }

class FoundCases : public ::testing::TestWithParam<FoundCase> { };

TEST_P(FoundCases, KeepTheRules)
{
    const FoundCase& row = GetParam();
    Tree tree{row.tree};
    ASSERT_EQ(CheckRules(tree, "after building"), "");
    for (const StepSpec& step : row.steps) {
        switch (step.step) {
        case Step::ResizeWindow: ASSERT_EQ(ResizeWindow(tree, step.asked.GetSize()), ""); break;
        case Step::SetChildBounds: ASSERT_EQ(SetChildBounds(tree, step.index, step.asked), ""); break;
        case Step::ToggleVisible: ASSERT_EQ(ToggleVisible(tree, step.index), ""); break;
        case Step::Drag: FAIL() << "drags are not replayed"; break;
        }
    }
}

// A tree in the form the property prints it, two spaces of indent a level.
NodeSpec ParseTree(const std::string& text)
{
    std::vector<NodeSpec*> path;
    NodeSpec root;
    std::istringstream lines{text};
    for (std::string line; std::getline(lines, line);) {
        const std::size_t indent = line.find_first_not_of(' ');
        if (indent == std::string::npos)
            continue;
        NodeSpec node;
        char kind[16] = {};
        char align[16] = {};
        int used = 0;
        const char* at = line.c_str() + indent;
        if (std::sscanf(at, "%15s %15s {%d, %d, %d, %d}%n", kind, align, &node.bounds.left, &node.bounds.top, &node.bounds.width,
                &node.bounds.height, &used)
            != 6)
            throw std::invalid_argument{"unreadable control: " + line};
        at += used;
        node.kind = std::string{kind} == "windowless" ? WindowKind::Windowless : WindowKind::Windowed;
        for (int a = 0; a <= static_cast<int>(Align::Custom); ++a) {
            if (std::string{align} == AlignName(static_cast<Align>(a)))
                node.align = static_cast<Align>(a);
        }
        if (std::sscanf(at, " min %d x %d max %d x %d%n", &node.minWidth, &node.minHeight, &node.maxWidth, &node.maxHeight, &used) == 4)
            at += used;
        if (std::string_view{at}.starts_with(" hidden")) {
            node.visible = false;
            at += 7;
        }
        std::sscanf(at, " area +%d+%d -%dx%d", &node.areaOffset.x, &node.areaOffset.y, &node.areaShrink.width, &node.areaShrink.height);

        const std::size_t depth = indent / 2;
        if (depth == 0) {
            root = std::move(node);
            path = {&root};
            continue;
        }
        path.resize(depth);
        path.back()->children.push_back(std::move(node));
        path.push_back(&path.back()->children.back());
    }
    return root;
}

// The trees and steps as the property shrank them (drags that moved nothing left out).
INSTANTIATE_TEST_SUITE_P(LayoutProperties, FoundCases,
    ::testing::Values(
        // A container whose layout area empties (or fills again) at the size its container
        // gives it counts other limits there, and must be checked again at that size.
        FoundCase{"LeftContainerGivenNoHeightTakesItsOwnWidth",
            ParseTree(R"(
windowed None {-20, -20, -10, 8} min 1 x 0 max 1 x 8 area +0+7 -0x8
  windowed None {-20, -20, -10, -10} min -20 x 0 max 1 x 0
  windowed Left {-20, -20, -10, -10} min 26 x -20 max 26 x 0 area +0+0 -0x0
    windowed None {-20, -20, -10, -10} min 0 x -20 max -20 x 0 area +0+0 -0x0
      windowless Custom {-20, -20, -10, -10} min 0 x 1 max 0 x 1
    windowed Client {-20, -20, -10, -10} min 0 x -20 max 1 x -20 area +0+0 -0x0
      windowed Custom {-20, -20, -10, -10} min 1 x 1 max 0 x 0 hidden
)"),
            {{Step::ToggleVisible, 1, {}}, {Step::SetChildBounds, 1, {-20, -20, -10, -10}}, {Step::SetChildBounds, 1, {-20, -20, -10, -10}},
                {Step::SetChildBounds, 219, {-20, -20, -10, 1}}}},
        FoundCase{"ContainerGivenWidthAgainTakesItsChildsMaximum",
            ParseTree(R"(
windowed None {-20, -20, -10, -10} min 0 x 1 max 1 x 0 area +0+0 -0x0
  windowed Custom {-20, -20, -10, -10} min 8 x 0 max 0 x 0 area +0+0 -0x1
    windowed Client {-20, -20, -10, -10} min 0 x 24 max -20 x 24 area +2+0 -4x0
      windowed Custom {-20, -20, -10, -10} min 0 x 0 max 1 x 1
    windowless Client {-20, -20, -10, -10}
)"),
            {{Step::SetChildBounds, 227, {-20, -20, -10, -10}}}},
        FoundCase{"LeftContainerSqueezedAfterItsReCheck",
            ParseTree(R"(
windowed None {-20, -20, -10, -10} min 0 x 0 max 0 x 1 area +0+0 -0x1
  windowed Right {-20, -20, -10, 33} min 1 x 0 max -20 x 22 area +0+13 -0x14
    windowed Left {-20, -20, -10, 20} min 17 x 1 max 17 x 0 area +0+6 -0x8
      windowless Top {-20, -20, -10, -10} min 0 x 0 max 1 x 1 hidden
      windowless Left {-20, -20, -10, -10} min 0 x 0 max 1 x 0
    windowed Right {-20, -20, -10, -10} min 0 x 1 max 0 x 0
    windowed Client {-20, -20, -10, -10} min 0 x -20 max 0 x 0
)"),
            {}},
        // The pass of the size a re-check took empties a child's layout area, which changes
        // the limits again.
        FoundCase{"ReCheckedAfterItsPassEmptiesAChildsLayoutArea",
            ParseTree(R"(
windowed None {-20, -20, -10, -10} min 0 x 1 max 0 x 0 area +0+0 -1x0
  windowed Right {-20, -20, -10, -10} min 1 x 1 max 0 x 1
  windowless Custom {-20, -20, -10, -10} min 1 x 1 max 0 x 1
  windowed Top {-20, -20, -10, -10} min 1 x 1 max 1 x -20
  windowed Top {-20, -20, 7, -10} min 0 x 52 max 11 x 52 area +0+0 -0x0
    windowed Bottom {-20, -20, -10, -10} min -20 x 0 max 1 x 0 hidden
    windowed Client {-20, -20, -10, -10} min 0 x -20 max 5 x 25 area +0+0 -1x0
      windowed Client {-20, -20, -10, -10} min 0 x 0 max 1 x 1
    windowed Top {-20, -20, -10, -10} min 2 x 0 max 2 x 0
)"),
            {{Step::ToggleVisible, 284, {}}}},
        // Limits that leave no size within them: each size asks for another.
        FoundCase{"NoHeightFitsABottomContainer",
            ParseTree(R"(
windowed None {-20, -20, -10, -10} min 0 x 1 max 0 x 1 area +0+0 -1x0
  windowed Bottom {-20, -20, 7, -10} min 0 x 18 max 7 x 18 area +0+0 -0x0
    windowed Left {-20, -20, 5, -10} min 0 x 0 max 5 x 12 area +0+2 -0x4
      windowed Left {-20, -20, -10, -10} min 0 x 0 max 0 x 3
      windowless Right {-20, -20, -10, -10} min 1 x 0 max 0 x 3
    windowed Bottom {-20, -20, -10, -10} min -20 x 3 max 1 x 0
)"),
            {}},
        FoundCase{"NoHeightFitsATopContainerResizedWithItsWindow",
            ParseTree(R"(
windowed None {-20, -20, -10, -10} min 0 x 1 max 0 x 0 area +0+0 -0x0
  windowed Right {-20, -20, -10, -10} min 1 x 1 max 0 x 1
  windowless Custom {-20, -20, -10, -10} min 1 x 1 max 0 x 1
  windowed Top {-20, -20, -10, -10} min 1 x 1 max 1 x -20
  windowed Top {-20, -20, 7, -10} min 0 x 52 max 11 x 52 area +0+0 -0x0
    windowed Bottom {-20, -20, -10, -10} min -20 x 0 max 1 x 0 hidden
    windowed Client {-20, -20, -10, -10} min 0 x -20 max 5 x 25 area +0+3 -0x4
      windowed Client {-20, -20, -10, -10} min 0 x 0 max 1 x 1
    windowed Top {-20, -20, -10, 1} min 1 x 0 max 1 x 0
)"),
            {{Step::ToggleVisible, 1, {}}, {Step::ToggleVisible, 1, {}}, {Step::ResizeWindow, 0, {0, 0, 1, -10}}}},
        FoundCase{"NoWidthFitsTheWindow",
            ParseTree(R"(
windowed None {-20, -20, -10, -10} min 0 x 1 max 14 x 0 area +0+0 -0x0
  windowed Top {-20, -20, -10, -10} min -20 x 0 max -20 x -20 area +0+0 -0x0
    windowed Bottom {-20, -20, -10, -10} min 0 x 1 max 0 x 1 area +0+0 -0x0
      windowless Client {-20, -20, -10, -10} min 0 x 1 max 0 x 0
      windowed Top {-20, -20, -10, -10} min 1 x 0 max 1 x 1
    windowless Left {-20, -20, -10, -10} min 1 x -20 max 1 x 0
  windowed Client {-20, -20, -10, -10}
  windowless Client {-20, -20, -10, -10} min 1 x 1 max 0 x 1 hidden
  windowless Client {-20, -20, -10, -10} min 18 x 1 max 18 x 0
  windowed Client {-20, -20, -10, -10} min 0 x 0 max 13 x 0 area +2+0 -6x0
    windowed Bottom {-20, -20, -10, -10} min 0 x -20 max 3 x 0 area +0+0 -0x0
      windowed Left {-20, -20, -10, -10} min 1 x 0 max -20 x 0
      windowed None {-20, -20, -10, -10} min 0 x 1 max 0 x 0 hidden
      windowed Client {-20, -20, -10, -10} min 0 x 0 max 0 x -20
  windowless Custom {-20, -20, -10, -10} min -20 x 0 max 0 x 1
)"),
            {{Step::ResizeWindow, 0, {0, 0, 1, -10}}, {Step::ToggleVisible, 1, {}}}},
        FoundCase{"WindowThatNoHeightFittedFindsOneAfterAChangeInside",
            ParseTree(R"(
windowed None {-20, -20, -10, -10} min 1 x 71 max -20 x 46 area +0+13 -0x13
  windowed Bottom {-20, -20, -10, 20}
  windowed Client {-20, -20, 4, -10} min 0 x 0 max 4 x 31 area +0+2 -0x5
    windowed None {-20, -20, -10, 19} min 6 x 0 max -20 x 21 area +0+14 -0x14
      windowless Custom {-20, -20, -10, -10} min 0 x 0 max 1 x 0
      windowed Custom {-20, -20, -10, -10} min 0 x 0 max 1 x 0
      windowless Bottom {-20, -20, -10, -10} min 1 x 0 max 0 x 1
  windowless Right {-20, -20, -10, -10} min 1 x 0 max 0 x -20
)"),
            {{Step::ResizeWindow, 0, {0, 0, 2, -10}}, {Step::ToggleVisible, 150, {}}}},
        FoundCase{"PassesInsideAContainerThatNoWidthFits",
            ParseTree(R"(
windowed None {-20, -20, -10, -10} min 0 x -20 max 1 x 1 area +0+0 -0x1
  windowed Top {-20, -20, -10, -10} min 1 x 0 max 1 x 0 area +0+0 -0x0
    windowed Right {104, -20, 11, -10} min 0 x 0 max 11 x 0 area +0+0 -0x0
      windowed Left {-20, -20, -10, -10} min 0 x 1 max 0 x 0
    windowed Left {-20, -20, -10, -10} min 1 x 1 max 0 x 0
    windowless Right {-20, -20, -10, -10} min 1 x 0 max 0 x -20
  windowed Bottom {-20, -20, -10, -10} min 1 x 1 max 1 x -20
  windowed None {-20, -20, -10, -10} min -20 x 1 max -20 x 1 hidden area +0+0 -0x0
    windowed Custom {-20, -20, -10, -10} min 0 x 1 max 0 x 1
    windowed Client {-20, -20, -10, -10} min 0 x 0 max 0 x -20
    windowed Right {-20, -20, -10, -10} min 0 x 1 max 0 x 0 area +0+0 -0x0
      windowless None {-20, -20, -10, -10} min -20 x 1 max 1 x 1 hidden
      windowless None {-20, -20, -10, -10} min 0 x 0 max -20 x 0 hidden
      windowed Right {-20, -20, -10, -10} min 0 x 1 max 1 x 0
  windowed Right {-20, -20, -10, -10} min 1 x 0 max 1 x 1 area +0+0 -0x0
    windowed Custom {-20, -20, -10, -10} min 1 x 0 max 0 x -20
  windowed Left {-20, -20, -10, -10} min 0 x -20 max 1 x 0 hidden
  windowed Right {-20, -20, -10, 29} min 5 x 0 max 17 x 0 area +0+0 -0x0
    windowed Client {-20, -20, -10, -10} min -20 x 0 max 13 x -20 area +1+0 -5x0
      windowed Custom {-20, -20, -10, -10} min 0 x 0 max 5 x 0
      windowed None {-20, -20, -10, -10}
      windowed Top {-20, -20, -10, -10} min 0 x 0 max 5 x 0
    windowless Client {-20, -20, -10, -10} min 15 x 0 max 15 x 0
)"),
            {{Step::ResizeWindow, 0, {0, 0, -10, -10}}, {Step::SetChildBounds, 617, {-20, -20, -10, 1}}}}),
    [](const ::testing::TestParamInfo<FoundCase>& row) { return row.param.name; });

} // namespace
} // namespace layout
