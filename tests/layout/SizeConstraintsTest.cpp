#include "layout/SizeConstraints.h"

#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace layout {
namespace {

using case_names::PrintTo;

// One property set to a value, in the order the row lists them.
struct Setting {
    void (SizeConstraints::*set)(int);
    int value;
};

struct ConstraintsCase {
    std::string name;
    std::vector<Setting> settings;
    Limits expected;
};

class SizeConstraintsRule : public testing::TestWithParam<ConstraintsCase> {};

TEST_P(SizeConstraintsRule, KeepsTheMinimumAtOrBelowANonZeroMaximum)
{
    const ConstraintsCase& row = GetParam();
    SizeConstraints constraints;
    for (const Setting& setting : row.settings)
        (constraints.*setting.set)(setting.value);
    EXPECT_EQ(constraints.AsLimits(), row.expected);
}

constexpr auto MinWidth = &SizeConstraints::SetMinWidth;
constexpr auto MinHeight = &SizeConstraints::SetMinHeight;
constexpr auto MaxWidth = &SizeConstraints::SetMaxWidth;
constexpr auto MaxHeight = &SizeConstraints::SetMaxHeight;

INSTANTIATE_TEST_SUITE_P(SizeConstraints, SizeConstraintsRule,
    testing::Values(
        ConstraintsCase{"MinimumAboveMaximumRaisesTheMaximum", {{MaxHeight, 20}, {MinHeight, 30}}, {0, 30, 0, 30}},
        ConstraintsCase{"MaximumBelowMinimumLowersTheMinimum", {{MinWidth, 50}, {MaxWidth, 40}}, {40, 0, 40, 0}},
        ConstraintsCase{"MinimumEqualToMaximumKeepsBoth", {{MaxHeight, 30}, {MinHeight, 30}}, {0, 30, 0, 30}},
        ConstraintsCase{"ZeroMaximumMeansNoLimitAndKeepsTheMinimum", {{MinHeight, 30}, {MaxHeight, 0}}, {0, 30, 0, 0}},
        ConstraintsCase{"LowerMinimumLeavesARaisedMaximum", {{MaxHeight, 20}, {MinHeight, 30}, {MinHeight, 10}}, {0, 10, 0, 30}},
        ConstraintsCase{"WidthAndHeightAreIndependent", {{MinWidth, 50}, {MaxHeight, 20}}, {50, 0, 0, 20}},
        ConstraintsCase{"NegativeMinimumIsZero", {{MinWidth, 20}, {MinWidth, -5}}, {0, 0, 0, 0}},
        ConstraintsCase{"NegativeMinimumLeavesTheMaximum", {{MaxWidth, 40}, {MinWidth, -20}}, {0, 0, 40, 0}},
        ConstraintsCase{"NegativeMaximumMeansNoLimitAndKeepsTheMinimum", {{MinHeight, 30}, {MaxHeight, -10}}, {0, 30, 0, 0}},
        ConstraintsCase{"NegativeMaximumLiftsAnEarlierMaximum", {{MaxWidth, 40}, {MinWidth, 10}, {MaxWidth, -1}}, {10, 0, 0, 0}}),
    CaseName<ConstraintsCase>);

} // namespace
} // namespace layout
