#pragma once

#include <algorithm>

namespace layout {

// Whole pixels, signed 32-bit, as the arrangement rules are written.
struct Point {
    int x{0};
    int y{0};
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int width{0};
    int height{0};
    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    int left{0};
    int top{0};
    int width{0};
    int height{0};

    int Right() const { return left + width; }
    int Bottom() const { return top + height; }
    Size GetSize() const { return {width, height}; }
    // Half-open: the right and bottom edges lie outside.
    bool Contains(Point p) const { return left <= p.x && p.x < Right() && top <= p.y && p.y < Bottom(); }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// How far a control's bounds reach: no extent, and no position in its container, beyond the
// largest extent a window system gives a window (Qt's QWIDGETSIZE_MAX, and the largest number a
// definition may give). A stack of a thousand controls of that size adds up past 32 bits: the
// arrangement adds in 64 bits, and every control takes its bounds within this reach, so that its
// right and bottom edges, and the positions of nested controls added up on the screen, stay far
// inside the 32-bit range.
constexpr int LargestCoordinate = 16777215;

constexpr int ExtentWithinReach(long long extent)
{
    return static_cast<int>(std::min<long long>(std::max<long long>(extent, 0), LargestCoordinate));
}

constexpr int PositionWithinReach(long long position)
{
    return static_cast<int>(std::min<long long>(std::max<long long>(position, -LargestCoordinate), LargestCoordinate));
}

// The bounds a control takes: a negative extent, which has no meaning on screen, is empty.
constexpr Rect WithinReach(const Rect& bounds)
{
    return {PositionWithinReach(bounds.left), PositionWithinReach(bounds.top), ExtentWithinReach(bounds.width), ExtentWithinReach(bounds.height)};
}

// Alignment of a child within its container, in the enumeration order of the published property.
enum class Align { None, Top, Bottom, Left, Right, Client, Custom };

} // namespace layout
