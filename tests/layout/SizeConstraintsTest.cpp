#include "layout/SizeConstraints.h"

#include <gtest/gtest.h>

namespace layout {
namespace {

TEST(SizeConstraints, MinimumAboveMaximumRaisesTheMaximum)
{
    SizeConstraints c;
    c.SetMaxHeight(20);
    c.SetMinHeight(30);
    EXPECT_EQ(c.AsLimits(), (Limits{0, 30, 0, 30}));
}

TEST(SizeConstraints, MaximumBelowMinimumLowersTheMinimum)
{
    SizeConstraints c;
    c.SetMinWidth(50);
    c.SetMaxWidth(40);
    EXPECT_EQ(c.AsLimits(), (Limits{40, 0, 40, 0}));
}

TEST(SizeConstraints, ZeroMaximumMeansNoLimitAndKeepsTheMinimum)
{
    SizeConstraints c;
    c.SetMinHeight(30);
    c.SetMaxHeight(0);
    EXPECT_EQ(c.AsLimits(), (Limits{0, 30, 0, 0}));
}

} // namespace
} // namespace layout
