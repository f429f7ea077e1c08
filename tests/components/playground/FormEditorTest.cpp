// Edits of a running form through its editor and its property window: each kind of edit, its undo
// and redo, choosing a control by pointing at it, the tree following the model, and the keyboard.
#include "components/controls/Button.h"
#include "components/controls/Label.h"
#include "components/controls/PageControl.h"
#include "components/controls/Panel.h"
#include "components/controls/TabSheet.h"
#include "components/playground/ChoiceOutline.h"
#include "components/playground/ControlPicker.h"
#include "components/playground/FormEditor.h"
#include "components/playground/PropertyPanel.h"
#include "components/playground/PropertyWindow.h"
#include "components/core/Exception.h"
#include "components/reader/FormReader.h"
#include "components/reader/SettingPath.h"
#include "tests/components/core/FormFixture.h"
#include "tests/support/CaseNames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QWheelEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTreeWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using case_names::PrintTo;

// A header and a footer around a body that holds a button and a label, not scaled, so that the
// sizes are the definition's own.
constexpr char Definition[] = R"({"class": "TForm", "name": "Form1",
  "settings": [["Scaled", false], ["ClientWidth", 400], ["ClientHeight", 300]],
  "children": [
    {"class": "TPanel", "name": "Header", "settings": [["Align", "alTop"], ["Height", 40]]},
    {"class": "TPanel", "name": "Body", "settings": [["Align", "alClient"], ["BevelOuter", "bvNone"]], "children": [
      {"class": "TButton", "name": "Button1", "settings": [["Left", 10], ["Top", 10], ["Caption", "확인"]]},
      {"class": "TLabel", "name": "Label1", "settings": [["Left", 10], ["Top", 60], ["Caption", "글"]]}]},
    {"class": "TPanel", "name": "Footer", "settings": [["Align", "alBottom"], ["Height", 30]]}]})";

// Where one control of the form stands.
struct Placed {
    std::string control;
    std::string container;
    // Part of the comparison, so that undo has to restore the order among siblings and not just
    // the rectangles.
    int childIndex;
    layout::Rect bounds;
    friend bool operator==(const Placed&, const Placed&) = default;
    // Lets a failed comparison print readable rows instead of bytes. The header of the definition
    // above comes out as "Form1/Header#0 0,0 400x40".
    friend std::ostream& operator<<(std::ostream& out, const Placed& placed)
    {
        const layout::Rect& b = placed.bounds;
        return out << placed.container << '/' << placed.control << '#' << placed.childIndex << ' ' << b.left << ',' << b.top << ' '
                   << b.width << 'x' << b.height;
    }
};

// The whole form: every control in the tree, each container before its children.
void Collect(const TControl& control, std::vector<Placed>& placed)
{
    // The form at the root has no parent and gets an empty container name.
    const TWinControl* container = control.Parent();
    placed.push_back({control.Name().toStdString(), container ? container->Name().toStdString() : std::string(), control.ChildIndex(),
                      control.Bounds()});
    // A control that is no TWinControl, such as a label, ends the recursion. The cast inside the
    // loop relies on every layout node among the children being a TControl.
    if (const auto* inner = qobject_cast<const TWinControl*>(&control))
        for (const layout::LayoutNode* child : inner->Children())
            Collect(*static_cast<const TControl*>(child), placed);
}

// Takes a snapshot by value. It holds names and rectangles instead of pointers, so it can still be
// compared after an edit has taken controls out of the form. Such controls are missing from a
// later snapshot, because the walk follows the children that the containers have at that moment.
std::vector<Placed> Layout(const TForm& form)
{
    std::vector<Placed> placed;
    Collect(form, placed);
    return placed;
}

// Gives a test the form of the definition above, shown, with an editor attached and an empty undo
// stack. The property window is not open yet; a test that needs it calls ShowPropertyWindow first.
// The members are public because the lambdas in the case tables are not members of the fixture and
// have to reach them.
class FormEditorFixture : public FormFixture {
public:
    void SetUp() override
    {
        FormFixture::SetUp();
        // The definition is read before the editor is attached, and reading it leaves no undo
        // step: the tests below count their steps from zero.
        Read(Definition);
        editor = &FormEditor::Attach(*form);
        Show();
    }

    TControl& Control(const char* name) const { return *Find<TControl>(name); }
    // For the table lambdas, which get the fixture from outside and need the form as a container
    // or a window.
    TForm& Form() const { return *form; }

    // The tree as the window shows it: each row's name, indented by its depth.
    std::vector<std::string> TreeRows() const
    {
        std::vector<std::string> rows;
        // The iterator visits a parent before its children, so the rows come out in the order the
        // tree shows them. It needs the property window to exist already.
        for (QTreeWidgetItemIterator item(&editor->Window()->Tree()); *item; ++item) {
            std::string indent;
            for (const QTreeWidgetItem* above = (*item)->parent(); above; above = above->parent())
                indent += "  ";
            // The last part is the third column, which holds the alignment and, for a hidden
            // control, a mark after it. A label inside a panel of the form is two levels deep and
            // reads "    Label1 alNone".
            rows.push_back(indent + (*item)->text(0).toStdString() + " " + (*item)->text(2).toStdString());
        }
        return rows;
    }

    // Presses Shift+F12 once and then waits until the property window is both visible and active;
    // the result is false if that does not happen in time. The key toggles the window, so it must
    // be closed when this is called, and the key press must stay outside the polled part, or a
    // second round would close it again.
    [[nodiscard]] bool ShowPropertyWindow() const
    {
        QTest::keyClick(form->Handle(), Qt::Key_F12, Qt::ShiftModifier);
        return QTest::qWaitFor([this] {
            PropertyWindow* window = editor->Window();
            if (!window || !window->isVisible())
                return false;
            if (QApplication::activeWindow() == window)
                return true;
            // Being visible is not enough: the keyboard tests send their keys to whatever has the
            // focus, and that needs an active window. The request is repeated on each round until
            // the window system has followed it.
            window->activateWindow();
            return false;
        });
    }

    FormEditor* editor{nullptr};
};

// --- Each kind of edit, undone and done again ------------------------------------------------

struct EditCase {
    const char* name;
    // Gets the fixture for finding controls by name and the editor for making the edit. It has to
    // leave exactly one step on the undo stack.
    std::function<void(FormEditorFixture&, FormEditor&)> edit;
    // What the edit did, checked on the form right after it.
    std::function<void(const TForm&)> effect;
};

class Edits : public FormEditorFixture, public testing::WithParamInterface<EditCase> {};

// Compares snapshots of the whole form around one edit, so that a neighbour which moved along with
// the edited control has to come back too.
TEST_P(Edits, TakeEffectAndUndoAndRedoRestoreEveryControlsBounds)
{
    const EditCase& row = GetParam();
    const std::vector<Placed> before = Layout(*form);
    row.edit(*this, *editor);
    const std::vector<Placed> after = Layout(*form);
    // Without this, an edit that did nothing would pass the undo and redo checks below, since both
    // snapshots would be equal.
    ASSERT_NE(after, before) << "the edit changed nothing";
    row.effect(*form);
    // One edit is one step, even where it moves several controls or takes out a container with its
    // children.
    ASSERT_EQ(editor->UndoStack().count(), 1);

    editor->UndoStack().undo();
    EXPECT_EQ(Layout(*form), before);
    editor->UndoStack().redo();
    EXPECT_EQ(Layout(*form), after);
    // Checked again after the redo because a snapshot does not cover everything an effect looks
    // at, such as a caption or whether a widget is visible.
    row.effect(*form);
    // Twice, as a learner goes back and forth.
    editor->UndoStack().undo();
    EXPECT_EQ(Layout(*form), before);
}

// The name must belong to a control the form still finds, as the result is used without a test for
// null.
layout::Rect BoundsOf(const TForm& form, const char* name)
{
    return qobject_cast<TControl*>(form.FindComponent(QLatin1String(name)))->Bounds();
}

// An effect gets nothing but the form and looks its controls up by name, because it runs a second
// time after the redo and can hold nothing over from the edit.
INSTANTIATE_TEST_SUITE_P(
    FormEditor, Edits,
    testing::Values(
        EditCase{"AlignToBottomMovesTheControlDown",
                 [](FormEditorFixture& f, FormEditor& e) { e.Change(f.Control("Header"), "Align", TControl::alBottom); },
                 [](const TForm& form) {
                     // Two controls aligned to the bottom stack up. In a client height of 300 the
                     // footer of 30 starts at 270, so the header of 40 takes 230 to 270 and the
                     // body is left with 0 to 230.
                     EXPECT_EQ(BoundsOf(form, "Header").Bottom(), BoundsOf(form, "Footer").top);
                     EXPECT_EQ(BoundsOf(form, "Body").top, 0);
                 }},
        // Back to alNone, the button would keep the size the client alignment gave it.
        EditCase{"ClientAlignedUnalignedControlGetsItsSizeBack",
                 [](FormEditorFixture& f, FormEditor& e) { e.Change(f.Control("Button1"), "Align", TControl::alClient); },
                 [](const TForm& form) { EXPECT_EQ(BoundsOf(form, "Button1").width, BoundsOf(form, "Body").width); }},
        // The window grows to the new minimum; undone, it is as small as before.
        EditCase{"MinimumHeightGrowsTheWindow",
                 [](FormEditorFixture& f, FormEditor& e) { e.Change(f.Control("Body"), "Constraints.MinHeight", 400); },
                 [](const TForm& form) { EXPECT_EQ(BoundsOf(form, "Body").height, 400); }},
        EditCase{"HiddenHeaderLeavesItsRoom",
                 [](FormEditorFixture& f, FormEditor& e) { e.Change(f.Control("Header"), "Visible", false); },
                 [](const TForm& form) { EXPECT_EQ(BoundsOf(form, "Body").top, 0); }},
        EditCase{"LongerCaptionWidensTheLabel",
                 [](FormEditorFixture& f, FormEditor& e) { e.Change(f.Control("Label1"), "Caption", QStringLiteral("훨씬 더 긴 글")); },
                 [](const TForm& form) { EXPECT_GT(BoundsOf(form, "Label1").width, 30); }},
        EditCase{"AddedPanelJoinsTheContainerNamedAndChosen",
                 [](FormEditorFixture& f, FormEditor& e) { e.Add(*qobject_cast<TWinControl*>(&f.Control("Body")), "TPanel"); },
                 [](const TForm& form) {
                     // The panels of the definition are called Header, Body and Footer, so the
                     // first number is still free.
                     auto* added = qobject_cast<TPanel*>(form.FindComponent(QStringLiteral("Panel1")));
                     ASSERT_NE(added, nullptr);
                     EXPECT_EQ(added->Parent()->Name(), QStringLiteral("Body"));
                     EXPECT_EQ(added->Caption(), QStringLiteral("Panel1"));
                     // The form is already on the screen, so the new panel must appear without
                     // another call to show it.
                     EXPECT_TRUE(added->Handle()->isVisible());
                 }},
        EditCase{"DeletedHeaderLeavesItsRoom",
                 [](FormEditorFixture& f, FormEditor& e) { e.Delete(f.Control("Header")); },
                 [](const TForm& form) {
                     EXPECT_EQ(BoundsOf(form, "Body").top, 0);
                     // The form still finds the deleted header by its name, because the undo step
                     // keeps the object; what is gone is its place in the tree and its visible
                     // widget.
                     EXPECT_FALSE(qobject_cast<TControl*>(form.FindComponent(QStringLiteral("Header")))->Handle()->isVisible());
                 }},
        EditCase{"DeletedContainerTakesItsChildrenAlong",
                 [](FormEditorFixture& f, FormEditor& e) { e.Delete(f.Control("Body")); },
                 [](const TForm& form) { EXPECT_EQ(form.Children().size(), 2U); }},
        EditCase{"WindowedControlMovedEarlier",
                 [](FormEditorFixture& f, FormEditor& e) { e.Move(f.Control("Footer"), Direction::Backward); },
                 [](const TForm& form) { EXPECT_EQ(qobject_cast<TControl*>(form.FindComponent(QStringLiteral("Footer")))->ChildIndex(), 1); }}),
    [](const auto& row) { return std::string(row.param.name); });

// A control the edits took out and brought back is the same object, so that every edit still on
// the stack that names it reaches it.
TEST_F(FormEditorFixture, UndoingADeleteBringsBackTheSameControlForOlderEdits)
{
    // A QPointer becomes null when its object is destroyed. Had the deletion destroyed the header
    // and the undo built a new one, the comparison with the component found by name would fail.
    const QPointer<TControl> header = &Control("Header");
    const std::vector<Placed> before = Layout(*form);
    editor->Change(*header, QStringLiteral("Height"), 60);
    editor->Delete(*header);
    editor->UndoStack().undo();
    EXPECT_EQ(form->FindComponent(QStringLiteral("Header")), header.data());
    // Undoing the deletion must not undo the earlier change of height with it: the header returns
    // with 60, and the next undo takes it back to 40.
    EXPECT_EQ(header->Height(), 60);
    editor->UndoStack().undo();
    EXPECT_EQ(Layout(*form), before);
}

// A page comes back to its place among the pages, and to the front if it was there.
TEST_F(FormEditorFixture, UndoingADeletedPageBringsItBackToItsPlaceAndTab)
{
    TControl* added = editor->Add(*Find<TWinControl>("Body"), QStringLiteral("TPageControl"));
    ASSERT_NE(added, nullptr);
    auto* pages = qobject_cast<TPageControl*>(added);
    ASSERT_NE(pages, nullptr);
    std::vector<TTabSheet*> sheets;
    for (int i = 0; i < 3; ++i) {
        sheets.push_back(qobject_cast<TTabSheet*>(editor->Add(*pages, QStringLiteral("TTabSheet"))));
        ASSERT_NE(sheets.back(), nullptr);
    }
    // The middle page is used because a page put back at the end would get index 2 instead of 1,
    // which the first or last page would show less clearly. Making it the active one lets the same
    // undo be checked for the front page as well.
    pages->SetActivePage(sheets[1]);

    editor->Delete(*sheets[1]);
    // The deleted sheet is out of its page control but still alive, so that its pointer may be
    // used here and after the undo.
    ASSERT_EQ(sheets[1]->PageControl(), nullptr);
    editor->UndoStack().undo();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(sheets[i]->PageIndex(), i);
    EXPECT_EQ(pages->ActivePage(), sheets[1]);
}

// Only once no edit can bring it back is a control taken out deleted, with everything inside it.
TEST_F(FormEditorFixture, AControlOutOfTheFormIsDeletedWhenItsEditGoes)
{
    const QPointer<TControl> body = &Control("Body");
    // The button lies inside the body and is watched separately, to see that the container takes
    // its contents along when it is destroyed.
    const QPointer<TControl> button = &Control("Button1");
    editor->Delete(*body);
    // The step on the undo stack still needs the body, so the deletion must not have destroyed it
    // yet.
    ASSERT_FALSE(body.isNull());
    editor->UndoStack().clear();
    // The pointers are read right after the stack is cleared, with no event loop in between, so
    // the destruction has to be immediate and not deferred.
    EXPECT_TRUE(body.isNull());
    EXPECT_TRUE(button.isNull());

    // An addition undone and then replaced by another edit.
    TControl* added = editor->Add(*form, QStringLiteral("TMemo"));
    ASSERT_NE(added, nullptr);
    const QPointer<TControl> memo = added;
    // The undone addition now waits to be redone. The next edit drops it from the stack, as it can
    // no longer be reached, and the memo has to go with it.
    editor->UndoStack().undo();
    editor->Change(Control("Header"), QStringLiteral("Height"), 50);
    EXPECT_TRUE(memo.isNull());
}

TEST_F(FormEditorFixture, NewNamesAreFreeEvenOfControlsTakenOut)
{
    editor->Add(*form, QStringLiteral("TPanel"));
    TControl* second = editor->Add(*form, QStringLiteral("TPanel"));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Name(), QStringLiteral("Panel2"));
    editor->Delete(*second);
    // Panel2 is out of the form, but an undo could bring it back, so its name still counts as
    // taken. UniqueName itself adds nothing.
    EXPECT_EQ(editor->UniqueName(QStringLiteral("TPanel")), QStringLiteral("Panel3"));
}

// Edits the editor refuses: each leaves the undo stack and every control as they were.
struct RefusedEdit {
    const char* name;
    // A row checks the return value of its own call; what is common to all rows, the stack and the
    // layout, is checked by the test below.
    std::function<void(FormEditorFixture&, FormEditor&)> edit;
};
const RefusedEdit RefusedEditRows[] = {
    {"SettingOfNoSuchName", [](FormEditorFixture& f, FormEditor& editor) {
         // A setting that does not exist is answered with false. A value that an existing setting
         // refuses is reported by an exception instead, as the RefusedValues cases show.
         EXPECT_FALSE(editor.Change(f.Control("Header"), QStringLiteral("Colour"), 1));
     }},
    {"SubObjectIsNoSetting", [](FormEditorFixture& f, FormEditor& editor) {
         // The font is an object with settings of its own; it is changed through a path such as
         // "Font.Height", not as a whole.
         EXPECT_FALSE(editor.Change(f.Control("Header"), QStringLiteral("Font"), 1));
     }},
    {"ClassOfNoSuchName", [](FormEditorFixture& f, FormEditor& editor) {
         EXPECT_EQ(editor.Add(f.Form(), QStringLiteral("TWidget")), nullptr);
     }},
    {"DeletingTheFormItself", [](FormEditorFixture& f, FormEditor& editor) { editor.Delete(f.Form()); }},
    {"FirstWindowedChildMovedEarlier", [](FormEditorFixture& f, FormEditor& editor) {
         // The header is the first child already, so there is no place before it.
         editor.Move(f.Control("Header"), Direction::Backward);
     }},
    {"WidthThatTheAlignmentDecides", [](FormEditorFixture& f, FormEditor& editor) {
         // A control aligned to the top spans its container. The layout keeps the header 400 wide
         // whatever width is asked for, so there is nothing to undo and no step may remain.
         editor.Change(f.Control("Header"), QStringLiteral("Width"), 10);
     }},
};

class RefusedEdits : public FormEditorFixture, public testing::WithParamInterface<RefusedEdit> {};

TEST_P(RefusedEdits, LeaveTheStackAlone)
{
    const std::vector<Placed> before = Layout(*form);
    GetParam().edit(*this, *editor);
    // A step that changes nothing would be caught here, although the layout comparison below could
    // not see it.
    EXPECT_EQ(editor->UndoStack().count(), 0);
    EXPECT_EQ(Layout(*form), before);
}

INSTANTIATE_TEST_SUITE_P(FormEditorFixture, RefusedEdits, testing::ValuesIn(RefusedEditRows),
                         [](const testing::TestParamInfo<RefusedEdit>& row) { return std::string(row.param.name); });

// Steps of one number in a row are one edit; undone, the number is the first again.
TEST_F(FormEditorFixture, StepsOfOneNumberAreOneEdit)
{
    TControl& header = Control("Header");
    for (const int height : {41, 42, 43})
        editor->Change(header, QStringLiteral("Height"), height);
    // The steps merge because they follow each other on the same setting of the same control. The
    // merged step must keep the oldest value: one undo goes to 40 and not to 42.
    EXPECT_EQ(editor->UndoStack().count(), 1);
    editor->UndoStack().undo();
    EXPECT_EQ(header.Height(), 40);
}

// A font of its own ends taking the container's; undone, the label takes it again, and a save
// would write no font of its own.
TEST_F(FormEditorFixture, UndoingAFontChangeTakesTheContainersFontAgain)
{
    auto& label = Control("Label1");
    // A precondition: with a font of its own from the start, the label could not show that undo
    // goes back to the inherited one.
    ASSERT_TRUE(label.ParentFont());
    const int height = label.Font()->Height();
    // The new height is taken relative to the inherited one, so that it differs from it whatever
    // font the test runs with.
    ASSERT_TRUE(editor->Change(label, QStringLiteral("Font.Height"), height - 3));
    ASSERT_FALSE(label.ParentFont());

    editor->UndoStack().undo();

    // The height alone would not prove it, since a font of the label's own could have the same
    // height. The flag tells the two apart.
    EXPECT_TRUE(label.ParentFont());
    EXPECT_EQ(label.Font()->Height(), height);
}

// --- Choosing by pointing ----------------------------------------------------------------------

struct PointCase {
    const char* name;
    // The control whose widget is pointed at, and where inside it.
    const char* pointed;
    // Counted from the top left corner of the pointed widget and not of the form.
    QPoint offset;
    const char* chosen;
};

class Pointing : public FormEditorFixture, public testing::WithParamInterface<PointCase> {};

TEST_P(Pointing, FindsTheInnermostControlByItsBounds)
{
    const PointCase& row = GetParam();
    QWidget* widget = Control(row.pointed).Handle();
    // ControlAt expects a point in the coordinates of the form's widget, so the offset is carried
    // up through the containers first.
    const QPoint point = widget->mapTo(form->Handle(), row.offset);
    EXPECT_EQ(ControlPicker::ControlAt(*form, point).Name(), QLatin1String(row.chosen));
}

// The offsets probe edges as well as middles: the footer is 400 by 30, which makes 399, 29 its
// last pixel inside. The point in the body lies far to the right of and below the button and the
// label.
INSTANTIATE_TEST_SUITE_P(FormEditor, Pointing,
                         testing::Values(PointCase{"Button", "Button1", {5, 5}, "Button1"},
                                         // A label has no window; its container's hit test finds it.
                                         PointCase{"WindowlessLabel", "Label1", {2, 2}, "Label1"},
                                         PointCase{"EmptyPartOfAPanel", "Body", {300, 150}, "Body"},
                                         PointCase{"Header", "Header", {1, 1}, "Header"},
                                         PointCase{"Footer", "Footer", {399, 29}, "Footer"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(FormEditorFixture, OutsideEveryControlIsTheForm)
{
    // The point 5, 100 lies in the room of the body, which runs from 40 to 270, and touches
    // neither header nor footer. With the body hidden, the form is all that is left there.
    Control("Body").SetVisible(false);
    EXPECT_EQ(&ControlPicker::ControlAt(*form, QPoint(5, 100)), form.get()) << "a hidden control is not there";
    // Even a point outside the window gives the form: the result is a reference, so there is an
    // answer for every point.
    EXPECT_EQ(&ControlPicker::ControlAt(*form, QPoint(-5, 5)), form.get());
}

// Counts the mouse presses that reach a widget.
class PressCounter : public QObject {
public:
    explicit PressCounter(QWidget& widget) { widget.installEventFilter(this); }
    int count{0};

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        // Press and release both count, so one click that reaches the widget adds 2.
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)
            ++count;
        // Returning false passes the event on, so that counting does not change what the widget
        // does.
        return false;
    }
};

TEST_F(FormEditorFixture, CtrlClickChoosesWithoutPressingAndOnlyWhileTheWindowIsShown)
{
    QWidget* button = Control("Button1").Handle();
    PressCounter presses(*button);
    QTest::mouseClick(button, Qt::LeftButton, Qt::ControlModifier, QPoint(5, 5));
    EXPECT_EQ(presses.count, 2) << "without the property window a Ctrl+click is the form's";
    // The form is what is chosen to begin with, and the click must have left it so.
    EXPECT_EQ(&editor->Chosen(), form.get());

    ASSERT_TRUE(ShowPropertyWindow());
    // The first click already counted 2; starting from zero keeps the next checks independent of
    // it.
    presses.count = 0;
    QTest::mouseClick(button, Qt::LeftButton, Qt::ControlModifier, QPoint(5, 5));
    // Not even the release may arrive, or the button would see half a click.
    EXPECT_EQ(presses.count, 0);
    EXPECT_EQ(&editor->Chosen(), &Control("Button1"));
    // Choosing in the form has to move the current row of the tree as well.
    EXPECT_EQ(editor->Window()->Tree().currentItem()->text(0), QStringLiteral("Button1"));
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(presses.count, 2) << "a plain click still presses the button";
}

// --- The property window -----------------------------------------------------------------------

TEST_F(FormEditorFixture, TheTreeFollowsTheModel)
{
    ASSERT_TRUE(ShowPropertyWindow());
    using testing::ElementsAre;
    // Label1 stands before Button1 although the definition lists it second: the label, which has
    // no window, comes before the windowed button. Label2, added later, takes its place in front
    // of the button for the same reason.
    EXPECT_THAT(TreeRows(), ElementsAre("Form1 alNone", "  Header alTop", "  Body alClient", "    Label1 alNone", "    Button1 alNone",
                                        "  Footer alBottom"));
    editor->Change(Control("Header"), QStringLiteral("Align"), TControl::alLeft);
    editor->Add(*qobject_cast<TWinControl*>(&Control("Body")), QStringLiteral("TLabel"));
    editor->Move(Control("Footer"), Direction::Backward);
    EXPECT_THAT(TreeRows(), ElementsAre("Form1 alNone", "  Header alLeft", "  Footer alBottom", "  Body alClient", "    Label1 alNone",
                                        "    Label2 alNone", "    Button1 alNone"));
    EXPECT_EQ(editor->Window()->Tree().currentItem()->text(0), QStringLiteral("Label2")) << "the added control is chosen";
    // The body takes its three rows along: both labels and the button.
    editor->Delete(Control("Body"));
    EXPECT_THAT(TreeRows(), ElementsAre("Form1 alNone", "  Header alLeft", "  Footer alBottom"));
    // Four undos for the four edits above: the alignment, the added label, the moved footer and
    // the deleted body. The tree must then match its first state without being reopened.
    for (int i = 0; i < 4; ++i)
        editor->UndoStack().undo();
    EXPECT_THAT(TreeRows(), ElementsAre("Form1 alNone", "  Header alTop", "  Body alClient", "    Label1 alNone", "    Button1 alNone",
                                        "  Footer alBottom"));
}

TEST(PropertyPanel, ShowsThePublishedSettingsThatHaveAnEditor)
{
    TLabel label(nullptr);
    const QStringList settings = PropertyPanel::EditableSettings(label);
    using testing::Contains;
    using testing::IsSupersetOf;
    using testing::Not;
    // Asks for a superset, so that a label may gain further settings without breaking the test;
    // what must stay out is listed below.
    EXPECT_THAT(settings, IsSupersetOf({QStringLiteral("Align"), QStringLiteral("Visible"), QStringLiteral("Left"), QStringLiteral("Top"),
                                        QStringLiteral("Width"), QStringLiteral("Height"), QStringLiteral("Constraints.MinWidth"),
                                        QStringLiteral("Constraints.MinHeight"), QStringLiteral("Constraints.MaxWidth"),
                                        QStringLiteral("Constraints.MaxHeight"), QStringLiteral("Caption"), QStringLiteral("Font.Name"),
                                        QStringLiteral("Font.Style")}));
    // Font and Constraints are absent as whole objects; their parts are offered under dotted names
    // such as "Font.Name" instead.
    for (const char* absent : {"Name", "objectName", "Font", "Constraints"})
        EXPECT_THAT(settings, Not(Contains(QLatin1String(absent))));
    TButton button(nullptr);
    // An event such as OnClick takes a handler and not a value that a field could edit.
    EXPECT_THAT(PropertyPanel::EditableSettings(button), Not(Contains(QStringLiteral("OnClick"))));
}

// Shift+F12, Tab to the tree, an arrow to the header, Tab to its alignment, an arrow to the next
// alignment: the header moves to the bottom. No mouse anywhere.
TEST_F(FormEditorFixture, KeyboardAloneChangesAnAlignment)
{
    ASSERT_TRUE(ShowPropertyWindow());
    PropertyWindow& window = *editor->Window();
    // The first arrow key below goes to whatever has the focus, so the window has to open with the
    // focus in its tree.
    ASSERT_EQ(QApplication::focusWidget(), &window.Tree());
    EXPECT_EQ(window.Tree().accessibleName(), QStringLiteral("컨트롤"));

    // The tree starts on the form's row, and one row down is its first child, the header.
    PressKey(Qt::Key_Down);
    EXPECT_EQ(&editor->Chosen(), &Control("Header"));
    // Tab from the tree reaches the settings; Align is among the first.
    for (int tabs = 0; tabs < 10 && QApplication::focusWidget()->accessibleName() != QLatin1String("Align"); ++tabs)
        PressKey(Qt::Key_Tab);
    // The loop gives up after ten tabs; this turns a field that was never reached into a failure,
    // before keys are sent to the wrong widget.
    ASSERT_EQ(QApplication::focusWidget()->accessibleName(), QStringLiteral("Align"));
    ASSERT_NE(qobject_cast<QComboBox*>(QApplication::focusWidget()), nullptr);

    // The list of alignments offers alBottom right after alTop, so one press is enough. The change
    // is made by the arrow itself, without Enter.
    PressKey(Qt::Key_Down);
    EXPECT_EQ(Control("Header").AlignValue(), TControl::alBottom);
    EXPECT_EQ(Control("Header").Bounds().Bottom(), Control("Footer").Top());

    // Ctrl+Z in the form's window undoes it.
    form->Handle()->activateWindow();
    // Activating a window is only a request to the window system, so the test waits until it has
    // been followed before it sends the undo keys.
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == form->Handle(); }));
    QTest::keyClick(form->Handle(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Control("Header").AlignValue(), TControl::alTop);
    // Ctrl+Shift+Z is the redo key.
    QTest::keyClick(form->Handle(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Control("Header").AlignValue(), TControl::alBottom);
}

TEST_F(FormEditorFixture, TheTreeKeysAddDeleteAndReorder)
{
    ASSERT_TRUE(ShowPropertyWindow());
    PropertyWindow& window = *editor->Window();
    // The class chosen here is what the Insert key adds. Setting the text in code leaves the focus
    // in the tree, where the following keys are meant to go.
    window.ClassChoice().setCurrentText(QStringLiteral("TButton"));
    PressKey(Qt::Key_Insert);
    TControl* added = qobject_cast<TControl*>(form->FindComponent(QStringLiteral("Button2")));
    ASSERT_NE(added, nullptr);
    // The form is still chosen, so the new button goes straight into it and not into the body
    // beside Button1.
    EXPECT_EQ(added->Parent(), form.get());
    PressKey(Qt::Key_Up, Qt::ControlModifier);
    // Header, Body and Footer hold the indexes 0 to 2 and the new button got 3; Ctrl+Up moves it
    // one place earlier, before the footer.
    EXPECT_EQ(added->ChildIndex(), 2);
    PressKey(Qt::Key_Delete);
    EXPECT_EQ(added->Parent(), nullptr);
    // The chosen control is gone from the form, so the choice has to go to one that is still
    // there.
    EXPECT_EQ(&editor->Chosen(), form.get());
    // One step each for adding, moving and deleting.
    EXPECT_EQ(editor->UndoStack().count(), 3);
}

// Shift+F12 closes the property window again, pressed in the form's window or in its own.
struct ClosingWindow {
    const char* name;
    // A function and not the widget itself, because the table is built before any test has created
    // a form or a window.
    QWidget* (*window)(const FormEditorFixture&);
};
const ClosingWindow ClosingWindows[] = {
    {"FromTheForm", [](const FormEditorFixture& f) -> QWidget* { return f.Form().Handle(); }},
    {"FromThePropertyWindow", [](const FormEditorFixture& f) -> QWidget* { return f.editor->Window(); }},
};

class ShiftF12ClosesTheWindowAgain : public FormEditorFixture, public testing::WithParamInterface<ClosingWindow> {};

TEST_P(ShiftF12ClosesTheWindowAgain, FromEither)
{
    ASSERT_TRUE(ShowPropertyWindow());
    QWidget* window = GetParam().window(*this);
    // The property window has just become the active one, so for the form's row the activation has
    // to move back first. The key is sent once the wanted window really is active.
    ASSERT_TRUE(QTest::qWaitFor([window] {
        window->activateWindow();
        return QApplication::activeWindow() == window;
    }));

    QTest::keyClick(window, Qt::Key_F12, Qt::ShiftModifier);

    EXPECT_FALSE(editor->IsWindowShown());
    // ShowPropertyWindow presses the same key again; it succeeds only if the press before it
    // really closed the window.
    ASSERT_TRUE(ShowPropertyWindow()) << "and opens it once more";
}

INSTANTIATE_TEST_SUITE_P(FormEditorFixture, ShiftF12ClosesTheWindowAgain, testing::ValuesIn(ClosingWindows),
                         [](const testing::TestParamInfo<ClosingWindow>& row) { return std::string(row.param.name); });

// --- Values the control refuses -----------------------------------------------------------------

struct RefusedValue {
    const char* name;
    // The test adds a fresh control of this class, which is why the messages speak of Panel1 and
    // StringGrid1.
    const char* className;
    const char* setting;
    QVariant value;
    // The reason, in the words the reader gives for the same value in a file.
    const char* reason;
};
// The reasons are matched as parts of the message. 16777216 is one above the highest number
// allowed, and the last row stops before its upper limit. The rows cover values refused for their
// type, their range and their identifier, and one that the control's own setter refuses.
const RefusedValue RefusedValueRows[] = {
    {"TextForANumber", "TPanel", "Height", QStringLiteral("tall"), "Panel1, setting Height: expected a whole number from -16777215 to 16777215, found \"tall\""},
    {"NumberOutOfRange", "TPanel", "Height", 16777216, "expected a whole number from -16777215 to 16777215, found 16777216"},
    {"IdentifierOfNoEnumeration", "TPanel", "Align", QStringLiteral("alMiddle"), "\"alMiddle\" is not one of the identifiers of TAlign"},
    {"NumberOfNoIdentifier", "TPanel", "Align", 42, "42 is not one of the identifiers of TAlign"},
    {"SetterThrows", "TStringGrid", "FixedRows", 100, "StringGrid1, setting FixedRows: FixedRows must be from 0 to"},
};

class RefusedValues : public FormEditorFixture, public testing::WithParamInterface<RefusedValue> {};

TEST_P(RefusedValues, LeaveTheControlAndTheStackAsTheyWere)
{
    TControl* added = editor->Add(*form, QLatin1String(GetParam().className));
    ASSERT_NE(added, nullptr);
    // Adding the control is a step itself, so the stack is compared with this count and not with
    // zero.
    const int steps = editor->UndoStack().count();
    const std::vector<Placed> before = Layout(*form);
    // The setting is read directly because the layout would not show every change; the fixed rows
    // of a grid, for example, leave its bounds alone.
    const std::optional<SettingPath> setting = SettingPath::Find(*added, QLatin1String(GetParam().setting));
    ASSERT_TRUE(setting);
    const QVariant old = setting->Read();

    // Change reports a refused value by throwing. Returning normally is the failure here, noted
    // without leaving the test, so that the checks after the block still run.
    try {
        editor->Change(*added, QLatin1String(GetParam().setting), GetParam().value);
        ADD_FAILURE() << "taken";
    } catch (const Exception& refused) {
        EXPECT_THAT(refused.Message().toStdString(), testing::HasSubstr(GetParam().reason));
    }

    EXPECT_EQ(editor->UndoStack().count(), steps);
    EXPECT_EQ(setting->Read(), old);
    EXPECT_EQ(Layout(*form), before);
}

INSTANTIATE_TEST_SUITE_P(FormEditor, RefusedValues, testing::ValuesIn(RefusedValueRows), CaseName<RefusedValue>);

// What the reader would refuse is never made: the property window adds no control deeper or
// beyond the reader's bounds.
TEST_F(FormEditorFixture, AddsNoControlTheReaderWouldRefuse)
{
    // Each round puts a panel into the one before. Exactly MostNesting panels must fit inside each
    // other, and the next one must be refused.
    TWinControl* container = form.get();
    for (int depth = 1; depth <= FormReader::MostNesting; ++depth) {
        container = qobject_cast<TWinControl*>(editor->Add(*container, QStringLiteral("TPanel")));
        ASSERT_NE(container, nullptr) << "depth " << depth;
    }
    const int steps = editor->UndoStack().count();
    EXPECT_THROW(editor->Add(*container, QStringLiteral("TPanel")), Exception);
    // The refused addition must leave no step behind, or an undo would have nothing to take back.
    EXPECT_EQ(editor->UndoStack().count(), steps);
}

// Built on the plain FormFixture, because the five controls of the definition above would upset
// the count.
class ManyControls : public FormFixture {};

TEST_F(ManyControls, AddsNoControlBeyondTheMostAFormMayHave)
{
    QByteArray definition = R"({"class": "TForm", "name": "Form1", "settings": [["Scaled", false]], "children": [)";
    // Counting from 1 to below the limit makes one label fewer than MostComponents, which leaves
    // room for a single one. The first Add below fills it and the second has to throw.
    for (int i = 1; i < FormReader::MostComponents; ++i)
        definition += (i > 1 ? "," : "") + QByteArray(R"({"class": "TLabel", "name": "Label)") + QByteArray::number(i) + R"("})";
    definition += "]}";
    FormReader::ReadFrom(*form, definition);
    FormEditor& editor = FormEditor::Attach(*form);

    ASSERT_NE(editor.Add(*form, QStringLiteral("TLabel")), nullptr) << "the thousandth";
    EXPECT_THROW(editor.Add(*form, QStringLiteral("TLabel")), Exception);
    // The undone label still exists for a redo, yet it must not count towards the limit while it
    // is out of the form.
    editor.UndoStack().undo();
    EXPECT_NE(editor.Add(*form, QStringLiteral("TLabel")), nullptr) << "one taken out leaves room";
}

// The property list: the wheel scrolls it and changes no value under the pointer; the undo keys
// work from a field; only what can be kept is offered.
class PropertyList : public FormEditorFixture {
protected:
    void SetUp() override
    {
        FormEditorFixture::SetUp();
        ASSERT_TRUE(ShowPropertyWindow());
        // The panel shows the fields of the chosen control, so a test that wants the fields of
        // another one has to choose that first and call EditorOf afterwards.
        editor->Choose(&Control("Header"));
    }
    // Finds a field by its accessible name, which is the path of its setting, such as
    // "Font.Style". If there is none, the failure is recorded and the window is returned, because
    // a reference has to refer to something.
    QWidget& EditorOf(const char* setting) const
    {
        for (QWidget* field : editor->Window()->Panel().Editors())
            if (field->accessibleName() == QLatin1String(setting))
                return *field;
        ADD_FAILURE() << "no editor for " << setting;
        return *editor->Window();
    }
    static void Wheel(QWidget& target)
    {
        const QPoint inside = target.rect().center();
        // An angle of -120 is one notch of an ordinary wheel, turned towards the user. The event
        // goes straight to the field, so it does not matter where the real pointer is.
        QWheelEvent wheel(inside, target.mapToGlobal(inside), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&target, &wheel);
    }
};

// A set is a row of check boxes; each one ticked is an edit of the whole set, undone as one.
TEST_F(PropertyList, ASetsCheckBoxesEditTheSet)
{
    TControl& header = Control("Header");
    // Takes the first check box directly inside the field; the check of its text makes sure that
    // this is the one for bold.
    auto* bold = EditorOf("Font.Style").findChild<QCheckBox*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(bold, nullptr);
    ASSERT_EQ(bold->text(), QStringLiteral("fsBold"));
    ASSERT_FALSE(bold->isChecked());

    bold->click();

    EXPECT_TRUE(header.Font()->Style().testFlag(TFont::fsBold));
    EXPECT_EQ(editor->UndoStack().count(), 1);
    editor->UndoStack().undo();
    EXPECT_FALSE(header.Font()->Style().testFlag(TFont::fsBold));
    // The same box is asked as before the undo, so the field has to be brought up to date in
    // place.
    EXPECT_FALSE(bold->isChecked()) << "the box shows the model again";
}

// A list of texts is taken as one edit with Ctrl+Enter, one line an item; Enter alone starts a
// line.
TEST_F(PropertyList, AListIsTakenWithCtrlEnter)
{
    TControl* memo = editor->Add(Form(), QStringLiteral("TMemo"));
    ASSERT_NE(memo, nullptr);
    editor->Choose(memo);
    // Counted after the memo was added, so that only the edit of its lines is measured.
    const int steps = editor->UndoStack().count();
    auto* lines = qobject_cast<QPlainTextEdit*>(&EditorOf("Lines"));
    ASSERT_NE(lines, nullptr);
    lines->setFocus();
    // Selecting everything makes the typed text replace whatever the new memo holds at first.
    lines->selectAll();

    // Text that looks like markup must come back character by character, neither rendered nor
    // stripped.
    QTest::keyClicks(lines, QStringLiteral("<b>one</b>"));
    QTest::keyClick(lines, Qt::Key_Return);
    QTest::keyClicks(lines, QStringLiteral("two"));
    EXPECT_EQ(editor->UndoStack().count(), steps) << "nothing taken before Ctrl+Enter";
    QTest::keyClick(lines, Qt::Key_Return, Qt::ControlModifier);

    EXPECT_EQ(memo->property("Lines").toStringList(), (QStringList{QStringLiteral("<b>one</b>"), QStringLiteral("two")}));
    EXPECT_EQ(editor->UndoStack().count(), steps + 1);
}

TEST_F(PropertyList, TheWheelChangesOnlyAFocusedField)
{
    QWidget& height = EditorOf("Height");
    QWidget& align = EditorOf("Align");
    // Neither field has the focus here. The wheel must pass them by even though it is delivered
    // right to them.
    Wheel(height);
    Wheel(align);
    EXPECT_EQ(Control("Header").Height(), 40);
    EXPECT_EQ(Control("Header").AlignValue(), TControl::alTop);
    EXPECT_EQ(editor->UndoStack().count(), 0);

    height.setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&height] { return height.hasFocus(); }));
    Wheel(height);
    EXPECT_NE(Control("Header").Height(), 40) << "a focused field takes the wheel as usual";
}

TEST_F(PropertyList, CtrlZInAFieldUndoesTheFormsLastEdit)
{
    auto& height = static_cast<QSpinBox&>(EditorOf("Height"));
    height.setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&height] { return height.hasFocus(); }));
    // With the old number selected the typed digits replace it; otherwise they would be added to
    // the 40.
    height.selectAll();
    QTest::keyClicks(&height, QStringLiteral("150"));
    QTest::keyClick(&height, Qt::Key_Return);
    ASSERT_EQ(Control("Header").Height(), 150);

    // The key goes to the field, which could have undone its own typing. It has to reach the
    // form's undo stack instead, and the header returns to 40.
    QTest::keyClick(&height, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Control("Header").Height(), 40);
    QTest::keyClick(&height, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Control("Header").Height(), 150);

    // A number typed and not yet taken is taken first, then undone: the step before it (the
    // alignment) stays.
    ASSERT_TRUE(editor->Change(Control("Header"), QStringLiteral("Align"), QVariant::fromValue(TControl::alBottom)));
    height.selectAll();
    QTest::keyClicks(&height, QStringLiteral("90"));
    // Taking the typed 90 makes a step of its own and the undo removes just that one, back to 150.
    // The alignment step in between keeps the two heights from merging; merged, they would go back
    // further than 150.
    QTest::keyClick(&height, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Control("Header").Height(), 150);
    EXPECT_EQ(Control("Header").AlignValue(), TControl::alBottom);
}

// The values follow the layout without the control being chosen again.
TEST_F(PropertyList, FollowEveryPassNotOnlyTheEdits)
{
    editor->Choose(&Control("Body"));
    auto& height = static_cast<QSpinBox&>(EditorOf("Height"));
    ASSERT_EQ(height.value(), Control("Body").Height());

    // Resizes the form directly and not through the editor. The body is aligned to the client
    // area, so its height changes and the field has to follow.
    form->SetBounds({form->Left(), form->Top(), form->Width(), form->Height() + 50});

    EXPECT_EQ(height.value(), Control("Body").Height());
    // Putting the new number into the field must not be mistaken for a user typing it, which would
    // add a step for every resize.
    EXPECT_EQ(editor->UndoStack().count(), 0) << "showing a value is no edit";
}

TEST_F(PropertyList, TheTreeMarksAHiddenControl)
{
    ASSERT_TRUE(editor->Change(Control("Footer"), QStringLiteral("Visible"), false));
    const QTreeWidgetItem* footer = editor->Window()->ItemOf(Control("Footer"));
    ASSERT_NE(footer, nullptr);
    // The mark for a hidden control, Korean for "hidden", follows the alignment in the same
    // column.
    EXPECT_EQ(footer->text(2), QStringLiteral("alBottom · 숨김"));
    editor->UndoStack().undo();
    // The row is looked up again after the undo and the earlier pointer is not used, so the test
    // holds even if the tree builds new rows.
    EXPECT_EQ(editor->Window()->ItemOf(Control("Footer"))->text(2), QStringLiteral("alBottom"));
}

// The chosen control is marked in the form, around its bounds, and follows it.
TEST_F(PropertyList, TheChosenControlIsMarkedInTheWindow)
{
    ChoiceOutline* outline = editor->Outline();
    ASSERT_NE(outline, nullptr);
    const auto around = [this](const char* name) {
        const QWidget* widget = Control(name).Handle();
        // One pixel larger on every side: a header at 0, 0 of 400 by 40 gives -1, -1 and 402 by
        // 42. Mapping to the form matters for the button, whose own position counts from the body.
        return QRect(widget->mapTo(form->Handle(), QPoint(0, 0)), widget->size()).adjusted(-1, -1, 1, 1);
    };
    ASSERT_TRUE(outline->isVisible());
    EXPECT_EQ(outline->geometry(), around("Header"));

    editor->Choose(&Control("Button1"));
    EXPECT_EQ(outline->geometry(), around("Button1")) << "a control inside a panel";
    ASSERT_TRUE(editor->Change(Control("Button1"), QStringLiteral("Left"), 30));
    EXPECT_EQ(outline->geometry(), around("Button1")) << "after an edit";

    editor->Choose(form.get());
    EXPECT_FALSE(outline->isVisible()) << "the window itself needs no mark";
    editor->Choose(&Control("Footer"));
    // The footer is still chosen; the mark goes because the property window does.
    editor->SetWindowShown(false);
    EXPECT_FALSE(outline->isVisible());
}

// A new frame for the window is a new window for Qt, which hides it: the form stays on the screen.
TEST_F(PropertyList, ANewFrameKeepsTheWindowShown)
{
    ASSERT_TRUE(editor->Change(*form, QStringLiteral("BorderStyle"), QVariant::fromValue(TForm::bsDialog)));
    EXPECT_TRUE(form->IsShown());
    ASSERT_TRUE(editor->Change(*form, QStringLiteral("BorderStyle"), QVariant::fromValue(TForm::bsToolWindow)));
    EXPECT_TRUE(form->IsShown());
    // Going back changes the frame as well, so the form has to stay on the screen through the undo
    // too.
    editor->UndoStack().undo();
    editor->UndoStack().undo();
    EXPECT_TRUE(form->IsShown());
    EXPECT_EQ(form->BorderStyle(), TForm::bsSizeable);
}

TEST_F(PropertyList, OffersOnlyWhatCanBeKept)
{
    editor->Choose(form.get());
    EXPECT_FALSE(PropertyPanel::EditableSettings(*form).contains(QStringLiteral("Visible"))) << "the program shows its windows";
    QComboBox& classes = editor->Window()->ClassChoice();
    // A tab sheet belongs in a page control, so it is not offered while the form is chosen.
    EXPECT_EQ(classes.findText(QStringLiteral("TTabSheet")), -1);
    EXPECT_NE(classes.findText(QStringLiteral("TPageControl")), -1);

    TControl* pages = editor->Add(*form, QStringLiteral("TPageControl"));
    ASSERT_NE(pages, nullptr);
    editor->Choose(pages);
    // The same list follows the choice: with a page control chosen, tab sheets are all it offers.
    ASSERT_EQ(classes.count(), 1);
    EXPECT_EQ(classes.itemText(0), QStringLiteral("TTabSheet"));
    // The rule holds in Add itself and not just in the list: a wrong pair of container and class
    // gives null, in either direction.
    EXPECT_EQ(editor->Add(*static_cast<TWinControl*>(pages), QStringLiteral("TPanel")), nullptr);
    EXPECT_EQ(editor->Add(*static_cast<TWinControl*>(&Control("Header")), QStringLiteral("TTabSheet")), nullptr);
}

} // namespace
