#include "layout/Control.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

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

// One dimension of the size check. The maximum wins over a minimum above it (effective limits
// never have one, but the ConstrainResize hook may give one), so that a size once checked passes
// the check unchanged; otherwise the re-check after each pass would flip the size between the two.
int Constrained(int value, int minimum, int maximum)
{
    if (maximum > 0 && value > maximum)
        return maximum;
    if (minimum > 0 && value < minimum)
        return maximum > 0 ? std::min(minimum, maximum) : minimum;
    return value;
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
    Control* control{nullptr};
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

// How many places ahead of the control being placed its group's next models are fetched: about
// as many placements as one fetch from memory takes.
constexpr std::size_t PrefetchDistance = 16;

// Fetches a control's model, for writing, into the cache.
void Prefetch(const Control& control)
{
    const auto* model = reinterpret_cast<const char*>(&control);
    for (std::size_t offset = 0; offset < sizeof(Control); offset += 64)
        __builtin_prefetch(model + offset, 1);
}

// Visits a group's members in their order, with each one's place. A large group lies scattered
// in memory, not in that order: the models of the controls a few places on are fetched while
// one is visited.
template <typename Members, typename Visit>
void VisitFetchingAhead(Members& members, Visit visit)
{
    const std::size_t count = members.size();
    const std::size_t prefetchEnd = count > PrefetchDistance ? count - PrefetchDistance : 0;
    for (std::size_t place = 0; place < count; ++place) {
        if (place < prefetchEnd)
            Prefetch(*members[place + PrefetchDistance].control);
        visit(members[place], place);
    }
}

// The alignment is the group's, the same for all its members.
template <Align align>
void Place(Control& control, FreeArea& free)
{
    const Rect own = control.Bounds();

    // 1. and 2. Each group keeps its own extent along the edge it stacks against; a negative
    //    free extent is never asked for, the control keeps its own.
    const std::int64_t freeWidth = free.right - free.left;
    const std::int64_t freeHeight = free.bottom - free.top;
    const bool keepsWidth = align == Align::Left || align == Align::Right || align == Align::Custom || freeWidth < 0;
    const bool keepsHeight = align == Align::Top || align == Align::Bottom || align == Align::Custom || freeHeight < 0;
    const Size asked{ClampToInt(keepsWidth ? own.width : freeWidth), ClampToInt(keepsHeight ? own.height : freeHeight)};

    // 3. Position, taking the asked extent out of the free area.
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

    // 4. The size check inside may give another size; the position stays as asked.
    control.SetBounds({ClampToInt(left), ClampToInt(top), asked.width, asked.height});

    // 5. The controls after this one start where this one really ends.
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
}

// The limits of a container in layout-area terms: a limit shrinks by the frame around the
// layout area. One that the frame alone already meets becomes 0 here; the control's own limits
// are put back as a floor (or ceiling) at the end.
std::int64_t InLayoutTerms(int limit, std::int64_t frame)
{
    return limit > 0 ? std::max<std::int64_t>(limit - frame, 0) : 0;
}

std::int64_t InOuterTerms(std::int64_t limit, std::int64_t frame) { return limit > 0 ? limit + frame : limit; }

// What the children ask of one dimension of their container.
struct Need {
    std::int64_t minimum{0};
    std::int64_t maximum{0};
    std::int64_t largestRaise{0};
    bool raised{false};
    std::int64_t stacked{0};

    void Raise(int childMinimum)
    {
        if (childMinimum <= minimum)
            return;
        minimum = childMinimum;
        largestRaise = std::max<std::int64_t>(largestRaise, childMinimum);
        raised = true;
    }
    void Lower(int childMaximum)
    {
        if (maximum > 0 && childMaximum > 0 && childMaximum < maximum)
            maximum = childMaximum;
    }
    void Finish()
    {
        if (raised)
            minimum = std::max(minimum, largestRaise + stacked);
    }
};

// Keeps the arrangement of a container suspended for the length of one pass and ends the
// suspension without a pass of its own, also when a hook throws halfway through.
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
int MaximumAtLeast(int maximum, int smallest) { return maximum > 0 ? std::max(maximum, smallest) : maximum; }

Limits AtLeast(Limits limits, Size smallest)
{
    return {std::max(limits.minWidth, smallest.width), std::max(limits.minHeight, smallest.height),
        MaximumAtLeast(limits.maxWidth, smallest.width), MaximumAtLeast(limits.maxHeight, smallest.height)};
}

bool IsInSubtree(const Control* candidate, const Control& root)
{
    for (const Control* control = candidate; control != nullptr; control = control->Parent()) {
        if (control == &root)
            return true;
    }
    return false;
}

} // namespace

Control::Control(WindowKind kind)
    : m_kind{kind}
{
}

Control::~Control()
{
    for (Control* child : m_children)
        child->m_parent = nullptr;
    if (m_parent != nullptr)
        m_parent->RemoveFromChildOrder(this);
}

void Control::SetParent(Control* container)
{
    if (container == m_parent)
        return;
    // A control inside its own subtree would make every walk over the tree endless.
    const bool wouldContainItself = IsInSubtree(container, *this);
    assert(!wouldContainItself && "a control cannot become a child of itself or of its descendants");
    if (wouldContainItself)
        return;

    if (Control* old = m_parent) {
        old->RemoveFromChildOrder(this);
        m_parent = nullptr;
        old->Arrange();
    }
    if (container != nullptr) {
        container->InsertIntoChildOrder(this);
        m_parent = container;
        RequestArrangement();
    }
}

void Control::BringToFront()
{
    if (m_parent == nullptr)
        return;
    m_parent->RemoveFromChildOrder(this);
    m_parent->InsertIntoChildOrder(this);
}

void Control::InsertIntoChildOrder(Control* child)
{
    LimitsChanged();
    m_childGroupsChanged = true;
    if (child->IsWindowed()) {
        m_children.push_back(child);
        return;
    }
    const auto isWindowed = [](const Control* control) { return control->IsWindowed(); };
    const auto firstWindowed = std::find_if(m_children.begin(), m_children.end(), isWindowed);
    m_children.insert(firstWindowed, child);
}

void Control::RemoveFromChildOrder(Control* child)
{
    LimitsChanged();
    m_childGroupsChanged = true;
    const auto found = std::find(m_children.begin(), m_children.end(), child);
    assert(found != m_children.end());
    if (found != m_children.end())
        m_children.erase(found);
}

void Control::SetBounds(const Rect& bounds)
{
    if (!TakeBounds(bounds))
        return;
    // Asked even when the check left everything as it was: the container decides.
    RequestArrangement();
}

bool Control::TakeBounds(const Rect& bounds)
{
    // A negative extent has no meaning on screen; it is taken as empty.
    Rect asked = bounds;
    asked.width = std::max(asked.width, 0);
    asked.height = std::max(asked.height, 0);
    if (asked == m_bounds)
        return false;

    // The size check can refuse or change the size only. The position asked for is taken even
    // when the size is refused, as a window resized by the system moves without resizing.
    const Size size = CheckedSize(asked.GetSize());
    const Rect oldBounds = m_bounds;
    m_bounds = {asked.left, asked.top, size.width, size.height};

    if (m_bounds != oldBounds) {
        // The container counts this control's extent along the edge it stacks against; the
        // control's own limits depend on its size only through the frame around its layout
        // area, which its pass below looks at.
        if (m_parent != nullptr && m_visible && StackedExtentChanged(oldBounds))
            m_parent->LimitsChanged();
        BoundsChanged(oldBounds);
        if (IsWindowed() && m_bounds.GetSize() != oldBounds.GetSize()) {
            // The container is asked right below; the re-check at the end of this pass need not.
            const bool wasSettingBounds = std::exchange(m_settingBounds, true);
            try {
                Arrange();
            } catch (...) {
                m_settingBounds = wasSettingBounds;
                throw;
            }
            m_settingBounds = wasSettingBounds;
        }
    }
    return true;
}

void Control::SetLeft(int left) { SetBounds({left, m_bounds.top, m_bounds.width, m_bounds.height}); }
void Control::SetTop(int top) { SetBounds({m_bounds.left, top, m_bounds.width, m_bounds.height}); }
void Control::SetWidth(int width) { SetBounds({m_bounds.left, m_bounds.top, width, m_bounds.height}); }
void Control::SetHeight(int height) { SetBounds({m_bounds.left, m_bounds.top, m_bounds.width, height}); }

void Control::SetAlign(Align align)
{
    if (align == m_align)
        return;
    m_align = align;
    LimitsChanged();
    if (m_parent != nullptr)
        m_parent->m_childGroupsChanged = true;
    AlignChanged();
    RequestArrangement();
}

void Control::SetVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    LimitsChanged();
    if (m_parent != nullptr)
        m_parent->m_childGroupsChanged = true;
    VisibleChanged();
    RequestArrangement();
}

void Control::SetEnabled(bool enabled) { m_enabled = enabled; }

void Control::SetConstraints(const SizeConstraints& constraints)
{
    if (constraints.AsLimits() == m_constraints.AsLimits())
        return;
    m_constraints = constraints;
    LimitsChanged();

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

Size Control::CheckedSize(Size asked)
{
    // 1. The hook may refuse, or change the size asked for.
    int width = asked.width;
    int height = asked.height;
    if (!CanResize(width, height))
        return m_bounds.GetSize();

    // 2. The limits, which the hook may change; but no hook takes a window below the size that
    //    the window system can show.
    Limits limits = EffectiveLimits();
    m_limitsOfLastSizeCheck = limits;
    ConstrainResize(limits);
    if (m_parent == nullptr)
        limits = AtLeast(limits, WindowSystemSmallest());

    // 3. Each dimension on its own.
    return {std::max(Constrained(width, limits.minWidth, limits.maxWidth), 0),
        std::max(Constrained(height, limits.minHeight, limits.maxHeight), 0)};
}

// The lists of one pass, kept by the container between passes so that its passes allocate
// nothing once the lists have grown to its number of children.
struct Control::PassScratch {
    std::array<std::vector<Candidate>, AlignCount> groups;
    std::vector<Candidate> reordered;
    // What the last pass that had children to place left free: the layout area it started
    // from, and how many controls each group placed with the free area after it. A group that
    // placed nothing left the area as it found it, which is all that is kept of it.
    FreeArea startArea;
    std::array<int, PlacementOrder.size()> placed{};
    std::array<FreeArea, PlacementOrder.size()> freeAfter{};

    // Whether the groups can be taken again by a pass without a moving child, if the container's
    // children have not changed since (m_childGroupsChanged), and which of them have members.
    bool groupsKept{false};
    unsigned present{0};

    // Sorts the children into their groups in child order, the moving control first in its
    // own; returns the groups with members.
    unsigned SortIntoGroups(Control& container, const Control* moving)
    {
        for (std::vector<Candidate>& group : groups)
            group.clear();
        present = 0;
        const bool movingHeads = moving != nullptr && moving->m_parent == &container && moving->m_visible && moving->m_align != Align::None;
        if (movingHeads) {
            groups[GroupIndex(moving->m_align)].push_back({const_cast<Control*>(moving), OrderingEdge(moving->m_bounds, moving->m_align), -1});
            present |= GroupBit(moving->m_align);
        }
        // A hidden child is placed or not as it answers at each pass.
        bool hidden = false;
        int rank = 0;
        for (Control* child : container.m_children) {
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
        groupsKept = !hidden && (moving == nullptr || moving->m_parent != &container);
        container.m_childGroupsChanged = false;
        return present;
    }

    // The groups of the last pass with their members' edges as they are now; returns the
    // groups with members.
    unsigned ReadEdgesAgain()
    {
        for (const Align align : {Align::Top, Align::Bottom, Align::Left, Align::Right}) {
            VisitFetchingAhead(groups[GroupIndex(align)],
                [align](Candidate& member, std::size_t) { member.edge = OrderingEdge(member.control->m_bounds, align); });
        }
        return present;
    }

    // Puts a top, bottom, left or right group into placement order. Usually it is in order
    // already, by the child order or else by the order of the container's last pass, which
    // every control remembers as it is placed; only a changed order is sorted.
    template <typename Less>
    void Order(std::vector<Candidate>& group, Less less)
    {
        // Most groups hold one control or none.
        if (group.size() > 1)
            OrderSeveral(group, less);
    }

    // Places the members of one group in their order, narrowing the free area; returns how many
    // it placed.
    int PlaceGroup(const Control& container, Align align, FreeArea& free)
    {
        switch (align) {
        case Align::Top: return PlaceMembers<Align::Top>(container, free);
        case Align::Bottom: return PlaceMembers<Align::Bottom>(container, free);
        case Align::Left: return PlaceMembers<Align::Left>(container, free);
        case Align::Right: return PlaceMembers<Align::Right>(container, free);
        case Align::Client: return PlaceMembers<Align::Client>(container, free);
        case Align::Custom: return PlaceMembers<Align::Custom>(container, free);
        case Align::None: break;
        }
        return 0;
    }

    template <Align align>
    int PlaceMembers(const Control& container, FreeArea& free)
    {
        int placedHere = 0;
        VisitFetchingAhead(std::as_const(groups[GroupIndex(align)]), [&](const Candidate& member, std::size_t place) {
            Control& control = *member.control;
            // A hook may have taken a child away while the pass ran.
            if (control.m_parent != &container)
                return;
            control.m_placementSlot = static_cast<int>(place);
            Place<align>(control, free);
            ++placedHere;
        });
        return placedHere;
    }

    template <typename Less>
    [[gnu::noinline]] void OrderSeveral(std::vector<Candidate>& group, Less less)
    {
        if (std::is_sorted(group.begin(), group.end(), less))
            return;
        if (InLastOrder(group) && std::is_sorted(reordered.begin(), reordered.end(), less)) {
            // Every control keeps its place.
            group.swap(reordered);
            return;
        }
        std::sort(group.begin(), group.end(), less);
    }

    // The group rearranged by each control's place in the last pass, if those places still
    // make a complete list.
    bool InLastOrder(const std::vector<Candidate>& group)
    {
        reordered.assign(group.size(), Candidate{});
        for (const Candidate& candidate : group) {
            const int slot = candidate.control->m_placementSlot;
            if (slot < 0 || static_cast<std::size_t>(slot) >= group.size() || reordered[static_cast<std::size_t>(slot)].control != nullptr)
                return false;
            reordered[static_cast<std::size_t>(slot)] = candidate;
        }
        return true;
    }
};

void Control::Arrange(const Control* moving)
{
    // A pass is also how an adapter shows that the layout area or the window changed; the limits
    // kept from before hold only while neither did. A window that appeared, or limits worked out
    // without one, count whoever asks for the pass (a child's request can come first); a layout
    // area changes only with a pass that no child asked for. A control without children has its
    // own constraints for limits, whatever its area or window. A running pass has the window it
    // started with; it looks again when it ends.
    const bool hasWindow = m_passRunning || HasWindow();
    if (!m_children.empty() && (!m_effectiveLimitsKnown || !hasWindow || (moving == nullptr && !SameFrame(LayoutArea()))))
        LimitsChanged();
    // Every placement of a running pass asks for another one; the pass drops those requests
    // when it ends, so they need no more than the mark.
    if (m_passRunning) {
        m_arrangementPending = true;
        return;
    }
    if (!hasWindow || IsDestroying())
        return;
    if (m_suspensionCount > 0) {
        m_arrangementPending = true;
        return;
    }

    if (m_children.empty()) {
        // Most passes are of controls without children (a grid, a memo): nothing to place, and
        // so nothing that could ask for a pass while this one runs. What such a pass leaves free
        // is the whole layout area, kept as one rectangle. Nothing inside can raise the
        // control's minimum either: a pass that follows a change of its size, which has just
        // passed the size check, has no size to check again.
        m_childlessPassArea = LayoutArea();
        m_lastPassChildless = true;
        m_arrangementPending = false;
        Arranged();
        if (!m_settingBounds && IsOnScreen())
            ReCheckOwnSize();
        return;
    }

    // 1. Every placement below asks this container for a pass; those requests only mark one as
    //    pending.
    PassSuspension suspension{m_suspensionCount, m_arrangementPending, m_passRunning};

    // 2. to 4. Order and place the children.
    PlaceChildren(moving);

    // 5. Lift the suspension without the pass it would run: this pass has placed everything
    //    that the requests made during it asked for.
    //    A window that a hook took away meanwhile takes the limits worked out with it along.
    suspension.End();
    if (!HasWindow())
        LimitsChanged();
    Arranged();

    // 6. A minimum that rose while this container was smaller makes it grow now.
    if (IsOnScreen())
        ReCheckOwnSize();
}

void Control::PlaceChildren(const Control* moving)
{
    // 2. The free area starts as the whole layout area.
    const Rect area = LayoutArea();
    FreeArea free{area.left, area.top, std::int64_t{area.left} + area.width, std::int64_t{area.top} + area.height};

    // A pass started from inside this one (only a hook that resumed what it had not suspended
    // can do that) must not reuse the lists this one is walking: it finds none and makes its own.
    // Its groups are lost when this one puts its lists back, and this one's groups, made before
    // whatever change led to it, are not kept for the next pass.
    struct Lease {
        std::unique_ptr<PassScratch>& home;
        std::unique_ptr<PassScratch> scratch{std::move(home)};
        ~Lease()
        {
            if (home)
                scratch->groupsKept = false;
            home = std::move(scratch);
        }
    } lease{m_passScratch};
    if (!lease.scratch)
        lease.scratch = std::make_unique<PassScratch>();
    PassScratch& scratch = *lease.scratch;

    // 3. Sort the children into their groups, reading the edges that order them before anything
    //    moves: placing one control must not change where the others of its group come. The
    //    moving control heads its group; unaligned children are never placed. Without a moving
    //    child, and with no child that joined, left, or changed its alignment or visibility, the
    //    groups are those of the last pass; their order is taken to begin with, and only the
    //    edges are read anew.
    const bool movingChild = moving != nullptr && moving->m_parent == this;
    const unsigned present = !movingChild && scratch.groupsKept && !m_childGroupsChanged ? scratch.ReadEdgesAgain()
                                                                                          : scratch.SortIntoGroups(*this, moving);
    scratch.Order(scratch.groups[GroupIndex(Align::Top)], AscendingEdges{});
    scratch.Order(scratch.groups[GroupIndex(Align::Left)], AscendingEdges{});
    scratch.Order(scratch.groups[GroupIndex(Align::Bottom)], DescendingEdges{});
    scratch.Order(scratch.groups[GroupIndex(Align::Right)], DescendingEdges{});

    // 4. Place group after group; each placement narrows the free area for the ones after it.
    //    What each group left is kept for anyone who wants to see how the pass went.
    //    Only the groups with members are visited, lowest alignment value first, which is the
    //    placement order.
    scratch.startArea = free;
    scratch.placed = {};
    for (unsigned remaining = present; remaining != 0; remaining &= remaining - 1) {
        const auto align = static_cast<Align>(std::countr_zero(remaining));
        const std::size_t group = PlacementIndex(align);
        const int placed = scratch.PlaceGroup(*this, align, free);
        scratch.placed[group] = placed;
        if (placed > 0)
            scratch.freeAfter[group] = free;
    }
    m_lastPassChildless = false;
}

Control::FreeAreas Control::LastPassFreeAreas() const
{
    FreeAreas areas{};
    if (!m_lastPassChildless && !m_passScratch)
        return areas;
    Rect free = m_lastPassChildless ? m_childlessPassArea : m_passScratch->startArea.AsRect();
    for (std::size_t group = 0; group < PlacementOrder.size(); ++group) {
        const int placed = m_lastPassChildless ? 0 : m_passScratch->placed[group];
        if (placed > 0)
            free = m_passScratch->freeAfter[group].AsRect();
        areas[group] = {PlacementOrder[group], placed, free};
    }
    return areas;
}

void Control::ReCheckOwnSize()
{
    // The size taken here runs a pass, which would end in this re-check again; the loop below
    // does that re-check instead. The guard covers those passes only: when the container then
    // places this control anew, the size it gives is checked again (and a size the check changes
    // there asks the container while its pass runs, which goes no further).
    if (m_reChecking)
        return;
    Size current = m_bounds.GetSize();
    // A size taken on the way into this pass has just passed the size check, and passes it again
    // unless the pass changed the limits that check went by.
    const bool checkedAlready = m_settingBounds && EffectiveLimits() == m_limitsOfLastSizeCheck;
    Size checked = checkedAlready ? current : CheckedSize(current);
    if (checked == current) {
        if (!m_settingBounds)
            RequestArrangement();
        return;
    }

    {
        const bool wasReChecking = std::exchange(m_reChecking, true);
        struct Restore {
            bool& flag;
            bool value;
            ~Restore() { flag = value; }
        } restore{m_reChecking, wasReChecking};
        // The pass of a size taken can change the limits again (a child's layout area that
        // empties makes it count only its own constraints), so the size is checked after each
        // pass until it stands. Limits that depend on the size can also leave no size within
        // them, each asking for another without end: the re-check stops when it has taken a
        // size again that it had, usually the one it started from, which then stands.
        std::array<Size, MaxReCheckSizes> had{};
        std::size_t count = 0;
        const auto cameRound = [&](Size size) { return std::find(had.begin(), had.begin() + count, size) != had.begin() + count; };
        for (;;) {
            had[count++] = current;
            TakeBounds({m_bounds.left, m_bounds.top, checked.width, checked.height});
            const Size taken = m_bounds.GetSize();
            if (taken == current || cameRound(taken) || count == had.size())
                break;
            current = taken;
            checked = CheckedSize(current);
            if (checked == current)
                break;
        }
    }
    if (!m_settingBounds)
        RequestArrangement();
}

void Control::RequestArrangement()
{
    ArrangementRequested();
    if (m_parent != nullptr)
        m_parent->Arrange(this);
}

void Control::Suspend() { ++m_suspensionCount; }

void Control::Resume()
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

bool Control::StackedExtentChanged(const Rect& oldBounds) const
{
    const bool widthChanged = m_bounds.width != oldBounds.width;
    const bool heightChanged = m_bounds.height != oldBounds.height;
    switch (m_align) {
    case Align::Top:
    case Align::Bottom: return heightChanged;
    case Align::Left:
    case Align::Right: return widthChanged;
    case Align::Custom: return widthChanged || heightChanged;
    // A control that fills the rest counts with its limits only, an unaligned one not at all.
    case Align::Client:
    case Align::None: return false;
    }
    return true;
}

Control::Frame Control::FrameAround(const Rect& area) const
{
    return {std::int64_t{m_bounds.width} - area.width, std::int64_t{m_bounds.height} - area.height};
}

bool Control::SameFrame(const Rect& area) const { return FrameAround(area) == m_limitsFrame && IsEmpty(area) == m_limitsAreaEmpty; }

void Control::LimitsChanged()
{
    // Every container around depends on this control's limits, or on its bounds. The walk ends at
    // the first container that keeps no limits: a container keeps its limits only while every
    // child they were worked out from keeps its own (working them out makes the children keep
    // theirs, and forgetting a child's walks on to the container), so nothing kept above that
    // one can depend on what changed below it.
    m_effectiveLimitsKnown = false;
    for (Control* container = m_parent; container != nullptr && container->m_effectiveLimitsKnown; container = container->m_parent)
        container->m_effectiveLimitsKnown = false;
}

Limits Control::ContainerLimits() const
{
    // 1. Nowhere to put the children. Nothing is kept then, so that the window that changes
    //    this makes the containers around forget theirs.
    if (!HasWindow()) {
        m_effectiveLimitsKnown = false;
        return m_constraints.AsLimits();
    }
    if (!m_effectiveLimitsKnown) {
        const Rect area = LayoutArea();
        m_limitsFrame = FrameAround(area);
        m_limitsAreaEmpty = IsEmpty(area);
        m_effectiveLimits = ComputeEffectiveLimits<KeptLimits::Used>(m_constraints.AsLimits(), area);
        m_effectiveLimitsKnown = true;
    }
    return m_effectiveLimits;
}

Limits Control::FreshEffectiveLimits() const
{
    if (m_children.empty() || !HasWindow())
        return m_constraints.AsLimits();
    return ComputeEffectiveLimits<KeptLimits::Ignored>(m_constraints.AsLimits(), LayoutArea());
}

template <Control::KeptLimits kept>
Limits Control::ComputeEffectiveLimits(const Limits& own, const Rect& area) const
{
    if (IsEmpty(area))
        return own;

    // 2. The children's needs are in layout-area terms; so must the own limits be.
    const std::int64_t frameWidth = std::int64_t{m_bounds.width} - area.width;
    const std::int64_t frameHeight = std::int64_t{m_bounds.height} - area.height;
    Need width{InLayoutTerms(own.minWidth, frameWidth), InLayoutTerms(own.maxWidth, frameWidth)};
    Need height{InLayoutTerms(own.minHeight, frameHeight), InLayoutTerms(own.maxHeight, frameHeight)};

    // 3. A child filling the free extent across a dimension can raise its minimum; one stacked
    //    along it takes its current extent away from what is left.
    for (const Control* child : m_children) {
        if (!child->Visible())
            continue;
        const Limits limits = kept == KeptLimits::Used ? child->EffectiveLimits() : child->FreshEffectiveLimits();
        switch (child->GetAlign()) {
        case Align::Top:
        case Align::Bottom:
            height.stacked += child->Height();
            width.Raise(limits.minWidth);
            break;
        case Align::Left:
        case Align::Right:
            width.stacked += child->Width();
            height.Raise(limits.minHeight);
            break;
        case Align::Client:
            width.Raise(limits.minWidth);
            height.Raise(limits.minHeight);
            break;
        case Align::Custom:
            width.stacked += child->Width();
            height.stacked += child->Height();
            break;
        case Align::None: break;
        }
        width.Lower(limits.maxWidth);
        height.Lower(limits.maxHeight);
    }

    // 4. Only a raised minimum makes the stacked extents count.
    width.Finish();
    height.Finish();

    // 5. Back to outer terms, never looser than the control's own limits.
    const auto minimum = [](std::int64_t limit, std::int64_t frame, int ownLimit) {
        return ClampToInt(std::max<std::int64_t>(InOuterTerms(limit, frame), ownLimit));
    };
    const auto maximum = [](std::int64_t limit, std::int64_t frame, int ownLimit) {
        const std::int64_t outer = InOuterTerms(limit, frame);
        if (ownLimit <= 0)
            return ClampToInt(outer);
        return ClampToInt(outer > 0 ? std::min<std::int64_t>(outer, ownLimit) : ownLimit);
    };
    // 6. A maximum wins over a minimum that the children raised past it: the control cannot take
    //    more than its maximum anyway, and a container must not ask for room for more.
    const auto capped = [](int minimumLimit, int maximumLimit) {
        return maximumLimit > 0 ? std::min(minimumLimit, maximumLimit) : minimumLimit;
    };
    const int maxWidth = maximum(width.maximum, frameWidth, own.maxWidth);
    const int maxHeight = maximum(height.maximum, frameHeight, own.maxHeight);
    return {capped(minimum(width.minimum, frameWidth, own.minWidth), maxWidth),
        capped(minimum(height.minimum, frameHeight, own.minHeight), maxHeight), maxWidth, maxHeight};
}

Size Control::ScrollRange() const
{
    std::int64_t lowestTopChild = 0;
    std::int64_t bottomChildren = 0;
    std::int64_t rightmostLeftChild = 0;
    std::int64_t rightChildren = 0;
    for (const Control* child : m_children) {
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

bool Control::CanResize(int& /*newWidth*/, int& /*newHeight*/) { return true; }
void Control::ConstrainResize(Limits& /*limits*/) { }
void Control::BoundsChanged(const Rect& /*oldBounds*/) { }
void Control::AlignChanged() { }
void Control::VisibleChanged() { }
void Control::ArrangementRequested() { }
void Control::Arranged() { }

Limits SmallestWindowSize(const Control& window, Size windowSystemSmallest)
{
    return AtLeast(window.EffectiveLimits(), windowSystemSmallest);
}

} // namespace layout
