#include "layout/GridAxis.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <limits>

namespace layout {
namespace {

int ClampToInt(std::int64_t value)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

int GridAxis::FixedExtent() const { return ClampToInt(std::int64_t{fixedCount} * Pitch()); }

int GridAxis::FullExtent() const
{
    return std::max(0, ClampToInt(std::int64_t{count} * Pitch() - lineWidth));
}

std::optional<int> GridAxis::Start(int index) const
{
    if (index < 0 || index >= count)
        return std::nullopt;
    if (index < fixedCount)
        return ClampToInt(std::int64_t{index} * Pitch());
    if (index < first)
        return std::nullopt;
    return ClampToInt(std::int64_t{FixedExtent()} + std::int64_t{index - first} * Pitch());
}

std::optional<int> GridAxis::IndexAt(int pixel) const
{
    if (pixel < 0 || Pitch() <= 0)
        return std::nullopt;
    const int index = pixel < FixedExtent() ? pixel / Pitch() : first + (pixel - FixedExtent()) / Pitch();
    if (index >= count)
        return std::nullopt;
    return index;
}

int GridAxis::LastFullyVisible() const
{
    // Cells without extent all fit, however many there are.
    if (Pitch() <= 0)
        return std::max(first, count - 1);
    int last = first;
    for (int index = first + 1; index < count; ++index) {
        if (*Start(index) + cellExtent > clientExtent)
            break;
        last = index;
    }
    return last;
}

int GridAxis::LastFirst() const
{
    // The last cell and as many whole pitches before it as the room takes.
    const std::int64_t room = std::int64_t{clientExtent} - FixedExtent();
    std::int64_t before = 0;
    if (Pitch() > 0)
        before = (room - cellExtent) / Pitch();
    else if (room >= cellExtent)
        before = count;
    const std::int64_t index = std::int64_t{count} - 1 - std::max<std::int64_t>(before, 0);
    return ClampToInt(std::max<std::int64_t>(index, fixedCount));
}

int GridAxis::ClampFirst(int wantedFirst) const
{
    assert(fixedCount < count);
    return std::clamp(wantedFirst, fixedCount, LastFirst());
}

int GridAxis::ClampIndex(int index) const
{
    assert(fixedCount < count);
    return std::clamp(index, fixedCount, count - 1);
}

int GridAxis::FirstShowing(int index) const
{
    if (index <= first)
        return index;
    // Scroll on one cell at a time until the cell is whole in view or stands first.
    GridAxis scrolled = *this;
    while (scrolled.first < index && index > scrolled.LastFullyVisible())
        ++scrolled.first;
    return scrolled.first;
}

int GridAxis::IndexTowards(int pixel) const
{
    if (pixel < FixedExtent())
        return first - 1;
    if (pixel >= clientExtent)
        return LastFullyVisible() + 1;
    return IndexAt(pixel).value_or(count - 1);
}

ScrollBars NeededScrollBars(Size content, Size clientInsideBorder, int scrollBarExtent, ScrollBars allowed)
{
    // A bar takes room across, which may call for the other bar in turn. Starting without bars
    // and adding what the room left calls for settles on the fewest bars that suit.
    ScrollBars needed;
    for (;;) {
        const ScrollBars next{
            .horizontal = allowed.horizontal && clientInsideBorder.width - (needed.vertical ? scrollBarExtent : 0) < content.width,
            .vertical = allowed.vertical && clientInsideBorder.height - (needed.horizontal ? scrollBarExtent : 0) < content.height,
        };
        if (next == needed)
            return needed;
        needed = next;
    }
}

} // namespace layout
