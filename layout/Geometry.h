#pragma once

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

// Alignment of a child within its container, in the enumeration order of the published property.
enum class Align { None, Top, Bottom, Left, Right, Client, Custom };

} // namespace layout
