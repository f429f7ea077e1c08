#pragma once

// Readable names for the rows of table-driven tests: a row struct with a `name` member gives the
// test its name, and prints as that name in listings and failure messages instead of its bytes.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& testCase)
{
    return testCase.param.name;
}

// GoogleTest finds PrintTo by argument-dependent lookup only: bring it into the namespace that
// holds the rows with `using case_names::PrintTo;`.
namespace case_names {
template <typename Case>
    requires requires(const Case& testCase) { testCase.name; }
void PrintTo(const Case& testCase, std::ostream* stream)
{
    *stream << testCase.name;
}
} // namespace case_names
