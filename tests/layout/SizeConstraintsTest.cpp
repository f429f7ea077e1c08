/*
 * Runs short sequences of setter calls on a fresh SizeConstraints and compares the limits that
 * result. Each table row holds the calls and the expected Limits, and one parameterized test body
 * replays them in row order. The rows show that when a minimum and a nonzero maximum conflict, the
 * later call wins and moves the other limit.
 */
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
    // Fields a row leaves out keep their Limits defaults, so the comparison also catches a setter
    // that changes a limit it should not touch.
    Limits expected;
};

class SizeConstraintsRule : public testing::TestWithParam<ConstraintsCase> {};

TEST_P(SizeConstraintsRule, KeepsTheMinimumAtOrBelowANonZeroMaximum)
{
    const ConstraintsCase& row = GetParam();
    SizeConstraints constraints;
    // Order decides the outcome: maximum 20 then minimum 30 ends at 30 and 30, while the reverse
    // order would end at 20 and 20.
    for (const Setting& setting : row.settings)
        (constraints.*setting.set)(setting.value);
    EXPECT_EQ(constraints.AsLimits(), row.expected);
}

// With auto, each setter must have a single overload, or its address cannot be deduced.
constexpr auto MinWidth = &SizeConstraints::SetMinWidth;
constexpr auto MinHeight = &SizeConstraints::SetMinHeight;
constexpr auto MaxWidth = &SizeConstraints::SetMaxWidth;
constexpr auto MaxHeight = &SizeConstraints::SetMaxHeight;

// An adjusted limit is not restored later: maximum 20 raised to 30 by a minimum of 30 stays 30
// once the minimum drops to 10.
INSTANTIATE_TEST_SUITE_P(SizeConstraints, SizeConstraintsRule,
    testing::Values(
        ConstraintsCase{"MinimumAboveMaximumRaisesTheMaximum", {{MaxHeight, 20}, {MinHeight, 30}}, {.minHeight = 30, .maxHeight = 30}},
        ConstraintsCase{"MaximumBelowMinimumLowersTheMinimum", {{MinWidth, 50}, {MaxWidth, 40}}, {.minWidth = 40, .maxWidth = 40}},
        ConstraintsCase{"MinimumEqualToMaximumKeepsBoth", {{MaxHeight, 30}, {MinHeight, 30}}, {.minHeight = 30, .maxHeight = 30}},
        ConstraintsCase{"ZeroMaximumMeansNoLimitAndKeepsTheMinimum", {{MinHeight, 30}, {MaxHeight, 0}}, {.minHeight = 30}},
        ConstraintsCase{"LowerMinimumLeavesARaisedMaximum", {{MaxHeight, 20}, {MinHeight, 30}, {MinHeight, 10}}, {.minHeight = 10, .maxHeight = 30}},
        ConstraintsCase{"WidthAndHeightAreIndependent", {{MinWidth, 50}, {MaxHeight, 20}}, {.minWidth = 50, .maxHeight = 20}},
        ConstraintsCase{"NegativeMinimumIsZero", {{MinWidth, 20}, {MinWidth, -5}}, {}},
        ConstraintsCase{"NegativeMinimumLeavesTheMaximum", {{MaxWidth, 40}, {MinWidth, -20}}, {.maxWidth = 40}},
        ConstraintsCase{"NegativeMaximumMeansNoLimitAndKeepsTheMinimum", {{MinHeight, 30}, {MaxHeight, -10}}, {.minHeight = 30}},
        ConstraintsCase{"NegativeMaximumLiftsAnEarlierMaximum", {{MaxWidth, 40}, {MinWidth, 10}, {MaxWidth, -1}}, {.minWidth = 10}}),
    CaseName<ConstraintsCase>);

} // namespace
} // namespace layout
