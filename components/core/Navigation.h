#pragma once

#include <QtCore/qnamespace.h>

#include <algorithm>
#include <type_traits>
#include <vector>

// Which way Tab, the arrows and Ctrl+Tab move among controls and pages.
enum class Direction { Forward, Backward };

// The reason a focus moved by Tab, the arrows or Ctrl+Tab is given with. Qt marks the window as
// navigated by keyboard only for these reasons, and only then does the style draw its focus
// frames (a focused button, the current tab).
inline Qt::FocusReason KeyboardFocusReason(Direction direction)
{
    return direction == Direction::Forward ? Qt::TabFocusReason : Qt::BacktabFocusReason;
}

// Steps from `current` through `items` in the direction, wrapping around at either end, and
// returns the first item that `accepts` takes; after a whole round (the current item last) null.
// From an item that is not in the list the first step lands on the first or the last item.
template <typename Item, typename Accepts>
Item* NextInCycle(const std::vector<Item*>& items, std::type_identity_t<const Item*> current, Direction direction, Accepts accepts)
{
    const auto size = static_cast<int>(items.size());
    const int step = direction == Direction::Forward ? 1 : -1;
    const auto found = std::find(items.begin(), items.end(), current);
    int index = found != items.end() ? static_cast<int>(found - items.begin()) : direction == Direction::Forward ? -1 : size;
    for (int taken = 0; taken < size; ++taken) {
        index = ((index + step) % size + size) % size;
        if (accepts(*items[static_cast<std::size_t>(index)]))
            return items[static_cast<std::size_t>(index)];
    }
    return nullptr;
}
