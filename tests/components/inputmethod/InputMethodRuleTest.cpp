/*
 * Feeds a table of input method names to an InputMethodRule and checks which switches it asks of
 * the service, first when a control gains the focus and then when it loses it. The service is a
 * fake that logs requests as text, so a row states its expectation as plain strings, and an empty
 * list means that nothing may be asked.
 */
#include "components/inputmethod/InputMethodRule.h"
#include "components/inputmethod/InputMethodService.h"
#include "tests/components/inputmethod/FakeInputMethodService.h"
#include "tests/support/QtPrinting.h"

#include <gtest/gtest.h>

namespace {

struct RuleCase {
    const char* name;
    bool doubleByteLocale;
    QStringList installed;
    QString imeName;
    // What the service is asked when the control gains the focus, then when it loses it.
    QStringList onEnter;
    QStringList onLeave;
};

class InputMethodRuleCases : public testing::TestWithParam<RuleCase> {};

TEST_P(InputMethodRuleCases, SwitchesOnlyWhereTheNameMakesADifference)
{
    const RuleCase& row = GetParam();
    FakeInputMethodService service;
    service.doubleByteLocale = row.doubleByteLocale;
    // The start name is fixed because a row is judged against it: "korean" differs from it in case
    // alone, so that neither gaining nor losing the focus asks for anything.
    service.startName = QStringLiteral("Korean");
    service.installed = row.installed;
    InputMethodRule rule(service);

    rule.FocusEntered(row.imeName);
    EXPECT_EQ(service.requests, row.onEnter);
    // Empties the log between the two halves; otherwise the second check would still find the
    // requests from gaining the focus in front of "restore".
    service.requests.clear();
    rule.FocusLeft(row.imeName);
    EXPECT_EQ(service.requests, row.onLeave);
}

const QStringList KoreanAndIme2003{QStringLiteral("Korean"), QStringLiteral("Microsoft IME 2003")};
const QStringList Restore{QStringLiteral("restore")};

INSTANTIATE_TEST_SUITE_P(
    InputMethodRule, InputMethodRuleCases,
    testing::Values(
        RuleCase{"InstalledNameIsActivated", true, KoreanAndIme2003, QStringLiteral("Microsoft IME 2003"),
                 {QStringLiteral("activate Microsoft IME 2003")}, Restore},
        RuleCase{"NamesCompareIgnoringCase", true, KoreanAndIme2003, QStringLiteral("MICROSOFT ime 2003"),
                 {QStringLiteral("activate Microsoft IME 2003")}, Restore},
        RuleCase{"UnknownNameGivesTheStartLayout", true, KoreanAndIme2003, QStringLiteral("Hanja IME"), Restore, Restore},
        RuleCase{"IgnoredOutsideDoubleByteLocales", false, KoreanAndIme2003, QStringLiteral("Microsoft IME 2003"), {}, {}},
        RuleCase{"TheStartInputMethodsNameChangesNothing", true, KoreanAndIme2003, QStringLiteral("korean"), {}, {}},
        RuleCase{"NothingWithoutInstalledInputMethods", true, {}, QStringLiteral("Microsoft IME 2003"), {}, {}}),
    [](const testing::TestParamInfo<RuleCase>& row) { return std::string(row.param.name); });

} // namespace
