#pragma once

#include "layout/Geometry.h"

#include <optional>

namespace layout {

// One direction of a grid of equal cells: the columns across or the rows down. Every cell has the
// same extent and is followed by a line; the fixed cells are always in view at the start, the
// others from `first` on. All pixels are in the area left for the cells (inside the border and
// the scroll bars).
struct GridAxis {
    int count{0};
    int fixedCount{0};
    int cellExtent{0};
    int lineWidth{0};
    // The first non-fixed cell in view: the scroll position.
    int first{0};
    int clientExtent{0};

    int Pitch() const { return cellExtent + lineWidth; }
    // Extents are worked out in 64 bits, so that many large cells do not overflow, and given back
    // no larger than the largest int.
    int FixedExtent() const;
    // All cells with their lines, except that the line after the last one may be cut off.
    int FullExtent() const;

    // Where a cell starts; none for a cell that does not exist or is scrolled away.
    std::optional<int> Start(int index) const;
    // The cell under a pixel, fixed cells included; a pixel on a line belongs to the cell before
    // it. None before the start or beyond the last cell.
    std::optional<int> IndexAt(int pixel) const;
    // The last cell from `first` on that is whole in view; `first` itself even when it is not.
    int LastFullyVisible() const;
    int PageSize() const { return LastFullyVisible() - first + 1; }
    // The furthest the view may be scrolled: the smallest `first` from which the last cell is
    // whole in view. Any further would hide cells while there is room for them.
    int LastFirst() const;

    // Every scroll position, asked for by input or left over from a larger grid, passes through
    // here: from the first non-fixed cell to LastFirst, so that cells scrolled away come back as
    // soon as there is room for them.
    int ClampFirst(int wantedFirst) const;
    // The current cell never lies among the fixed cells or beyond the last one.
    int ClampIndex(int index) const;
    // The scroll position that brings a cell whole into view (or as much of it as there is room
    // for), moving the view as little as possible.
    int FirstShowing(int index) const;
    // Where a pointer dragging a selection points: beyond an edge of the non-fixed area, one cell
    // past the view, so that each movement out there scrolls one more cell in.
    int IndexTowards(int pixel) const;
};

// Which scroll bars a grid shows, or is allowed to show.
struct ScrollBars {
    bool horizontal{false};
    bool vertical{false};
    friend bool operator==(const ScrollBars&, const ScrollBars&) = default;
};

// The bars for an area of `clientInsideBorder`: the vertical one exactly when the cells' full
// height (`content.height`, the line after the last row may be cut off) does not fit in the height
// left beside a horizontal bar, and likewise across. Only allowed bars are shown.
ScrollBars NeededScrollBars(Size content, Size clientInsideBorder, int scrollBarExtent, ScrollBars allowed);

} // namespace layout
