/*
 * Gives GoogleTest a PrintTo overload for each of several layout types, so a failed comparison
 * shows named numbers and not raw bytes. The overloads stand in the types' own namespace, where
 * argument-dependent lookup finds them. They are inline so that more than one test file can
 * include them.
 */
#pragma once

// Readable failure messages for the layout types in tests.

#include "layout/LayoutNode.h"
#include "layout/Geometry.h"
#include "layout/SizeConstraints.h"
#include "layout/SplitterDrag.h"

#include <ostream>

namespace layout {

inline void PrintTo(const Rect& rect, std::ostream* out)
{
    *out << "{" << rect.left << ", " << rect.top << ", " << rect.width << ", " << rect.height << "}";
}

inline void PrintTo(const Size& size, std::ostream* out) { *out << size.width << " x " << size.height; }

inline void PrintTo(const Limits& limits, std::ostream* out)
{
    *out << "{min " << limits.minWidth << " x " << limits.minHeight;
    *out << ", max " << limits.maxWidth << " x " << limits.maxHeight << "}";
}

inline void PrintTo(const DragRange& range, std::ostream* out)
{
    *out << "{extent " << range.extent << ", " << range.minimum << " to " << range.maximum << "}";
}

// Calls the Rect overload directly, so nested rectangles look the same as those printed alone.
inline void PrintTo(const GroupFreeArea& group, std::ostream* out)
{
    *out << "{align " << static_cast<int>(group.align) << ", placed " << group.placed << ", free ";
    PrintTo(group.freeArea, out);
    *out << "}";
}

// The closing brace belongs to both alternatives at the end, since a tie is mentioned only when
// there is one.
inline void PrintTo(const Placement& placement, std::ostream* out)
{
    *out << "{align " << static_cast<int>(placement.align) << ", bounds ";
    PrintTo(placement.bounds, out);
    *out << ", free ";
    PrintTo(placement.freeArea, out);
    *out << (placement.tiedWithPrevious ? ", tied}" : "}");
}

inline void PrintTo(const MinimumReason::Stacked& stacked, std::ostream* out) { *out << "{" << stacked.control << ", " << stacked.extent << "}"; }

} // namespace layout
