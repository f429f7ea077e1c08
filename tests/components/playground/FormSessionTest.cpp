// A window as a document: Ctrl+S and Ctrl+Shift+S save what the learner made, Ctrl+R builds the
// window again from the definition it came from, and nothing the learner made is lost without a
// question (closing, quitting, a file changed on disk, an end nobody can answer).
#include "components/core/Exception.h"
#include "components/inspector/InspectorOverlay.h"
#include "components/inspector/LayoutInspector.h"
#include "components/playground/FormEditor.h"
#include "components/playground/OpenedDefinition.h"
#include "components/playground/PropertyWindow.h"
#include "components/playground/FormSession.h"
#include "components/playground/PropertyPanel.h"
#include "components/reader/FormWriter.h"
#include "tests/support/CaseNames.h"
#include "tests/support/EnvironmentOverride.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/QtPrinting.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// One control as the window shows it.
struct Shown {
    std::string control;
    std::string className;
    // Name of the control's parent. A control placed straight on the window carries the window's
    // own name here, so a control moved to another container no longer compares equal.
    std::string container;
    layout::Rect bounds;
    TControl::TAlign align;
    // Compares the five fields, which lets two vectors of Shown be compared whole: a changed order
    // counts as a difference just as a changed size does.
    friend bool operator==(const Shown&, const Shown&) = default;
    // GoogleTest prints values through this operator, so a failed comparison reads like
    // "Form/Panel1 TPanel 0,0 100x40" followed by the align.
    friend std::ostream& operator<<(std::ostream& out, const Shown& shown)
    {
        const layout::Rect& b = shown.bounds;
        return out << shown.container << '/' << shown.control << ' ' << shown.className << ' ' << b.left << ',' << b.top << ' ' << b.width << 'x'
                   << b.height << " align " << shown.align;
    }
};

// Takes a snapshot by value in the order of form.Components(). It stays usable after a reset has
// replaced the controls it was taken from, which is what the tests compare against.
std::vector<Shown> Controls(const TForm& form)
{
    std::vector<Shown> shown;
    // Components that are no TControl are skipped, as they have no parent, bounds or align to
    // record.
    for (const TComponent* component : form.Components())
        if (const auto* control = qobject_cast<const TControl*>(component))
            shown.push_back({control->Name().toStdString(), control->metaObject()->className(), control->Parent()->Name().toStdString(),
                             control->Bounds(), control->AlignValue()});
    return shown;
}

// The learner's answers, given before the key that asks for them, and the questions asked.
using Answer = FormSession::Answer;
// These variables live at namespace scope because the question callbacks capture nothing: they
// read them at the moment of the question. A test may therefore change an answer halfway through.
// SetUp puts them back, or one test's answers would leak into the next.
QString AnsweredFileName;
Answer AnsweredUnsaved = Answer::Discard;
bool AnsweredOverwrite = true;
FormSession::Questions::Recovery AnsweredRecover = FormSession::Questions::Recovery::Recover;
// One count for the four kinds of question together. An expected 1 also says that no second
// question of another kind was asked.
int QuestionsAsked = 0;

class StoredDefinitionKeys : public ProgramFixture {
protected:
    // The base fixture comes first. Answers and callbacks are in place before the test body
    // presses a key, so no question opens a dialog that would wait for a person.
    void SetUp() override
    {
        ProgramFixture::SetUp();
        // Recovery copies go to the data location, here a folder of the test's own.
        environment.Set("XDG_DATA_HOME", folder.filePath(QStringLiteral("data")).toLocal8Bit());
        AnsweredFileName.clear();
        AnsweredUnsaved = Answer::Discard;
        AnsweredOverwrite = true;
        AnsweredRecover = FormSession::Questions::Recovery::Recover;
        QuestionsAsked = 0;
        // The order is that of the Questions members: file name, unsaved edits, overwriting,
        // recovery. The comma operator raises the count first and then yields the prepared answer,
        // so a cancelled question is counted too.
        FormSession::SetQuestions({[](QWidget*, const QString&) { return ++QuestionsAsked, AnsweredFileName; },
                                   [](QWidget*, const QString&, FormSession::Questions::Offer) { return ++QuestionsAsked, AnsweredUnsaved; },
                                   [](QWidget*, const QString&) { return ++QuestionsAsked, AnsweredOverwrite; },
                                   [](QWidget*, const QString&) { return ++QuestionsAsked, AnsweredRecover; }});
    }
    void TearDown() override
    {
        // The questions are set for FormSession as a whole and not for one window, so the scripted
        // ones would outlive this test. They are put back before the base fixture takes the
        // program down.
        FormSession::SetQuestions(FormSession::DefaultQuestions());
        ProgramFixture::TearDown();
    }

    // Sends a key as the keyboard would, to the widget with the focus. The ASSERT returns only
    // from this function, not from the calling test, which goes on with its own checks after a
    // failed activation.
    static void Press(TForm& form, Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        ASSERT_TRUE(ShowAndActivate(form));
        // Without a focused widget the key goes to the form's own widget, since keyClick needs a
        // target.
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : form.Handle(), key, modifiers);
    }

    // A learner's edits of a demonstration window: a setting, a new control, a divider moved, and
    // the window resized.
    static void Edit(TForm& form)
    {
        // The edits change what Controls() reports, which the reset tests depend on. As in Press,
        // a failed ASSERT leaves only this function. The resize calls the form directly, while the
        // setting and the new panel go through the editor.
        FormEditor& editor = *FormEditor::Of(form);
        auto* grid = qobject_cast<TControl*>(form.FindComponent(QStringLiteral("StringGrid1")));
        ASSERT_NE(grid, nullptr);
        // The value 90 is looked for again after a recovery, so the two places have to change
        // together.
        ASSERT_TRUE(editor.Change(*grid, QStringLiteral("Constraints.MinHeight"), 90));
        ASSERT_NE(editor.Add(form, QStringLiteral("TPanel")), nullptr);
        form.SetBounds({form.Left(), form.Top(), form.Width() + 40, form.Height() + 60});
    }

    // Members are destroyed in reverse order: the environment override goes before the folder its
    // value points into.
    QTemporaryDir folder;
    EnvironmentOverride environment;
};

using case_names::PrintTo;

struct DemoWindow {
    const char* name;
    // A function and not a pointer, because the table is filled at static initialization, before a
    // fixture has created the windows. Calling it in the test body reads the global as it is then.
    TForm* (*form)();
};
const DemoWindow DemoWindows[] = {
    {"TopAligned", []() -> TForm* { return Form2; }},
    {"PanelWrapped", []() -> TForm* { return Form3; }},
};

class ResetOfADemoWindow : public StoredDefinitionKeys, public testing::WithParamInterface<DemoWindow> {};

// Takes a snapshot, edits, moves the window, resets, and compares. The reset has to bring back the
// controls but not the position.
TEST_P(ResetOfADemoWindow, BuildsItAgainAsStoredWhereItStands)
{
    TForm& form = *GetParam().form();
    ASSERT_TRUE(ShowAndActivate(form));
    const std::vector<Shown> stored = Controls(form);
    Edit(form);
    // Guards the test itself: had Edit changed nothing, the comparison after the reset would hold
    // even if Ctrl+R did nothing.
    ASSERT_NE(Controls(form), stored);
    // The move keeps width and height. Controls() does not list the form, so the position is
    // remembered apart: a window at 100,100 moves to 70,120 and has to be there after the reset.
    form.SetBounds({form.Left() - 30, form.Top() + 20, form.Width(), form.Height()});
    const QPoint place(form.Left(), form.Top());

    // SetUp left the answer to unsaved edits at Discard, so the reset goes ahead.
    Press(form, Qt::Key_R, Qt::ControlModifier);

    EXPECT_EQ(Controls(form), stored);
    EXPECT_EQ(QPoint(form.Left(), form.Top()), place);
    // The undo steps belong to the replaced controls, so none may remain for the new ones.
    EXPECT_EQ(FormEditor::Of(form)->UndoStack().count(), 0);
    // The form's members name the new controls.
    const QVariant grid = form.property("StringGrid1");
    // Comparing the property with a lookup by name catches a member that still points at the
    // control from before the reset.
    EXPECT_EQ(grid.value<QObject*>(), form.FindComponent(QStringLiteral("StringGrid1")));
    // The window's active control is the new one the definition names, with the focus.
    ASSERT_NE(form.ActiveControl(), nullptr);
    EXPECT_EQ(form.ActiveControl(), form.FindComponent(QStringLiteral("StringGrid1")));
    EXPECT_TRUE(form.ActiveControl()->Focused());
}

TEST_P(ResetOfADemoWindow, LeavesTheEditsWhenTheLearnerSaysNo)
{
    TForm& form = *GetParam().form();
    ASSERT_TRUE(ShowAndActivate(form));
    Edit(form);
    const std::vector<Shown> edited = Controls(form);
    // The undo count is compared besides the controls: a cancelled reset must also leave the
    // learner able to undo.
    const int edits = FormEditor::Of(form)->UndoStack().count();
    AnsweredUnsaved = Answer::Cancel;

    Press(form, Qt::Key_R, Qt::ControlModifier);

    EXPECT_EQ(Controls(form), edited);
    EXPECT_EQ(FormEditor::Of(form)->UndoStack().count(), edits);
}

TEST_P(ResetOfADemoWindow, KeepsTheLayoutInspectorAboveTheNewControls)
{
    TForm& form = *GetParam().form();
    ASSERT_TRUE(ShowAndActivate(form));
    LayoutInspector::Of(form)->SetOn(true);
    Edit(form);

    Press(form, Qt::Key_R, Qt::ControlModifier);

    // Qt keeps child widgets in stacking order with the topmost last, so the last match of the
    // loop is the one on top. Children that are windows of their own are passed over, as they do
    // not take part in that order.
    QWidget* topmost = nullptr;
    for (QObject* child : form.Handle()->children())
        if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow())
            topmost = widget;
    EXPECT_EQ(topmost, LayoutInspector::Of(form)->Overlay());
    // The overlay being on top is not enough: its scene must also hold a mark for the control that
    // was built anew.
    EXPECT_NE(LayoutInspector::Of(form)->Scene()->FindMark(InspectorScene::Subject::Control, QStringLiteral("StringGrid1")), nullptr);
}

TEST_P(ResetOfADemoWindow, ThePropertyWindowShowsTheNewControls)
{
    TForm& form = *GetParam().form();
    ASSERT_TRUE(ShowAndActivate(form));
    FormEditor& editor = *FormEditor::Of(form);
    editor.SetWindowShown(true);
    Edit(form);
    // Chosen before the reset, so this is the old StringGrid1. The last check expects the choice
    // to have passed to the new control of that name.
    editor.Choose(qobject_cast<TControl*>(form.FindComponent(QStringLiteral("StringGrid1"))));

    Press(form, Qt::Key_R, Qt::ControlModifier);

    QTreeWidget& tree = editor.Window()->Tree();
    int items = 0;
    // Walks the whole tree, nested rows included. A row left over from a replaced control would
    // show up as a null control or as a surplus in the count.
    for (QTreeWidgetItemIterator item(&tree); *item; ++item, ++items)
        EXPECT_NE(PropertyWindow::ControlOf(**item), nullptr) << (*item)->text(0).toStdString();
    // Controls() leaves out the form, which has a row of its own: with five controls the tree has
    // six rows.
    EXPECT_EQ(items, static_cast<int>(Controls(form).size()) + 1) << "the form and each of its controls";
    EXPECT_EQ(&editor.Chosen(), form.FindComponent(QStringLiteral("StringGrid1")));
}

INSTANTIATE_TEST_SUITE_P(DemoWindows, ResetOfADemoWindow, testing::ValuesIn(DemoWindows), CaseName<DemoWindow>);

TEST_F(StoredDefinitionKeys, SavingADemoWindowWritesAPlainFormWhereTheLearnerSays)
{
    Edit(*Form2);
    AnsweredFileName = QDir(folder.path()).filePath(QStringLiteral("mine.json"));

    Press(*Form2, Qt::Key_S, Qt::ControlModifier);

    QFile written(AnsweredFileName);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The JSON is read raw to see the class name as written. A window of a demonstration class has
    // to be saved as a plain TForm, and opening the file would not show that difference as
    // directly.
    const QJsonObject root = QJsonDocument::fromJson(written.readAll()).object();
    EXPECT_EQ(root.value(QStringLiteral("class")).toString(), QStringLiteral("TForm"));
    // Opening the saved file proves that the reader accepts it. Panel1 is the name the panel added
    // by Edit received.
    OpenedDefinition opened(AnsweredFileName);
    EXPECT_NE(opened.Form()->FindComponent(QStringLiteral("Panel1")), nullptr) << "the added panel";
}

TEST_F(StoredDefinitionKeys, ACancelledSaveWritesNothingAndAFailedOneIsReported)
{
    // An empty file name stands for a cancelled file dialog.
    AnsweredFileName.clear();
    Press(*Form3, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    // The recovery data folder lies in this folder as well, so an empty folder also means that no
    // copy was written.
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    EXPECT_TRUE(reports.empty());

    // The folder "missing" does not exist, so the file cannot be created there. The report has to
    // name the path the learner chose.
    AnsweredFileName = QDir(folder.path()).filePath(QStringLiteral("missing/mine.json"));
    Press(*Form3, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(reports.size(), 1U);
    EXPECT_TRUE(reports.front().text.contains(QStringLiteral("missing/mine.json"))) << reports.front().text.toStdString();
    reports.clear();
}

// A demonstration window's copy is kept under its class and offered when it is next shown.
TEST_F(StoredDefinitionKeys, ADemonstrationWindowsCopyIsOfferedAtItsNextShowing)
{
    ASSERT_TRUE(ShowAndActivate(*Form2));
    Edit(*Form2);
    // Leaves the recovery copy as an unasked end would. Deleting and creating the form afterwards
    // plays the part of a new program start within one process.
    Application->PrepareForUnaskedEnd();
    delete Form2;
    // Clears the global, which would otherwise point at the deleted form until CreateForm fills it
    // again.
    Form2 = nullptr;

    Application->CreateForm(Form2);
    EXPECT_EQ(QuestionsAsked, 0) << "asked when the window is shown, not at start";
    ASSERT_TRUE(ShowAndActivate(*Form2));
    // The question comes some time after the window is shown, so the test runs the event loop
    // until it has been asked.
    ASSERT_TRUE(QTest::qWaitFor([] { return QuestionsAsked == 1; }));

    EXPECT_NE(Form2->FindComponent(QStringLiteral("Panel1")), nullptr) << "the added panel is back";
    EXPECT_EQ(qobject_cast<TControl*>(Form2->FindComponent(QStringLiteral("StringGrid1")))->ConstraintsObject()->MinHeight(), 90);
    // What was recovered is not stored anywhere as the learner's save, so the window still counts
    // as edited.
    EXPECT_TRUE(Form2->Modified());
}

// A learner's own file, opened beside the demonstration.
class LearnersFile : public StoredDefinitionKeys {
protected:
    // Starts each test with a header of alTop and height 40 in the file. The tests tell file and
    // window apart by moving away from these two values.
    void SetUp() override
    {
        StoredDefinitionKeys::SetUp();
        path = QDir(folder.path()).filePath(QStringLiteral("layout.json"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"$schema": "../docs/form.schema.json", "comment": "A header.", "class": "TForm", "name": "Mine",
                      "settings": [["ClientWidth", 300], ["ClientHeight", 200]],
                      "children": [{"comment": "Across the top.", "class": "TPanel", "name": "Header",
                                    "settings": [["Align", "alTop"], ["Height", 40]]}]})");
        // Closing flushes the text to disk before OpenedDefinition reads the file by its path.
        file.close();
        opened.emplace(path);
        opened->Show();
        ASSERT_TRUE(ShowAndActivate(*opened->Form()));
    }
    void TearDown() override
    {
        // The window is closed while the program around it still exists; the base TearDown comes
        // after.
        opened.reset();
        StoredDefinitionKeys::TearDown();
    }

    // Looks the control up by name at each call, because a reset or a reload replaces it. A
    // reference kept across either would point at the old control.
    TControl& Header() const { return *qobject_cast<TControl*>(opened->Form()->FindComponent(QStringLiteral("Header"))); }

    QString path;
    // Optional so that a test can close the window with reset() and open the same file again with
    // emplace().
    std::optional<OpenedDefinition> opened;
};

TEST_F(LearnersFile, CtrlSSavesOverTheFileWithoutBuildingTheWindowAgainAndKeepsItsNotes)
{
    // Kept to be compared after the save: the same pointer shows that the window object was not
    // replaced.
    TForm* form = opened->Form();
    ASSERT_TRUE(FormEditor::Of(*form)->Change(Header(), QStringLiteral("Align"), QVariant::fromValue(TControl::alBottom)));

    Press(*form, Qt::Key_S, Qt::ControlModifier);
    // What the watch does once the save has settled.
    opened->Reload();

    EXPECT_EQ(opened->Form(), form);
    // A rebuild would have emptied the undo stack, so a count of 1 shows that Reload took the file
    // for the session's own save.
    EXPECT_EQ(FormEditor::Of(*form)->UndoStack().count(), 1) << "the edits are still there to undo";
    OpenedDefinition again(path);
    EXPECT_EQ(qobject_cast<TControl*>(again.Form()->FindComponent(QStringLiteral("Header")))->AlignValue(), TControl::alBottom);
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const FormWriter::Notes notes = FormWriter::NotesIn(saved.readAll());
    EXPECT_EQ(notes.schema, QStringLiteral("../docs/form.schema.json"));
    // Comments are keyed by control name, with the empty name for the one at the root of the file.
    // Saving has to carry both, though neither is a setting of a control.
    const std::map<QString, QString> comments{{QString(), QStringLiteral("A header.")}, {QStringLiteral("Header"), QStringLiteral("Across the top.")}};
    EXPECT_EQ(notes.comments, comments);
}

TEST_F(LearnersFile, CtrlRBuildsTheWindowFromTheFileAgain)
{
    ASSERT_TRUE(FormEditor::Of(*opened->Form())->Change(Header(), QStringLiteral("Align"), QVariant::fromValue(TControl::alBottom)));

    // The edit makes this key ask first; the Discard from SetUp lets the file be read again.
    Press(*opened->Form(), Qt::Key_R, Qt::ControlModifier);

    EXPECT_EQ(Header().AlignValue(), TControl::alTop);
    EXPECT_EQ(FormEditor::Of(*opened->Form())->UndoStack().count(), 0);
}

// A window that would not open again from its file is not saved over it: the file stays as it was.
TEST_F(LearnersFile, ASaveThatWouldNotReadBackLeavesTheFileAsItWas)
{
    QFile before(path);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    // The bytes are kept from before the attempt, so the comparison at the end would notice even a
    // change of spacing.
    const QByteArray text = before.readAll();
    // A name the reader takes for no identifier, as no edit makes it.
    Header().SetName(QStringLiteral("머리 글"));

    // Calls the session directly and not through the key, so that the exception arrives here.
    EXPECT_THROW(opened->Session().SaveTo(path), Exception);

    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), text);
}

// The align of the header as the file on disk says, or nothing where the file does not read.
std::optional<TControl::TAlign> HeaderAlignInFile(const QString& path)
{
    // Opens the file as a second, separate window, so the result does not depend on what the
    // window under test holds. An empty optional equals no align, so an unreadable file fails the
    // callers' comparisons.
    try {
        OpenedDefinition reopened(path);
        return qobject_cast<TControl*>(reopened.Form()->FindComponent(QStringLiteral("Header")))->AlignValue();
    } catch (const Exception&) {
        return std::nullopt;
    }
}

// Each way a learner's edit could be lost, each answer to the question it asks, and what is left
// afterwards on disk and in the window. The edit sets the header to alBottom; the file has alTop.
struct LosingEdit {
    // Becomes part of the test's name.
    const char* name;
    enum Action { CloseWindow, CloseMainDialog, Reset } action;
    Answer answer;
    // Header align read from disk afterwards: alBottom only where the answer was Save.
    TControl::TAlign inFile;
    // Header align in the window object afterwards, which is read even when the window has been
    // closed.
    TControl::TAlign inWindow;
    // The window is still shown (closing it), or the program goes on (quitting).
    bool stays;
};
// Discard differs by action. Closing the window puts it back to the file's alTop, while quitting
// leaves the window at alBottom and only the file at alTop. Reset rows have no Save.
const LosingEdit LosingEditRows[] = {
    {"CloseWindowSave", LosingEdit::CloseWindow, Answer::Save, TControl::alBottom, TControl::alBottom, false},
    {"CloseWindowDiscard", LosingEdit::CloseWindow, Answer::Discard, TControl::alTop, TControl::alTop, false},
    {"CloseWindowCancel", LosingEdit::CloseWindow, Answer::Cancel, TControl::alTop, TControl::alBottom, true},
    {"CloseMainDialogSave", LosingEdit::CloseMainDialog, Answer::Save, TControl::alBottom, TControl::alBottom, false},
    {"CloseMainDialogDiscard", LosingEdit::CloseMainDialog, Answer::Discard, TControl::alTop, TControl::alBottom, false},
    {"CloseMainDialogCancel", LosingEdit::CloseMainDialog, Answer::Cancel, TControl::alTop, TControl::alBottom, true},
    {"ResetDiscard", LosingEdit::Reset, Answer::Discard, TControl::alTop, TControl::alTop, true},
    {"ResetCancel", LosingEdit::Reset, Answer::Cancel, TControl::alTop, TControl::alBottom, true},
};

class LosingEdits : public LearnersFile, public testing::WithParamInterface<LosingEdit> {};

TEST_P(LosingEdits, AskFirstAndDoWhatTheLearnerChose)
{
    const LosingEdit& row = GetParam();
    TForm& form = *opened->Form();
    ASSERT_TRUE(FormEditor::Of(form)->Change(Header(), QStringLiteral("Align"), QVariant::fromValue(TControl::alBottom)));
    // Without a modified window no question would be due, and the Cancel and Discard rows would
    // test nothing.
    ASSERT_TRUE(form.Modified());
    AnsweredUnsaved = row.answer;

    switch (row.action) {
    case LosingEdit::CloseWindow:
        form.Close();
        // Closing hides the window without destroying it, so the form can still be asked here and
        // the header read below.
        EXPECT_EQ(form.IsShown(), row.stays);
        break;
    case LosingEdit::CloseMainDialog:
        Form1->Close();
        // Closing the main dialog ends the program unless the answer was Cancel; the flag is the
        // opposite of "stays".
        EXPECT_EQ(!Application->Terminated(), row.stays);
        break;
    case LosingEdit::Reset:
        Press(form, Qt::Key_R, Qt::ControlModifier);
        break;
    }

    // Exactly one question: zero would lose the edit silently, two would ask the learner the same
    // thing again.
    EXPECT_EQ(QuestionsAsked, 1);
    EXPECT_EQ(HeaderAlignInFile(path), row.inFile);
    EXPECT_EQ(Header().AlignValue(), row.inWindow);
    EXPECT_EQ(opened->Form(), &form) << "the same window";
}

INSTANTIATE_TEST_SUITE_P(LearnersFile, LosingEdits, testing::ValuesIn(LosingEditRows), CaseName<LosingEdit>);

TEST_F(LearnersFile, WithoutEditsNothingAsksAndADemonstrationWindowOnlyHides)
{
    // This window has no edits, so it closes without a question. Form2 is then edited and only
    // hidden, which asks nothing either.
    opened->Form()->Close();
    EXPECT_FALSE(opened->Form()->IsShown());
    ASSERT_TRUE(ShowAndActivate(*Form2));
    Edit(*Form2);
    Form2->Close();
    EXPECT_FALSE(Form2->IsShown());
    EXPECT_EQ(QuestionsAsked, 0) << "a demonstration window keeps its edits while hidden";

    // Set only now, for the one question expected. It is Form2's edits, hidden but still there,
    // that hold up the quitting.
    AnsweredUnsaved = Answer::Cancel;
    Form1->Close();
    EXPECT_EQ(QuestionsAsked, 1) << "quitting would lose them";
    EXPECT_FALSE(Application->Terminated());
}

TEST_F(LearnersFile, TheModifiedMarkFollowsTheUndoStacksCleanState)
{
    TForm& form = *opened->Form();
    FormEditor& editor = *FormEditor::Of(form);
    EXPECT_FALSE(form.Handle()->isWindowModified());
    ASSERT_TRUE(editor.Change(Header(), QStringLiteral("Height"), 60));
    EXPECT_TRUE(form.Handle()->isWindowModified());
    editor.UndoStack().undo();
    EXPECT_FALSE(form.Handle()->isWindowModified()) << "undone back to the file";
    // Redoing makes the window modified again, so the save that follows has something to clear.
    editor.UndoStack().redo();
    Press(form, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(form.Handle()->isWindowModified()) << "saved";
    // Qt replaces the "[*]" placeholder with its modified mark while isWindowModified() is true,
    // so the title text itself stays the same.
    EXPECT_EQ(form.Handle()->windowTitle(), form.Caption() + QStringLiteral("[*]"));
}

// The property window goes with its window, and only when the window goes: a new frame, which
// Qt makes by hiding the window for a moment, keeps both.
TEST_F(LearnersFile, ThePropertyWindowGoesOnlyWithItsWindow)
{
    TForm& form = *opened->Form();
    FormEditor& editor = *FormEditor::Of(form);
    editor.SetWindowShown(true);
    ASSERT_TRUE(editor.Change(form, QStringLiteral("BorderStyle"), QVariant::fromValue(TForm::bsDialog)));
    // Handles events still queued from the change of frame, so that a property window closing late
    // would be noticed by the checks below.
    QCoreApplication::processEvents();
    EXPECT_TRUE(form.IsShown());
    EXPECT_TRUE(editor.IsWindowShown());

    // The change of border style is itself an edit, so closing asks; Discard lets the window go.
    AnsweredUnsaved = Answer::Discard;
    form.Close();
    // The property window may go a little after its window, so this waits and does not check at
    // once.
    ASSERT_TRUE(QTest::qWaitFor([&editor] { return !editor.IsWindowShown(); }));
}

// Someone else writes the file while the window is open.
void WriteHeaderAlign(const QString& path, const char* align)
{
    // The QFile destructor closes the file on return, so a Reload called next reads the finished
    // text.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Joins the align name into the JSON: "alRight" gives ["Align", "alRight"]. Height stays 40
    // and the notes are left out, so for the header only the align differs from the first file.
    file.write(QByteArray(R"({"class": "TForm", "name": "Mine", "settings": [["ClientWidth", 300], ["ClientHeight", 200]],
                              "children": [{"class": "TPanel", "name": "Header", "settings": [["Align", ")")
               + align + R"("], ["Height", 40]]}]})");
}

TEST_F(LearnersFile, AFileChangedOnDiskBuildsTheSameWindowAgainWhenItHasNoEdits)
{
    TForm* form = opened->Form();
    // The native window id is compared as well: the rebuild has to take place inside the existing
    // window, not in a new one on the screen.
    const WId window = form->Handle()->winId();
    WriteHeaderAlign(path, "alRight");

    // Called directly, so the test does not have to wait for the file watch.
    opened->Reload();

    EXPECT_EQ(opened->Form(), form);
    EXPECT_EQ(form->Handle()->winId(), window);
    EXPECT_EQ(Header().AlignValue(), TControl::alRight);
    EXPECT_EQ(QuestionsAsked, 0);
}

TEST_F(LearnersFile, AFileChangedOnDiskKeepsTheEditsAndOffersBoth)
{
    FormEditor& editor = *FormEditor::Of(*opened->Form());
    // Edits the height while the file changes the align, so the checks can tell whose change the
    // window shows: 60 with alTop is the learner's, 40 with alRight the file's.
    ASSERT_TRUE(editor.Change(Header(), QStringLiteral("Height"), 60));
    WriteHeaderAlign(path, "alRight");

    opened->Reload();

    EXPECT_EQ(Header().Height(), 60) << "the edit stays";
    EXPECT_EQ(Header().AlignValue(), TControl::alTop);
    EXPECT_EQ(editor.UndoStack().count(), 1);
    // The test never opened the property window; the conflict itself has to bring it up, as the
    // two choices are offered there.
    ASSERT_NE(editor.Window(), nullptr);
    EXPECT_TRUE(editor.Window()->IsFileChangeShown());

    // Saving now would write over the other text: it asks.
    AnsweredOverwrite = false;
    Press(*opened->Form(), Qt::Key_S, Qt::ControlModifier);
    // The reload asked nothing, so this one question is the save's.
    EXPECT_EQ(QuestionsAsked, 1);
    EXPECT_EQ(HeaderAlignInFile(path), TControl::alRight) << "not overwritten";

    // Reading the file drops the edits, as the learner chose.
    editor.Window()->findChild<QPushButton*>(QStringLiteral("readFile"))->click();
    // alRight can only come from the changed file, so the window was built from it.
    EXPECT_EQ(Header().AlignValue(), TControl::alRight);
    EXPECT_EQ(editor.UndoStack().count(), 0);
    EXPECT_FALSE(editor.Window()->IsFileChangeShown());
    EXPECT_FALSE(opened->Form()->Modified());
}

TEST_F(LearnersFile, KeepingTheEditsOverAChangedFileSavesOverItUnasked)
{
    FormEditor& editor = *FormEditor::Of(*opened->Form());
    ASSERT_TRUE(editor.Change(Header(), QStringLiteral("Align"), QVariant::fromValue(TControl::alBottom)));
    WriteHeaderAlign(path, "alRight");
    opened->Reload();
    // Choosing to keep the edits settles the conflict, so the save below has no reason to ask
    // about the other text again.
    editor.Window()->findChild<QPushButton*>(QStringLiteral("keepMine"))->click();

    Press(*opened->Form(), Qt::Key_S, Qt::ControlModifier);

    EXPECT_EQ(QuestionsAsked, 0);
    EXPECT_EQ(HeaderAlignInFile(path), TControl::alBottom);
}

TEST_F(LearnersFile, SaveAsBindsTheWindowToTheNewFileWithItsNotes)
{
    ASSERT_TRUE(FormEditor::Of(*opened->Form())->Change(Header(), QStringLiteral("Align"), QVariant::fromValue(TControl::alBottom)));
    // Each step uses an align of its own: alBottom for the first save, alRight for the second,
    // alLeft for the change on disk. The value found tells which step was the last to reach a
    // file.
    AnsweredFileName = QDir(folder.path()).filePath(QStringLiteral("other.json"));
    Press(*opened->Form(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(FormEditor::Of(*opened->Form())->Change(Header(), QStringLiteral("Align"), QVariant::fromValue(TControl::alRight)));

    // Plain Ctrl+S after saving under a new name has to write to the new file, not to the one
    // first opened.
    Press(*opened->Form(), Qt::Key_S, Qt::ControlModifier);

    EXPECT_EQ(opened->Path(), AnsweredFileName);
    EXPECT_EQ(HeaderAlignInFile(AnsweredFileName), TControl::alRight);
    EXPECT_EQ(HeaderAlignInFile(path), TControl::alTop) << "the old file is left alone";
    QFile saved(AnsweredFileName);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The schema line was only in the old file, so finding it here shows that the notes went along
    // to the new one.
    EXPECT_EQ(FormWriter::NotesIn(saved.readAll()).schema, QStringLiteral("../docs/form.schema.json"));

    // The window follows the new file.
    WriteHeaderAlign(AnsweredFileName, "alLeft");
    opened->Reload();
    // Both edits are saved by now, so the reload is free to take over the file's alLeft.
    EXPECT_EQ(Header().AlignValue(), TControl::alLeft);
}

TEST_F(LearnersFile, AnEndNobodyAnswersLeavesACopyThatTheNextOpeningOffers)
{
    ASSERT_TRUE(FormEditor::Of(*opened->Form())->Change(Header(), QStringLiteral("Height"), 70));
    // Asked for while the session exists; the path is needed after the window has been closed.
    const QString copy = opened->Session().RecoveryPath();

    Application->PrepareForUnaskedEnd();
    ASSERT_TRUE(QFile::exists(copy));
    opened.reset();

    opened.emplace(path);
    opened->Show();
    ASSERT_TRUE(QTest::qWaitFor([] { return QuestionsAsked == 1; }));
    EXPECT_EQ(Header().Height(), 70);
    EXPECT_TRUE(opened->Form()->Modified()) << "the recovered edits are not in the file yet";
    // Recovering changes the window alone; the file keeps its alTop until the save below.
    EXPECT_EQ(HeaderAlignInFile(path), TControl::alTop);

    Press(*opened->Form(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(QFile::exists(copy)) << "saved: the copy has done its work";
}

// A copy the learner deletes is gone; one left for later is offered again.
TEST_F(LearnersFile, ACopyIsDeletedOnlyWhenTheLearnerSaysSo)
{
    ASSERT_TRUE(FormEditor::Of(*opened->Form())->Change(Header(), QStringLiteral("Height"), 70));
    const QString copy = opened->Session().RecoveryPath();
    Application->PrepareForUnaskedEnd();
    opened.reset();

    // Later has to come first: it leaves the copy on disk for the second round, where Delete
    // removes it.
    for (const auto answer : {FormSession::Questions::Recovery::Later, FormSession::Questions::Recovery::Delete}) {
        AnsweredRecover = answer;
        // Set back for each round, or the wait below would be satisfied by the question of the
        // round before.
        QuestionsAsked = 0;
        opened.emplace(path);
        opened->Show();
        ASSERT_TRUE(QTest::qWaitFor([] { return QuestionsAsked == 1; }));
        // Neither answer recovers the edit, so the height is the file's 40 and not the 70 in the
        // copy.
        EXPECT_EQ(Header().Height(), 40);
        EXPECT_FALSE(opened->Form()->Modified());
        EXPECT_EQ(QFile::exists(copy), answer == FormSession::Questions::Recovery::Later);
        opened.reset();
    }
}

} // namespace
