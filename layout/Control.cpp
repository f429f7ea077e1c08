#include "layout/Control.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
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

// One dimension of the size check. The maximum is tested first, so a size above a maximum gets
// the maximum even when a minimum lies above it.
int Constrained(int value, int minimum, int maximum)
{
    if (maximum > 0 && value > maximum)
        return maximum;
    if (minimum > 0 && value < minimum)
        return minimum;
    return value;
}

constexpr std::size_t AlignCount = static_cast<std::size_t>(Align::Custom) + 1;

std::size_t GroupIndex(Align align) { return static_cast<std::size_t>(align); }

// A child waiting for its place, with the edge that decides its order, read before the pass.
struct Candidate {
    Control* control{nullptr};
    std::int64_t edge{0};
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

// Puts one group into placement order. The rule is "insert each child, in child order, before
// the first listed control it precedes, after the moving control was listed first". For the
// top and left groups "precedes" is a strictly smaller edge, which keeps the list ascending and
// puts a newcomer after its equals: a stable ascending sort of (moving, others...). For the
// bottom and right groups it is a greater or equal edge, which keeps the list descending and
// puts a newcomer before its equals: a stable descending sort of the insertion sequence reversed,
// that is (others in reverse child order..., moving). The remaining groups never reorder.
std::vector<Candidate> PlacementList(Align align, std::vector<Candidate> others, std::optional<Candidate> moving)
{
    const auto ascending = [](const Candidate& a, const Candidate& b) { return a.edge < b.edge; };
    const auto descending = [](const Candidate& a, const Candidate& b) { return a.edge > b.edge; };
    switch (align) {
    case Align::Top:
    case Align::Left:
        if (moving)
            others.insert(others.begin(), *moving);
        std::stable_sort(others.begin(), others.end(), ascending);
        return others;
    case Align::Bottom:
    case Align::Right:
        std::reverse(others.begin(), others.end());
        if (moving)
            others.push_back(*moving);
        std::stable_sort(others.begin(), others.end(), descending);
        return others;
    default:
        if (moving)
            others.insert(others.begin(), *moving);
        return others;
    }
}

// The part of the layout area not yet taken by the controls placed so far. It may end up with
// a negative width or height; nothing holds it at zero.
struct FreeArea {
    std::int64_t left{0};
    std::int64_t top{0};
    std::int64_t right{0};
    std::int64_t bottom{0};

    Rect AsRect() const { return {ClampToInt(left), ClampToInt(top), ClampToInt(right - left), ClampToInt(bottom - top)}; }
};

void Place(Control& control, Align align, FreeArea& free)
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
    PassSuspension(int& count, bool& pending)
        : m_count{count}
        , m_pending{pending}
    {
        ++m_count;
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
        m_pending = false;
        --m_count;
    }

private:
    int& m_count;
    bool& m_pending;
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
    const auto found = std::find(m_children.begin(), m_children.end(), child);
    assert(found != m_children.end());
    if (found != m_children.end())
        m_children.erase(found);
}

void Control::SetBounds(const Rect& bounds)
{
    // A negative extent has no meaning on screen; it is taken as empty.
    Rect asked = bounds;
    asked.width = std::max(asked.width, 0);
    asked.height = std::max(asked.height, 0);
    if (asked == m_bounds)
        return;

    // The size check can refuse or change the size only. The position asked for is taken even
    // when the size is refused, as a window resized by the system moves without resizing.
    const Size size = CheckedSize(asked.GetSize());
    const Rect oldBounds = m_bounds;
    m_bounds = {asked.left, asked.top, size.width, size.height};

    if (m_bounds != oldBounds) {
        BoundsChanged(oldBounds);
        if (IsWindowed() && m_bounds.GetSize() != oldBounds.GetSize())
            Arrange();
    }
    // Asked even when the check left everything as it was: the container decides.
    RequestArrangement();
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
    AlignChanged();
    RequestArrangement();
}

void Control::SetVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    VisibleChanged();
    RequestArrangement();
}

void Control::SetEnabled(bool enabled) { m_enabled = enabled; }

void Control::SetConstraints(const SizeConstraints& constraints)
{
    if (constraints.AsLimits() == m_constraints.AsLimits())
        return;
    m_constraints = constraints;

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
    ConstrainResize(limits);
    if (m_parent == nullptr)
        limits = AtLeast(limits, WindowSystemSmallest());

    // 3. Each dimension on its own.
    return {std::max(Constrained(width, limits.minWidth, limits.maxWidth), 0),
        std::max(Constrained(height, limits.minHeight, limits.maxHeight), 0)};
}

void Control::Arrange(const Control* moving)
{
    if (!HasWindow() || IsDestroying())
        return;
    if (m_suspensionCount > 0) {
        m_arrangementPending = true;
        return;
    }

    // 1. Every placement below asks this container for a pass; those requests only mark one as
    //    pending.
    PassSuspension suspension{m_suspensionCount, m_arrangementPending};

    // 2. The free area starts as the whole layout area.
    const Rect area = LayoutArea();
    FreeArea free{area.left, area.top, std::int64_t{area.left} + area.width, std::int64_t{area.top} + area.height};

    // 3. Sort the children into their groups, reading the edges that order them before anything
    //    moves: placing one control must not change where the others of its group come.
    std::array<std::vector<Candidate>, AlignCount> groups;
    std::optional<Candidate> movingCandidate;
    for (Control* child : m_children) {
        const Align align = child->GetAlign();
        const Candidate candidate{child, OrderingEdge(child->Bounds(), align)};
        if (child == moving) {
            if (child->Visible())
                movingCandidate = candidate;
        } else if (child->Visible() || child->ArrangedWhileHidden()) {
            groups[GroupIndex(align)].push_back(candidate);
        }
    }

    // 4. Place group after group; each placement narrows the free area for the ones after it.
    //    What each group left is kept for anyone who wants to see how the pass went.
    for (std::size_t group = 0; group < PlacementOrder.size(); ++group) {
        const Align align = PlacementOrder[group];
        std::optional<Candidate> movingHere;
        if (movingCandidate && movingCandidate->control->GetAlign() == align)
            movingHere = movingCandidate;
        const std::vector<Candidate> list = PlacementList(align, std::move(groups[GroupIndex(align)]), movingHere);
        int placed = 0;
        for (const Candidate& candidate : list) {
            // A hook may have taken a child away while the pass ran.
            if (candidate.control->Parent() == this) {
                Place(*candidate.control, align, free);
                ++placed;
            }
        }
        m_lastPassFreeAreas[group] = {align, placed, free.AsRect()};
    }

    // 5. Lift the suspension without the pass it would run: this pass has placed everything
    //    that the requests made during it asked for.
    suspension.End();
    Arranged();

    // 6. A minimum that rose while this container was smaller makes it grow now.
    if (IsOnScreen())
        ReCheckOwnSize();
}

void Control::ReCheckOwnSize()
{
    const Size current = m_bounds.GetSize();
    const Size checked = CheckedSize(current);
    if (checked != current)
        SetBounds({m_bounds.left, m_bounds.top, checked.width, checked.height});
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

Limits Control::EffectiveLimits() const
{
    const Limits own = m_constraints.AsLimits();
    const Rect area = LayoutArea();

    // 1. Nothing inside to ask, or nowhere to put it.
    if (m_children.empty() || !HasWindow() || area.width <= 0 || area.height <= 0)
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
        const Limits limits = child->EffectiveLimits();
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
    return {minimum(width.minimum, frameWidth, own.minWidth),
        minimum(height.minimum, frameHeight, own.minHeight),
        maximum(width.maximum, frameWidth, own.maxWidth),
        maximum(height.maximum, frameHeight, own.maxHeight)};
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
