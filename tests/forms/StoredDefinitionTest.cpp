// The keys that act on a window's definition as a whole: Ctrl+S and Ctrl+Shift+S save what the
// learner made, Ctrl+R builds the window again from the definition it came from.
#include "components/inspector/InspectorOverlay.h"
#include "components/inspector/LayoutInspector.h"
#include "components/playground/FormEditor.h"
#include "components/playground/OpenedDefinition.h"
#include "components/playground/PropertyWindow.h"
#include "components/playground/StoredDefinition.h"
#include "components/reader/FormWriter.h"
#include "tests/support/CaseNames.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/QtPrinting.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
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
    // Names are kept rather than pointers, so that a snapshot taken before a reset can be compared
    // with one taken after the controls were replaced.
    std::string control;
    std::string className;
    std::string container;
    layout::Rect bounds;
    TControl::TAlign align;
    friend bool operator==(const Shown&, const Shown&) = default;
    // Lets a failed comparison print each control readably, as container/name, class, left,top,
    // widthxheight and alignment.
    friend std::ostream& operator<<(std::ostream& out, const Shown& shown)
    {
        const layout::Rect& b = shown.bounds;
        return out << shown.container << '/' << shown.control << ' ' << shown.className << ' ' << b.left << ',' << b.top << ' ' << b.width << 'x'
                   << b.height << " align " << shown.align;
    }
};

// Keeps the order of Components(), so two lists are equal only if the controls also come in the
// same order. The form itself is not in the list. Each control needs a parent, whose name is read
// here.
std::vector<Shown> Controls(const TForm& form)
{
    std::vector<Shown> shown;
    for (const TComponent* component : form.Components())
        if (const auto* control = qobject_cast<const TControl*>(component))
            shown.push_back({control->Name().toStdString(), control->metaObject()->className(), control->Parent()->Name().toStdString(),
                             control->Bounds(), control->AlignValue()});
    return shown;
}

// The learner's answers, given before the key that asks for them.
QString AnsweredFileName;
// True lets a reset drop the edits, false makes it leave them. SetUp restores true, so no test
// inherits another's answer.
bool AnsweredDropEdits = true;

class StoredDefinitionKeys : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        AnsweredFileName.clear();
        AnsweredDropEdits = true;
        // Both functions read the globals when the question is asked, not when they are installed,
        // so a test can set its answers at any time before the key.
        StoredDefinition::SetQuestions({[](QWidget*, const QString&) { return AnsweredFileName; },
                                        [](QWidget*) { return AnsweredDropEdits; }});
    }
    void TearDown() override
    {
        StoredDefinition::SetQuestions({});
        ProgramFixture::TearDown();
    }

    // Falls back to the window itself when no widget has the focus. A failed activation returns
    // from this helper only; the calling test goes on.
    static void Press(TForm& form, Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        ASSERT_TRUE(ShowAndActivate(form));
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : form.Handle(), key, modifiers);
    }

    // A learner's edits of a demonstration window: a setting, a new control, a divider moved, and
    // the window resized.
    static void Edit(TForm& form)
    {
        FormEditor& editor = *FormEditor::Of(form);
        auto* grid = qobject_cast<TControl*>(form.FindComponent(QStringLiteral("StringGrid1")));
        ASSERT_NE(grid, nullptr);
        // Change and Add go through the editor and so can be undone, while the resize below is
        // made on the form directly.
        ASSERT_TRUE(editor.Change(*grid, QStringLiteral("Constraints.MinHeight"), 90));
        ASSERT_NE(editor.Add(form, QStringLiteral("TPanel")), nullptr);
        form.SetBounds({form.Left(), form.Top(), form.Width() + 40, form.Height() + 60});
    }

    QTemporaryDir folder;
};

using case_names::PrintTo;

struct DemoWindow {
    const char* name;
    // A function rather than a pointer, so that Form2 or Form3 is read when the test runs and not
    // while the table is being built at static initialisation.
    TForm* (*form)();
};
const DemoWindow DemoWindows[] = {
    {"TopAligned", []() -> TForm* { return Form2; }},
    {"PanelWrapped", []() -> TForm* { return Form3; }},
};

class ResetOfADemoWindow : public StoredDefinitionKeys, public testing::WithParamInterface<DemoWindow> {};

TEST_P(ResetOfADemoWindow, BuildsItAgainAsStoredWhereItStands)
{
    TForm& form = *GetParam().form();
    ASSERT_TRUE(ShowAndActivate(form));
    const std::vector<Shown> stored = Controls(form);
    Edit(form);
    // Shows that the edits are visible in the list; without this, the equality after the reset
    // would prove nothing.
    ASSERT_NE(Controls(form), stored);
    // Moves the window by (-30, +20) without resizing it. The reset must undo the changes to the
    // controls but keep this place.
    form.SetBounds({form.Left() - 30, form.Top() + 20, form.Width(), form.Height()});
    const QPoint place(form.Left(), form.Top());

    Press(form, Qt::Key_R, Qt::ControlModifier);

    EXPECT_EQ(Controls(form), stored);
    EXPECT_EQ(QPoint(form.Left(), form.Top()), place);
    EXPECT_EQ(FormEditor::Of(form)->UndoStack().count(), 0);
    // The form's members name the new controls.
    const QVariant grid = form.property("StringGrid1");
    // The property must give the very object that the search by name finds; a member still naming
    // the replaced grid would differ.
    EXPECT_EQ(grid.value<QObject*>(), form.FindComponent(QStringLiteral("StringGrid1")));
}

TEST_P(ResetOfADemoWindow, LeavesTheEditsWhenTheLearnerSaysNo)
{
    TForm& form = *GetParam().form();
    ASSERT_TRUE(ShowAndActivate(form));
    Edit(form);
    const std::vector<Shown> edited = Controls(form);
    // The number itself does not matter, only that refusing the reset leaves it as it was.
    const int edits = FormEditor::Of(form)->UndoStack().count();
    AnsweredDropEdits = false;

    Press(form, Qt::Key_R, Qt::ControlModifier);

    EXPECT_EQ(Controls(form), edited);
    EXPECT_EQ(FormEditor::Of(form)->UndoStack().count(), edits);
}

TEST_P(ResetOfADemoWindow, KeepsTheLayoutInspectorAboveTheNewControls)
{
    TForm& form = *GetParam().form();
    ASSERT_TRUE(ShowAndActivate(form));
    // Switched on before the reset, so the overlay is there first and the rebuilt controls are
    // added after it. Qt puts a new child widget on top of its siblings, so the overlay has to be
    // raised again.
    LayoutInspector::Of(form)->SetOn(true);
    Edit(form);

    Press(form, Qt::Key_R, Qt::ControlModifier);

    // Qt keeps child widgets in stacking order with the topmost last, so the last match wins.
    // Children that are windows of their own take no part in that order and are skipped.
    QWidget* topmost = nullptr;
    for (QObject* child : form.Handle()->children())
        if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow())
            topmost = widget;
    EXPECT_EQ(topmost, LayoutInspector::Of(form)->Overlay());
    EXPECT_NE(LayoutInspector::Of(form)->Scene()->FindMark(InspectorScene::Subject::Control, QStringLiteral("StringGrid1")), nullptr);
}

TEST_P(ResetOfADemoWindow, ThePropertyWindowShowsTheNewControls)
{
    TForm& form = *GetParam().form();
    ASSERT_TRUE(ShowAndActivate(form));
    FormEditor& editor = *FormEditor::Of(form);
    editor.SetWindowShown(true);
    Edit(form);
    // Chosen before the reset, which replaces this grid. The choice must then pass to the new
    // control of the same name, as the last check requires.
    editor.Choose(qobject_cast<TControl*>(form.FindComponent(QStringLiteral("StringGrid1"))));

    Press(form, Qt::Key_R, Qt::ControlModifier);

    QTreeWidget& tree = editor.Window()->Tree();
    int items = 0;
    // Every item, the form's own included, must still lead to a control. Counting along the way
    // also catches items left over from the old controls or missing for new ones.
    for (QTreeWidgetItemIterator item(&tree); *item; ++item, ++items)
        EXPECT_NE(PropertyWindow::ControlOf(**item), nullptr) << (*item)->text(0).toStdString();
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
    const QJsonObject root = QJsonDocument::fromJson(written.readAll()).object();
    // A saved demonstration window names the general class and not its own, so the file can be
    // opened as an ordinary form.
    EXPECT_EQ(root.value(QStringLiteral("class")).toString(), QStringLiteral("TForm"));
    // Reads the file back through the normal way of opening one, so it must be a usable definition
    // and not merely valid JSON.
    OpenedDefinition opened(AnsweredFileName);
    EXPECT_NE(opened.Form()->FindComponent(QStringLiteral("Panel1")), nullptr) << "the added panel";
}

TEST_F(StoredDefinitionKeys, ACancelledSaveWritesNothingAndAFailedOneIsReported)
{
    // An empty name is how the file question reports that the learner cancelled.
    AnsweredFileName.clear();
    Press(*Form3, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    EXPECT_TRUE(reports.empty());

    // The folder "missing" does not exist, so the file cannot be created. The report has to name
    // the path that failed.
    AnsweredFileName = QDir(folder.path()).filePath(QStringLiteral("missing/mine.json"));
    Press(*Form3, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(reports.size(), 1U);
    EXPECT_TRUE(reports.front().text.contains(QStringLiteral("missing/mine.json"))) << reports.front().text.toStdString();
    reports.clear();
}

// A learner's own file, opened beside the demonstration.
class LearnersFile : public StoredDefinitionKeys {
protected:
    // Writes a small definition with a schema reference and two comments, then opens it as a
    // window. The file is closed before it is opened again, so that its whole content is on disk.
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
        file.close();
        opened.emplace(path);
        opened->Show();
        ASSERT_TRUE(ShowAndActivate(*opened->Form()));
    }
    void TearDown() override
    {
        // The opened window goes first, while the program it belongs to is still running.
        opened.reset();
        StoredDefinitionKeys::TearDown();
    }

    // Searches on each call because a rebuild replaces the control. Do not keep the reference
    // across Ctrl+R.
    TControl& Header() const { return *qobject_cast<TControl*>(opened->Form()->FindComponent(QStringLiteral("Header"))); }

    QString path;
    // Optional because it can only be made once the program runs and the file exists, and must be
    // destroyed before the base TearDown.
    std::optional<OpenedDefinition> opened;
};

TEST_F(LearnersFile, CtrlSSavesOverTheFileWithoutBuildingTheWindowAgainAndKeepsItsNotes)
{
    TForm* form = opened->Form();
    ASSERT_TRUE(FormEditor::Of(*form)->Change(Header(), QStringLiteral("Align"), QVariant::fromValue(TControl::alBottom)));

    // The file answer is still empty from SetUp, which would cancel a save that asked. The save
    // therefore succeeds only if it goes to the opened file without a question.
    Press(*form, Qt::Key_S, Qt::ControlModifier);
    // What the watch does once the save has settled.
    opened->Reload();

    // The same pointer shows that the reload did not rebuild the window after the program's own
    // save.
    EXPECT_EQ(opened->Form(), form);
    EXPECT_EQ(FormEditor::Of(*form)->UndoStack().count(), 1) << "the edits are still there to undo";
    // A second, independent opening shows what is on disk, not what the edited window holds in
    // memory.
    OpenedDefinition again(path);
    EXPECT_EQ(qobject_cast<TControl*>(again.Form()->FindComponent(QStringLiteral("Header")))->AlignValue(), TControl::alBottom);
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const FormWriter::Notes notes = FormWriter::NotesIn(saved.readAll());
    EXPECT_EQ(notes.schema, QStringLiteral("../docs/form.schema.json"));
    // Comments are keyed by control name, and the one at the top level of the file is found under
    // the empty name.
    const std::map<QString, QString> comments{{QString(), QStringLiteral("A header.")}, {QStringLiteral("Header"), QStringLiteral("Across the top.")}};
    EXPECT_EQ(notes.comments, comments);
}

TEST_F(LearnersFile, CtrlRBuildsTheWindowFromTheFileAgain)
{
    ASSERT_TRUE(FormEditor::Of(*opened->Form())->Change(Header(), QStringLiteral("Align"), QVariant::fromValue(TControl::alBottom)));

    Press(*opened->Form(), Qt::Key_R, Qt::ControlModifier);

    // The edit to alBottom was never saved, so the rebuilt header has the file's alTop again.
    // Header() finds the new control here, not the one that was edited.
    EXPECT_EQ(Header().AlignValue(), TControl::alTop);
    EXPECT_EQ(FormEditor::Of(*opened->Form())->UndoStack().count(), 0);
}

} // namespace
