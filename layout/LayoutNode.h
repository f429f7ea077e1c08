#pragma once

#include "layout/Geometry.h"
#include "layout/SizeConstraints.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace layout {

// Whether a control has a system window of its own. Windowless controls (a divider, a label) are
// drawn on their container's surface and always come before windowed ones in the child order.
enum class WindowKind { Windowless, Windowed };

// What one alignment group of a pass placed, and the part of the layout area it left free for the
// groups after it. The free area may have a negative width or height: nothing holds it at zero
// when the group needed more room than there was.
struct GroupFreeArea {
    Align align{Align::None};
    int placed{0};
    Rect freeArea;
    friend bool operator==(const GroupFreeArea&, const GroupFreeArea&) = default;
};

class LayoutNode;

// One placement of a pass: the control, the group it was placed with, the size the pass asked
// of it (what its alignment took of the free area, and its own extent along the edge it stacks
// against), the bounds it took after its size check, and what was left free after it for the
// placements that follow. tiedWithPrevious: its edge equalled the edge of the control placed
// before it in the same group, so their order in the container (or which one was moving)
// decided which came first.
struct Placement {
    const LayoutNode* control{nullptr};
    Align align{Align::None};
    Size asked;
    Rect bounds;
    Rect freeArea;
    bool tiedWithPrevious{false};
    friend bool operator==(const Placement&, const Placement&) = default;
};

// Why a control's effective minimum in one dimension is what it is: the terms that the limits
// steps (LayoutNode.cpp) put together, recorded while they work it out.
struct MinimumReason {
    // What decided it: no minimum at all; the control's own Constraints; its children (the
    // largest minimum of a child across the dimension, plus the extents of the children stacked
    // along it, plus the frame); or the control's maximum, which wins over a larger minimum.
    enum class Decider { Nothing, Own, Children, Maximum };
    struct Stacked {
        const LayoutNode* control{nullptr};
        int extent{0};
        friend bool operator==(const Stacked&, const Stacked&) = default;
    };
    Decider decider{Decider::Nothing};
    // The effective minimum, in outer terms, as EffectiveLimits gives it.
    int minimum{0};
    // The control's own minimum and its effective maximum (0: none).
    int own{0};
    int maximum{0};
    // Around the layout area: the outer size less the area's.
    int frame{0};
    // The child whose minimum across the dimension raised the control's the most, with that
    // minimum; none when no child raised it past its own.
    const LayoutNode* raisedBy{nullptr};
    int raise{0};
    // The visible children stacked along the dimension, in child order, with the extents they
    // had: what the minimum adds to the raise.
    std::vector<Stacked> stacked;
    friend bool operator==(const MinimumReason&, const MinimumReason&) = default;
};

struct LimitsReason {
    MinimumReason width;
    MinimumReason height;
};

// The groups of a pass in the order they are placed. Unaligned children are not among them:
// they keep whatever bounds they were given, the pass never moves or resizes them.
inline constexpr std::array PlacementOrder{Align::Top, Align::Bottom, Align::Left, Align::Right, Align::Client, Align::Custom};

// The layout model of one control: its bounds, alignment, visibility and size limits, its place
// in its container's child order, and, for a container, the arrangement of its children by
// alignment. The model is the truth; a toolkit adapter derives from this class, overrides the
// hooks below and pushes the model's bounds to its widgets.
//
// Nothing here throws: sizes outside the limits are brought to the limit and too little room
// gives overlapping children.
//
// Invariants
//  1. Child order: Children() holds the windowless children first, then the windowed ones, each
//     in the order they joined; each child's Container() is this control, and no control lies
//     inside its own subtree.
//  2. Bounds never have a negative width or height.
//  3. Requests: while the suspension count is above 0, Arrange only marks a pass as pending. A
//     pass holds one suspension of its own and drops, when it ends, every request made during
//     it: it has just placed everything those requests asked for. So one trigger gives one pass.
//  4. Kept limits: while a container keeps its effective limits (LimitsCache), they equal what
//     FreshEffectiveLimits works out. Everything they rest on reaches ForgetLimits when it
//     changes: the own Constraints (SetConstraints); which children count and how
//     (ChildChanged: one joined or left, or changed its alignment or visibility); the extent a
//     visible child stacks (ChildChanged); a child's own limits (ForgetLimits walks on up); and
//     the window and the frame around the layout area, which the first step of every pass looks
//     at (the adapter arranges the control after every change of them). The walk up stops at
//     the first container that keeps nothing: a container keeps its limits only while each
//     child it counted keeps its own or counted with its Constraints alone (no children, no
//     window or an empty layout area), and each of those changes through a ForgetLimits of that
//     child, whose walk starts at the container. Debug builds check 4 after every pass.
//  5. Kept groups (GroupCache): while groupsKept, the groups of the last pass hold exactly the
//     children that the next pass without a moving control places, each in the group it
//     belongs to; that pass only reads their edges anew and sorts a group whose order changed.
//     ChildChanged clears it.
//  6. The size last checked: the current size passed the size check against
//     m_sizeCheckedAgainst, or was refused by CanResize and kept; the check gives it unchanged
//     again while the effective limits equal those.
class LayoutNode {
public:
    explicit LayoutNode(WindowKind kind);
    // Leaves its container without asking it for a pass: a container losing children at
    // teardown must not re-arrange the rest (call SetContainer(nullptr) first to have it
    // arranged). Children are not deleted (their owner does that); they are detached.
    virtual ~LayoutNode();

    LayoutNode(const LayoutNode&) = delete;
    LayoutNode& operator=(const LayoutNode&) = delete;

    WindowKind Kind() const { return m_kind; }
    bool IsWindowed() const { return m_kind == WindowKind::Windowed; }

    // --- Place in the tree --------------------------------------------------------------------

    LayoutNode* Container() const { return m_container; }
    // Appends this control to the end of its group (windowless or windowed) in the new
    // container's child order. The old container is arranged without a moving control, the new
    // one with this control moving.
    void SetContainer(LayoutNode* container);
    // Children in child order: windowless controls first, then windowed, each in the order added.
    const std::vector<LayoutNode*>& Children() const { return m_children; }
    // Moves this control to the end of its group in its container's child order.
    void BringToFront();
    // The place of this control in its container's child order; -1 without a container.
    int ChildIndex() const;
    // Moves this control to the given place in its container's child order, brought within the
    // places of its own group (windowless or windowed), and arranges the container without a
    // moving control, so that of two children with equal edges the earlier one comes first.
    void SetChildIndex(int index);

    // --- The model ----------------------------------------------------------------------------

    const Rect& Bounds() const { return m_bounds; }
    int Left() const { return m_bounds.left; }
    int Top() const { return m_bounds.top; }
    int Width() const { return m_bounds.width; }
    int Height() const { return m_bounds.height; }

    // Set bounds: nothing when equal to the current bounds; otherwise the size passes the size
    // check, the control takes the result, a windowed control whose size changed arranges its own
    // children, and the container is asked for an arrangement with this control moving. A
    // negative width or height is taken as 0. A size refused by CanResize stays as it was while
    // the position asked for is still taken. The container is asked even when the check left the
    // bounds as they were.
    void SetBounds(const Rect& bounds);
    void SetLeft(int left);
    void SetTop(int top);
    void SetWidth(int width);
    void SetHeight(int height);

    Align GetAlign() const { return m_align; }
    void SetAlign(Align align);
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);

    const SizeConstraints& Constraints() const { return m_constraints; }
    // Takes new limits and passes the current size through the size check again. If the size
    // stands, the container is still asked for a pass, so that its own minimum follows.
    void SetConstraints(const SizeConstraints& constraints);

    // --- Arrangement --------------------------------------------------------------------------

    // One arrangement pass over the children. Does nothing without a system window or while
    // being destroyed; only marks the pass as pending while suspended. Unaligned (Align::None)
    // children are never moved or resized by a pass; they keep the bounds they were given. A
    // container on screen then re-checks its own size and asks its own container for a pass
    // with it moving.
    void Arrange(LayoutNode* moving = nullptr);
    // Arranges this control's container with this control moving; nothing for a top-level window.
    void RequestArrangement();
    void Suspend();
    // The last Resume runs one pass if any was asked for while suspended.
    void Resume();
    int SuspensionCount() const { return m_suspensionCount; }
    bool ArrangementPending() const { return m_arrangementPending; }
    // The free area after each group of the last completed pass, in placement order; every group
    // is listed, an empty one with nothing placed. All zero before the first pass.
    using FreeAreas = std::array<GroupFreeArea, PlacementOrder.size()>;
    FreeAreas LastPassFreeAreas() const;
    // The placements of the last completed pass, in the order it made them: the groups in
    // placement order, each in the order its tie rules give. A child that left the container
    // since is no longer listed. Empty before the first pass and after one without children.
    const std::vector<Placement>& LastPassPlacements() const;
    // The layout area the last completed pass started from: the free area before its first
    // placement.
    Rect LastPassArea() const { return m_lastPass.area; }

    // The control's minimum and maximum size in outer terms, including what its visible children
    // need. Never looser than the control's own Constraints, except that a maximum wins: the
    // minimum never lies above a maximum, even one that a child lowered below the own minimum.
    Limits EffectiveLimits() const
    {
        // Nothing inside to ask: most controls.
        if (m_children.empty())
            return m_constraints.AsLimits();
        return ContainerLimits();
    }
    // Why the minimums of EffectiveLimits are what they are: the same steps, recording their terms.
    LimitsReason ExplainLimits() const;
    // The same worked out afresh, down to the innermost control, without the limits that
    // containers keep between passes: what EffectiveLimits must always equal. For checks; no pass
    // needs it.
    Limits FreshEffectiveLimits() const;
    // The extent that the container would scroll over: the lowest bottom edge of the visible top
    // children plus the heights of the visible bottom children, and the same for widths.
    Size ScrollRange() const;

    // --- Hooks for the toolkit adapter --------------------------------------------------------

    // The rectangle the children are arranged in, in this control's client coordinates. An
    // adapter whose layout area changes other than with the bounds arranges the control
    // afterwards (Arrange, without a moving control), as the children must follow anyway; that is
    // also when the control's effective limits are worked out afresh.
    virtual Rect LayoutArea() const { return {0, 0, m_bounds.width, m_bounds.height}; }
    // Whether the system window exists. Windowless controls and windowed controls without a
    // window are never arranged as containers. The control is arranged once its window exists,
    // and again whenever the window goes.
    virtual bool HasWindow() const { return IsWindowed(); }
    virtual bool IsDestroying() const { return false; }
    // Whether the container is on screen, which makes it re-check its own size after a pass.
    virtual bool IsOnScreen() const { return HasWindow(); }
    // Hidden children are skipped by the arrangement, except those that answer true here.
    virtual bool ArrangedWhileHidden() const { return false; }
    // May refuse a size change or alter the size asked for.
    virtual bool CanResize(int& newWidth, int& newHeight);
    // May alter the limits of the size check.
    virtual void ConstrainResize(Limits& limits);
    // Called after the model took new bounds.
    virtual void BoundsChanged(const Rect& oldBounds);
    // Called after the model took a new alignment or visibility.
    virtual void AlignChanged();
    virtual void VisibleChanged();
    // Called when this control asks its container for an arrangement.
    virtual void ArrangementRequested();
    // Called at the end of every completed pass over this container's children.
    virtual void Arranged();
    // The smallest outer size at which the window system can still show this control as a
    // top-level window: its frame around a client area it can draw. The size check of a control
    // without a container never goes below it; controls inside a window have no such floor.
    virtual Size WindowSystemSmallest() const { return {}; }
    // The largest outer size at which anyone can see all of this control as a top-level window
    // (the screens together); 0 in a dimension for none. The size check of a control without a
    // container never goes above it, whatever its definition or its children ask for, so that no
    // window's pixels take more memory than a screen's. Only the smallest size wins over it.
    virtual Size WindowSystemLargest() const { return {}; }

private:
    struct GroupCache;

    // What a container hears of a change in one of its children.
    enum class ChildChange {
        // Joined, left, or changed its alignment or visibility: the groups change.
        Membership,
        // A visible child's extent along the edge it stacks against.
        StackedExtent,
    };
    // The one place where a container forgets what it kept of its children.
    void ChildChanged(ChildChange change);

    // The steps of a pass, as numbered in the overview at the top of LayoutNode.cpp.
    // Step 1.
    void ForgetStaleLimits(const LayoutNode* moving, bool hasWindow);
    // Steps 4 and 5.
    void PlaceChildren(LayoutNode* moving);
    // Step 7.
    void ReCheckOwnSize();
    // Step 7: takes the checked size, and checks again after its pass, until a size stands.
    void SettleOwnSize(Size current, Size checked);

    // Set bounds without asking the container; false when the bounds asked equal the current
    // ones, which asks nothing at all.
    bool TakeBounds(const Rect& bounds);
    // Size check: the control's limits applied to a size it is asked to take.
    Size CheckedSize(Size asked);
    // Whether the container's limits count the extent that changed from the old bounds.
    bool StackedExtentChanged(const Rect& oldBounds) const;

    // The effective limits of a control with children.
    Limits ContainerLimits() const;
    // Whether the children's limits are taken as kept or worked out afresh.
    enum class KeptLimits { Used, Ignored };
    // Limits steps 1 to 6, as numbered at the top of LayoutNode.cpp.
    // Records the terms in reason, where given.
    template <KeptLimits kept>
    Limits ComputeEffectiveLimits(const Limits& own, const Rect& area, LimitsReason* reason = nullptr) const;
    // Forgets the effective limits of this control and of every container around it that keeps
    // any (invariant 4).
    void ForgetLimits() const;
    // Invariant 4 for this control, for the assert after each pass.
    bool KeptLimitsAreFresh() const;

    void InsertIntoChildOrder(LayoutNode* child);
    void RemoveFromChildOrder(LayoutNode* child);

    // What the kept effective limits depend on of the layout area they were worked out for: the
    // frame around it (the control's size less the area's), and whether it was empty.
    struct AreaShape {
        std::int64_t frameWidth{0};
        std::int64_t frameHeight{0};
        bool empty{false};
        friend bool operator==(const AreaShape&, const AreaShape&) = default;
    };
    AreaShape ShapeOf(const Rect& area) const;

    // The effective limits of a container with a window, kept from one pass to the next
    // (invariant 4). Written by the const EffectiveLimits, hence mutable.
    struct LimitsCache {
        bool known{false};
        Limits limits;
        AreaShape shape;
    };

    // What is running on this control now, so that none of it starts itself again.
    struct Running {
        // A pass over the children: requests to this container only mark one as pending.
        bool pass{false};
        // Set bounds, which asks the container for a pass once this control's own pass is done,
        // so the re-check at the end of that pass does not ask it.
        bool setBounds{false};
        // The re-check of the own size, whose sizes run passes that would re-check again.
        bool reCheck{false};
    };

    // What the last completed pass did, which LastPassFreeAreas and LastPassPlacements give out
    // (the step replay and the reasons read it): the layout area it started from, whether it had
    // children to place, and what it placed, one control at a time, in its order. A record, not
    // a cache: no pass reads it.
    struct PassRecord {
        bool done{false};
        bool placedChildren{false};
        Rect area;
        std::vector<Placement> placements;
    };

    // --- The control itself; what every pass reads of a child comes first.
    LayoutNode* m_container{nullptr};
    std::vector<LayoutNode*> m_children;
    Rect m_bounds;
    SizeConstraints m_constraints;
    WindowKind m_kind;
    Align m_align{Align::None};
    bool m_visible{true};
    bool m_enabled{true};

    // --- Requests for a pass (invariant 3).
    bool m_arrangementPending{false};
    int m_suspensionCount{0};

    // --- Re-entry guards.
    Running m_running;

    // --- Caches (invariants 4 to 6) and the record of the last pass.
    mutable LimitsCache m_limitsCache;
    Limits m_sizeCheckedAgainst;
    // The groups of this container's passes, kept for the next one (invariant 5). Made at the
    // first pass with children, so that the many controls that never have any carry no groups.
    std::unique_ptr<GroupCache> m_groupCache;
    PassRecord m_lastPass;
};

// The smallest (and largest) outer size a top-level window may take: its effective limits, never
// below the smallest size the window system can show, and never above the largest one anyone can
// see (0 in a dimension for none), which is then its maximum. Where the limits disagree with the
// smallest size the window system wins: a maximum below that size is raised to it.
Limits SmallestWindowSize(const LayoutNode& window, Size windowSystemSmallest, Size windowSystemLargest = {});

} // namespace layout
