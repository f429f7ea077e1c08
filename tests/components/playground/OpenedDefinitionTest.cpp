#include "components/controls/Panel.h"
#include "components/core/Application.h"
#include "components/core/Exception.h"
#include "components/core/LibraryObjects.h"
#include "components/core/Form.h"
#include "components/inspector/LayoutInspector.h"
#include "components/playground/DefinitionFile.h"
#include "components/playground/FormEditor.h"
#include "components/playground/PropertyWindow.h"
#include "components/playground/FaultPanel.h"
#include "components/playground/FormSession.h"
#include "components/playground/OpenedDefinition.h"
#include "components/reader/FormReader.h"
#include "components/reader/FormWriter.h"
#include "tests/support/CaseNames.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/ShowForm.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QAction>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <optional>

namespace {

using case_names::PrintTo;

void Write(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(text), text.size());
}

// The form's children, one a line from the second line on, without indentation, so that the
// n-th is on line n + 1 at column 1.
QByteArray FormWithChildrenByLine(const QByteArrayList& children)
{
    return R"({"class": "TForm", "name": "Form1", "children": [)" "\n" + children.join(",\n") + "\n]}\n";
}

QByteArray NestedPanelsByLine(int depth)
{
    QByteArray text = R"({"class": "TForm", "name": "Form1", "children": [)" "\n";
    for (int level = 1; level <= depth; ++level)
        text += R"({"class": "TPanel", "name": "Panel)" + QByteArray::number(level) + R"(", "children": [)" "\n";
    for (int level = 0; level <= depth; ++level)
        text += "]}";
    return text;
}

QByteArray LabelsByLine(int count)
{
    QByteArrayList labels;
    for (int i = 1; i <= count; ++i)
        labels << R"({"class": "TLabel", "name": "Label)" + QByteArray::number(i) + R"("})";
    return FormWithChildrenByLine(labels);
}

enum class FileKind { Written, Missing, Folder };

struct BrokenFile {
    const char* name;
    FileKind kind;
    QByteArray text;
    // What follows the file's path in the message.
    const char* message;
};

class BrokenFiles : public testing::TestWithParam<BrokenFile> {};

TEST_P(BrokenFiles, AreRefusedNamingFileLineAndColumn)
{
    const BrokenFile& row = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QString path = folder.filePath(QStringLiteral("form.json"));
    if (row.kind == FileKind::Written)
        Write(path, row.text);
    if (row.kind == FileKind::Folder)
        path = folder.path();
    try {
        OpenedDefinition definition(path);
        FAIL() << "opened";
    } catch (const EReadError& error) {
        EXPECT_EQ(error.Message(), path + QString::fromUtf8(row.message));
    }
}

INSTANTIATE_TEST_SUITE_P(
    OpenedDefinition, BrokenFiles,
    testing::Values(
        // The comma after the first setting is missing: the place is where the second begins.
        BrokenFile{"MalformedJson", FileKind::Written,
                   "{\n  \"class\": \"TForm\",\n  \"name\": \"Form1\",\n  \"settings\": [\n    [\"Caption\", \"x\"]\n    [\"Width\", 100]\n  ]\n}\n",
                   ":6:5: malformed definition: missing value separator"},
        // The text runs to the end of the file: the place is just past its last character.
        BrokenFile{"UnterminatedText", FileKind::Written, "{\"class\": \"TForm\", \"name\": \"Form1", ":1:34: malformed definition: unterminated string"},
        BrokenFile{"UnknownClass", FileKind::Written, FormWithChildrenByLine({R"({"class": "TLabel", "name": "Label1"})", R"(  {"class": "TWidget", "name": "Thing1"})"}),
                   ":3:3: Error reading TForm, Form1.Thing1: unknown class \"TWidget\""},
        // Columns count characters: each Hangul syllable is one, though three bytes.
        BrokenFile{"UnknownSettingAfterHangul", FileKind::Written, R"({"class": "TForm", "name": "Form1", "settings": [["Caption", "본문"], ["Colour", 1]]})",
                   ":1:69: Error reading TForm, Form1, setting Colour: unknown setting"},
        BrokenFile{"UnknownNestedSetting", FileKind::Written,
                   FormWithChildrenByLine({R"({"class": "TPanel", "name": "Panel1", "settings": [)" "\n" R"(  ["Align", "alTop"],)" "\n" R"(  ["Constraints.Smallest", 3]]})"}),
                   ":4:3: Error reading TForm, Form1.Panel1, setting Constraints.Smallest: unknown setting"},
        BrokenFile{"UnknownHandler", FileKind::Written,
                   FormWithChildrenByLine({R"({"class": "TButton", "name": "Button1", "settings": [["Caption", "확인"], ["OnClick", "Button1Click"]]})"}),
                   ":2:73: Error reading TForm, Form1.Button1, setting OnClick: the form has no handler Button1Click"},
        // The root's fault has the place of the member at fault, as any other.
        BrokenFile{"StoredFormClass", FileKind::Written, R"({"class": "TForm2", "name": "Form2"})",
                   ":1:11: Error reading TForm, Form2: the definition is for class \"TForm2\"; its root must be TForm"},
        BrokenFile{"TooDeep", FileKind::Written, NestedPanelsByLine(FormReader::MostNesting + 1),
                   ":66:1: Error reading TForm, Form1.Panel1.Panel2.Panel3.Panel4.Panel5.Panel6.Panel7.Panel8.Panel9.Panel10.Panel11.Panel12."
                   "Panel13.Panel14.Panel15.Panel16.Panel17.Panel18.Panel19.Panel20.Panel21.Panel22.Panel23.Panel24.Panel25.Panel26.Panel27."
                   "Panel28.Panel29.Panel30.Panel31.Panel32.Panel33.Panel34.Panel35.Panel36.Panel37.Panel38.Panel39.Panel40.Panel41.Panel42."
                   "Panel43.Panel44.Panel45.Panel46.Panel47.Panel48.Panel49.Panel50.Panel51.Panel52.Panel53.Panel54.Panel55.Panel56.Panel57."
                   "Panel58.Panel59.Panel60.Panel61.Panel62.Panel63.Panel64.Panel65: controls are nested more than 64 deep"},
        BrokenFile{"TooManyControls", FileKind::Written, LabelsByLine(FormReader::MostComponents + 1),
                   ":1002:1: Error reading TForm, Form1.Label1001: a form may have at most 1000 components"},
        // Valid JSON, but more than a definition may have.
        BrokenFile{"TooLarge", FileKind::Written,
                   QByteArray(R"({"class": "TForm", "name": "Form1", "comment": ")") + QByteArray(DefinitionFile::LargestSize, 'x') + "\"}",
                   ": the file has more than 1048576 bytes, the most a definition may have"},
        BrokenFile{"Missing", FileKind::Missing, "", ": no such file"},
        BrokenFile{"Folder", FileKind::Folder, "", ": not a regular file"}),
    [](const auto& row) { return std::string(row.param.name); });

// A definition in a folder of its own, opened and shown, as the program opens one: beside the
// application's forms, one of them of the same name as the learner's.
class Reload : public testing::Test {
protected:
    void SetUp() override
    {
        m_libraryObjects.emplace(QStringLiteral("/usr/bin/aligndemo"));
        auto* programForm = new TForm(Application);
        programForm->SetName(QStringLiteral("Form1"));
        ASSERT_TRUE(m_folder.isValid());
        path = m_folder.filePath(QStringLiteral("form.json"));
        Write(path, Definition("첫째", 300));
        definition = std::make_unique<OpenedDefinition>(path);
        ASSERT_TRUE(ShowAndActivate(*definition->Form()));
    }

    void TearDown() override
    {
        definition.reset();
        m_libraryObjects.reset();
    }

    // Not scaled, so that the sizes are the file's own.
    static QByteArray Definition(const char* caption, int width)
    {
        return QByteArray(R"({"class": "TForm", "name": "Form1", "settings": [["Scaled", false], ["Left", 40], ["Top", 30], ["Width", )")
            + QByteArray::number(width) + R"(], ["Height", 200], ["Caption", ")" + caption
            + R"("]], "children": [{"class": "TPanel", "name": "Panel1", "settings": [["Align", "alClient"]]}]})";
    }

    // The window of a save: its caption is the one saved.
    [[nodiscard]] bool WaitForCaption(const char* caption) const
    {
        return QTest::qWaitFor([&] { return definition->Form() && definition->Form()->Caption() == QString::fromUtf8(caption); });
    }

    [[nodiscard]] bool WaitForError() const
    {
        return QTest::qWaitFor([&] { return !definition->LastError().isEmpty(); });
    }

    // As editors save: the new text into a file of its own, renamed over the old.
    void RenameOver(const QByteArray& text) const
    {
        const QString written = path + QStringLiteral(".new");
        Write(written, text);
        ASSERT_EQ(std::rename(QFile::encodeName(written).constData(), QFile::encodeName(path).constData()), 0);
    }

    QString path;
    std::unique_ptr<OpenedDefinition> definition;

private:
    std::optional<LibraryObjects> m_libraryObjects;
    QTemporaryDir m_folder;
};

// The same window, its controls made anew: the window manager and a screen reader see no new
// window.
TEST_F(Reload, ARewriteBuildsTheControlsAnewInTheSameWindow)
{
    const QPointer<TForm> first = definition->Form();
    const QPointer<QWidget> window = first->Handle();
    const QPointer<QObject> panel = first->FindComponent(QStringLiteral("Panel1"));
    Write(path, Definition("둘째", 320));
    ASSERT_TRUE(WaitForCaption("둘째"));
    EXPECT_EQ(definition->Form(), first.data());
    EXPECT_EQ(definition->Form()->Handle(), window.data());
    EXPECT_TRUE(panel.isNull()) << "the old controls are gone";
    EXPECT_EQ(definition->Form()->Width(), 320);
    EXPECT_TRUE(definition->Form()->IsShown());
    EXPECT_NE(definition->Form()->FindComponent(QStringLiteral("Panel1")), nullptr);
    EXPECT_EQ(definition->LastError(), QString());
}

TEST_F(Reload, TheLayoutInspectorStaysOnAcrossASave)
{
    LayoutInspector* inspector = LayoutInspector::Of(*definition->Form());
    ASSERT_NE(inspector, nullptr) << "F12 works in the learner's window too";
    inspector->SetOn(true);
    Write(path, Definition("둘째", 320));
    ASSERT_TRUE(WaitForCaption("둘째"));
    const LayoutInspector* rebuilt = LayoutInspector::Of(*definition->Form());
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_TRUE(rebuilt->IsOn());
    ASSERT_NE(rebuilt->Scene(), nullptr);
}

// The property window stays with the window built again, showing the new controls with the
// control of the same name chosen.
TEST_F(Reload, ThePropertyWindowShowsTheRebuiltControls)
{
    const QPointer<FormEditor> editor = FormEditor::Of(*definition->Form());
    ASSERT_FALSE(editor.isNull());
    editor->SetWindowShown(true);
    auto* panel = qobject_cast<TControl*>(definition->Form()->FindComponent(QStringLiteral("Panel1")));
    ASSERT_NE(panel, nullptr);
    editor->Choose(panel);

    Write(path, Definition("둘째", 320));
    ASSERT_TRUE(WaitForCaption("둘째"));
    ASSERT_EQ(FormEditor::Of(*definition->Form()), editor.data());
    EXPECT_TRUE(editor->IsWindowShown());
    EXPECT_EQ(editor->UndoStack().count(), 0);
    EXPECT_EQ(&editor->Chosen(), definition->Form()->FindComponent(QStringLiteral("Panel1")));
    EXPECT_THAT(editor->Window()->Status().toStdString(), testing::HasSubstr("파일에서 창을 다시 만들었습니다"));
    const QTreeWidgetItem* root = editor->Window()->Tree().topLevelItem(0);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(PropertyWindow::ControlOf(*root), definition->Form());
}

// Renaming over the file ends the watch on the file that was there; every later save is seen.
TEST_F(Reload, SavesByRenamingOverTheFileAreSeenEachTime)
{
    RenameOver(Definition("둘째", 300));
    ASSERT_TRUE(WaitForCaption("둘째"));
    RenameOver(Definition("셋째", 300));
    ASSERT_TRUE(WaitForCaption("셋째"));
    Write(path, Definition("넷째", 300));
    ASSERT_TRUE(WaitForCaption("넷째"));
}

// The watch follows the name, whatever happens to the file behind it: its folder deleted and made
// again, a second hard link keeping the old file alive, a symbolic link pointed elsewhere.
TEST_F(Reload, FollowsTheNameThroughAFolderMadeAgainAHardLinkAndASymbolicLink)
{
    QTemporaryDir outer;
    ASSERT_TRUE(outer.isValid());
    const QString folder = QDir(outer.path()).filePath(QStringLiteral("D"));
    ASSERT_TRUE(QDir().mkpath(folder));
    path = QDir(folder).filePath(QStringLiteral("r.json"));
    Write(path, Definition("첫째", 300));
    definition = std::make_unique<OpenedDefinition>(path);
    ASSERT_TRUE(ShowAndActivate(*definition->Form()));

    ASSERT_TRUE(QDir(folder).removeRecursively());
    ASSERT_TRUE(WaitForError());
    ASSERT_TRUE(QDir().mkpath(folder));
    Write(path, Definition("둘째", 300));
    ASSERT_TRUE(WaitForCaption("둘째")) << "the folder made again";

    const QString secondLink = QDir(outer.path()).filePath(QStringLiteral("link.json"));
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(secondLink).constData()), 0);
    RenameOver(Definition("셋째", 300));
    ASSERT_TRUE(WaitForCaption("셋째"));
    Write(path, Definition("넷째", 300));
    ASSERT_TRUE(WaitForCaption("넷째")) << "written in place after a rename over a hard-linked file";

    const QString target = QDir(outer.path()).filePath(QStringLiteral("target.json"));
    Write(target, Definition("다섯째", 300));
    const QString pointer = path + QStringLiteral(".link");
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), pointer));
    ASSERT_EQ(std::rename(QFile::encodeName(pointer).constData(), QFile::encodeName(path).constData()), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return definition->LastError().endsWith(QStringLiteral("not a regular file")); }));
    ASSERT_TRUE(QFile::link(target, pointer));
    ASSERT_EQ(std::rename(QFile::encodeName(pointer).constData(), QFile::encodeName(path).constData()), 0);
    ASSERT_TRUE(WaitForCaption("다섯째")) << "the link pointed to a file again";
    Write(target, Definition("여섯째", 300));
    EXPECT_TRUE(WaitForCaption("여섯째")) << "the file the link points to now is watched";
}

TEST_F(Reload, AFileDeletedAndMadeAgainIsReadAgain)
{
    const QPointer<TForm> first = definition->Form();
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(WaitForError());
    EXPECT_EQ(definition->LastError(), path + QStringLiteral(": no such file"));
    EXPECT_EQ(definition->Form(), first.data()) << "the last good window stays";

    Write(path, Definition("둘째", 300));
    ASSERT_TRUE(WaitForCaption("둘째"));
    EXPECT_EQ(definition->LastError(), QString());
}

TEST_F(Reload, ABrokenSaveKeepsTheWindowAndShowsTheFaultUntilAGoodOne)
{
    const QPointer<TForm> first = definition->Form();
    Write(path, "{\"class\": \"TForm\",\n  \"name\": \"Form1\",\n}");
    ASSERT_TRUE(WaitForError());
    EXPECT_EQ(definition->Form(), first.data());
    EXPECT_TRUE(first->IsShown());
    const QString fault = path + QStringLiteral(":3:1: malformed definition: object is missing after a comma");
    EXPECT_EQ(definition->LastError(), fault);
    EXPECT_EQ(first->Caption(), QStringLiteral("첫째 — ") + fault);
    EXPECT_EQ(first->Handle()->windowTitle(), first->Caption() + QStringLiteral("[*]"));
    // The whole message and the lines at fault, over the window.
    const FaultPanel* panel = definition->Session().Fault();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->Message(), fault);
    EXPECT_EQ(panel->Lines(), QStringLiteral("2 |   \"name\": \"Form1\",\n3 | }\n  | ^"));

    // A save that reads, but builds nothing: the fault changes, the window stays.
    Write(path, R"({"class": "TForm", "name": "Form1", "children": [{"class": "TPanel"}]})");
    ASSERT_TRUE(QTest::qWaitFor([&] { return definition->LastError().endsWith(QStringLiteral("a component has no name")); }));
    EXPECT_EQ(definition->Form(), first.data());

    // Undone: the text of the window again, which needs no new window.
    Write(path, Definition("첫째", 300));
    ASSERT_TRUE(QTest::qWaitFor([&] { return definition->LastError().isEmpty(); }));
    EXPECT_EQ(definition->Form(), first.data());
    EXPECT_EQ(first->Caption(), QStringLiteral("첫째"));
    EXPECT_FALSE(panel->isVisible()) << "gone with the fault";

    Write(path, Definition("둘째", 300));
    ASSERT_TRUE(WaitForCaption("둘째"));
    EXPECT_EQ(definition->Form(), first.data());
}

TEST_F(Reload, TheWindowKeepsItsPlaceAndTakesItsSizeFromTheFile)
{
    TForm* first = definition->Form();
    first->Handle()->move(250, 180);
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->Left() == 250 && first->Top() == 180; }));

    Write(path, Definition("둘째", 340));
    ASSERT_TRUE(WaitForCaption("둘째"));
    TForm* second = definition->Form();
    EXPECT_EQ(second->Left(), 250);
    EXPECT_EQ(second->Top(), 180);
    EXPECT_EQ(second->Width(), 340);
    EXPECT_EQ(second->Height(), 200);
    EXPECT_EQ(second->Handle()->frameGeometry().topLeft(), QPoint(250, 180));
}

// A save from the window writes what it shows, so the watch finds nothing new to build and the
// window keeps its state; the file builds the same window when opened again.
TEST_F(Reload, SavingTheWindowOverItsFileKeepsTheWindow)
{
    const QPointer<TForm> first = definition->Form();
    first->SetCaption(QStringLiteral("바뀐 제목"));
    first->SetBounds({first->Left(), first->Top(), 360, first->Height()});
    definition->Save();
    // What the watch does once the save has settled.
    definition->Reload();
    EXPECT_EQ(definition->Form(), first.data());
    EXPECT_EQ(definition->LastError(), QString());

    const OpenedDefinition reopened(path);
    EXPECT_EQ(reopened.Form()->Caption(), QStringLiteral("바뀐 제목"));
    EXPECT_EQ(reopened.Form()->Width(), 360);
}

// Written over the file by anyone else, the window is built again from what it showed, where it
// stood and as large as it was.
TEST_F(Reload, AWindowWrittenOverItsFileIsBuiltAgainUnchanged)
{
    const QPointer<TForm> first = definition->Form();
    first->Handle()->move(250, 180);
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->Left() == 250 && first->Top() == 180; }));
    const layout::Rect bounds = first->Bounds();
    first->SetCaption(QStringLiteral("둘째"));
    const QPointer<QObject> panel = first->FindComponent(QStringLiteral("Panel1"));
    FormWriter::Save(*first, path, FormWriter::RootClass::PlainForm);
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.isNull(); }));
    EXPECT_EQ(definition->Form()->Bounds(), bounds);
    EXPECT_EQ(definition->Form()->Caption(), QStringLiteral("둘째"));
}

// Every example opens and shows without a fault.
class Examples : public testing::TestWithParam<QString> {};

QStringList ExampleFiles()
{
    const QDir folder(QStringLiteral(ALIGNDEMO_EXAMPLES_DIR));
    QStringList files;
    for (const QString& name : folder.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name))
        files << folder.filePath(name);
    return files;
}

TEST_P(Examples, OpenWithoutAFault)
{
    OpenedDefinition definition(GetParam());
    ASSERT_TRUE(ShowAndActivate(*definition.Form()));
    EXPECT_FALSE(definition.Form()->Components().empty());
    EXPECT_EQ(definition.LastError(), QString());
}

INSTANTIATE_TEST_SUITE_P(OpenedDefinition, Examples, testing::ValuesIn(ExampleFiles()), [](const auto& row) {
    return QFileInfo(row.param).completeBaseName().replace(QLatin1Char('-'), QLatin1Char('_')).toStdString();
});

// Without this, an empty or moved folder would leave the table above with no rows, unnoticed.
TEST(Examples, AreFound)
{
    EXPECT_FALSE(ExampleFiles().isEmpty()) << ALIGNDEMO_EXAMPLES_DIR;
}

// What each example teaches holds in the window it opens.
class Example : public testing::Test {
protected:
    void Open(const char* name)
    {
        m_definition = std::make_unique<OpenedDefinition>(QStringLiteral(ALIGNDEMO_EXAMPLES_DIR "/") + QLatin1String(name));
        ASSERT_TRUE(ShowAndActivate(*m_definition->Form()));
    }
    TForm& Form() const { return *m_definition->Form(); }
    layout::Rect Bounds(const char* name) const
    {
        auto* control = qobject_cast<TControl*>(Form().FindComponent(QLatin1String(name)));
        EXPECT_NE(control, nullptr) << name;
        return control ? control->Bounds() : layout::Rect{};
    }

private:
    std::unique_ptr<OpenedDefinition> m_definition;
};

TEST_F(Example, HeaderAndFooterRunTheFullWidthAndTheSidebarsFlankTheClientArea)
{
    Open("header-footer-sidebars.json");
    const layout::Rect header = Bounds("Header");
    const layout::Rect footer = Bounds("Footer");
    const layout::Rect left = Bounds("LeftSidebar");
    const layout::Rect right = Bounds("RightSidebar");
    const layout::Rect client = Bounds("ClientArea");
    EXPECT_EQ(header, (layout::Rect{0, 0, Form().ClientWidth(), header.height}));
    EXPECT_EQ(footer, (layout::Rect{0, Form().ClientHeight() - footer.height, Form().ClientWidth(), footer.height}));
    EXPECT_EQ(left, (layout::Rect{0, header.Bottom(), left.width, footer.top - header.Bottom()}));
    EXPECT_EQ(right, (layout::Rect{Form().ClientWidth() - right.width, header.Bottom(), right.width, left.height}));
    EXPECT_EQ(client, (layout::Rect{left.Right(), header.Bottom(), right.left - left.Right(), left.height}));
}

TEST_F(Example, NestedPanelsAlignTheirChildrenInsideThem)
{
    Open("nested-panels.json");
    const layout::Rect content = Bounds("Content");
    const layout::Rect toolbar = Bounds("Toolbar");
    EXPECT_EQ(content.left, Bounds("Navigation").Right());
    // The content panel has no bevel: its children fill it to the edge.
    EXPECT_EQ(toolbar, (layout::Rect{0, 0, content.width, toolbar.height}));
    EXPECT_EQ(Bounds("List"), (layout::Rect{0, toolbar.Bottom(), content.width, content.height - toolbar.height}));
    // The button sits at the right inside the toolbar's bevel.
    auto* panel = qobject_cast<TPanel*>(Form().FindComponent(QStringLiteral("Toolbar")));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Bounds("Refresh").Right(), panel->LayoutArea().Right());
}

TEST_F(Example, OfTwoTopAlignedPanelsWithEqualTopTheFirstListedIsPlacedFirst)
{
    Open("equal-top.json");
    EXPECT_EQ(Bounds("First").top, 0);
    EXPECT_EQ(Bounds("Second").top, Bounds("First").Bottom());
}

TEST_F(Example, AMinimumHeightFixesTheWindowsSmallestSize)
{
    Open("minimum-height.json");
    auto* notes = qobject_cast<TControl*>(Form().FindComponent(QStringLiteral("Notes")));
    ASSERT_NE(notes, nullptr);
    const int smallestClientHeight = Bounds("Header").height + notes->ConstraintsObject()->MinHeight();
    EXPECT_EQ(Form().SmallestClientSize().height, smallestClientHeight);
    // Asked to be shorter, the window stops there.
    Form().Handle()->resize(Form().ClientWidth(), 10);
    EXPECT_EQ(Form().Handle()->height(), smallestClientHeight);
}
} // namespace
