// The writer against the reader: what is written reads back to the same components, the
// program's own definitions are written back as they are, the examples read back the same, and a
// failed save says so.
#include "components/controls/Button.h"
#include "components/controls/Label.h"
#include "components/controls/Memo.h"
#include "components/controls/PageControl.h"
#include "components/controls/Panel.h"
#include "components/controls/Splitter.h"
#include "components/controls/StatusBar.h"
#include "components/controls/StringGrid.h"
#include "components/controls/TabSheet.h"
#include "components/core/Events.h"
#include "components/core/Exception.h"
#include "components/core/Form.h"
#include "components/reader/FormReader.h"
#include "components/reader/FormWriter.h"

#include "tests/support/CaseNames.h"
#include "tests/support/QtPrinting.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaProperty>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <memory>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Every member and handler of the program's three forms, so that their definitions read in full
// with this class at the root.
class TStoredForm : public TForm {
    Q_OBJECT
    Q_PROPERTY(TLabel* Label1 MEMBER Label1)
    Q_PROPERTY(TButton* Button1 MEMBER Button1)
    Q_PROPERTY(TSplitter* Splitter1 MEMBER Splitter1)
    Q_PROPERTY(TPageControl* PageControl1 MEMBER PageControl1)

public:
    explicit TStoredForm(TComponent* owner = nullptr) : TForm{owner} {}

    TLabel* Label1{nullptr};
    TButton* Button1{nullptr};
    TSplitter* Splitter1{nullptr};
    TPageControl* PageControl1{nullptr};

    Q_INVOKABLE void Button1Click(TObject* /*Sender*/) {}
    Q_INVOKABLE void Button2Click(TObject* /*Sender*/) {}
};

namespace {

using case_names::PrintTo;

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "cannot read " << path.toStdString();
    return file.readAll();
}

// A definition as data: what the program passes over (comments, the schema) left out.
QJsonObject Content(const QByteArray& text)
{
    QJsonParseError error{};
    QJsonObject node = QJsonDocument::fromJson(text, &error).object();
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << "\n" << text.toStdString();
    node.remove(QStringLiteral("comment"));
    node.remove(QStringLiteral("$schema"));
    QJsonArray children = node.value(QStringLiteral("children")).toArray();
    for (auto child = children.begin(); child != children.end(); ++child)
        *child = Content(QJsonDocument(child->toObject()).toJson());
    if (!children.isEmpty())
        node.insert(QStringLiteral("children"), children);
    return node;
}

// Holds every property of two components (and of their parts) against each other, through the
// meta-object: what the writer leaves out must come back as the class's default.
void ExpectSameProperties(const QObject& expected, const QObject& actual, const std::string& path)
{
    const QMetaObject* metaObject = expected.metaObject();
    ASSERT_STREQ(actual.metaObject()->className(), metaObject->className()) << path;
    for (int i = QObject::staticMetaObject.propertyCount(); i < metaObject->propertyCount(); ++i) {
        const QMetaProperty property = metaObject->property(i);
        const std::string where = path + "." + property.name();
        const QVariant want = property.read(&expected);
        const QVariant got = property.read(&actual);
        if (property.metaType() == QMetaType::fromType<TNotifyEvent>()) {
            EXPECT_EQ(got.value<TNotifyEvent>().HandlerName(), want.value<TNotifyEvent>().HandlerName()) << where;
        } else if (property.metaType().flags().testFlag(QMetaType::PointerToQObject)) {
            const QObject* wantObject = want.value<QObject*>();
            const QObject* gotObject = got.value<QObject*>();
            ASSERT_EQ(gotObject == nullptr, wantObject == nullptr) << where;
            if (!wantObject)
                continue;
            if (property.isWritable())
                EXPECT_EQ(gotObject->objectName(), wantObject->objectName()) << where;
            else
                ExpectSameProperties(*wantObject, *gotObject, where);
        } else {
            EXPECT_EQ(got, want) << where;
        }
    }
}

void ExpectSameTree(const TForm& expected, const TForm& actual)
{
    ExpectSameProperties(expected, actual, expected.Name().toStdString());
    ASSERT_EQ(actual.Components().size(), expected.Components().size());
    for (std::size_t i = 0; i < expected.Components().size(); ++i) {
        const auto* want = qobject_cast<const TControl*>(expected.Components()[i]);
        const auto* got = qobject_cast<const TControl*>(actual.Components()[i]);
        ASSERT_TRUE(want && got);
        const std::string path = want->Name().toStdString();
        EXPECT_EQ(got->Name(), want->Name());
        EXPECT_EQ(got->Parent()->Name(), want->Parent()->Name()) << path;
        ExpectSameProperties(*want, *got, path);
        if (const auto* container = qobject_cast<const TWinControl*>(want)) {
            const auto& wantTabs = container->TabList();
            const auto& gotTabs = static_cast<const TWinControl*>(got)->TabList();
            ASSERT_EQ(gotTabs.size(), wantTabs.size()) << path;
            for (std::size_t tab = 0; tab < wantTabs.size(); ++tab)
                EXPECT_EQ(gotTabs[tab]->Name(), wantTabs[tab]->Name()) << path << " tab " << tab;
        }
    }
}

// Every kind of setting, parts through the dot, a reference made before its component, pages
// and tab orders against the order of the file, and controls with fonts and colours of their own.
const char* const EveryKind = R"({"class": "TStoredForm", "name": "Kinds", "settings": [
    ["Left", 10], ["Top", 20], ["ClientWidth", 400], ["ClientHeight", 300], ["BorderStyle", "bsSingle"],
    ["BorderIcons", ["biSystemMenu"]], ["Caption", "종류"], ["ActiveControl", "Button1"],
    ["Font.Name", "Nanum Gothic"], ["Font.Height", -12], ["Font.Style", ["fsBold", "fsItalic"]], ["Scaled", false]],
  "children": [
    {"class": "TPanel", "name": "Panel1", "settings": [["Align", "alTop"], ["Height", 60], ["BevelOuter", "bvNone"],
      ["Color", "clInfoBk"], ["Font.Color", "clHighlight"], ["Constraints.MinHeight", 40], ["Constraints.MaxWidth", 900]],
      "children": [
        {"class": "TButton", "name": "Button2", "settings": [["Left", 4], ["TabOrder", 1], ["OnClick", "Button2Click"]]},
        {"class": "TButton", "name": "Button1", "settings": [["Left", 90], ["TabOrder", 0], ["Caption", "첫째"],
          ["OnClick", "Button1Click"], ["Visible", false], ["Enabled", false]]},
        {"class": "TLabel", "name": "Label1", "settings": [["AutoSize", false], ["Caption", "이름표"], ["ParentColor", false]]}]},
    {"class": "TSplitter", "name": "Splitter1", "settings": [["Cursor", "crVSplit"], ["Align", "alTop"], ["MinSize", 12]]},
    {"class": "TPageControl", "name": "PageControl1", "settings": [["Align", "alClient"], ["ActivePage", "Second"]],
      "children": [
        {"class": "TTabSheet", "name": "First", "settings": [["Caption", "하나"], ["TabVisible", false]],
          "children": [{"class": "TMemo", "name": "Memo1", "settings": [["Align", "alClient"], ["Lines", ["가", "", "나"]],
            ["ScrollBars", "ssVertical"], ["WordWrap", false]]}]},
        {"class": "TTabSheet", "name": "Second", "settings": [["Caption", "둘"], ["ImageIndex", 2], ["PageIndex", 0]],
          "children": [{"class": "TStringGrid", "name": "Grid1", "settings": [["ColCount", 3], ["FixedRows", 0],
            ["Options", ["goFixedVertLine", "goRangeSelect"]]]}]}]},
    {"class": "TStatusBar", "name": "StatusBar1", "settings": [["Panels", ["a", "b"]], ["SimpleText", "준비"]]}
  ]})";

TEST(FormWriter, WhatIsWrittenReadsBackToTheSameComponents)
{
    TStoredForm form;
    FormReader::ReadFrom(form, EveryKind);
    // Changed as a learner changes a window, through the same setters.
    form.PageControl1->Pages(1)->SetPageIndex(0);
    form.Splitter1->SetAlignValue(TControl::alBottom);
    form.Label1->SetParentFont(false);
    form.Label1->Font()->SetHeight(-20);
    const QByteArray written = FormWriter::Write(form, FormWriter::RootClass::AsIs);

    TStoredForm readBack;
    FormReader::ReadFrom(readBack, written);
    ExpectSameTree(form, readBack);
    EXPECT_EQ(FormWriter::Write(readBack, FormWriter::RootClass::AsIs), written) << "written again";
}

TEST(FormWriter, ReadingWhatWasScaledGivesTheSameWindowOnTheSameScreen)
{
    // Made for another resolution and a smaller text, so that the font and every place scale.
    TStoredForm form;
    FormReader::ReadAndScale(form, R"({"class": "TStoredForm", "name": "Scaled", "settings": [
        ["Width", 333], ["Height", 217], ["Font.Height", -9], ["Font.Name", "Nanum Gothic"], ["PixelsPerInch", 72], ["TextHeight", 7]],
      "children": [{"class": "TButton", "name": "Button1", "settings": [["Left", 7], ["Top", 11], ["Width", 61], ["Height", 19]]}]})");
    ASSERT_NE(form.TextHeight(), 7) << "nothing was scaled";
    const QByteArray written = FormWriter::Write(form, FormWriter::RootClass::AsIs);

    TStoredForm readBack;
    FormReader::ReadAndScale(readBack, written);
    ExpectSameTree(form, readBack);
}

// Read, written and read again gives the same components with the same settings, and writing
// what was read back gives the same text: writing a definition twice changes nothing.
template <typename FormClass>
void ExpectWrittenFormReadsBackTheSame(const QByteArray& definition)
{
    FormClass form(nullptr);
    FormReader::ReadFrom(form, definition);
    const QByteArray written = FormWriter::Write(form, FormWriter::RootClass::AsIs);
    FormClass readBack(nullptr);
    FormReader::ReadFrom(readBack, written);
    ExpectSameTree(form, readBack);
    EXPECT_EQ(FormWriter::Write(readBack, FormWriter::RootClass::AsIs), written) << "written again";
}

// What a setting changes besides its own value must come back too: a label that stops taking
// its container's colour keeps a colour equal to the class's default, and a status bar keeps
// the colour its class gives it.
TEST(FormWriter, ColoursOfTheirOwnEqualToTheDefaultReadBack)
{
    ExpectWrittenFormReadsBackTheSame<TForm>(R"({"class": "TForm", "name": "Colours", "children": [
        {"class": "TLabel", "name": "Own", "settings": [["ParentColor", false]]},
        {"class": "TLabel", "name": "Taken", "settings": [["Color", "clInfoBk"], ["ParentColor", true]]},
        {"class": "TStatusBar", "name": "Bar"}]})");
}

// The program's own definitions, read with TStoredForm at the root.
struct StoredForm {
    const char* name;
    // The class at the root of the file.
    const char* rootClass;
};

// The stored definition with TStoredForm at its root, so that it reads in full.
QByteArray AsStoredForm(const StoredForm& stored)
{
    const QByteArray text = ReadFile(QStringLiteral(ALIGNDEMO_FORMS_DIR "/%1.json").arg(QLatin1String(stored.rootClass)));
    const QByteArray rootClass = QByteArray("\"class\": \"") + stored.rootClass + '"';
    EXPECT_TRUE(text.contains(rootClass));
    return QByteArray(text).replace(rootClass, "\"class\": \"TStoredForm\"");
}

// Parsed and printed again, so that a difference shows as lines of a diff.
std::string Printed(const QByteArray& text)
{
    return QJsonDocument(Content(text)).toJson().toStdString();
}

class StoredForms : public testing::TestWithParam<StoredForm> {};

TEST_P(StoredForms, AreWrittenBackAsTheyAre)
{
    const QByteArray definition = AsStoredForm(GetParam());
    TStoredForm form;
    FormReader::ReadFrom(form, definition);
    EXPECT_EQ(Printed(FormWriter::Write(form, FormWriter::RootClass::AsIs)), Printed(definition));
}

TEST_P(StoredForms, ReadBackToTheSameComponents)
{
    ExpectWrittenFormReadsBackTheSame<TStoredForm>(AsStoredForm(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(FormWriter, StoredForms,
                         testing::Values(StoredForm{"TForm1", "TForm1"}, StoredForm{"TForm2", "TForm2"},
                                         StoredForm{"TForm3", "TForm3"}),
                         CaseName<StoredForm>);

// The examples are written by hand, short, in an order that teaches: written out they differ
// from their files (places and sizes of every control, the form's font), but they read back the
// same.
QStringList ExampleFiles()
{
    const QDir folder(QStringLiteral(ALIGNDEMO_EXAMPLES_DIR));
    QStringList files;
    for (const QString& name : folder.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name))
        files << folder.filePath(name);
    return files;
}

class WrittenExamples : public testing::TestWithParam<QString> {};

TEST_P(WrittenExamples, ReadBackToTheSameComponents)
{
    ExpectWrittenFormReadsBackTheSame<TForm>(ReadFile(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(FormWriter, WrittenExamples, testing::ValuesIn(ExampleFiles()), [](const auto& row) {
    return QFileInfo(row.param).completeBaseName().replace(QLatin1Char('-'), QLatin1Char('_')).toStdString();
});

// A form class written as the plain form leaves out its handlers, which the plain form could not
// bind, and keeps everything else.
TEST(FormWriter, APlainFormKeepsAllButTheHandlers)
{
    TStoredForm form;
    FormReader::ReadFrom(form, AsStoredForm(StoredForm{"TForm1", "TForm1"}));
    const QByteArray written = FormWriter::Write(form, FormWriter::RootClass::PlainForm);
    EXPECT_THAT(written.toStdString(), testing::StartsWith("{\n  \"class\": \"TForm\",\n"));
    EXPECT_FALSE(written.contains("OnClick")) << written.toStdString();

    TForm plain(nullptr);
    FormReader::ReadFrom(plain, written);
    ASSERT_EQ(plain.Components().size(), form.Components().size());
    for (std::size_t i = 0; i < form.Components().size(); ++i) {
        const auto* want = qobject_cast<const TControl*>(form.Components()[i]);
        const auto* got = qobject_cast<const TControl*>(plain.Components()[i]);
        ASSERT_TRUE(want && got);
        EXPECT_EQ(got->Name(), want->Name());
        EXPECT_EQ(got->Bounds(), want->Bounds()) << want->Name().toStdString();
        EXPECT_EQ(got->property("Caption"), want->property("Caption")) << want->Name().toStdString();
    }
}

// Saving never loses the file silently: every failure names it, and an old file stays whole.
struct FailingSave {
    const char* name;
    // Prepares the place inside a scratch folder and gives the path to save to.
    QString (*prepare)(const QDir& scratch);
    // The administrator writes into read-only folders.
    bool failsForTheAdministrator{true};
};

class FailingSaves : public testing::TestWithParam<FailingSave> {};

TEST_P(FailingSaves, RaiseAnExceptionNamingTheFile)
{
    if (!GetParam().failsForTheAdministrator && geteuid() == 0)
        GTEST_SKIP() << "run as root";
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString path = GetParam().prepare(QDir(scratch.path()));
    const QByteArray before = QFile::exists(path) && !QFileInfo(path).isDir() ? ReadFile(path) : QByteArray();
    TForm form(nullptr);
    try {
        FormWriter::Save(form, path, FormWriter::RootClass::AsIs);
        FAIL() << "no exception";
    } catch (const Exception& error) {
        EXPECT_THAT(error.Message().toStdString(), testing::HasSubstr("Cannot save " + path.toStdString() + ": "));
    }
    if (!before.isEmpty()) {
        EXPECT_EQ(ReadFile(path), before) << "the old file changed";
    }
    QFile::setPermissions(QFileInfo(path).absolutePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

INSTANTIATE_TEST_SUITE_P(
    FormWriter, FailingSaves,
    testing::Values(
        FailingSave{"FolderMissing", [](const QDir& scratch) { return scratch.filePath(QStringLiteral("missing/form.json")); }},
        FailingSave{"FolderInTheWay", [](const QDir& scratch) {
            scratch.mkdir(QStringLiteral("form.json"));
            return scratch.filePath(QStringLiteral("form.json"));
        }},
        FailingSave{"FileInPlaceOfTheFolder", [](const QDir& scratch) {
            QFile file(scratch.filePath(QStringLiteral("plain")));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            return scratch.filePath(QStringLiteral("plain/form.json"));
        }},
        // A read-only folder keeps the old file: the new text cannot be put beside it.
        FailingSave{"ReadOnlyFolder", [](const QDir& scratch) {
            scratch.mkdir(QStringLiteral("locked"));
            const QString path = scratch.filePath(QStringLiteral("locked/form.json"));
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("{\"old\": true}");
            file.close();
            QFile::setPermissions(scratch.filePath(QStringLiteral("locked")), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            return path;
        }, false}),
    [](const auto& row) { return std::string(row.param.name); });

// A disk that fills up during the save, made real by a file-size limit on a child process (the
// write that passes it fails with EFBIG instead of killing the child): the buffered text only
// fails once it is flushed, and the old file must stay as it was, with no half-written file left
// beside it.
TEST(FormWriter, SaveThatRunsOutOfRoomKeepsTheOldFileAndSaysWhy)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString path = QDir(scratch.path()).filePath(QStringLiteral("form.json"));
    const QByteArray old = "{\"class\": \"TForm\", \"name\": \"Old\"}\n";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(old), old.size());
    }
    TStoredForm form;
    FormReader::ReadFrom(form, EveryKind);
    constexpr rlim_t room = 256;
    ASSERT_GT(FormWriter::Write(form, FormWriter::RootClass::AsIs).size(), static_cast<qsizetype>(room));

    int channel[2]{};
    ASSERT_EQ(pipe(channel), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        close(channel[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{room, room};
        QByteArray report = "saved";
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            report = "no file-size limit";
        else
            try {
                FormWriter::Save(form, path, FormWriter::RootClass::AsIs);
            } catch (const Exception& error) {
                report = error.Message().toUtf8();
            }
        const bool written = write(channel[1], report.constData(), static_cast<std::size_t>(report.size())) == report.size();
        _exit(written ? 0 : 1);
    }
    close(channel[1]);
    QByteArray report;
    char buffer[512];
    for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, got);
    close(channel[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;

    EXPECT_THAT(report.toStdString(), testing::HasSubstr("Cannot save " + path.toStdString() + ": " + std::strerror(EFBIG)));
    EXPECT_EQ(ReadFile(path), old) << "the old file changed";
    EXPECT_EQ(QDir(scratch.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("form.json")}) << "a partial file was left";
}

TEST(FormWriter, SaveWritesTheDefinitionOverTheOldFile)
{
    QTemporaryDir scratch;
    const QString path = QDir(scratch.path()).filePath(QStringLiteral("form.json"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(10000, ' '));
    old.close();
    TStoredForm form;
    FormReader::ReadFrom(form, EveryKind);
    FormWriter::Save(form, path, FormWriter::RootClass::AsIs);
    EXPECT_EQ(ReadFile(path), FormWriter::Write(form, FormWriter::RootClass::AsIs));
}

} // namespace

#include "FormWriterTest.moc"
