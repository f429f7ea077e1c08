#pragma once

#include "layout/LayoutNode.h"
#include "layout/Geometry.h"

#include <optional>

namespace layout {

// How the divider shows a drag: by resizing live, or by an inverted line applied at release.
enum class ResizeStyle { None, Line, Pattern, Update };

// The extent of the control a divider resizes, along the drag, and the extents a drag can give it.
struct DragRange {
    int extent{0};
    int minimum{0};
    int maximum{0};
    friend bool operator==(const DragRange&, const DragRange&) = default;
};

// What a drag asks of its surroundings. The toolkit adapter implements it; tests record it.
class SplitterHost {
public:
    virtual ~SplitterHost() = default;
    // May refuse a proposed size or change it.
    virtual bool CanResize(int& newSize);
    // After each applied size and once when a drag stops.
    virtual void Moved();
    // Repaint the container's own surface now, before the next input is handled.
    virtual void RepaintContainer();
    // Line and pattern styles: invert the bar at this rectangle (container coordinates); the same
    // call again erases it.
    virtual void InvertLine(const Rect& bar, ResizeStyle style);
};

// The divider's drag as an explicit state machine working on the layout model: idle or dragging.
// All points are in the divider's own coordinates.
class SplitterDrag {
public:
    SplitterDrag(LayoutNode& divider, SplitterHost& host);

    int MinSize() const { return m_minSize; }
    void SetMinSize(int minSize);
    bool AutoSnap() const { return m_autoSnap; }
    void SetAutoSnap(bool autoSnap) { m_autoSnap = autoSnap; }
    ResizeStyle Style() const { return m_style; }
    void SetStyle(ResizeStyle style) { m_style = style; }

    // Left press (or double-click). Returns whether a drag started. A drag still running (its
    // release got lost) is stopped first.
    bool Press(Point point);
    // Pointer movement with the left button held; ignored when no drag runs.
    void Move(Point point);
    // Release of any button, or a cancel-mode request: apply, then stop.
    void Release();
    // Esc in the watched control: stop without applying or restoring anything.
    void Escape();
    // A whole drag that would give the resized control this extent: press, one movement,
    // release. The limits, the host and the snap act on it exactly as on a drag by hand.
    void DragTo(int extent);

    // Where the control next to the bar stands and how far a drag could take it from the heights
    // of this moment: down to where a snap or the minimum and the control's own limits leave it,
    // up to the drag maximum. None when nothing lies beside the bar.
    std::optional<DragRange> Range() const;

    bool Dragging() const { return m_resized != nullptr; }
    LayoutNode* ResizedControl() const { return m_resized; }
    Point PressPoint() const { return m_pressPoint; }
    int DragMaximum() const { return m_dragMaximum; }
    int ProposedSize() const { return m_proposedSize; }
    int LastAppliedSize() const { return m_lastAppliedSize; }
    // The pointer at the last press or movement, in the container's coordinates: the bar moves
    // during a live drag, so its own coordinates of an earlier event mean nothing later.
    Point Pointer() const { return m_pointer; }
    // Where the bar would stand if the resized control had this size, in the container's
    // coordinates; without a drag, where it stands now.
    Rect BarAt(int size) const;

    // The sibling found just outside the bar on the side away from the edge the divider is
    // aligned to; none for an unaligned divider or when nothing lies there.
    static LayoutNode* FindResizedControl(const LayoutNode& divider);

private:
    void Stop();
    void Apply();
    int ComputeDragMaximum(const LayoutNode& resized) const;
    int ProposedSizeFor(Point point) const;
    // A control's extent along the drag: its height for a top or bottom divider, its width
    // otherwise.
    int ExtentAlongDrag(const LayoutNode& control) const;
    int ResizedExtent() const { return ExtentAlongDrag(*m_resized); }
    void TrackPointer(Point point);
    void DrawLine();
    void EraseLine();

    LayoutNode& m_divider;
    SplitterHost& m_host;
    int m_minSize{30};
    bool m_autoSnap{true};
    ResizeStyle m_style{ResizeStyle::Pattern};
    LayoutNode* m_resized{nullptr};
    Point m_pressPoint;
    Point m_pointer;
    int m_dragMaximum{0};
    int m_proposedSize{0};
    int m_lastAppliedSize{-1};
    // The inverted line on screen, if any, with the style it was drawn in, so that erasing it
    // inverts exactly the same pixels.
    std::optional<Rect> m_drawnLine;
    ResizeStyle m_drawnLineStyle{ResizeStyle::None};
};

} // namespace layout
