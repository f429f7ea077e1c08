#include "layout/LayoutNode.h"

#include "layout/Axis.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

// An arrangement pass: Arrange (container, moving control or none)
//  1. Forget the kept limits if what they rest on may have changed: the window, or, in a pass
//     that no child asked for, the frame around the layout area (ForgetStaleLimits).
//  2. Only mark a pass as pending while one runs or the container is suspended; do nothing
//     without a window or while being destroyed. A container without children has nothing to
//     place: it records its layout area and goes on at step 6.
//  3. Suspend the container for the length of the pass (PassSuspension): every placement below
//     asks it for a pass, which only marks one as pending.
//  4. Sort the children into their groups, one per alignment, reading the edges that order them
//     before anything moves; the moving control heads its group, unaligned and hidden children
//     are left out (GroupCache::SortIntoGroups). Without a moving child and with no change of
//     membership since, the groups of the last pass are taken again with their edges read anew
//     (GroupCache::ReadEdgesAgain). Then each stacking group is put into placement order
//     (GroupCache::Order).
//  5. Place the groups in placement order, each member through Set bounds, narrowing the free
//     area for those after it (GroupCache::PlaceGroup, Place).
//  6. Lift the suspension without the pass it would run, dropping the requests made during this
//     one; the Arranged hook.
//  7. A container on screen re-checks its own size, growing to a minimum that rose while it was
//     smaller, and asks its own container for a pass with it moving (ReCheckOwnSize). While that
//     container is in a pass the request only marks one as pending, which its pass drops.
//
// The effective limits of a control (EffectiveLimits, ComputeEffectiveLimits)
//  1. A control without children, without a window or with an empty layout area: its own
//     Constraints.
//  2. The own limits, in layout-area terms: each limit above 0 less the frame around the area.
//  3. Each visible child, in child order, with its own effective limits: a child filling the free
//     extent across a dimension can raise that minimum, one stacked along it adds its current
//     extent; a child's maximum lowers a maximum that is set.
//  4. A raised minimum makes the stacked extents count: the minimum becomes the largest raise
//     plus the stacked extent.
//  5. Back to outer terms, never looser than the own limits.
//  6. A maximum wins over a minimum that the children raised past it.

namespace layout {
namespace {

// Sums of child sizes are formed in 64 bits so that no container, however crowded, overflows;
// what reaches a control's bounds is brought back into the 32-bit range.
int ClampToInt(std::int64_t value)
{
    constexpr std::int64_t lowest = std::numeric_limits<int>::min();
    constexpr std::int64_t highest = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(value, lowest, highest));
}

constexpr std::size_t AlignCount = static_cast<std::size_t>(Align::Custom) + 1;

// How many sizes one re-check of a container's own size takes at most before the last one stands.
constexpr std::size_t MaxReCheckSizes = 8;

constexpr std::size_t GroupIndex(Align align) { return static_cast<std::size_t>(align); }
unsigned GroupBit(Align align) { return 1u << GroupIndex(align); }

// The groups are placed in the order of their alignments' values, so that a pass can visit the
// groups it has by their bits, lowest first.
static_assert(std::ranges::is_sorted(PlacementOrder));
static_assert(GroupIndex(PlacementOrder.back()) - GroupIndex(PlacementOrder.front()) + 1 == PlacementOrder.size());
std::size_t PlacementIndex(Align align) { return GroupIndex(align) - GroupIndex(PlacementOrder.front()); }

// A child waiting for its place, with the edge that orders it, read before the pass, and its
// rank: its index in the child order, or -1 for the moving control.
struct Candidate {
    LayoutNode* control{nullptr};
    std::int64_t edge{0};
    int rank{0};
};

std::int64_t OrderingEdge(const Rect& bounds, Align align)
{
    switch (align) {
    case Align::Top: return bounds.top;
    case Align::Bottom: return std::int64_t{bounds.top} + bounds.height;
    case Align::Left: return bounds.left;
    case Align::Right: return std::int64_t{bounds.left} + bounds.width;
    default: return 0;
    }
}

// The rule that orders a group is "insert each child, in child order, before the first listed
// control it precedes, after the moving control was listed first". For the top and left groups
// "precedes" is a strictly smaller edge, which keeps the list ascending and puts a newcomer after
// its equals: the moving control first, then child order. For the bottom and right groups it is
// a greater or equal edge, which keeps the list descending and puts a newcomer before its
// equals: later children first, the moving control last. Ranking the moving control below every
// child makes that a strict order on (edge, rank), so any sort gives the same list.
struct AscendingEdges {
    bool operator()(const Candidate& a, const Candidate& b) const { return a.edge < b.edge || (a.edge == b.edge && a.rank < b.rank); }
};

struct DescendingEdges {
    bool operator()(const Candidate& a, const Candidate& b) const { return a.edge > b.edge || (a.edge == b.edge && a.rank > b.rank); }
};

// The part of the layout area not yet taken by the controls placed so far. It may end up with
// a negative width or height; nothing holds it at zero.
struct FreeArea {
    std::int64_t left{0};
    std::int64_t top{0};
    std::int64_t right{0};
    std::int64_t bottom{0};

    Rect AsRect() const { return {ClampToInt(left), ClampToInt(top), ClampToInt(right - left), ClampToInt(bottom - top)}; }
};

// Pass step 5 for one control. The alignment is the group's, the same for all its members, so
// each alignment gets a placement of its own without a test of it per control.
template <Align align>
Size Place(LayoutNode& control, FreeArea& free)
{
    const Rect own = control.Bounds();

    // Each group keeps its own extent along the edge it stacks against; a negative free extent
    // is never asked for, the control keeps its own.
    const std::int64_t freeWidth = free.right - free.left;
    const std::int64_t freeHeight = free.bottom - free.top;
    const bool keepsWidth = Stacks(align, Axis::Horizontal) || freeWidth < 0;
    const bool keepsHeight = Stacks(align, Axis::Vertical) || freeHeight < 0;
    const Size asked{ClampToInt(keepsWidth ? own.width : freeWidth), ClampToInt(keepsHeight ? own.height : freeHeight)};

    // The position, taking the asked extent out of the free area.
    std::int64_t left = free.left;
    std::int64_t top = free.top;
    switch (align) {
    case Align::Top: free.top += asked.height; break;
    case Align::Bottom:
        free.bottom -= asked.height;
        top = free.bottom;
        break;
    case Align::Left: free.left += asked.width; break;
    case Align::Right:
        free.right -= asked.width;
        left = free.right;
        break;
    case Align::Custom:
        // Custom placement is the toolkit's business; the pass leaves the control where it is.
        left = own.left;
        top = own.top;
        break;
    default: break;
    }

    // The size check inside may give another size; the position stays as asked.
    control.SetBounds({ClampToInt(left), ClampToInt(top), asked.width, asked.height});

    // The controls after this one start where this one really ends.
    const Size actual = control.Bounds().GetSize();
    const std::int64_t extraWidth = std::int64_t{actual.width} - asked.width;
    const std::int64_t extraHeight = std::int64_t{actual.height} - asked.height;
    switch (align) {
    case Align::Top: free.top += extraHeight; break;
    case Align::Bottom: free.bottom -= extraHeight; break;
    case Align::Left: free.left += extraWidth; break;
    case Align::Right: free.right -= extraWidth; break;
    case Align::Client:
        free.right -= extraWidth;
        free.bottom -= extraHeight;
        break;
    default: break;
    }
    return asked;
}

// Back from layout-area terms (InLayoutTerms) to the container's outer size: a limit grows by
// the frame around the layout area. The container's own limits are put back as a floor (or
// ceiling) at the end, since the way in turns a limit that the frame alone meets into none.
std::int64_t InOuterTerms(std::int64_t limit, std::int64_t frame) { return limit > 0 ? limit + frame : limit; }

// What the children ask of one dimension of their container.
struct Need {
    std::int64_t minimum{0};
    std::int64_t maximum{0};
    std::int64_t stacked{0};
    bool raised{false};

    void Raise(int childMinimum)
    {
        if (childMinimum <= minimum)
            return;
        minimum = childMinimum;
        raised = true;
    }
    void Lower(int childMaximum)
    {
        if (maximum > 0 && IsLimit(childMaximum) && childMaximum < maximum)
            maximum = childMaximum;
    }
    // Limits step 4. A raise only ever lifts the minimum, so the largest raise is the minimum
    // itself; stacked extents are never negative.
    void Finish()
    {
        if (raised)
            minimum += stacked;
    }
};

// The reason of limits that are the control's own Constraints alone.
LimitsReason OwnLimitsReason(const Limits& own)
{
    const auto dimension = [](int minimum, int maximum) {
        MinimumReason reason;
        reason.decider = minimum > 0 ? MinimumReason::Decider::Own : MinimumReason::Decider::Nothing;
        reason.minimum = maximum > 0 ? std::min(minimum, maximum) : minimum;
        reason.own = minimum;
        reason.maximum = maximum;
        return reason;
    };
    return {dimension(own.minWidth, own.maxWidth), dimension(own.minHeight, own.maxHeight)};
}

// Limits steps 5 and 6 for the reason: which term the minimum came from.
void DecideMinimum(MinimumReason& reason, const Need& need, int own, int minimum, int maximum, std::int64_t frame)
{
    using Decider = MinimumReason::Decider;
    reason.own = own;
    reason.maximum = maximum;
    reason.frame = ClampToInt(frame);
    reason.minimum = maximum > 0 ? std::min(minimum, maximum) : minimum;
    if (!need.raised) {
        reason.raisedBy = nullptr;
        reason.raise = 0;
    }
    if (maximum > 0 && minimum > maximum)
        reason.decider = Decider::Maximum;
    else if (need.raised && minimum > own)
        reason.decider = Decider::Children;
    else
        reason.decider = own > 0 ? Decider::Own : Decider::Nothing;
}

// Sets a flag for the length of a scope and puts back what it was, also when a hook throws.
class FlagScope {
public:
    explicit FlagScope(bool& flag)
        : m_flag{flag}
        , m_was{std::exchange(flag, true)}
    {
    }
    ~FlagScope() { m_flag = m_was; }

    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
    bool m_was;
};

// Pass steps 3 and 6: keeps the arrangement of a container suspended for the length of one pass
// and ends the suspension without a pass of its own, also when a hook throws halfway through.
class PassSuspension {
public:
    PassSuspension(int& count, bool& pending, bool& running)
        : m_count{count}
        , m_pending{pending}
        , m_running{running}
    {
        ++m_count;
        m_running = true;
    }
    ~PassSuspension() { End(); }

    PassSuspension(const PassSuspension&) = delete;
    PassSuspension& operator=(const PassSuspension&) = delete;

    // Requests made while the pass ran are dropped: the pass has just placed everything.
    void End()
    {
        if (m_ended)
            return;
        m_ended = true;
        m_running = false;
        m_pending = false;
        --m_count;
    }

private:
    int& m_count;
    bool& m_pending;
    bool& m_running;
    bool m_ended{false};
};

// Limits that never go below a smallest size, a maximum included: the size check tests the
// maximum first, so a maximum below the floor would win over it. Above the floor a maximum still
// wins over a larger minimum.
int MaximumAtLeast(int maximum, int smallest) { return IsLimit(maximum) ? std::max(maximum, smallest) : maximum; }

Limits AtLeast(Limits limits, Size smallest)
{
    return {std::max(limits.minWidth, smallest.width), std::max(limits.minHeight, smallest.height),
        MaximumAtLeast(limits.maxWidth, smallest.width), MaximumAtLeast(limits.maxHeight, smallest.height)};
}

// Limits that never go above a largest size (0 in a dimension for none): a minimum above it comes
// down to it, and a maximum is at most it, also where there was none.
Limits AtMost(Limits limits, Size largest)
{
    const auto minimum = [](int limit, int most) { return IsLimit(most) ? std::min(limit, most) : limit; };
    return {minimum(limits.minWidth, largest.width), minimum(limits.minHeight, largest.height), TighterMaximum(limits.maxWidth, largest.width),
        TighterMaximum(limits.maxHeight, largest.height)};
}

bool IsInSubtree(const LayoutNode* candidate, const LayoutNode& root)
{
    for (const LayoutNode* control = candidate; control != nullptr; control = control->Container()) {
        if (control == &root)
            return true;
    }
    return false;
}

bool IsEmpty(const Rect& area) { return area.width <= 0 || area.height <= 0; }

} // namespace

// The groups of one container's passes. Kept by the container between passes, so that its
// passes allocate nothing once the lists have grown to its number of children, and so that a
// pass without a moving child can take the groups again.
struct LayoutNode::GroupCache {
    std::array<std::vector<Candidate>, AlignCount> groups;
    // The groups with members, by their alignment's bit.
    unsigned present{0};
    // Invariant 5: while this holds, the groups hold exactly the children that the next pass
    // without a moving control places, each in the group it belongs to, so that pass only reads
    // their edges anew (ReadEdgesAgain). ChildChanged clears it; a pass with a hidden child or
    // a moving one never sets it.
    bool groupsKept{false};

    // Pass step 4: the children into their groups in child order, the moving control first in
    // its own.
    void SortIntoGroups(const LayoutNode& container, LayoutNode* moving)
    {
        for (std::vector<Candidate>& group : groups)
            group.clear();
        present = 0;
        const bool movingHeads = moving != nullptr && moving->m_container == &container && moving->m_visible && moving->m_align != Align::None;
        if (movingHeads) {
            groups[GroupIndex(moving->m_align)].push_back({moving, OrderingEdge(moving->m_bounds, moving->m_align), -1});
            present |= GroupBit(moving->m_align);
        }
        // A hidden child is placed or not as it answers at each pass.
        bool hidden = false;
        int rank = 0;
        for (LayoutNode* child : container.m_children) {
            const int childRank = rank++;
            const Align align = child->m_align;
            if (child == moving || align == Align::None)
                continue;
            hidden |= !child->m_visible;
            if (child->m_visible || child->ArrangedWhileHidden()) {
                groups[GroupIndex(align)].push_back({child, OrderingEdge(child->m_bounds, align), childRank});
                present |= GroupBit(align);
            }
        }
        const bool movingChild = moving != nullptr && moving->m_container == &container;
        groupsKept = !hidden && !movingChild;
    }

    // Pass step 4, with the groups kept: only the edges are read anew.
    void ReadEdgesAgain()
    {
        for (const Align align : {Align::Top, Align::Bottom, Align::Left, Align::Right}) {
            for (Candidate& member : groups[GroupIndex(align)])
                member.edge = OrderingEdge(member.control->m_bounds, align);
        }
    }

    // Pass step 4: the stacking groups into placement order. Usually a group is in order
    // already, by the child order or, with the groups kept, by the order of the last pass; only
    // a changed order is sorted.
    void Order()
    {
        OrderGroup(groups[GroupIndex(Align::Top)], AscendingEdges{});
        OrderGroup(groups[GroupIndex(Align::Left)], AscendingEdges{});
        OrderGroup(groups[GroupIndex(Align::Bottom)], DescendingEdges{});
        OrderGroup(groups[GroupIndex(Align::Right)], DescendingEdges{});
    }

    template <typename Less>
    static void OrderGroup(std::vector<Candidate>& group, Less less)
    {
        // Most groups hold one control or none.
        if (group.size() > 1 && !std::is_sorted(group.begin(), group.end(), less))
            std::sort(group.begin(), group.end(), less);
    }

    // Pass step 5: places the members of one group in their order, narrowing the free area and
    // recording each placement.
    void PlaceGroup(const LayoutNode& container, Align align, FreeArea& free, std::vector<Placement>& placements) const
    {
        switch (align) {
        case Align::Top: PlaceMembers<Align::Top>(container, free, placements); break;
        case Align::Bottom: PlaceMembers<Align::Bottom>(container, free, placements); break;
        case Align::Left: PlaceMembers<Align::Left>(container, free, placements); break;
        case Align::Right: PlaceMembers<Align::Right>(container, free, placements); break;
        case Align::Client: PlaceMembers<Align::Client>(container, free, placements); break;
        case Align::Custom: PlaceMembers<Align::Custom>(container, free, placements); break;
        case Align::None: break;
        }
    }

    template <Align align>
    void PlaceMembers(const LayoutNode& container, FreeArea& free, std::vector<Placement>& placements) const
    {
        const Candidate* previous = nullptr;
        for (const Candidate& member : groups[GroupIndex(align)]) {
            LayoutNode& control = *member.control;
            // A hook may have taken a child away while the pass ran.
            if (control.m_container != &container)
                continue;
            const Size asked = Place<align>(control, free);
            const bool tied = previous != nullptr && previous->edge == member.edge && align != Align::Client && align != Align::Custom;
            placements.push_back({&control, align, asked, control.Bounds(), free.AsRect(), tied});
            previous = &member;
        }
    }
};

LayoutNode::LayoutNode(WindowKind kind)
    : m_kind{kind}
{
}

LayoutNode::~LayoutNode()
{
    for (LayoutNode* child : m_children)
        child->m_container = nullptr;
    if (m_container != nullptr)
        m_container->RemoveFromChildOrder(this);
}

void LayoutNode::SetContainer(LayoutNode* container)
{
    if (container == m_container)
        return;
    // A control inside its own subtree would make every walk over the tree endless.
    const bool wouldContainItself = IsInSubtree(container, *this);
    assert(!wouldContainItself && "a control cannot become a child of itself or of its descendants");
    if (wouldContainItself)
        return;

    if (LayoutNode* old = m_container) {
        old->RemoveFromChildOrder(this);
        m_container = nullptr;
        old->Arrange();
    }
    if (container != nullptr) {
        container->InsertIntoChildOrder(this);
        m_container = container;
        RequestArrangement();
    }
}

void LayoutNode::BringToFront()
{
    if (m_container == nullptr)
        return;
    m_container->RemoveFromChildOrder(this);
    m_container->InsertIntoChildOrder(this);
}

int LayoutNode::ChildIndex() const
{
    if (m_container == nullptr)
        return -1;
    const std::vector<LayoutNode*>& siblings = m_container->m_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void LayoutNode::SetChildIndex(int index)
{
    if (m_container == nullptr)
        return;
    std::vector<LayoutNode*>& siblings = m_container->m_children;
    const auto firstWindowed = std::find_if(siblings.begin(), siblings.end(), [](const LayoutNode* child) { return child->IsWindowed(); });
    const int windowlessCount = static_cast<int>(firstWindowed - siblings.begin());
    const int first = IsWindowed() ? windowlessCount : 0;
    const int last = IsWindowed() ? static_cast<int>(siblings.size()) - 1 : windowlessCount - 1;
    const int place = std::clamp(index, first, last);
    const int current = ChildIndex();
    if (place == current)
        return;
    siblings.erase(siblings.begin() + current);
    siblings.insert(siblings.begin() + place, this);
    // Invariant 5: the kept groups hold the children in the old order.
    m_container->ChildChanged(ChildChange::Membership);
    m_container->Arrange();
}

void LayoutNode::InsertIntoChildOrder(LayoutNode* child)
{
    ChildChanged(ChildChange::Membership);
    if (child->IsWindowed()) {
        m_children.push_back(child);
        return;
    }
    const auto isWindowed = [](const LayoutNode* control) { return control->IsWindowed(); };
    const auto firstWindowed = std::find_if(m_children.begin(), m_children.end(), isWindowed);
    m_children.insert(firstWindowed, child);
}

void LayoutNode::RemoveFromChildOrder(LayoutNode* child)
{
    ChildChanged(ChildChange::Membership);
    // The record of the last pass must not keep a control that may be gone soon.
    std::erase_if(m_lastPass.placements, [child](const Placement& placement) { return placement.control == child; });
    const auto found = std::find(m_children.begin(), m_children.end(), child);
    assert(found != m_children.end());
    if (found != m_children.end())
        m_children.erase(found);
}

void LayoutNode::ChildChanged(ChildChange change)
{
    // Invariant 4: every such change can change what the children need.
    ForgetLimits();
    // Invariant 5: a change of membership changes the groups; an extent only where a member lies.
    if (change == ChildChange::Membership && m_groupCache)
        m_groupCache->groupsKept = false;
}

void LayoutNode::SetBounds(const Rect& bounds)
{
    if (!TakeBounds(bounds))
        return;
    // Asked even when the check left everything as it was: the container decides.
    RequestArrangement();
}

bool LayoutNode::TakeBounds(const Rect& bounds)
{
    // Whatever the sums that led here, the control takes bounds within reach; a negative extent
    // is taken as empty.
    const Rect asked = WithinReach(bounds);
    if (asked == m_bounds)
        return false;

    // The size check can refuse or change the size only. The position asked for is taken even
    // when the size is refused, as a window resized by the system moves without resizing. A
    // minimum beyond reach (a hook's) still leaves the size within it.
    const Size size = CheckedSize(asked.GetSize());
    const Rect oldBounds = m_bounds;
    m_bounds = {asked.left, asked.top, ExtentWithinReach(size.width), ExtentWithinReach(size.height)};
    if (m_bounds == oldBounds)
        return true;

    // The container counts this control's extent along the edge it stacks against; the control's
    // own limits depend on its size only through the frame around its layout area, which its
    // pass below looks at.
    if (m_container != nullptr && m_visible && StackedExtentChanged(oldBounds))
        m_container->ChildChanged(ChildChange::StackedExtent);
    BoundsChanged(oldBounds);
    if (IsWindowed() && m_bounds.GetSize() != oldBounds.GetSize()) {
        const FlagScope settingBounds{m_running.setBounds};
        Arrange();
    }
    return true;
}

void LayoutNode::SetLeft(int left) { SetBounds({left, m_bounds.top, m_bounds.width, m_bounds.height}); }
void LayoutNode::SetTop(int top) { SetBounds({m_bounds.left, top, m_bounds.width, m_bounds.height}); }
void LayoutNode::SetWidth(int width) { SetBounds({m_bounds.left, m_bounds.top, width, m_bounds.height}); }
void LayoutNode::SetHeight(int height) { SetBounds({m_bounds.left, m_bounds.top, m_bounds.width, height}); }

void LayoutNode::SetAlign(Align align)
{
    if (align == m_align)
        return;
    m_align = align;
    if (m_container != nullptr)
        m_container->ChildChanged(ChildChange::Membership);
    AlignChanged();
    RequestArrangement();
}

void LayoutNode::SetVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    if (m_container != nullptr)
        m_container->ChildChanged(ChildChange::Membership);
    VisibleChanged();
    RequestArrangement();
}

void LayoutNode::SetEnabled(bool enabled) { m_enabled = enabled; }

void LayoutNode::SetConstraints(const SizeConstraints& constraints)
{
    if (constraints.AsLimits() == m_constraints.AsLimits())
        return;
    m_constraints = constraints;
    ForgetLimits();

    const Size current = m_bounds.GetSize();
    const Size checked = CheckedSize(current);
    if (checked != current) {
        SetBounds({m_bounds.left, m_bounds.top, checked.width, checked.height});
        return;
    }
    // The size stands, but the container's own minimum may have risen with this one; its pass
    // ends in the re-check of its size.
    RequestArrangement();
}

Size LayoutNode::CheckedSize(Size asked)
{
    // The hook may refuse, or change the size asked for.
    int width = asked.width;
    int height = asked.height;
    if (!CanResize(width, height))
        return m_bounds.GetSize();

    // The limits, which the hook may change; but no hook takes a window below the size that the
    // window system can show, or above the size anyone can see.
    Limits limits = EffectiveLimits();
    m_sizeCheckedAgainst = limits;
    ConstrainResize(limits);
    if (m_container == nullptr)
        limits = AtLeast(AtMost(limits, WindowSystemLargest()), WindowSystemSmallest());

    // Each dimension on its own; effective limits never have a minimum above the maximum, but
    // the ConstrainResize hook may give one.
    return {std::max(WithinLimits(width, limits.minWidth, limits.maxWidth), 0),
        std::max(WithinLimits(height, limits.minHeight, limits.maxHeight), 0)};
}

void LayoutNode::Arrange(LayoutNode* moving)
{
    // 2, first for a request during a pass, which every placement makes: the pass has the
    //    window it started with, and step 1 has nothing to forget for it (a child's change that
    //    could stale the limits forgot them when it was made).
    if (m_running.pass) {
        m_arrangementPending = true;
        return;
    }

    // 1.
    const bool hasWindow = HasWindow();
    ForgetStaleLimits(moving, hasWindow);

    // 2.
    if (!hasWindow || IsDestroying())
        return;
    if (m_suspensionCount > 0) {
        m_arrangementPending = true;
        return;
    }
    const bool childless = m_children.empty();
    if (childless) {
        // Most passes are of controls without children (a grid, a memo): nothing to place, and
        // so nothing that could ask for a pass while this one runs.
        m_lastPass.done = true;
        m_lastPass.placedChildren = false;
        m_lastPass.area = LayoutArea();
        m_lastPass.placements.clear();
        m_arrangementPending = false;
        Arranged();
    } else {
        // 3.
        PassSuspension suspension{m_suspensionCount, m_arrangementPending, m_running.pass};
        // 4. and 5.
        PlaceChildren(moving);
        // 6. A window that a hook took away meanwhile takes the limits worked out with it along.
        suspension.End();
        if (!HasWindow())
            ForgetLimits();
        assert(KeptLimitsAreFresh() && "the effective limits kept differ from those the tree gives");
        Arranged();
    }

    // 7. Not for a control without children whose size has just passed the size check on its
    //    way into this pass: its limits are its own constraints, which no pass changes, and Set
    //    bounds asks its container.
    const bool sizeStands = childless && m_running.setBounds;
    if (!sizeStands && IsOnScreen())
        ReCheckOwnSize();
}

void LayoutNode::ForgetStaleLimits(const LayoutNode* moving, bool hasWindow)
{
    // A control without children has its own constraints for limits, whatever its area or
    // window, and keeps nothing.
    if (m_children.empty())
        return;
    // Limits worked out without a window were the own constraints, and whoever counted them
    // must work them out again now that there may be one: this comes first, as a child's request
    // can reach the container before the adapter's own pass does.
    const bool keptNone = !m_limitsCache.known;
    // Only a pass that no child asked for can follow a change of the layout area.
    const bool areaMayHaveChanged = moving == nullptr && ShapeOf(LayoutArea()) != m_limitsCache.shape;
    if (keptNone || !hasWindow || areaMayHaveChanged)
        ForgetLimits();
}

void LayoutNode::PlaceChildren(LayoutNode* moving)
{
    const Rect area = LayoutArea();
    FreeArea free{area.left, area.top, std::int64_t{area.left} + area.width, std::int64_t{area.top} + area.height};
    if (!m_groupCache)
        m_groupCache = std::make_unique<GroupCache>();
    GroupCache& cache = *m_groupCache;

    // 4. Placing one control must not change where the others of its group come, so every edge
    //    is read before anything moves.
    const bool movingChild = moving != nullptr && moving->m_container == this;
    if (!movingChild && cache.groupsKept)
        cache.ReadEdgesAgain();
    else
        cache.SortIntoGroups(*this, moving);
    cache.Order();

    // 5. Only the groups with members are visited, lowest alignment value first, which is the
    //    placement order. Each placement is recorded for LastPassPlacements.
    m_lastPass.done = true;
    m_lastPass.placedChildren = true;
    m_lastPass.area = area;
    m_lastPass.placements.clear();
    for (unsigned remaining = cache.present; remaining != 0; remaining &= remaining - 1)
        cache.PlaceGroup(*this, static_cast<Align>(std::countr_zero(remaining)), free, m_lastPass.placements);
}

LayoutNode::FreeAreas LayoutNode::LastPassFreeAreas() const
{
    FreeAreas areas{};
    if (!m_lastPass.done)
        return areas;
    for (std::size_t group = 0; group < PlacementOrder.size(); ++group)
        areas[group].align = PlacementOrder[group];
    // A group that placed nothing left the area as the groups before it did.
    Rect free = m_lastPass.area;
    std::size_t group = 0;
    for (const Placement& placement : LastPassPlacements()) {
        const std::size_t placedIn = PlacementIndex(placement.align);
        for (; group < placedIn; ++group)
            areas[group].freeArea = free;
        ++areas[group].placed;
        free = placement.freeArea;
    }
    for (; group < PlacementOrder.size(); ++group)
        areas[group].freeArea = free;
    return areas;
}

const std::vector<Placement>& LayoutNode::LastPassPlacements() const
{
    static const std::vector<Placement> none;
    return m_lastPass.placedChildren ? m_lastPass.placements : none;
}

void LayoutNode::ReCheckOwnSize()
{
    // The sizes that the settling below takes run passes, which end here again; the settling
    // checks after each of them itself.
    if (m_running.reCheck)
        return;
    // A size taken on the way into this pass has just passed the size check, and passes it again
    // unless the pass changed the limits that check went by (invariant 6).
    const Size current = m_bounds.GetSize();
    const bool checkedAlready = m_running.setBounds && EffectiveLimits() == m_sizeCheckedAgainst;
    const Size checked = checkedAlready ? current : CheckedSize(current);
    if (checked != current)
        SettleOwnSize(current, checked);
    // Set bounds asks the container itself once this pass is done.
    if (!m_running.setBounds)
        RequestArrangement();
}

void LayoutNode::SettleOwnSize(Size current, Size checked)
{
    // The pass of a size taken can change the limits again (a child's layout area that empties
    // makes it count only its own constraints), so the size is checked after each pass until it
    // stands. Limits that depend on the size can also leave no size within them, each asking for
    // another without end. The loop stops because it remembers every size it took and ends at
    // the first that comes round again (usually the one it started from, which then stands), or
    // after MaxReCheckSizes sizes.
    const FlagScope reChecking{m_running.reCheck};
    std::array<Size, MaxReCheckSizes> had{};
    std::size_t count = 0;
    const auto cameRound = [&](Size size) { return std::find(had.begin(), had.begin() + count, size) != had.begin() + count; };
    for (;;) {
        had[count++] = current;
        TakeBounds({m_bounds.left, m_bounds.top, checked.width, checked.height});
        const Size taken = m_bounds.GetSize();
        if (taken == current || cameRound(taken) || count == had.size())
            return;
        current = taken;
        checked = CheckedSize(current);
        if (checked == current)
            return;
    }
}

void LayoutNode::RequestArrangement()
{
    ArrangementRequested();
    if (m_container != nullptr)
        m_container->Arrange(this);
}

void LayoutNode::Suspend() { ++m_suspensionCount; }

void LayoutNode::Resume()
{
    assert(m_suspensionCount > 0 && "Resume without a matching Suspend");
    if (m_suspensionCount == 0)
        return;
    --m_suspensionCount;
    if (m_suspensionCount == 0 && m_arrangementPending) {
        m_arrangementPending = false;
        Arrange();
    }
}

bool LayoutNode::StackedExtentChanged(const Rect& oldBounds) const
{
    // A control that fills the rest counts with its limits only, an unaligned one not at all.
    return (Stacks(m_align, Axis::Horizontal) && m_bounds.width != oldBounds.width)
        || (Stacks(m_align, Axis::Vertical) && m_bounds.height != oldBounds.height);
}

LayoutNode::AreaShape LayoutNode::ShapeOf(const Rect& area) const
{
    return {std::int64_t{m_bounds.width} - area.width, std::int64_t{m_bounds.height} - area.height, IsEmpty(area)};
}

void LayoutNode::ForgetLimits() const
{
    // Invariant 4: nothing kept above the first container that keeps nothing can depend on what
    // changed below it.
    m_limitsCache.known = false;
    for (LayoutNode* container = m_container; container != nullptr && container->m_limitsCache.known; container = container->m_container)
        container->m_limitsCache.known = false;
}

bool LayoutNode::KeptLimitsAreFresh() const { return !m_limitsCache.known || m_limitsCache.limits == FreshEffectiveLimits(); }

Limits LayoutNode::ContainerLimits() const
{
    // Limits step 1: nowhere to put the children.
    if (!HasWindow()) {
        if (m_limitsCache.known)
            ForgetLimits();
        return m_constraints.AsLimits();
    }
    if (!m_limitsCache.known) {
        const Rect area = LayoutArea();
        m_limitsCache.shape = ShapeOf(area);
        m_limitsCache.limits = ComputeEffectiveLimits<KeptLimits::Used>(m_constraints.AsLimits(), area);
        m_limitsCache.known = true;
    }
    return m_limitsCache.limits;
}

Limits LayoutNode::FreshEffectiveLimits() const
{
    if (m_children.empty() || !HasWindow())
        return m_constraints.AsLimits();
    return ComputeEffectiveLimits<KeptLimits::Ignored>(m_constraints.AsLimits(), LayoutArea());
}

LimitsReason LayoutNode::ExplainLimits() const
{
    if (m_children.empty() || !HasWindow())
        return OwnLimitsReason(m_constraints.AsLimits());
    LimitsReason reason;
    ComputeEffectiveLimits<KeptLimits::Used>(m_constraints.AsLimits(), LayoutArea(), &reason);
    return reason;
}

template <LayoutNode::KeptLimits kept>
Limits LayoutNode::ComputeEffectiveLimits(const Limits& own, const Rect& area, LimitsReason* reason) const
{
    // 1.
    if (IsEmpty(area)) {
        if (reason != nullptr)
            *reason = OwnLimitsReason(own);
        return own;
    }

    // 2.
    const std::int64_t frameWidth = std::int64_t{m_bounds.width} - area.width;
    const std::int64_t frameHeight = std::int64_t{m_bounds.height} - area.height;
    Need width{InLayoutTerms(own.minWidth, frameWidth), InLayoutTerms(own.maxWidth, frameWidth)};
    Need height{InLayoutTerms(own.minHeight, frameHeight), InLayoutTerms(own.maxHeight, frameHeight)};

    // 3.
    for (const LayoutNode* child : m_children) {
        if (!child->Visible())
            continue;
        const Limits limits = kept == KeptLimits::Used ? child->EffectiveLimits() : child->FreshEffectiveLimits();
        for (const auto& [axis, need, dimension] : {std::tuple{Axis::Horizontal, &width, reason ? &reason->width : nullptr},
                                                    std::tuple{Axis::Vertical, &height, reason ? &reason->height : nullptr}}) {
            const Align align = child->GetAlign();
            if (Stacks(align, axis)) {
                const int extent = ExtentAlong(child->Bounds(), axis);
                need->stacked += extent;
                if (dimension != nullptr)
                    dimension->stacked.push_back({child, extent});
            } else if (Fills(align, axis)) {
                const int minimum = MinimumAlong(limits, axis);
                if (dimension != nullptr && minimum > need->minimum) {
                    dimension->raisedBy = child;
                    dimension->raise = minimum;
                }
                need->Raise(minimum);
            }
            need->Lower(MaximumAlong(limits, axis));
        }
    }

    // 4.
    width.Finish();
    height.Finish();

    // 5.
    //    Stacked children's minimums add up past any size a control can take: the limits stay
    //    within the reach of a control's bounds, which every size check gives anyway.
    const auto minimum = [](std::int64_t limit, std::int64_t frame, int ownLimit) {
        return ExtentWithinReach(std::max<std::int64_t>(InOuterTerms(limit, frame), ownLimit));
    };
    const auto maximum = [](std::int64_t limit, std::int64_t frame, int ownLimit) {
        const std::int64_t outer = InOuterTerms(limit, frame);
        if (ownLimit <= 0)
            return ExtentWithinReach(outer);
        return ExtentWithinReach(outer > 0 ? std::min<std::int64_t>(outer, ownLimit) : ownLimit);
    };
    // 6. The control cannot take more than its maximum anyway, and a container must not ask for
    //    room for more.
    const auto capped = [](int minimumLimit, int maximumLimit) {
        return maximumLimit > 0 ? std::min(minimumLimit, maximumLimit) : minimumLimit;
    };
    const int maxWidth = maximum(width.maximum, frameWidth, own.maxWidth);
    const int maxHeight = maximum(height.maximum, frameHeight, own.maxHeight);
    const int minWidth = minimum(width.minimum, frameWidth, own.minWidth);
    const int minHeight = minimum(height.minimum, frameHeight, own.minHeight);
    if (reason != nullptr) {
        DecideMinimum(reason->width, width, own.minWidth, minWidth, maxWidth, frameWidth);
        DecideMinimum(reason->height, height, own.minHeight, minHeight, maxHeight, frameHeight);
    }
    return {capped(minWidth, maxWidth), capped(minHeight, maxHeight), maxWidth, maxHeight};
}

Size LayoutNode::ScrollRange() const
{
    std::int64_t lowestTopChild = 0;
    std::int64_t bottomChildren = 0;
    std::int64_t rightmostLeftChild = 0;
    std::int64_t rightChildren = 0;
    for (const LayoutNode* child : m_children) {
        if (!child->Visible())
            continue;
        const Rect& bounds = child->Bounds();
        switch (child->GetAlign()) {
        case Align::Top: lowestTopChild = std::max(lowestTopChild, std::int64_t{bounds.top} + bounds.height); break;
        case Align::Bottom: bottomChildren += bounds.height; break;
        case Align::Left: rightmostLeftChild = std::max(rightmostLeftChild, std::int64_t{bounds.left} + bounds.width); break;
        case Align::Right: rightChildren += bounds.width; break;
        default: break;
        }
    }
    return {ClampToInt(rightmostLeftChild + rightChildren), ClampToInt(lowestTopChild + bottomChildren)};
}

bool LayoutNode::CanResize(int& /*newWidth*/, int& /*newHeight*/) { return true; }
void LayoutNode::ConstrainResize(Limits& /*limits*/) { }
void LayoutNode::BoundsChanged(const Rect& /*oldBounds*/) { }
void LayoutNode::AlignChanged() { }
void LayoutNode::VisibleChanged() { }
void LayoutNode::ArrangementRequested() { }
void LayoutNode::Arranged() { }

Limits SmallestWindowSize(const LayoutNode& window, Size windowSystemSmallest, Size windowSystemLargest)
{
    return AtLeast(AtMost(window.EffectiveLimits(), windowSystemLargest), windowSystemSmallest);
}

} // namespace layout
