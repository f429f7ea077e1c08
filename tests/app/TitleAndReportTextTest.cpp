/*
 * Checks how a title is derived from an executable path, how an exception message becomes report
 * text, and how the real message box displays that text. The first two are tables of cases fed to
 * parameterised tests that call static functions, so they need no TApplication object. The last
 * opens a modal box, which blocks until a timer inside the box's own loop has inspected and closed
 * it.
 */
#include "app/ExceptionReport.h"
#include "components/core/Application.h"
#include "components/core/Exception.h"

#include "tests/support/CaseNames.h"
#include "tests/support/QtPrinting.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

namespace {

using case_names::PrintTo;

// Both strings are UTF-8, since some cases hold Hangul, and the test decodes them as such.
struct TitleCase {
    const char* path;
    const char* title;
};

class ApplicationTitle : public testing::TestWithParam<TitleCase> {};

TEST_P(ApplicationTitle, ComesFromTheExecutableName)
{
    EXPECT_EQ(TApplication::TitleFromExecutablePath(QString::fromUtf8(GetParam().path)), QString::fromUtf8(GetParam().title));
}

// The name starts after the last separator and ends at its first dot: LAYOUT.DEMO.EXE gives
// LAYOUT, then Layout. A name that begins with a dot, such as .hidden, leaves nothing. Paths are
// not valid test names, so cases are named by index, and inserting a row renumbers those after it.
INSTANTIATE_TEST_SUITE_P(TApplication, ApplicationTitle,
                         testing::Values(TitleCase{"C:\\Program Files\\MYAPP.EXE", "Myapp"},
                                         TitleCase{"C:\\demo\\LAYOUT.DEMO.EXE", "Layout"},
                                         // Dots in folder names do not matter; both separators count.
                                         TitleCase{"/opt/my.tools/bin/aligndemo", "aligndemo"},
                                         TitleCase{"/opt/bin\\X.Y", "X"},
                                         TitleCase{"/usr/bin/ALIGNDEMO", "Aligndemo"},
                                         // Only the first character keeps its case.
                                         TitleCase{"/usr/bin/aLIGN", "align"},
                                         TitleCase{"/usr/bin/데모.bin", "데모"},
                                         TitleCase{"/usr/bin/.hidden", ""},
                                         TitleCase{"A", "A"}),
                         [](const auto& row) { return "Row" + std::to_string(row.index); });

// The names are letters only, because GoogleTest accepts no spaces or punctuation in the name of a
// case.
struct ReportTextCase {
    const char* name;
    const char* message;
    const char* text;
};

class ReportText : public testing::TestWithParam<ReportTextCase> {};

TEST_P(ReportText, AppendsAPeriodAfterLettersDigitsAndBeyond)
{
    EXPECT_EQ(ExceptionReport::TextFor(QString::fromUtf8(GetParam().message)), QString::fromUtf8(GetParam().text));
}

// The cases fit a comparison of the last character's code with that of the period, 46. A dash (45)
// or an exclamation mark (33) gets nothing added, while a slash (47), a question mark (63),
// digits, letters and Hangul get a period.
INSTANTIATE_TEST_SUITE_P(ExceptionReport, ReportText,
                         testing::Values(ReportTextCase{.name = "AddsAPeriodAfterALetter", .message = "Resource TForm9 not found", .text = "Resource TForm9 not found."},
                                         ReportTextCase{.name = "KeepsAFinalPeriod", .message = "Already ends.", .text = "Already ends."},
                                         ReportTextCase{.name = "KeepsAFinalExclamationMark", .message = "Stop!", .text = "Stop!"},
                                         ReportTextCase{.name = "KeepsAClosingBracket", .message = "(in brackets)", .text = "(in brackets)"},
                                         ReportTextCase{.name = "KeepsAFinalComma", .message = "a, b,", .text = "a, b,"},
                                         ReportTextCase{.name = "KeepsAFinalDash", .message = "dash -", .text = "dash -"},
                                         ReportTextCase{.name = "KeepsATrailingSpace", .message = "trailing space ", .text = "trailing space "},
                                         ReportTextCase{.name = "KeepsATrailingLineBreak", .message = "line\n", .text = "line\n"},
                                         ReportTextCase{.name = "AddsAPeriodAfterAQuestionMark", .message = "Really?", .text = "Really?."},
                                         ReportTextCase{.name = "AddsAPeriodAfterADigit", .message = "Code 42", .text = "Code 42."},
                                         ReportTextCase{.name = "AddsAPeriodAfterASlash", .message = "slash/", .text = "slash/."},
                                         ReportTextCase{.name = "AddsAPeriodAfterHangul", .message = "한글 메시지", .text = "한글 메시지."},
                                         ReportTextCase{.name = "LeavesAnEmptyMessageEmpty", .message = "", .text = ""}),
                         CaseName<ReportTextCase>);

// Messages quote definition files, which may hold markup: the real box shows it as it is written,
// and loads nothing it names.
TEST(ExceptionReport, BoxShowsTheMessageAsPlainText)
{
    // Without a presenter, Show opens the real box.
    ExceptionReport::SetPresenter(nullptr);
    // As rich text this would make the label try to load an image from a device that never ends.
    // It closes with ">", code 62, so the shown text gains a period.
    const QString markup = QStringLiteral("<img src=\"/dev/zero\"> <a href=\"file:///etc\">x</a>");
    // Stays empty until a label is found, so a missing label cannot pass for Qt::PlainText, whose
    // value is 0.
    std::optional<Qt::TextFormat> format;
    QString shown;
    // The box runs its own loop: the timer there finds it once it is up, and closes it.
    QTimer lookout;
    QObject::connect(&lookout, &QTimer::timeout, [&] {
        // Null while no message box is up; the timer then simply tries again at its next tick.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        // This is the object name Qt gives the text label inside the box. If the lookup fails, the
        // box is still closed below and the test fails on the empty format instead of hanging.
        if (const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            format = label->textFormat();
            shown = label->text();
        }
        box->done(0);
    });
    // Must start before Show, which does not return until the box is closed. That also keeps the
    // locals captured by reference alive while the timer uses them.
    lookout.start(10);
    ExceptionReport::Show(Exception(markup));
    ASSERT_TRUE(format.has_value()) << "no message label found in the box";
    EXPECT_EQ(*format, Qt::PlainText);
    EXPECT_EQ(shown, ExceptionReport::TextFor(markup));
}

} // namespace
