#include "app/ExceptionReport.h"
#include "components/core/Application.h"

#include "tests/support/QtPrinting.h"

#include <gtest/gtest.h>

namespace {

struct TitleCase {
    const char* path;
    const char* title;
};

class ApplicationTitle : public testing::TestWithParam<TitleCase> {};

TEST_P(ApplicationTitle, ComesFromTheExecutableName)
{
    EXPECT_EQ(TApplication::TitleFromExecutablePath(QString::fromUtf8(GetParam().path)), QString::fromUtf8(GetParam().title));
}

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

struct ReportTextCase {
    const char* message;
    const char* text;
};

class ReportText : public testing::TestWithParam<ReportTextCase> {};

TEST_P(ReportText, AppendsAPeriodAfterLettersDigitsAndBeyond)
{
    EXPECT_EQ(ExceptionReport::TextFor(QString::fromUtf8(GetParam().message)), QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(ExceptionReport, ReportText,
                         testing::Values(ReportTextCase{"Resource TForm9 not found", "Resource TForm9 not found."},
                                         ReportTextCase{"Already ends.", "Already ends."},
                                         ReportTextCase{"Stop!", "Stop!"},
                                         ReportTextCase{"(in brackets)", "(in brackets)"},
                                         ReportTextCase{"a, b,", "a, b,"},
                                         ReportTextCase{"dash -", "dash -"},
                                         ReportTextCase{"trailing space ", "trailing space "},
                                         ReportTextCase{"line\n", "line\n"},
                                         ReportTextCase{"Really?", "Really?."},
                                         ReportTextCase{"Code 42", "Code 42."},
                                         ReportTextCase{"slash/", "slash/."},
                                         ReportTextCase{"한글 메시지", "한글 메시지."},
                                         ReportTextCase{"", ""}),
                         [](const auto& row) { return "Row" + std::to_string(row.index); });

} // namespace
