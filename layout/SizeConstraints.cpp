/*
 * Each setter clamps its value to 0 or more, then moves the opposite limit of the same axis if a
 * non-zero maximum would fall below the minimum.
 */
#include "layout/SizeConstraints.h"

#include <algorithm>

namespace layout {
namespace {

void SetMinimum(int value, int& minimum, int& maximum)
{
    minimum = std::max(value, 0);
    // With limits 50 to 80, a minimum of 100 gives 100 to 100.
    if (IsLimit(maximum) && minimum > maximum)
        maximum = minimum;
}

void SetMaximum(int value, int& minimum, int& maximum)
{
    maximum = std::max(value, 0);
    // A maximum of 0 leaves the minimum alone.
    if (IsLimit(maximum) && minimum > maximum)
        minimum = maximum;
}

} // namespace

void SizeConstraints::SetMinWidth(int value) { SetMinimum(value, m_limits.minWidth, m_limits.maxWidth); }
void SizeConstraints::SetMinHeight(int value) { SetMinimum(value, m_limits.minHeight, m_limits.maxHeight); }
void SizeConstraints::SetMaxWidth(int value) { SetMaximum(value, m_limits.minWidth, m_limits.maxWidth); }
void SizeConstraints::SetMaxHeight(int value) { SetMaximum(value, m_limits.minHeight, m_limits.maxHeight); }

} // namespace layout
