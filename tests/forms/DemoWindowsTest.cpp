/*
 * Drives the two demonstration windows as a user would and checks how they are built, focused,
 * activated, resized and hidden. One group of tests compares the built control trees with rows of
 * expected names, parents and bounds. The others show a window, wait until it is active, and send
 * keys or sizes to the real widgets. The forms are reached through the global pointers Form1,
 * Form2 and Form3, so a test acts on the same windows throughout. Keys go to whatever widget has
 * the focus, which is why a window has to be shown and active before one is sent.
 */
#include "tests/support/QtPrinting.h"
#include "components/core/Screen.h"
#include "tests/support/ProgramFixture.h"

#include <QApplication>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>

namespace {

// The program as started, with both demonstration windows built and hidden.
class DemoWindows : public ProgramFixture {
protected:
    // ASSERT_TRUE needs a function that returns void, and a failure leaves only this helper: the
    // calling test goes on after it.
    static void ShowAndWait(TForm* form) { ASSERT_TRUE(ShowAndActivate(*form)); }

    static QString FocusedName()
    {
        TControl* control = TControl::FromWidget(QApplication::focusWidget());
        return control ? control->Name() : QStringLiteral("<none>");
    }

    // Sends the key to the focused widget itself, so a widget must have the focus when this is
    // called.
    static void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
    }
};

// One expected control. The bounds are relative to the parent, so a control that fills its sheet
// starts at 0,0 wherever the sheet stands in the window.
struct ControlRow {
    const char* name;
    const char* className;
    const char* parent;
    layout::Rect bounds;
    TControl::TAlign align;
    int minHeight;
};

// Compares the form's components with the rows index by index. The rows must therefore be in
// creation order, which differs from the order on screen: Splitter1 comes before the grid above
// it.
void ExpectTree(TForm& form, const std::vector<ControlRow>& rows)
{
    // Must stop the check on a mismatch, since the loop uses the row index for the components too.
    ASSERT_EQ(form.Components().size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const ControlRow& row = rows[i];
        auto* control = qobject_cast<TControl*>(form.Components()[i]);
        ASSERT_NE(control, nullptr) << row.name;
        EXPECT_EQ(control->Name(), QString::fromLatin1(row.name)) << "creation order";
        EXPECT_STREQ(control->metaObject()->className(), row.className) << row.name;
        EXPECT_EQ(control->Parent()->Name(), QString::fromLatin1(row.parent)) << row.name;
        EXPECT_EQ(control->Bounds(), row.bounds) << row.name;
        EXPECT_EQ(control->AlignValue(), row.align) << row.name;
        EXPECT_EQ(control->Constraints().MinHeight(), row.minHeight) << row.name;
        // Every member of the form reaches the control of its name.
        EXPECT_EQ(form.property(row.name).value<QObject*>(), control) << row.name;
    }
}

// The sheets fill the page control's display area, whose size the toolkit's tab row decides.
layout::Rect DisplayArea(const TPageControl& pages)
{
    // The exact size is left open, but lower bounds are set. Without them an empty display area
    // would match equally empty sheets, and the tree comparison would prove nothing. The page
    // control itself is 688 by 193.
    const layout::Rect area = pages.LayoutArea();
    EXPECT_GT(area.width, 600);
    EXPECT_GT(area.height, 150);
    return area;
}

layout::Rect SheetArea(const TPageControl& pages)
{
    // The same size moved to 0,0, because a control on a sheet is placed relative to that sheet
    // and not to the page control.
    const layout::Rect area = DisplayArea(pages);
    return {0, 0, area.width, area.height};
}

// The cast is unchecked, so every node in the list must be a TControl.
QStringList Names(const std::vector<layout::LayoutNode*>& controls)
{
    QStringList names;
    for (layout::LayoutNode* control : controls)
        names << static_cast<TControl*>(control)->Name();
    return names;
}

// The overload for tab order lists, which hold windowed controls and need no cast.
QStringList Names(const std::vector<TWinControl*>& controls)
{
    QStringList names;
    for (TWinControl* control : controls)
        names << control->Name();
    return names;
}

TEST_F(DemoWindows, TopAlignedWindowIsBuiltAsDefined)
{
    // These five values are read before CreateHandle(), so they are the stored outer place and
    // size.
    EXPECT_FALSE(Form2->IsShown());
    EXPECT_EQ(Form2->Left(), 1248);
    EXPECT_EQ(Form2->Top(), 151);
    EXPECT_EQ(Form2->Width(), 696);
    EXPECT_EQ(Form2->Height(), 480);
    // The controls get their windows, and the containers among them their arrangement, when
    // the window is first shown; here at the designed size, before the window system frames it.
    Form2->CreateHandle();
    using C = TControl;
    // The heights fill the client area from top to bottom: 238 + 3 + 193 + 19 = 453. The outer
    // size of 696 by 480 is thus 8 wider and 27 higher than the client area.
    ExpectTree(*Form2, {
                           {"Splitter1", "TSplitter", "Form2", {0, 238, 688, 3}, C::alTop, 0},
                           {"StringGrid1", "TStringGrid", "Form2", {0, 0, 688, 238}, C::alTop, 30},
                           {"PageControl1", "TPageControl", "Form2", {0, 241, 688, 193}, C::alClient, 30},
                           {"TabSheet1", "TTabSheet", "PageControl1", DisplayArea(*Form2->PageControl1), C::alClient, 0},
                           {"Memo1", "TMemo", "TabSheet1", SheetArea(*Form2->PageControl1), C::alClient, 0},
                           {"TabSheet2", "TTabSheet", "PageControl1", DisplayArea(*Form2->PageControl1), C::alClient, 0},
                           {"StringGrid2", "TStringGrid", "TabSheet2", SheetArea(*Form2->PageControl1), C::alClient, 0},
                           {"StatusBar1", "TStatusBar", "Form2", {0, 434, 688, 19}, C::alBottom, 0},
                       });
    // Children are listed in creation order, not from top to bottom.
    EXPECT_EQ(Names(Form2->Children()), (QStringList{"Splitter1", "StringGrid1", "PageControl1", "StatusBar1"}));
    // The tab order goes into each container before the next sibling. It includes the sheets and
    // the hidden page's memo, while the splitter has no place in it.
    EXPECT_EQ(Names(Form2->TabOrderList()),
              (QStringList{"StringGrid1", "PageControl1", "TabSheet1", "Memo1", "TabSheet2", "StringGrid2", "StatusBar1"}));
    EXPECT_EQ(Form2->PageControl1->ActivePage(), Form2->TabSheet2);
    EXPECT_EQ(Form2->PageControl1->TabIndex(), 1);
    EXPECT_TRUE(Form2->TabSheet2->Visible());
    EXPECT_FALSE(Form2->TabSheet1->Visible());
    EXPECT_EQ(Form2->Memo1->Text(), QStringLiteral("Memo1\n"));
}

TEST_F(DemoWindows, PanelWrappedWindowIsBuiltAsDefined)
{
    Form3->CreateHandle();
    using C = TControl;
    // The panel's 436 and the status bar's 17 make 453. Inside the panel, 240 + 3 + 193 make the
    // 436 again, with the grid taking what the two bottom-aligned controls leave.
    ExpectTree(*Form3, {
                           {"Panel1", "TPanel", "Form3", {0, 0, 688, 436}, C::alClient, 0},
                           {"Splitter1", "TSplitter", "Panel1", {0, 240, 688, 3}, C::alBottom, 0},
                           {"StringGrid1", "TStringGrid", "Panel1", {0, 0, 688, 240}, C::alClient, 30},
                           {"PageControl1", "TPageControl", "Panel1", {0, 243, 688, 193}, C::alBottom, 30},
                           {"TabSheet1", "TTabSheet", "PageControl1", DisplayArea(*Form3->PageControl1), C::alClient, 0},
                           {"Memo1", "TMemo", "TabSheet1", SheetArea(*Form3->PageControl1), C::alClient, 0},
                           {"TabSheet2", "TTabSheet", "PageControl1", DisplayArea(*Form3->PageControl1), C::alClient, 0},
                           {"StringGrid2", "TStringGrid", "TabSheet2", SheetArea(*Form3->PageControl1), C::alClient, 0},
                           {"StatusBar1", "TStatusBar", "Form3", {0, 436, 688, 17}, C::alBottom, 0},
                       });
    EXPECT_EQ(Names(Form3->Children()), (QStringList{"Panel1", "StatusBar1"}));
    EXPECT_EQ(Names(Form3->Panel1->Children()), (QStringList{"Splitter1", "StringGrid1", "PageControl1"}));
    EXPECT_EQ(Names(Form3->TabOrderList()),
              (QStringList{"Panel1", "StringGrid1", "PageControl1", "TabSheet1", "Memo1", "TabSheet2", "StringGrid2", "StatusBar1"}));
}

TEST_F(DemoWindows, FirstShowingFocusesTheTopGridAndTabCyclesThroughTheTabStops)
{
    struct Row {
        TForm* form;
        TPageControl* pages;
    };
    // Both windows must give the same cycle although their controls are nested differently, so one
    // list of names serves for both.
    for (const Row row : {Row{Form2, Form2->PageControl1}, Row{Form3, Form3->PageControl1}}) {
        ShowAndWait(row.form);
        EXPECT_EQ(FocusedName(), QStringLiteral("StringGrid1"));
        // The fourth Tab goes one past the full circle, which proves the wrap. It leaves the focus
        // on the page control, where the backward round starts and also ends.
        const QStringList forward{"PageControl1", "StringGrid2", "StringGrid1", "PageControl1"};
        for (const QString& name : forward) {
            Key(Qt::Key_Tab);
            EXPECT_EQ(FocusedName(), name) << row.form->Name().toStdString();
        }
        const QStringList backward{"StringGrid1", "StringGrid2", "PageControl1"};
        for (const QString& name : backward) {
            // Qt reports Shift+Tab as a key of its own, Key_Backtab, with the Shift modifier still
            // set.
            Key(Qt::Key_Backtab, Qt::ShiftModifier);
            EXPECT_EQ(FocusedName(), name) << row.form->Name().toStdString();
        }
        // With the log page shown the memo takes the second grid's place in the cycle.
        row.pages->SetActivePage(row.pages->Pages(0));
        // The backward round left the focus on the page control, and showing the other page does
        // not move it. The next stop is therefore the memo on the page now shown.
        Key(Qt::Key_Tab);
        EXPECT_EQ(FocusedName(), QStringLiteral("Memo1"));
        Key(Qt::Key_Tab);
        EXPECT_EQ(FocusedName(), QStringLiteral("StringGrid1"));
        row.pages->SetActivePage(row.pages->Pages(1));
    }
}

TEST_F(DemoWindows, CtrlTabSwitchesPagesOnlyFromInsideTheTabbedArea)
{
    ShowAndWait(Form2);
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Form2->PageControl1->ActivePage(), Form2->TabSheet2) << "nothing from StringGrid1";
    EXPECT_EQ(FocusedName(), QStringLiteral("StringGrid1"));

    // From a control on a page, Ctrl+Tab changes the page and carries the focus to the control on
    // the new one.
    Form2->StringGrid2->SetFocus();
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Form2->PageControl1->ActivePage(), Form2->TabSheet1);
    EXPECT_EQ(FocusedName(), QStringLiteral("Memo1"));
    // The text "Memo1\n" has five letters and a line break, so position 6 is just after the break.
    EXPECT_EQ(Form2->Memo1->Caret().position(), 6) << "start of the empty second line";
    Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Form2->PageControl1->ActivePage(), Form2->TabSheet2);
    EXPECT_EQ(FocusedName(), QStringLiteral("StringGrid2"));

    // With the focus on the page control itself the page still changes, but the focus stays where
    // it was and does not enter the new page.
    Form2->PageControl1->SetFocus();
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Form2->PageControl1->ActivePage(), Form2->TabSheet1);
    EXPECT_EQ(FocusedName(), QStringLiteral("PageControl1"));
}

TEST_F(DemoWindows, ActivationReturnsToTheLastFocusedControl)
{
    ShowAndWait(Form3);
    // Moves the focus off the grid that a first showing would choose, so that a return to the
    // default could not pass for a remembered control.
    Form3->StringGrid2->SetFocus();
    ShowAndWait(Form2);
    EXPECT_EQ(FocusedName(), QStringLiteral("StringGrid1"));
    // Closing only hides the form. Its active control has to survive that and get the focus back
    // at the next showing.
    Form3->Close();
    ShowAndWait(Form3);
    EXPECT_EQ(FocusedName(), QStringLiteral("StringGrid2"));
    EXPECT_EQ(Form3->ActiveControl(), Form3->StringGrid2);
}

TEST_F(DemoWindows, ClosingTheFrontWindowActivatesTheOneBehindIt)
{
    struct Row {
        const char* name;
        std::vector<TForm*> shownInOrder;
        TForm* closed;
        TForm* activeAfter;
    };
    // The main dialog was activated first, so it is behind every window shown after it.
    const Row rows[] = {
        {"Form2 behind Form3", {Form2, Form3}, Form3, Form2},
        {"Form3 behind Form2", {Form3, Form2}, Form2, Form3},
        {"the main dialog behind Form2", {Form3, Form1, Form2}, Form2, Form1},
    };
    // In the third row Form3 is still shown when Form2 closes, yet the main dialog must come
    // forward because it was activated later than Form3.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (TForm* form : row.shownInOrder)
            ShowAndWait(form);
        row.closed->Close();
        // Activation arrives through the event loop, so it is waited for. The screen object is
        // compared only afterwards.
        EXPECT_TRUE(QTest::qWaitFor([&row] { return QApplication::activeWindow() == row.activeAfter->Handle(); }))
            << "active: " << (Screen->ActiveForm() ? Screen->ActiveForm()->Name().toStdString() : "none");
        EXPECT_EQ(Screen->ActiveForm(), row.activeAfter);
        // Puts every row on the same footing: both windows hidden and the main dialog active.
        // Otherwise the order of activation from one row would decide the next.
        Form2->Close();
        Form3->Close();
        ASSERT_TRUE(ShowAndActivate(*Form1));
    }
}

TEST_F(DemoWindows, AWindowTakesTheFrameOfAFramedOneWithTheSameBorderBeforeItIsFirstShown)
{
    // The offscreen platform tells no frame before a window is shown; once Form2 has been shown
    // its frame is known, and Form3 has the same border.
    ShowAndWait(Form2);
    // If Form2 still had the designed frame, equal frames below would not show that Form3 had
    // taken over a real one.
    ASSERT_NE(Form2->Frame(), TForm::DesignedFrame);

    // Show() without waiting for activation, so the frame is checked as the call leaves it.
    Form3->Show();
    EXPECT_EQ(Form3->Frame(), Form2->Frame());
    EXPECT_EQ(Form3->ClientHeight(), 480 - Form2->Frame().height) << "the stored outer size stays";
    // The status bar ends at the new client height, so the controls were arranged for the adopted
    // frame and not for the designed one.
    EXPECT_EQ(Form3->StatusBar1->Bounds().Bottom(), Form3->ClientHeight());
}

TEST_F(DemoWindows, ResizingReArrangesAndTheWindowKeepsItsSmallestSize)
{
    ShowAndWait(Form2);
    ShowAndWait(Form3);
    Form2->Handle()->resize(1000, 600);
    Form3->Handle()->resize(1000, 600);
    // Only the client-aligned page control takes the extra height: 600 - 238 - 3 - 19 = 340.
    EXPECT_EQ(Form2->PageControl1->Bounds(), (layout::Rect{0, 241, 1000, 340}));
    EXPECT_EQ(Form2->StatusBar1->Bounds(), (layout::Rect{0, 581, 1000, 19}));
    // Here the panel takes 600 - 17 = 583, and inside it the grid gets 583 - 3 - 193 = 387 while
    // the page control keeps its height.
    EXPECT_EQ(Form3->Panel1->Bounds(), (layout::Rect{0, 0, 1000, 583}));
    EXPECT_EQ(Form3->StringGrid1->Bounds(), (layout::Rect{0, 0, 1000, 387}));
    EXPECT_EQ(Form3->PageControl1->Bounds(), (layout::Rect{0, 390, 1000, 193}));
    // The window system is told the smallest client size, and a smaller size gives that.
    EXPECT_EQ(Form2->Handle()->minimumHeight(), 290);
    // Each smallest height gives the client-aligned control its minimum of 30: 238 + 3 + 30 + 19 =
    // 290 for Form2, and 30 + 3 + 193 + 17 = 243 for Form3.
    EXPECT_EQ(Form3->Handle()->minimumHeight(), 243);
    // The request for 200 ends at 290, where the page control is down to 290 - 241 - 19 = 30.
    Form2->Handle()->resize(1000, 200);
    EXPECT_EQ(Form2->ClientHeight(), 290);
    EXPECT_EQ(Form2->PageControl1->Bounds(), (layout::Rect{0, 241, 1000, 30}));
    // The page control's display area follows it, and so do both sheets.
    EXPECT_EQ(Form3->TabSheet1->Width(), Form3->TabSheet2->Width());
    EXPECT_EQ(Form3->StringGrid2->Width(), Form3->PageControl1->LayoutArea().width);
}

// The two ways a size arrives: on the widget, as a client size, or through the form's bounds, as
// an outer size.
enum class ResizedBy { WindowSystem, Program };

struct TinySize {
    const char* name;
    ResizedBy by;
    // Read as a client size or as an outer size depending on the field before it.
    QSize size;
};

// Lets GoogleTest print the case by its name instead of its raw bytes.
void PrintTo(const TinySize& row, std::ostream* out) { *out << row.name; }

class TinyDemoWindow : public DemoWindows, public testing::WithParamInterface<TinySize> {};

// A window of no width or height is not shown by the window system at all; one that the user or
// the program makes too small keeps a client area at least as wide as the title bar's buttons,
// stays on screen, and comes back from its button after being closed.
TEST_P(TinyDemoWindow, StaysShowableAndComesBackFromItsButton)
{
    const TinySize& row = GetParam();
    // Each window with the main dialog's button that shows it. The numbers cross: Button2 belongs
    // to Form2 and Button1 to Form3.
    const std::pair<TForm*, TButton*> windows[] = {{Form2, Form1->Button2}, {Form3, Form1->Button1}};
    for (const auto& window : windows) {
        // Plain variables, not a structured binding: the wait below captures the form in a
        // lambda, which clang 14 refuses for a binding.
        TForm* const form = window.first;
        TButton* const button = window.second;
        SCOPED_TRACE(form->Name().toStdString());
        ShowAndWait(form);
        // The value comes from the form class and is not fixed here. The check that it exceeds 1
        // keeps the later comparisons from being met by a window that is practically gone.
        const int smallestClientWidth = TForm::SmallestUsableClientSize().width;
        ASSERT_GT(smallestClientWidth, 1);

        if (row.by == ResizedBy::WindowSystem)
            form->Handle()->resize(row.size);
        else
            form->SetBounds({form->Left(), form->Top(), row.size.width(), row.size.height()});

        // Outer limits, so they are compared with Width() and Height(), while the title bar's
        // minimum is compared with the client width.
        const layout::Limits smallest = form->SmallestSize();
        EXPECT_EQ(form->ClientWidth(), smallestClientWidth);
        EXPECT_EQ(form->Width(), smallest.minWidth);
        EXPECT_EQ(form->Height(), smallest.minHeight);
        // The form's record and the real widget must agree, or later arrangements would work with
        // a size the window does not have.
        EXPECT_EQ(form->Handle()->size(), QSize(form->ClientWidth(), form->ClientHeight()));
        EXPECT_EQ(form->Handle()->minimumWidth(), smallestClientWidth) << "the window system is told the smallest width";
        EXPECT_TRUE(form->Handle()->windowHandle()->isVisible());

        form->Close();
        button->Click();
        // Waits for the native window as well as for the form's own flag, because the flag alone
        // does not prove that anything is on screen.
        ASSERT_TRUE(QTest::qWaitFor([form] { return form->IsShown() && form->Handle()->windowHandle()->isVisible(); }));
        EXPECT_EQ(form->ClientWidth(), smallestClientWidth);
    }
}

INSTANTIATE_TEST_SUITE_P(DemoWindows, TinyDemoWindow,
                         testing::Values(TinySize{"NoSizeFromTheWindowSystem", ResizedBy::WindowSystem, {0, 0}},
                                         TinySize{"NegativeSizeFromTheWindowSystem", ResizedBy::WindowSystem, {-50, -20}},
                                         TinySize{"BelowTheSmallestFromTheWindowSystem", ResizedBy::WindowSystem, {10, 100}},
                                         TinySize{"NoSizeFromTheProgram", ResizedBy::Program, {0, 0}},
                                         TinySize{"NegativeSizeFromTheProgram", ResizedBy::Program, {-100, -30}},
                                         TinySize{"TwoPixelsFromTheProgram", ResizedBy::Program, {2, 2}}),
                         [](const testing::TestParamInfo<TinySize>& row) { return std::string(row.param.name); });

TEST_F(DemoWindows, HidingAndShowingKeepsPlaceSizeAndContent)
{
    ShowAndWait(Form2);
    Form2->Handle()->move(300, 200);
    Form2->Handle()->resize(800, 500);
    Form2->PageControl1->SetActivePage(Form2->TabSheet1);
    // The place, the size and the active page all differ from the stored ones by now, so a window
    // rebuilt from its definition would fail the checks below.
    Form2->Close();
    ShowAndWait(Form2);
    EXPECT_EQ(Form2->Handle()->pos(), QPoint(300, 200));
    EXPECT_EQ(Form2->Handle()->size(), QSize(800, 500));
    EXPECT_EQ(Form2->PageControl1->ActivePage(), Form2->TabSheet1);
    EXPECT_FALSE(Form3->IsShown()) << "the windows are independent";
}

} // namespace
