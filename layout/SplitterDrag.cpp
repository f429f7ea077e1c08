#include "layout/SplitterDrag.h"

#include "layout/Axis.h"
#include "layout/PassHold.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

namespace layout {
namespace {

bool MovesVertically(Align dividerAlign) { return StackAxis(dividerAlign) == Axis::Vertical; }

// A top or left divider sits after the control it resizes, so moving the pointer forward grows
// that control; a bottom or right divider sits before it, so moving forward shrinks it.
int Growth(Align dividerAlign) { return dividerAlign == Align::Top || dividerAlign == Align::Left ? 1 : -1; }

} // namespace

bool SplitterHost::CanResize(int& /*newSize*/) { return true; }
void SplitterHost::Moved() { }
void SplitterHost::RepaintContainer() { }
void SplitterHost::InvertLine(const Rect& /*bar*/, ResizeStyle /*style*/) { }

SplitterDrag::SplitterDrag(LayoutNode& divider, SplitterHost& host)
    : m_divider{divider}
    , m_host{host}
{
}

void SplitterDrag::SetMinSize(int minSize) { m_minSize = std::max(minSize, 1); }

LayoutNode* SplitterDrag::FindResizedControl(const LayoutNode& divider)
{
    const LayoutNode* container = divider.Container();
    if (container == nullptr)
        return nullptr;

    // 1. Probe one pixel beyond the bar, on the side away from the edge it is aligned to.
    const Rect& bar = divider.Bounds();
    const Align align = divider.GetAlign();
    Point probe;
    switch (align) {
    case Align::Top: probe = {bar.left, bar.top - 1}; break;
    case Align::Bottom: probe = {bar.left, bar.Bottom()}; break;
    case Align::Left: probe = {bar.left - 1, bar.top}; break;
    case Align::Right: probe = {bar.Right(), bar.top}; break;
    default: return nullptr;
    }

    // 2. The first usable child there wins, whatever its own alignment. A child collapsed to
    //    nothing right against the bar must still be found, so it gets one pixel towards the
    //    probe.
    const bool growsBackwards = align == Align::Top || align == Align::Left;
    for (LayoutNode* child : container->Children()) {
        if (!child->Visible() || !child->Enabled())
            continue;
        Rect area = child->Bounds();
        if (area.width == 0) {
            area.width = 1;
            if (growsBackwards)
                --area.left;
        }
        if (area.height == 0) {
            area.height = 1;
            if (growsBackwards)
                --area.top;
        }
        if (area.Contains(probe))
            return child;
    }
    return nullptr;
}

bool SplitterDrag::Press(Point point)
{
    // A press while a drag still runs means its release got lost; that drag ends as if by Esc.
    if (Dragging())
        Stop();

    m_resized = FindResizedControl(m_divider);
    m_pressPoint = point;
    TrackPointer(point);
    if (!Dragging())
        return false;

    m_dragMaximum = ComputeDragMaximum(*m_resized);
    m_proposedSize = ProposedSizeFor(point);
    if (m_style == ResizeStyle::Line || m_style == ResizeStyle::Pattern)
        DrawLine();
    return true;
}

void SplitterDrag::Move(Point point)
{
    if (!Dragging())
        return;
    TrackPointer(point);

    // 1. Offset from the press, limited to the range the container leaves.
    int newSize = ProposedSizeFor(point);

    // 2. The host may refuse or change it; a refused movement leaves everything as it was.
    if (!m_host.CanResize(newSize))
        return;

    // 3. Anything down to the minimum snaps shut.
    if (m_autoSnap && newSize <= m_minSize)
        newSize = 0;
    m_proposedSize = newSize;

    // 4. Show it: live, or by moving the line; with no visible feedback it waits for the release.
    switch (m_style) {
    case ResizeStyle::Update: Apply(); break;
    case ResizeStyle::Line:
    case ResizeStyle::Pattern:
        EraseLine();
        DrawLine();
        break;
    case ResizeStyle::None: break;
    }
}

void SplitterDrag::Release()
{
    if (!Dragging())
        return;
    EraseLine();
    Apply();
    Stop();
}

void SplitterDrag::Escape()
{
    if (Dragging())
        Stop();
}

void SplitterDrag::Stop()
{
    EraseLine();
    m_resized = nullptr;
    m_host.Moved();
}

void SplitterDrag::Apply()
{
    // The last applied size, not the control's size, decides: a size the constraints changed
    // (a snap to 0 that became 30) is not asked for again at every movement.
    if (m_proposedSize == m_lastAppliedSize)
        return;

    LayoutNode* container = m_divider.Container();
    assert(container != nullptr && m_resized != nullptr);
    LayoutNode& resized = *m_resized;
    switch (m_divider.GetAlign()) {
    case Align::Top: resized.SetHeight(m_proposedSize); break;
    case Align::Left: resized.SetWidth(m_proposedSize); break;
    case Align::Bottom: {
        // Keep the bottom edge in place. Two bound changes, one pass: the control is never
        // arranged at the intermediate position.
        const PassHold hold{*container};
        resized.SetTop(resized.Top() + resized.Height() - m_proposedSize);
        resized.SetHeight(m_proposedSize);
        break;
    }
    case Align::Right: {
        const PassHold hold{*container};
        resized.SetLeft(resized.Left() + resized.Width() - m_proposedSize);
        resized.SetWidth(m_proposedSize);
        break;
    }
    default: assert(!"a drag only starts for a divider aligned to an edge"); return;
    }

    m_host.RepaintContainer();
    m_host.Moved();
    m_lastAppliedSize = m_proposedSize;
}

void SplitterDrag::DragTo(int extent)
{
    if (!Press({0, 0}))
        return;
    // Kept within reach first, so that the offset from the press cannot overflow.
    extent = std::clamp(extent, 0, std::max(m_dragMaximum, 0));
    const int offset = Growth(m_divider.GetAlign()) * (extent - ResizedExtent());
    Move(MovesVertically(m_divider.GetAlign()) ? Point{0, offset} : Point{offset, 0});
    Release();
}

std::optional<DragRange> SplitterDrag::Range() const
{
    const LayoutNode* resized = Dragging() ? m_resized : FindResizedControl(m_divider);
    if (resized == nullptr)
        return std::nullopt;
    // The smallest size a drag proposes (nothing, when it snaps), then the control's size check.
    const Axis axis = StackAxis(m_divider.GetAlign());
    const Limits limits = resized->EffectiveLimits();
    const int ownMinimum = MinimumAlong(limits, axis);
    const int ownMaximum = MaximumAlong(limits, axis);
    const int minimum = std::max(m_autoSnap ? 0 : m_minSize, ownMinimum);
    const int maximum = TighterMaximum(Dragging() ? m_dragMaximum : ComputeDragMaximum(*resized), ownMaximum);
    return DragRange{ExtentAlongDrag(*resized), minimum, std::max(maximum, minimum)};
}

int SplitterDrag::ComputeDragMaximum(const LayoutNode& resized) const
{
    // Everything stacked along the drag direction keeps its size, and so must the room of
    // MinSize beyond the bar; what remains is what the resized control may grow into. A hidden
    // stacked child counts as well: the room stays kept for it when it is shown again.
    const LayoutNode& container = *m_divider.Container();
    const Axis axis = StackAxis(m_divider.GetAlign());
    int maximum = ExtentAlong(container.LayoutArea(), axis) - m_minSize;
    for (const LayoutNode* child : container.Children()) {
        // The groups that stack along the drag; custom controls stand where they are.
        if (child->GetAlign() != Align::Custom && Stacks(child->GetAlign(), axis))
            maximum -= ExtentAlong(child->Bounds(), axis);
    }
    return maximum + ExtentAlongDrag(resized);
}

int SplitterDrag::ProposedSizeFor(Point point) const
{
    const Align align = m_divider.GetAlign();
    const std::int64_t offset = MovesVertically(align) ? std::int64_t{point.y} - m_pressPoint.y
                                                       : std::int64_t{point.x} - m_pressPoint.x;
    const std::int64_t raw = ResizedExtent() + Growth(align) * offset;

    // Minimum first, and not std::clamp: in a container too small for both limits the drag
    // maximum lies below MinSize, and then everything but the smallest sizes gets the maximum.
    if (raw < m_minSize)
        return m_minSize;
    if (raw > m_dragMaximum)
        return m_dragMaximum;
    return static_cast<int>(raw);
}

int SplitterDrag::ExtentAlongDrag(const LayoutNode& control) const
{
    return ExtentAlong(control.Bounds(), StackAxis(m_divider.GetAlign()));
}

void SplitterDrag::TrackPointer(Point point)
{
    const Rect& bar = m_divider.Bounds();
    m_pointer = {bar.left + point.x, bar.top + point.y};
}

Rect SplitterDrag::BarAt(int size) const
{
    if (!Dragging())
        return m_divider.Bounds();
    const Align align = m_divider.GetAlign();
    const int shift = Growth(align) * (size - ResizedExtent());
    Rect line = m_divider.Bounds();
    if (MovesVertically(align))
        line.top += shift;
    else
        line.left += shift;
    return line;
}

void SplitterDrag::DrawLine()
{
    m_drawnLine = BarAt(m_proposedSize);
    m_drawnLineStyle = m_style;
    m_host.InvertLine(*m_drawnLine, m_drawnLineStyle);
}

void SplitterDrag::EraseLine()
{
    if (!m_drawnLine)
        return;
    m_host.InvertLine(*m_drawnLine, m_drawnLineStyle);
    m_drawnLine.reset();
}

} // namespace layout
