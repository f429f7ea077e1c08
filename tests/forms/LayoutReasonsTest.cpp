// Why each control of the demonstration windows and the examples is where it is: the readout's
// numbers are the last pass's and the limits' own, and the chains add up to the smallest sizes.
#include "components/inspector/LayoutReasons.h"
#include "components/inspector/PassReplay.h"
#include "components/playground/FormEditor.h"
#include "components/playground/OpenedDefinition.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/QtPrinting.h"

#include <QMetaEnum>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace {

using layout::Axis;

// A window shown as the program shows it: a demonstration window, or an example opened from its file.
struct Subject {
    const char* name;
    const char* example;  // a file in examples/, or null for a demonstration window
    TForm* (*demo)();
    // What decides its smallest client height, as the readout says it.
    QStringList heightChain;
};

void PrintTo(const Subject& subject, std::ostream* out) { *out << subject.name; }

class Reasons : public ProgramFixture, public testing::WithParamInterface<Subject> {
protected:
    TForm& Shown()
    {
        if (GetParam().example == nullptr) {
            TForm* form = GetParam().demo();
            EXPECT_TRUE(ShowAndActivate(*form));
            return *form;
        }
        m_opened = std::make_unique<OpenedDefinition>(QStringLiteral(ALIGNDEMO_EXAMPLES_DIR "/") + QLatin1String(GetParam().example));
        EXPECT_TRUE(ShowAndActivate(*m_opened->Form()));
        return *m_opened->Form();
    }

private:
    std::unique_ptr<OpenedDefinition> m_opened;
};

// The number a chain line gives, and the numbers of the terms after its "=".
struct Chain {
    int total{0};
    std::vector<int> terms;
};

Chain Parse(const QString& line)
{
    Chain chain;
    static const QRegularExpression head(QStringLiteral("^ *\\S+ 최소 \\S+ (\\d+)"));
    const QRegularExpressionMatch match = head.match(line);
    EXPECT_TRUE(match.hasMatch()) << line.toStdString();
    chain.total = match.captured(1).toInt();
    const qsizetype equals = line.indexOf(QStringLiteral(" = "));
    if (equals < 0)
        return chain;
    static const QRegularExpression term(QStringLiteral("(\\d+)(?: \\+|$)"));
    for (const QRegularExpressionMatch& found : term.globalMatch(line.mid(equals + 3)))
        chain.terms.push_back(found.captured(1).toInt());
    return chain;
}

TEST_P(Reasons, TheWindowsSmallestHeightIsExplainedByTheTermsThatMakeIt)
{
    TForm& form = Shown();
    const QStringList chain = LayoutReasons::SmallestChain(form, Axis::Vertical);
    EXPECT_EQ(chain, GetParam().heightChain);

    // Each line of the chain adds up, and its first line gives the window's own smallest height.
    ASSERT_FALSE(chain.isEmpty());
    EXPECT_EQ(Parse(chain.front()).total, form.SmallestClientSize().height);
    for (const QString& line : chain) {
        const Chain parsed = Parse(line);
        if (!parsed.terms.empty()) {
            EXPECT_EQ(std::accumulate(parsed.terms.begin(), parsed.terms.end(), 0), parsed.total) << line.toStdString();
        }
    }
}

TEST_P(Reasons, EveryPlacedControlIsToldTheAreaItWasOfferedAndWhatItsAlignTook)
{
    TForm& form = Shown();
    const PassReplay replay = PassReplay::Of(form);
    ASSERT_FALSE(replay.Steps().empty());
    for (const PassReplay::Step& step : replay.Steps()) {
        const QStringList lines = LayoutReasons::ForControl(*step.control);
        const auto has = [&lines](const QString& start) {
            return std::any_of(lines.begin(), lines.end(), [&](const QString& line) { return line.startsWith(start); });
        };
        const QString align = QString::fromLatin1(QMetaEnum::fromType<TControl::TAlign>().valueToKey(TControl::ToTAlign(step.align)));
        EXPECT_TRUE(has(QStringLiteral("단계 %1/%2: ").arg(step.number).arg(replay.Steps().size()))) << lines.join('\n').toStdString();
        EXPECT_TRUE(has(align + QLatin1Char(':'))) << lines.join('\n').toStdString();
        const layout::Rect& b = step.bounds;
        EXPECT_TRUE(has(QStringLiteral("결과: (%1,%2) %3×%4").arg(b.left).arg(b.top).arg(b.width).arg(b.height))) << lines.join('\n').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, Reasons,
    testing::Values(
        Subject{"TopAligned", nullptr, []() -> TForm* { return Form2; },
                {"창 최소 높이 290 = Splitter1 3 + StringGrid1 238 + PageControl1 최소 30 + StatusBar1 19"}},
        Subject{"PanelWrapped", nullptr, []() -> TForm* { return Form3; },
                {"창 최소 높이 243 = Panel1 최소 226 + StatusBar1 17", "  Panel1 최소 높이 226 = Splitter1 3 + StringGrid1 최소 30 + PageControl1 193"}},
        // Nothing in these asks for a height: the window system's smallest window decides.
        Subject{"HeaderFooterSidebars", "header-footer-sidebars.json", nullptr,
                {"창 최소 높이 1: 창 관리자가 창을 보일 수 있는 가장 작은 높이 (배치로는 0)"}},
        Subject{"NestedPanels", "nested-panels.json", nullptr, {"창 최소 높이 1: 창 관리자가 창을 보일 수 있는 가장 작은 높이 (배치로는 0)"}},
        Subject{"EqualTop", "equal-top.json", nullptr, {"창 최소 높이 1: 창 관리자가 창을 보일 수 있는 가장 작은 높이 (배치로는 0)"}},
        Subject{"MinimumHeight", "minimum-height.json", nullptr, {"창 최소 높이 160 = Header 40 + Notes 최소 120"}}),
    [](const auto& row) { return std::string(row.param.name); });

// An example opened from its file, with its window shown and its editor at hand.
class ExampleReasons : public ProgramFixture {
protected:
    TForm& Open(const char* example)
    {
        m_opened = std::make_unique<OpenedDefinition>(QStringLiteral(ALIGNDEMO_EXAMPLES_DIR "/") + QLatin1String(example));
        EXPECT_TRUE(ShowAndActivate(*m_opened->Form()));
        return *m_opened->Form();
    }
    TControl& Control(const char* name) { return *qobject_cast<TControl*>(m_opened->Form()->FindComponent(QLatin1String(name))); }
    bool Change(const char* name, const char* setting, const QVariant& value)
    {
        return FormEditor::Of(*m_opened->Form())->Change(Control(name), QLatin1String(setting), value);
    }
    static bool Says(const QStringList& lines, const QString& line) { return lines.contains(line); }

private:
    std::unique_ptr<OpenedDefinition> m_opened;
};

TEST_F(ExampleReasons, AMaximumThatCutsTheSizeAskedIsNamed)
{
    Open("minimum-height.json");
    ASSERT_TRUE(Change("Notes", "Constraints.MaxHeight", 100));

    const QStringList lines = LayoutReasons::ForControl(Control("Notes"));
    EXPECT_TRUE(Says(lines, QStringLiteral("높이: 요청 256 → 100, 자기 최대 100 (Constraints.MaxHeight)"))) << lines.join('\n').toStdString();
}

TEST_F(ExampleReasons, AMinimumThatDecidesTheWindowIsFollowedToTheControlThatSetsIt)
{
    TForm& form = Open("minimum-height.json");
    const LayoutReasons::Deciding decider = LayoutReasons::DecidingControl(form, Axis::Vertical);
    EXPECT_EQ(decider.control, &Control("Notes"));
    EXPECT_EQ(decider.minimum, 120);
    EXPECT_EQ(LayoutReasons::DecidingControl(form, Axis::Horizontal).control, nullptr);
}

// Two alTop panels with equal Top: the order decides, and the readout says so. Giving the second
// a Top of 0 makes it the moving control of the pass, which goes first among equals.
TEST_F(ExampleReasons, ATieBetweenEqualTopsIsToldWithWhatDecidedIt)
{
    Open("equal-top.json");
    EXPECT_FALSE(LayoutReasons::ForControl(Control("Second")).join('\n').contains(LayoutReasons::TieNote(layout::Align::Top)));

    ASSERT_TRUE(Change("Second", "Top", 0));

    EXPECT_EQ(Control("Second").Top(), 0);
    EXPECT_EQ(Control("First").Top(), 50);
    const QString first = LayoutReasons::ForControl(Control("First")).join('\n');
    EXPECT_TRUE(first.contains(QStringLiteral("Top 같음 → 순서"))) << first.toStdString();
}

} // namespace
