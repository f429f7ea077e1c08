#pragma once

#include <algorithm>
#include <cstdint>

namespace layout {

// Minimum and maximum size in pixels; 0 means "no limit".
struct Limits {
    int minWidth{0};
    int minHeight{0};
    int maxWidth{0};
    int maxHeight{0};
    friend bool operator==(const Limits&, const Limits&) = default;
};

// "0 means no limit", in one place.
constexpr bool IsLimit(int limit) { return limit > 0; }

// A value within a minimum and a maximum, either 0 for none. The maximum wins over a minimum
// above it, so that a value once brought within the limits stays as it is the next time.
constexpr int WithinLimits(int value, int minimum, int maximum)
{
    if (IsLimit(maximum) && value > maximum)
        return maximum;
    if (IsLimit(minimum) && value < minimum)
        return IsLimit(maximum) ? std::min(minimum, maximum) : minimum;
    return value;
}

// The tighter of two maximums, either 0 for none.
constexpr int TighterMaximum(int a, int b) { return !IsLimit(a) ? b : !IsLimit(b) ? a : std::min(a, b); }

// A limit of a control's outer size in terms of the area inside its frame (a window's border, a
// panel's bevel), where its children are laid out or, for a window, in the client terms the window
// system takes: it shrinks by the frame. A limit that the frame alone already meets becomes 0, no
// limit, as does no limit.
constexpr std::int64_t InLayoutTerms(int limit, std::int64_t frame)
{
    return IsLimit(limit) ? std::max<std::int64_t>(limit - frame, 0) : 0;
}

// A control's own size limits. Setting a minimum above a non-zero maximum raises the maximum to
// it; setting a non-zero maximum below the minimum lowers the minimum to it. Negative values are
// taken as 0.
class SizeConstraints {
public:
    int MinWidth() const { return m_limits.minWidth; }
    int MinHeight() const { return m_limits.minHeight; }
    int MaxWidth() const { return m_limits.maxWidth; }
    int MaxHeight() const { return m_limits.maxHeight; }
    const Limits& AsLimits() const { return m_limits; }

    void SetMinWidth(int value);
    void SetMinHeight(int value);
    void SetMaxWidth(int value);
    void SetMaxHeight(int value);

private:
    Limits m_limits;
};

} // namespace layout
