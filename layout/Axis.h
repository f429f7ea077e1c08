#pragma once

#include "layout/Geometry.h"
#include "layout/SizeConstraints.h"

namespace layout {

// A direction in a container: across it (widths, x) or down it (heights, y).
enum class Axis { Horizontal, Vertical };

// What an alignment does along one axis. A group stacks its members along the axis it is
// aligned to, each keeping its own extent there (top and bottom controls down the container,
// left and right ones across it, custom controls both ways, as they keep their whole size);
// along the other axis it fills the free extent (and a client control fills both).
constexpr bool Stacks(Align align, Axis axis)
{
    switch (align) {
    case Align::Top:
    case Align::Bottom: return axis == Axis::Vertical;
    case Align::Left:
    case Align::Right: return axis == Axis::Horizontal;
    case Align::Custom: return true;
    case Align::Client:
    case Align::None: return false;
    }
    return false;
}

constexpr bool Fills(Align align, Axis axis)
{
    switch (align) {
    case Align::Top:
    case Align::Bottom: return axis == Axis::Horizontal;
    case Align::Left:
    case Align::Right: return axis == Axis::Vertical;
    case Align::Client: return true;
    case Align::Custom:
    case Align::None: return false;
    }
    return false;
}

// The axis a divider of this alignment moves along and a top or bottom group stacks down:
// vertical for top and bottom, horizontal otherwise.
constexpr Axis StackAxis(Align align) { return align == Align::Top || align == Align::Bottom ? Axis::Vertical : Axis::Horizontal; }

// The part of a size, a rectangle or limits along one axis.
constexpr int Along(const Size& size, Axis axis) { return axis == Axis::Vertical ? size.height : size.width; }
constexpr int ExtentAlong(const Rect& rect, Axis axis) { return axis == Axis::Vertical ? rect.height : rect.width; }
constexpr int MinimumAlong(const Limits& limits, Axis axis) { return axis == Axis::Vertical ? limits.minHeight : limits.minWidth; }
constexpr int MaximumAlong(const Limits& limits, Axis axis) { return axis == Axis::Vertical ? limits.maxHeight : limits.maxWidth; }

} // namespace layout
