// When a form asks the window system for the frame its window will get, and when it takes the
// answer: once, before the window is first mapped, and only where something the window shows
// depends on it.
#include "components/core/WindowSystem.h"
#include "tests/components/core/FormFixture.h"
#include "tests/layout/GeometryPrinting.h"
#include "tests/support/QtPrinting.h"

#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>
#include <ostream>

namespace {

constexpr layout::Size ToldFrame{10, 30};

// Tells the same frame for every window and notes each question and answer, with whether the
// window was on the screen at that moment.
class TellingWindowSystem : public WindowSystem {
public:
    void AskFrame(QWidget& window) override { m_log << Noted("ask", window); }
    std::optional<layout::Size> FrameBeforeMapping(QWidget& window) override
    {
        m_log << Noted("take", window);
        return ToldFrame;
    }
    const QStringList& Log() const { return m_log; }

private:
    static QString Noted(const char* what, const QWidget& window)
    {
        return QStringLiteral("%1 %2").arg(QLatin1String(what), window.isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"));
    }

    QStringList m_log;
};

class FrameQuestion : public FormFixture {
protected:
    void SetUp() override
    {
        auto windowSystem = std::make_unique<TellingWindowSystem>();
        telling = windowSystem.get();
        m_previous = WindowSystem::Install(std::move(windowSystem));
        FormFixture::SetUp();
    }

    void TearDown() override
    {
        FormFixture::TearDown();
        WindowSystem::Install(std::move(m_previous));
    }

    TellingWindowSystem* telling{nullptr};

private:
    std::unique_ptr<WindowSystem> m_previous;
};

enum class Stored { OuterSize, ClientSize };

struct QuestionCase {
    const char* name;
    TForm::TFormBorderStyle border;
    Stored stored;
    QStringList log;
    // Outer and client size once the window is shown.
    layout::Size outer;
    layout::Size client;
};

void PrintTo(const QuestionCase& row, std::ostream* out) { *out << row.name; }

class FrameQuestions : public FrameQuestion, public testing::WithParamInterface<QuestionCase> {};

TEST_P(FrameQuestions, AreAskedOnlyWhereTheWindowDependsOnTheFrameAndAnsweredBeforeTheMapping)
{
    const QuestionCase& row = GetParam();
    form->SetBorderStyle(row.border);
    if (row.stored == Stored::OuterSize) {
        form->SetBounds({100, 100, 300, 200});
    } else {
        form->SetClientWidth(300);
        form->SetClientHeight(200);
    }
    form->Show();

    EXPECT_EQ(telling->Log(), row.log);
    const layout::Size shownClient{form->Handle()->width(), form->Handle()->height()};
    EXPECT_EQ(shownClient, row.client);
    EXPECT_EQ((layout::Size{form->Width(), form->Height()}), row.outer);
}

const QStringList AskedAndTaken{QStringLiteral("ask hidden"), QStringLiteral("take hidden")};

INSTANTIATE_TEST_SUITE_P(, FrameQuestions,
                         testing::Values(
                             // The client area, and with it the arrangement, follows the frame.
                             QuestionCase{"OuterSizeOfASizeableWindow", TForm::bsSizeable, Stored::OuterSize, AskedAndTaken, {300, 200}, {290, 170}},
                             QuestionCase{"OuterSizeOfADialog", TForm::bsDialog, Stored::OuterSize, AskedAndTaken, {300, 200}, {290, 170}},
                             // The client area stays; the smallest size the window system is told
                             // depends on the frame.
                             QuestionCase{"ClientSizeOfASizeableWindow", TForm::bsSizeable, Stored::ClientSize, AskedAndTaken, {310, 230}, {300, 200}},
                             // Shows the same with any frame: learnt once it is shown, never asked.
                             QuestionCase{"ClientSizeOfADialog", TForm::bsDialog, Stored::ClientSize, {}, {300 + TForm::DesignedFrame.width, 200 + TForm::DesignedFrame.height}, {300, 200}}),
                         [](const testing::TestParamInfo<QuestionCase>& row) { return row.param.name; });

TEST_F(FrameQuestion, IsAskedOnceAcrossHidingAndShowingAgain)
{
    form->SetBounds({100, 100, 300, 200});
    form->Show();
    form->Hide();
    form->Show();
    form->Hide();
    form->Show();

    EXPECT_EQ(telling->Log(), AskedAndTaken);
    EXPECT_EQ(form->Frame(), ToldFrame);
}

} // namespace
