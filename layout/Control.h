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
class Control {
public:
    explicit Control(WindowKind kind);
    // Leaves its container without asking it for a pass: a container losing children at teardown
    // must not re-arrange the rest (call SetParent(nullptr) first to have it arranged). Children
    // are not deleted (their owner does that); they are detached.
    virtual ~Control();

    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    WindowKind Kind() const { return m_kind; }
    bool IsWindowed() const { return m_kind == WindowKind::Windowed; }

    // --- Place in the tree --------------------------------------------------------------------

    Control* Parent() const { return m_parent; }
    // Appends this control to the end of its group (windowless or windowed) in the new
    // container's child order. The old container is arranged without a moving control, the new
    // one with this control moving.
    void SetParent(Control* container);
    // Children in child order: windowless controls first, then windowed, each in the order added.
    const std::vector<Control*>& Children() const { return m_children; }
    // Moves this control to the end of its group in its container's child order.
    void BringToFront();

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
    // children are never moved or resized by a pass; they keep the bounds they were given.
    void Arrange(const Control* moving = nullptr);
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

    // The control's minimum and maximum size in outer terms, including what its visible children
    // need. Never looser than the control's own Constraints, except that a maximum wins: the
    // minimum never lies above a maximum, even one that a child lowered below the own minimum.
    Limits EffectiveLimits() const
    {
        // 1. Nothing inside to ask. Nothing is kept then, so that the child that changes this
        //    makes the containers around forget theirs.
        if (m_children.empty()) {
            m_effectiveLimitsKnown = false;
            return m_constraints.AsLimits();
        }
        return ContainerLimits();
    }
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
    // window are never arranged as containers. The control is arranged once its window exists.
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

private:
    struct PassScratch;

    // Steps 2 to 4 of a pass: the children put into placement order and placed.
    void PlaceChildren(const Control* moving);
    // Set bounds without asking the container; false when the bounds asked equal the current
    // ones, which asks nothing at all.
    bool TakeBounds(const Rect& bounds);
    // Size check: the control's limits applied to a size it is asked to take.
    Size CheckedSize(Size asked);
    void ReCheckOwnSize();
    // The effective limits of a control with children.
    Limits ContainerLimits() const;
    // Whether the children's limits are taken as kept or worked out afresh.
    enum class KeptLimits { Used, Ignored };
    // Steps 2 to 5 of the effective limits of a container with a window and children.
    template <KeptLimits kept>
    Limits ComputeEffectiveLimits(const Limits& own, const Rect& area) const;
    // Forgets the effective limits of this control and of every container around it.
    void LimitsChanged();
    // Whether the container's limits count the extent that changed from the old bounds.
    bool StackedExtentChanged(const Rect& oldBounds) const;
    // The frame around a layout area, and whether the limits kept were worked out for the same
    // frame and emptiness as this area has.
    struct Frame {
        std::int64_t width{0};
        std::int64_t height{0};
        friend bool operator==(const Frame&, const Frame&) = default;
    };
    Frame FrameAround(const Rect& area) const;
    bool SameFrame(const Rect& area) const;
    static bool IsEmpty(const Rect& area) { return area.width <= 0 || area.height <= 0; }
    void InsertIntoChildOrder(Control* child);
    void RemoveFromChildOrder(Control* child);

    // What every pass reads of a child comes first.
    Control* m_parent{nullptr};
    std::vector<Control*> m_children;
    Rect m_bounds;
    SizeConstraints m_constraints;
    WindowKind m_kind;
    Align m_align{Align::None};
    bool m_visible{true};
    bool m_enabled{true};
    bool m_arrangementPending{false};
    bool m_passRunning{false};
    // Inside SetBounds, which asks the container for a pass once the own pass is done.
    bool m_settingBounds{false};
    // Inside the re-check of the own size, which must not start itself again.
    bool m_reChecking{false};
    mutable bool m_effectiveLimitsKnown{false};
    // A child joined or left, or changed its alignment or visibility, since a pass last sorted
    // the children into their groups.
    bool m_childGroupsChanged{true};
    // The last completed pass had no children to place; its layout area is m_childlessPassArea.
    bool m_lastPassChildless{false};
    int m_suspensionCount{0};
    // This control's place in its group's placement order at its container's last pass.
    int m_placementSlot{-1};
    // The layout area of the last completed pass when it found no children.
    Rect m_childlessPassArea;
    // The effective limits that the last size check went by. The current size passed that check.
    Limits m_limitsOfLastSizeCheck;
    // The effective limits of a container with a window, kept until something they depend on
    // changes: the model of the control or of anything inside it, or (through a pass) its
    // layout area or its window. Kept only while m_effectiveLimitsKnown.
    mutable Limits m_effectiveLimits;
    // What they depend on of the layout area they were worked out for: the frame around it (the
    // control's size less the area's), and whether it was empty.
    mutable Frame m_limitsFrame;
    mutable bool m_limitsAreaEmpty{false};
    // The lists of this container's passes, kept for the next one, and the free areas of its
    // last pass with children.
    std::unique_ptr<PassScratch> m_passScratch;
};

// The smallest (and largest) outer size a top-level window may take: its effective limits, never
// below the smallest size the window system can show. Where the two disagree the window system
// wins: a maximum below that size is raised to it.
Limits SmallestWindowSize(const Control& window, Size windowSystemSmallest);

} // namespace layout
