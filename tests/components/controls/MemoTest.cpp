/*
 * Drives a TMemo on a form with key, mouse and clipboard input and checks the result both through
 * the memo's own properties and in the QPlainTextEdit behind it. SetUp puts the memo and a button
 * on the form but does not show it. A test then sets lines or limits, calls Show, and moves the
 * focus with FocusOn before it sends keys, because key presses go to the widget that has the
 * focus. The button is the place the focus goes to when it leaves the memo.
 */
#include "components/controls/Button.h"
#include "components/controls/Memo.h"
#include "tests/components/inputmethod/FakeInputMethodService.h"
#include "tests/components/core/FormFixture.h"
#include "tests/support/QtPrinting.h"

#include <QClipboard>
#include <QImage>
#include <QKeySequence>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>

#include <functional>
#include <ostream>

namespace {

class MemoTest : public FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        form->SetBounds({100, 100, 300, 200});
        memo = new TMemo(form.get());
        memo->SetParent(form.get());
        memo->SetBounds({0, 0, 200, 100});
        // TheInputMethodFollowsTheFocus expects this same name in the activate request, so the two
        // must change together.
        memo->SetImeName(QStringLiteral("Microsoft IME 2003"));
        button = new TButton(form.get());
        button->SetParent(form.get());
        // Starts at y 120, below the memo's bottom edge at 100, so neither control covers the
        // other.
        button->SetBounds({0, 120, 75, 25});
    }

    // The cast is unchecked: it relies on the memo's handle being a QPlainTextEdit.
    QPlainTextEdit* Editor() const { return static_cast<QPlainTextEdit*>(memo->Handle()); }

    void FocusOn(TWinControl* control)
    {
        control->SetFocus();
        // Focus can arrive later through the event loop, so this waits instead of checking once. A
        // failed ASSERT returns from this helper only; the test is marked as failed but carries on
        // with its next line.
        ASSERT_TRUE(QTest::qWaitFor([control] { return control->Focused(); }));
    }

    InstalledFakeInputMethods inputMethods;
    TMemo* memo{nullptr};
    TButton* button{nullptr};
};

enum class WidgetCreated { BeforeLines, AfterLines };

// With n lines, the caret is expected at column 0 of line n, counted from zero, because the last
// line has a break after it too. Lines "a" and "b" give the text "a\nb\n", caret {0, 2} and a
// selection start of 4.
struct LinesCase {
    const char* name;
    WidgetCreated widget;
    QStringList lines;
    QString text;
    QPoint caret;
};

class MemoLines : public MemoTest, public testing::WithParamInterface<LinesCase> {};

// The lines are set over some earlier text, which they must replace.
TEST_P(MemoLines, EachLineIsFollowedByALineBreakAndTheInsertionPointEndsAfterTheLast)
{
    const LinesCase& row = GetParam();
    memo->SetLines({QStringLiteral("earlier"), QStringLiteral("text")});
    if (row.widget == WidgetCreated::BeforeLines)
        Show();

    memo->SetLines(row.lines);
    if (row.widget == WidgetCreated::AfterLines)
        Show();

    EXPECT_EQ(memo->Text(), row.text);
    EXPECT_EQ(Editor()->toPlainText(), row.text);
    // The final line break must not come back as an extra empty line: "Memo1\n" reads back as one
    // line. One empty line ("\n") and no lines at all ("") must stay distinct as well.
    EXPECT_EQ(memo->Lines(), row.lines);
    EXPECT_EQ(memo->CaretPos(), row.caret);
    EXPECT_EQ(memo->SelStart(), row.text.size());
    EXPECT_EQ(memo->SelLength(), 0);
    // Setting the lines must leave no undo step, or the user could undo back to the earlier text.
    EXPECT_FALSE(Editor()->document()->isUndoAvailable());
}

INSTANTIATE_TEST_SUITE_P(
    Memo, MemoLines,
    testing::Values(LinesCase{"OneLineWithTheWidget", WidgetCreated::BeforeLines, {QStringLiteral("Memo1")}, QStringLiteral("Memo1\n"), {0, 1}},
                    LinesCase{"OneLineBeforeTheWidget", WidgetCreated::AfterLines, {QStringLiteral("Memo1")}, QStringLiteral("Memo1\n"), {0, 1}},
                    LinesCase{"TwoLines", WidgetCreated::BeforeLines, {QStringLiteral("a"), QStringLiteral("b")}, QStringLiteral("a\nb\n"), {0, 2}},
                    LinesCase{"AnEmptyLine", WidgetCreated::AfterLines, {QString()}, QStringLiteral("\n"), {0, 1}},
                    LinesCase{"NoLines", WidgetCreated::BeforeLines, {}, QString(), {0, 0}}),
    [](const testing::TestParamInfo<LinesCase>& row) { return std::string(row.param.name); });

TEST_F(MemoTest, EnterStartsANewLineAndTabMovesTheFocusOn)
{
    memo->SetLines({QStringLiteral("Memo1")});
    Show();
    FocusOn(memo);

    // The insertion point is already on the line after "Memo1", so the x lands there; without the
    // break that SetLines adds, it would join the first line.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));
    PressKey(Qt::Key_Return);
    EXPECT_EQ(memo->Text(), QStringLiteral("Memo1\nx\n"));

    PressKey(Qt::Key_Tab);
    EXPECT_TRUE(button->Focused());
    // The text is compared again to show that Tab put no tab character into the memo.
    EXPECT_EQ(memo->Text(), QStringLiteral("Memo1\nx\n"));
}

TEST_F(MemoTest, NeverShowsScrollBarsButKeepsTheInsertionPointInView)
{
    QStringList many;
    // Far more text than the 100 pixels of height can hold, so the memo has to scroll for the end
    // to be seen.
    for (int line = 0; line < 200; ++line)
        many << QStringLiteral("line %1 long enough to wrap at two hundred pixels, and then some more").arg(line);
    memo->SetLines(many);
    Show();
    FocusOn(memo);

    PressKey(Qt::Key_End, Qt::ControlModifier);

    EXPECT_FALSE(Editor()->verticalScrollBar()->isVisible());
    EXPECT_FALSE(Editor()->horizontalScrollBar()->isVisible());
    // The hidden scroll bar still holds the scroll position, so a value above zero proves that the
    // view moved down.
    EXPECT_GT(Editor()->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(Editor()->viewport()->rect().contains(Editor()->cursorRect()));
    // Long lines wrap rather than scroll sideways.
    EXPECT_EQ(Editor()->horizontalScrollBar()->maximum(), 0);
}

TEST_F(MemoTest, TheSelectionShowsOnlyWhileTheMemoHasTheFocus)
{
    // Spaces, so that the pixel looked at shows the selection and never a glyph.
    memo->SetLines({QStringLiteral("a       b")});
    Show();
    FocusOn(memo);
    // The nine characters are the a, seven spaces and the b; the line break after them stays
    // outside the selection.
    memo->SetSelStart(0);
    memo->SetSelLength(9);
    QTextCursor space(Editor()->document());
    space.setPosition(4);
    // Position 4 has a space on either side. The two pixels to the right move the point off the
    // boundary itself, where an insertion point would be drawn.
    const QPoint insideSelection = Editor()->cursorRect(space).center() + QPoint(2, 0);
    const QColor focusedColour = Editor()->viewport()->grab().toImage().pixelColor(insideSelection);

    FocusOn(button);
    const QColor unfocusedColour = Editor()->viewport()->grab().toImage().pixelColor(insideSelection);

    EXPECT_EQ(focusedColour, QApplication::palette().color(QPalette::Active, QPalette::Highlight));
    EXPECT_EQ(unfocusedColour, TColors::ToQColor(TColors::clWindow));
    // Losing the focus only hides the highlight; the selection itself is kept.
    EXPECT_EQ(memo->SelLength(), 9);
}

TEST_F(MemoTest, TypingStopsAtMaxLength)
{
    memo->SetMaxLength(4);
    Show();
    FocusOn(memo);

    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abcdef"));

    EXPECT_EQ(memo->Text(), QStringLiteral("abcd"));
}

struct PasteCase {
    const char* name;
    // A function rather than an object, because the clipboard takes ownership of the data it is
    // given and the test fills it once for each of two shortcuts, so every fill needs a new
    // QMimeData.
    std::function<QMimeData*()> clipboard;
    QString inserted;
};

// GoogleTest prints parameters through this; the name alone keeps the huge text out of the output.
void PrintTo(const PasteCase& row, std::ostream* out) { *out << row.name; }

class MemoPaste : public MemoTest, public testing::WithParamInterface<PasteCase> {};

// Builds more than four million characters. The result is the same on each call, so one call can
// fill the clipboard and another can serve as the expected text.
QString HugeText()
{
    QString text;
    for (int line = 0; line < 100'000; ++line)
        text += QStringLiteral("줄 %1: a line of text pasted into the memo\n").arg(line);
    return text;
}

// Pasting takes the text of what the clipboard offers and nothing else; a clipboard with nothing
// in it, or with no text, leaves the memo as it was.
TEST_P(MemoPaste, InsertsTheTextAtTheInsertionPointOrNothing)
{
    const PasteCase& row = GetParam();
    Show();
    FocusOn(memo);
    for (const QKeyCombination paste : {QKeyCombination(Qt::ControlModifier, Qt::Key_V), QKeyCombination(Qt::ShiftModifier, Qt::Key_Insert)}) {
        SCOPED_TRACE(QKeySequence(paste).toString().toStdString());
        // Resets the memo for each shortcut, so that the second paste is not added to the first.
        // It also puts the insertion point after "Memo1\n", where the pasted text is expected.
        memo->SetLines({QStringLiteral("Memo1")});
        QGuiApplication::clipboard()->setMimeData(row.clipboard());

        PressKey(paste.key(), paste.keyboardModifiers());

        EXPECT_EQ(memo->Text(), QStringLiteral("Memo1\n") + row.inserted);
        EXPECT_EQ(memo->SelStart(), memo->Text().size());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Memo, MemoPaste,
    testing::Values(PasteCase{"EmptyClipboard", [] { return new QMimeData; }, QString()},
                    PasteCase{"ImageOnly",
                              [] {
                                  auto* data = new QMimeData;
                                  data->setImageData(QImage(4, 4, QImage::Format_RGB32));
                                  return data;
                              },
                              QString()},
                    PasteCase{"HtmlWithoutText",
                              [] {
                                  auto* data = new QMimeData;
                                  // setHtml stores only the HTML format, without a plain text
                                  // version, so nothing is expected to be inserted, not even the
                                  // word between the tags.
                                  data->setHtml(QStringLiteral("<b>bold</b>"));
                                  return data;
                              },
                              QString()},
                    PasteCase{"Text",
                              [] {
                                  auto* data = new QMimeData;
                                  data->setText(QStringLiteral("붙여넣기 text"));
                                  return data;
                              },
                              QStringLiteral("붙여넣기 text")},
                    PasteCase{"HugeText",
                              [] {
                                  auto* data = new QMimeData;
                                  data->setText(HugeText());
                                  return data;
                              },
                              HugeText()}),
    [](const testing::TestParamInfo<PasteCase>& row) { return std::string(row.param.name); });

TEST_F(MemoTest, PasteStopsAtMaxLength)
{
    memo->SetMaxLength(8);
    Show();
    FocusOn(memo);
    auto* data = new QMimeData;
    data->setText(QStringLiteral("abcdef"));
    QGuiApplication::clipboard()->setMimeData(data);

    PressKey(Qt::Key_V, Qt::ControlModifier);

    // Six of the eight characters allowed are now used, so the second paste of the same clipboard
    // has room for two: it is cut to "ab" rather than refused.
    EXPECT_EQ(memo->Text(), QStringLiteral("abcdef"));
    PressKey(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(memo->Text(), QStringLiteral("abcdefab"));
}

// A press inside the selection starts a new selection there, as anywhere else: the memo drags no
// text, so moving the pointer never starts a drag that would hold the program until a drop.
TEST_F(MemoTest, PressingInsideTheSelectionSelectsAnewInsteadOfDragging)
{
    memo->SetLines({QStringLiteral("drag this text away")});
    Show();
    FocusOn(memo);
    memo->SetSelStart(0);
    memo->SetSelLength(9);
    QWidget* viewport = Editor()->viewport();
    QTextCursor inside(Editor()->document());
    // Position 2 lies within the selected range 0 to 9, and position 14, just after "text", lies
    // beyond it. A selection made anew from press to release therefore starts at 2 and is 12 long.
    inside.setPosition(2);
    const QPoint press = Editor()->cursorRect(inside).center();
    QTextCursor beyond(Editor()->document());
    beyond.setPosition(14);
    const QPoint release = Editor()->cursorRect(beyond).center();

    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, press);
    for (int step = 1; step <= 4; ++step) {
        const QPoint at = press + (release - press) * step / 4;
        // A move has no button of its own, hence NoButton, but it lists the left button as held,
        // which makes the editor extend the selection. The four moves go a quarter of the way
        // each, and the last falls exactly on the release point.
        QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, release);

    EXPECT_EQ(memo->SelStart(), 2);
    EXPECT_EQ(memo->SelLength(), 12);
    EXPECT_EQ(memo->Text(), QStringLiteral("drag this text away\n"));
}

TEST_F(MemoTest, TheInputMethodFollowsTheFocus)
{
    Show();
    FocusOn(button);
    // Drops whatever showing the form and focusing the button recorded, so that the list below
    // starts with the memo's own request.
    inputMethods->requests.clear();

    FocusOn(memo);
    EXPECT_EQ(inputMethods->requests, QStringList{QStringLiteral("activate Microsoft IME 2003")});
    EXPECT_EQ(inputMethods->activeName, QStringLiteral("Microsoft IME 2003"));

    FocusOn(button);
    // The list still holds the activation, so this checks the order too: leaving the memo adds
    // exactly one restore after it.
    EXPECT_EQ(inputMethods->requests, (QStringList{QStringLiteral("activate Microsoft IME 2003"), QStringLiteral("restore")}));
    EXPECT_EQ(inputMethods->activeName, inputMethods->startName);
}

} // namespace
