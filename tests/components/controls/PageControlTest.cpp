/*
 * Tests a tabbed page control from two starting points: a stored definition that already names its
 * active page, and pages attached one by one at run time. The first fixture reads TwoPages, finds
 * its controls by name and checks page switches through ExpectShown, which compares the control's
 * own state with the Qt widgets once they exist. Tests that look at the tab bar, the focus or the
 * widgets show the form first. The key tests are driven by a table: focus one control, press a
 * key, then compare the page shown and the control that ends up with the focus.
 */
#include "components/controls/Button.h"
#include "components/core/Exception.h"
#include "components/controls/Memo.h"
#include "components/controls/PageControl.h"
#include "components/controls/TabSheet.h"
#include "tests/components/inputmethod/FakeInputMethodService.h"
#include "tests/components/core/FormFixture.h"
#include "tests/support/QtPrinting.h"

#include <QTabBar>
#include <QTabWidget>

#include <iostream>

namespace {

// The tabbed area of the demonstration windows, with a button standing in for each grid: Button1
// above the page control, Button2 on the page "통계".
constexpr char TwoPages[] = R"({
  "class": "TForm", "name": "PagesForm",
  "settings": [["Left", 100], ["Top", 100], ["ClientWidth", 688], ["ClientHeight", 453]],
  "children": [
    {"class": "TButton", "name": "Button1", "settings": [
      ["Left", 0], ["Top", 0], ["Width", 688], ["Height", 241], ["Align", "alTop"], ["TabOrder", 0]]},
    {"class": "TPageControl", "name": "PageControl1", "settings": [
      ["Left", 0], ["Top", 241], ["Width", 688], ["Height", 193], ["ActivePage", "TabSheet2"], ["Align", "alClient"],
      ["TabIndex", 1], ["TabOrder", 1]],
     "children": [
      {"class": "TTabSheet", "name": "TabSheet1", "settings": [["Caption", "로그"]], "children": [
        {"class": "TMemo", "name": "Memo1", "settings": [
          ["Left", 0], ["Top", 0], ["Width", 680], ["Height", 165], ["Align", "alClient"],
          ["ImeName", "Microsoft IME 2003"], ["Lines", ["Memo1"]], ["TabOrder", 0]]}]},
      {"class": "TTabSheet", "name": "TabSheet2", "settings": [["Caption", "통계"], ["ImageIndex", 1]], "children": [
        {"class": "TButton", "name": "Button2", "settings": [
          ["Left", 0], ["Top", 0], ["Width", 680], ["Height", 165], ["Align", "alClient"], ["TabOrder", 0]]}]}]},
    {"class": "TStatusBar", "name": "StatusBar1", "settings": [
      ["Left", 0], ["Top", 434], ["Width", 688], ["Height", 19], ["Panels", []], ["SimplePanel", false]]}
  ]
})";

// Collects the captions from left to right, so that one comparison covers the number of tabs,
// their order and their texts. A bar without tabs gives an empty list.
QStringList TabTexts(const QTabBar& tabBar)
{
    QStringList texts;
    for (int index = 0; index < tabBar.count(); ++index)
        texts << tabBar.tabText(index);
    return texts;
}

// Each test starts with TabSheet2, index 1, as the stored active page. Showing the form is left to
// the test, so the state just after reading can be checked too.
class PageControlTest : public FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        // The lookups below go by name and find something only after the definition has been read.
        Read(TwoPages);
        pageControl = Find<TPageControl>("PageControl1");
        sheet1 = Find<TTabSheet>("TabSheet1");
        sheet2 = Find<TTabSheet>("TabSheet2");
        memo = Find<TMemo>("Memo1");
        button1 = Find<TButton>("Button1");
        button2 = Find<TButton>("Button2");
    }

    // Null while the page control has no handle. ExpectShown relies on this to check the control's
    // state alone before any widget exists.
    QTabBar* TabBar() const { return pageControl->HandleAllocated() ? pageControl->Handle()->findChild<QTabBar*>() : nullptr; }

    // Waits for the focus instead of testing it at once, because the window system may deliver it
    // later. A failed ASSERT leaves only this helper: the failure is recorded, but the calling
    // test runs on.
    void FocusOn(TWinControl* control)
    {
        control->SetFocus();
        ASSERT_TRUE(QTest::qWaitFor([control] { return control->Focused(); })) << control->Name().toStdString();
    }

    // The page must be sheet1 or sheet2. For sheet2 the other page is sheet1 and the expected tab
    // index is 1. Exactly one of the two may be visible, so a switch that shows the new page
    // without hiding the old one fails here.
    void ExpectShown(const TTabSheet* page) const
    {
        const TTabSheet* other = page == sheet1 ? sheet2 : sheet1;
        EXPECT_EQ(pageControl->ActivePage(), page);
        EXPECT_EQ(pageControl->TabIndex(), page == sheet1 ? 0 : 1);
        EXPECT_TRUE(page->Visible());
        EXPECT_FALSE(other->Visible());
        // QWidget::isVisible is true only if the window and the other ancestors are shown as well,
        // so a test that has created handles must also have shown the form by now.
        if (TabBar()) {
            EXPECT_EQ(TabBar()->currentIndex(), pageControl->TabIndex());
            EXPECT_TRUE(page->Handle()->isVisible());
            EXPECT_FALSE(other->Handle()->isVisible());
        }
    }

    // A member rather than a local of SetUp, so it is in place before the definition with the
    // memo's ImeName is read and lasts for the whole test.
    InstalledFakeInputMethods inputMethods;
    TPageControl* pageControl{nullptr};
    TTabSheet* sheet1{nullptr};
    TTabSheet* sheet2{nullptr};
    TMemo* memo{nullptr};
    TButton* button1{nullptr};
    TButton* button2{nullptr};
};

// The same check runs before and after Show: reading alone must settle the active page, and making
// the widgets must not change it, for instance by falling back to the first tab.
TEST_F(PageControlTest, AfterReadingTheStoredActivePageIsShownAndItsTabSelected)
{
    EXPECT_EQ(pageControl->PageCount(), 2);
    EXPECT_EQ(sheet1->PageIndex(), 0);
    EXPECT_EQ(sheet2->PageIndex(), 1);
    ExpectShown(sheet2);

    Show();
    ExpectShown(sheet2);
    EXPECT_EQ(TabTexts(*TabBar()), (QStringList{QStringLiteral("로그"), QStringLiteral("통계")}));
    // ImageIndex 1 without an image list: no image, and each tab as wide as its caption needs.
    EXPECT_TRUE(TabBar()->tabIcon(1).isNull());
    EXPECT_FALSE(TabBar()->expanding());
    // Tabs stretched along the row would take up the control's 688 pixels; two short captions have
    // to stay under 344.
    EXPECT_LT(TabBar()->width(), pageControl->Width() / 2);
}

// The expected area is measured rather than written down, because the height of the tab row
// depends on the style and the font.
TEST_F(PageControlTest, DisplayAreaIsTheStylesContentsAreaLoweredBy2)
{
    Show();
    // The client height 453 less 241 for the button and 19 for the status bar leaves 193. The
    // reference below is resized to these numbers, so the comparison means nothing if they differ.
    ASSERT_EQ(pageControl->Bounds(), (layout::Rect{0, 241, 688, 193}));

    // Qt's own tab widget, with the same tabs, font and size, says where its pages go.
    QTabWidget reference;
    reference.setFont(pageControl->Handle()->font());
    reference.addTab(new QWidget, QStringLiteral("로그"));
    reference.addTab(new QWidget, QStringLiteral("통계"));
    reference.resize(688, 193);
    reference.show();
    // The geometry is read only after the window is exposed, when the tab widget has laid out its
    // pages.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&reference));
    // The pages' stack, in the tab widget's coordinates.
    const QRect pages = reference.currentWidget()->parentWidget()->geometry();

    const layout::Rect area = pageControl->LayoutArea();
    std::cout << "display area of a 688 x 193 page control: " << area.left << ", " << area.top << ", " << area.width << " x "
              << area.height << " (tab row " << TabBar()->geometry().height() << " high)\n";
    // The window system may have given the reference window another size than asked for.
    const int extraWidth = reference.width() - 688;
    const int extraHeight = reference.height() - 193;
    // If the reference came out 700 wide, extraWidth is 12 and is taken off again. The 2 pixels
    // are added to the top and subtracted from the height, so the bottom edge stays where the
    // style has it.
    EXPECT_EQ(area, (layout::Rect{pages.left(), pages.top() + 2, pages.width() - extraWidth, pages.height() - 2 - extraHeight}));
    // QRect::bottom is the last row inside the rectangle, so the first row below the tabs is
    // bottom + 1.
    EXPECT_GE(area.top, TabBar()->geometry().bottom() + 1);

    // Both sheets take the display area, the hidden one too, and their content fills them.
    EXPECT_EQ(sheet1->Bounds(), area);
    EXPECT_EQ(sheet2->Bounds(), area);
    // A child's bounds are relative to its sheet, hence the origin 0, 0. The client alignment
    // overrides the 680 x 165 stored in the definition.
    EXPECT_EQ(memo->Bounds(), (layout::Rect{0, 0, area.width, area.height}));
    EXPECT_EQ(button2->Bounds(), (layout::Rect{0, 0, area.width, area.height}));
}

// The focus starts on Button2, on the page that the click hides, so it cannot stay where it was.
TEST_F(PageControlTest, ClickOnATabShowsItsPageAndFocusesTheTabRow)
{
    Show();
    FocusOn(button2);

    QTest::mouseClick(TabBar(), Qt::LeftButton, {}, TabBar()->tabRect(0).center());

    ExpectShown(sheet1);
    EXPECT_TRUE(pageControl->Focused());
    EXPECT_EQ(form->ActiveControl(), pageControl);
}

// Starting at index 1, Left goes to 0 and Right back to 1. The focus stays on the tab row
// throughout, so a second arrow key still reaches it.
TEST_F(PageControlTest, LeftAndRightOnTheTabRowChooseTheNeighbouringPage)
{
    Show();
    FocusOn(pageControl);

    PressKey(Qt::Key_Left);
    ExpectShown(sheet1);
    EXPECT_TRUE(pageControl->Focused());

    PressKey(Qt::Key_Right);
    ExpectShown(sheet2);
    EXPECT_TRUE(pageControl->Focused());
}

// Controls are given by name because the table is built before any fixture has created them; the
// test looks them up after SetUp.
struct PageKeyCase {
    // Becomes part of the test's name, where gtest accepts only letters, digits and underscores.
    const char* name;
    const char* focusedBefore;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* pageAfter;
    const char* focusedAfter;
};

class PageKeys : public PageControlTest, public testing::WithParamInterface<PageKeyCase> {};

TEST_P(PageKeys, SwitchThePageAndMoveTheFocusByWhereItWas)
{
    const PageKeyCase& row = GetParam();
    Show();
    FocusOn(Find<TWinControl>(row.focusedBefore));

    PressKey(row.key, row.modifiers);

    ExpectShown(Find<TTabSheet>(row.pageAfter));
    auto* focused = Find<TWinControl>(row.focusedAfter);
    EXPECT_TRUE(focused->Focused());
    EXPECT_EQ(form->ActiveControl(), focused);
}

// With two pages both directions lead from TabSheet2 to TabSheet1: forwards wraps from index 1 to
// 0, backwards steps from 1 to 0. Qt reports Tab with Shift as Key_Backtab, which is why that case
// names another key.
INSTANTIATE_TEST_SUITE_P(
    PageControl, PageKeys,
    testing::Values(PageKeyCase{"CtrlTabInsideThePageFocusesTheNewPagesFirstTabStop", "Button2", Qt::Key_Tab, Qt::ControlModifier, "TabSheet1", "Memo1"},
                    PageKeyCase{"CtrlShiftTabInsideThePageFocusesTheNewPagesFirstTabStop", "Button2", Qt::Key_Backtab,
                                Qt::ControlModifier | Qt::ShiftModifier, "TabSheet1", "Memo1"},
                    PageKeyCase{"CtrlTabOnTheTabRowLeavesTheFocusThere", "PageControl1", Qt::Key_Tab, Qt::ControlModifier, "TabSheet1", "PageControl1"},
                    PageKeyCase{"CtrlTabOutsideTheTabbedAreaDoesNothing", "Button1", Qt::Key_Tab, Qt::ControlModifier, "TabSheet2", "Button1"}),
    [](const testing::TestParamInfo<PageKeyCase>& row) { return std::string(row.param.name); });

TEST_F(PageControlTest, CtrlTabGoesToTheMemoWithItsInsertionPointAndBackToTheOtherPage)
{
    Show();
    FocusOn(button2);

    PressKey(Qt::Key_Tab, Qt::ControlModifier);
    ExpectShown(sheet1);
    EXPECT_TRUE(memo->Focused());
    EXPECT_EQ(memo->CaretPos(), QPoint(0, 1));

    PressKey(Qt::Key_Tab, Qt::ControlModifier);
    ExpectShown(sheet2);
    EXPECT_TRUE(button2->Focused());
}

// The text "Memo1\nabc" has 9 characters, the line break counting as one. Two Shift+Left steps
// from the end move the start of the selection to 7 and select "bc", length 2.
TEST_F(PageControlTest, AHiddenPageKeepsItsContentAndState)
{
    Show();
    pageControl->SetActivePage(sheet1);
    FocusOn(memo);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
    PressKey(Qt::Key_Left, Qt::ShiftModifier);
    PressKey(Qt::Key_Left, Qt::ShiftModifier);
    ASSERT_EQ(memo->Text(), QStringLiteral("Memo1\nabc"));
    ASSERT_EQ(memo->SelStart(), 7);
    ASSERT_EQ(memo->SelLength(), 2);
    QWidget* editor = memo->Handle();

    PressKey(Qt::Key_Tab, Qt::ControlModifier);
    ExpectShown(sheet2);
    PressKey(Qt::Key_Tab, Qt::ControlModifier);
    ExpectShown(sheet1);

    // The same widget must come back: hiding a page may not destroy its controls' handles, or the
    // selection would be lost with them.
    EXPECT_EQ(memo->Handle(), editor);
    EXPECT_EQ(memo->Text(), QStringLiteral("Memo1\nabc"));
    EXPECT_EQ(memo->SelStart(), 7);
    EXPECT_EQ(memo->SelLength(), 2);
}

TEST_F(PageControlTest, AnotherControlsSheetCannotBeTheActivePage)
{
    // Created with the form but never given the page control as its parent, which is what
    // disqualifies it. The refused call must leave the active page as it was.
    auto* stranger = new TTabSheet(form.get());
    EXPECT_THROW(pageControl->SetActivePage(stranger), Exception);
    ExpectShown(sheet2);
}

// Pages made at run time: they join in the order they are attached, their captions are the
// tabs' texts, and the page shown goes with its sheet.
class PagesAtRunTime : public FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        form->SetBounds({100, 100, 400, 300});
        pageControl = new TPageControl(form.get());
        pageControl->SetParent(form.get());
        pageControl->SetAlignValue(TControl::alClient);
    }

    // The caption is set before the parent, so the sheet already has its text when its tab is
    // made. Later caption changes are tested separately.
    TTabSheet* AddPage(const QString& caption)
    {
        auto* page = new TTabSheet(form.get());
        page->SetCaption(caption);
        page->SetParent(pageControl);
        return page;
    }

    // Has no null case, so it is to be called after Show.
    QTabBar* TabBar() const { return pageControl->Handle()->findChild<QTabBar*>(); }

    TPageControl* pageControl{nullptr};
};

TEST_F(PagesAtRunTime, SheetsJoinInOrderAndTheTabsFollowThem)
{
    Show();
    TTabSheet* first = AddPage(QStringLiteral("A"));
    TTabSheet* second = AddPage(QStringLiteral("B"));

    EXPECT_EQ(TabTexts(*TabBar()), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    // The first sheet to join becomes the active page, and later ones do not take over from it.
    EXPECT_EQ(pageControl->ActivePage(), first);
    EXPECT_TRUE(first->Visible());
    EXPECT_FALSE(second->Visible());
    EXPECT_EQ(second->Bounds(), pageControl->LayoutArea());

    second->SetCaption(QStringLiteral("Bee"));
    EXPECT_EQ(TabTexts(*TabBar()), (QStringList{QStringLiteral("A"), QStringLiteral("Bee")}));

    second->SetPageIndex(0);
    EXPECT_EQ(TabTexts(*TabBar()), (QStringList{QStringLiteral("Bee"), QStringLiteral("A")}));
    // The order is now B, A. The active page is still the first sheet, so the selected index has
    // to follow it from 0 to 1.
    EXPECT_EQ(TabBar()->currentIndex(), 1);

    // Deletes the active page while it is attached: its tab must go and the remaining sheet must
    // take its place, with its widget shown.
    delete first;
    EXPECT_EQ(TabTexts(*TabBar()), QStringList{QStringLiteral("Bee")});
    EXPECT_EQ(pageControl->ActivePage(), second);
    EXPECT_TRUE(second->Visible());
    EXPECT_TRUE(second->Handle()->isVisible());
}

// Runs without showing the form. With B's tab hidden, Backward from A wraps round to C, and
// Forward goes C, A, C without stopping at B.
TEST_F(PagesAtRunTime, PageSwitchingGoesRoundThePagesWithVisibleTabs)
{
    TTabSheet* first = AddPage(QStringLiteral("A"));
    TTabSheet* hidden = AddPage(QStringLiteral("B"));
    TTabSheet* last = AddPage(QStringLiteral("C"));
    hidden->SetTabVisible(false);
    ASSERT_EQ(pageControl->ActivePage(), first);

    EXPECT_TRUE(pageControl->SwitchPage(Direction::Backward));
    EXPECT_EQ(pageControl->ActivePage(), last);
    // TabIndex counts visible tabs only: C joined third but has the second tab, so it is 1 and not
    // 2.
    EXPECT_EQ(pageControl->TabIndex(), 1);

    pageControl->SwitchPage(Direction::Forward);
    EXPECT_EQ(pageControl->ActivePage(), first);
    pageControl->SwitchPage(Direction::Forward);
    EXPECT_EQ(pageControl->ActivePage(), last);
    EXPECT_FALSE(hidden->Visible());
}

} // namespace
