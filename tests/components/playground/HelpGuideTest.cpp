// The guide in the program: F1 in each window opens it at the part about that window, and Esc
// closes it again.
#include "components/playground/HelpGuide.h"
#include "tests/support/CaseNames.h"
#include "tests/support/ProgramFixture.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace {

struct Window {
    const char* name;
    TForm* (*form)();
    // The heading of the guide's part that F1 in this window opens at.
    const char* heading;
};

const Window Windows[] = {
    {"MainDialog", []() -> TForm* { return Form1; }, "aligndemo 도움말"},
    {"TopAligned", []() -> TForm* { return Form2; }, "\"Align 변경\" 창 (Form2)"},
    {"PanelWrapped", []() -> TForm* { return Form3; }, "\"패널로감싸기\" 창 (Form3)"},
};

using case_names::PrintTo;

class HelpInEveryWindow : public ProgramFixture, public testing::WithParamInterface<Window> {};

TEST_P(HelpInEveryWindow, F1OpensTheGuideAtThePartAboutTheWindowAndEscClosesIt)
{
    TForm& form = *GetParam().form();
    ASSERT_TRUE(ShowAndActivate(form));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);

    const HelpGuide* guide = HelpGuide::Of(form);
    ASSERT_NE(guide, nullptr);
    QTextBrowser* window = guide->Window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // The part's heading is at the top of the view, or in view with the guide scrolled to its
    // end when less than a page follows it.
    const QTextCursor heading = window->document()->find(QString::fromUtf8(GetParam().heading));
    ASSERT_FALSE(heading.isNull());
    const int top = window->cursorRect(heading).top();
    const QScrollBar& bar = *window->verticalScrollBar();
    const bool atTop = top >= 0 && top < 2 * window->fontMetrics().height();
    const bool inViewAtEnd = bar.value() == bar.maximum() && top >= 0 && top < window->viewport()->height();
    EXPECT_TRUE(atTop || inViewAtEnd) << "heading at " << top << ", scrolled to " << bar.value() << " of " << bar.maximum();
    EXPECT_TRUE(window->toPlainText().contains(QStringLiteral("alClient")));

    ASSERT_TRUE(QTest::qWaitFor([window] {
        window->activateWindow();
        return QApplication::activeWindow() == window;
    }));
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_TRUE(window->isHidden());
}

INSTANTIATE_TEST_SUITE_P(Windows, HelpInEveryWindow, testing::ValuesIn(Windows), CaseName<Window>);

} // namespace
