#include "components/playground/DefinitionFile.h"
#include "components/playground/FaultPanel.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <ostream>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A byte-order mark is not a column, and text before the first line break is line 1.
TEST(DefinitionFile, CountsLinesAndCharactersFromOne)
{
    const DefinitionFile file(QStringLiteral("f.json"), "\xEF\xBB\xBF{\n\t\"a\": \"\xEA\xB0\x80\xEA\xB0\x80\", \"b\"");
    EXPECT_EQ(file.PositionOf(3), (TextPosition{1, 1}));
    EXPECT_EQ(file.PositionOf(5), (TextPosition{2, 1}));
    EXPECT_EQ(file.PositionOf(6), (TextPosition{2, 2})) << "a tab is one column";
    // Past the two syllables of three bytes each, and their quotes: "a": "가가", → the "b".
    EXPECT_EQ(file.PositionOf(file.Text().lastIndexOf("\"b\"")), (TextPosition{2, 13}));
    EXPECT_EQ(file.PositionOf(1'000'000), file.PositionOf(file.Text().size()));
}

struct PointerCase {
    const char* name;
    const char* pointer;
    // Where the value named begins: the text that starts there.
    const char* startsWith;
};

class Pointers : public testing::TestWithParam<PointerCase> {};

TEST_P(Pointers, LeadToWhereTheValueBegins)
{
    // Strings holding brackets and escaped quotes, a repeated key (the parser keeps the last),
    // nested lists.
    const DefinitionFile file(QStringLiteral("f.json"), R"( {"comment": "a ] } \" [ {", "settings": [["Caption", "[x]"], ["Lines", [["a"], "b"]]],
        "children": [], "children": [{"name": "One"}, {"name": "Two", "settings": [["Left", 1]]}]})");
    const std::optional<qsizetype> offset = file.OffsetOf(QString::fromLatin1(GetParam().pointer));
    ASSERT_TRUE(offset.has_value());
    EXPECT_EQ(file.Text().mid(*offset, qstrlen(GetParam().startsWith)), QByteArray(GetParam().startsWith));
}

INSTANTIATE_TEST_SUITE_P(
    DefinitionFile, Pointers,
    testing::Values(
        PointerCase{"Root", "", R"({"comment")"},
        PointerCase{"SecondSetting", "/settings/1", R"(["Lines")"},
        PointerCase{"LastOfRepeatedKeys", "/children/1", R"({"name": "Two")"},
        PointerCase{"Deep", "/children/1/settings/0", R"(["Left", 1])"},
        // As near as the pointer could be followed.
        PointerCase{"PastTheEndOfAList", "/children/2", R"([{"name": "One")"},
        PointerCase{"NoSuchMember", "/children/0/settings/0", R"({"name": "One")"}),
    [](const auto& row) { return std::string(row.param.name); });

// What may stand at a definition's path when it is opened. Read looks at the path first;
// ReadOpened is what follows that look, and meets whatever was put there in between.
enum class Reading { LookingFirst, OpeningAtOnce };

struct OpenedPath {
    const char* name;
    Reading reading;
    // Makes what stands at the path, in a scratch folder.
    void (*make)(const QString& path);
    // What the error ends with after the path, or nothing where the file reads.
    const char* problem;
    bool failsForTheAdministrator{true};
};

void MakeFifo(const QString& path)
{
    ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
}

void MakeFile(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"class": "TForm"})");
}

void PrintTo(const OpenedPath& row, std::ostream* out) { *out << row.name; }

class OpenedPaths : public testing::TestWithParam<OpenedPath> {};

TEST_P(OpenedPaths, AreReadOnlyWhenTheOpenedFileIsARegularFile)
{
    if (!GetParam().failsForTheAdministrator && geteuid() == 0)
        GTEST_SKIP() << "run as root";
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString path = QDir(scratch.path()).filePath(QStringLiteral("form.json"));
    GetParam().make(path);
    auto reading = std::async(std::launch::async, [&] {
        try {
            const DefinitionFile file = GetParam().reading == Reading::LookingFirst ? DefinitionFile::Read(path) : DefinitionFile::ReadOpened(path);
            return std::string("read: ") + file.Text().toStdString();
        } catch (const EReadError& error) {
            return error.Message().toStdString();
        }
    });
    if (reading.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        // Stuck in the open of a FIFO: a writer lets it go, so that the test can end.
        const int writer = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
        reading.wait();
        ::close(writer);
        FAIL() << "the read waited for a writer";
    }
    const std::string got = reading.get();
    if (*GetParam().problem == '\0')
        EXPECT_EQ(got, R"(read: {"class": "TForm"})");
    else
        EXPECT_EQ(got, path.toStdString() + GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(
    DefinitionFile, OpenedPaths,
    testing::Values(
        OpenedPath{"FifoLookedAt", Reading::LookingFirst, MakeFifo, ": not a regular file"},
        // A FIFO swapped in after the look: no writer ever comes.
        OpenedPath{"FifoOpened", Reading::OpeningAtOnce, MakeFifo, ": not a regular file"},
        OpenedPath{"LinkToAFifoOpened", Reading::OpeningAtOnce,
                   [](const QString& path) {
                       MakeFifo(path + QStringLiteral(".fifo"));
                       ASSERT_TRUE(QFile::link(path + QStringLiteral(".fifo"), path));
                   },
                   ": not a regular file"},
        OpenedPath{"FolderOpened", Reading::OpeningAtOnce, [](const QString& path) { ASSERT_TRUE(QDir().mkdir(path)); }, ": not a regular file"},
        OpenedPath{"NothingOpened", Reading::OpeningAtOnce, [](const QString&) {}, ": no such file"},
        OpenedPath{"UnreadableFileOpened", Reading::OpeningAtOnce,
                   [](const QString& path) {
                       MakeFile(path);
                       QFile::setPermissions(path, QFileDevice::WriteOwner);
                   },
                   ": cannot be read: Permission denied", false},
        OpenedPath{"FileLookedAt", Reading::LookingFirst, MakeFile, ""},
        OpenedPath{"FileOpened", Reading::OpeningAtOnce, MakeFile, ""}),
    [](const auto& row) { return std::string(row.param.name); });

// The lines a fault is shown with over the learner's window.
struct ExcerptCase {
    const char* name;
    QByteArray text;
    TextPosition place;
    std::string excerpt;
};

class Excerpts : public testing::TestWithParam<ExcerptCase> {};

TEST_P(Excerpts, ShowTheLineBeforeTheLineAtFaultAndACaretUnderTheColumn)
{
    EXPECT_EQ(FaultPanel::Excerpt(GetParam().text, GetParam().place).toStdString(), GetParam().excerpt);
}

INSTANTIATE_TEST_SUITE_P(
    FaultPanel, Excerpts,
    testing::Values(
        ExcerptCase{"SecondLine", "{\"class\": \"TForm\",\n  \"name\": 7\n}", {2, 11}, "1 | {\"class\": \"TForm\",\n2 |   \"name\": 7\n  |           ^"},
        ExcerptCase{"FirstLine", "[1, 2]", {1, 1}, "1 | [1, 2]\n  | ^"},
        ExcerptCase{"NumbersOfTwoDigits", QByteArray("\n").repeated(9) + "  x", {10, 3}, " 9 | \n10 |   x\n   |   ^"},
        ExcerptCase{"TabsAsOneColumn", "\t\"a\"", {1, 2}, "1 |  \"a\"\n  |  ^"},
        ExcerptCase{"LongLineAroundTheColumn", QByteArray(200, 'x') + "!" + QByteArray(200, 'y'), {1, 201},
                    "1 | …" + std::string(50, 'x') + "!" + std::string(49, 'y') + "…\n  | " + std::string(51, ' ') + "^"},
        ExcerptCase{"BeyondTheText", "{}", {5, 1}, ""}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(DefinitionFile, FindsThePlaceAFaultGives)
{
    EXPECT_EQ(DefinitionFile::PlaceIn(QStringLiteral("a/b.json:12:5: Error reading TForm"), QStringLiteral("a/b.json")), (TextPosition{12, 5}));
    EXPECT_EQ(DefinitionFile::PlaceIn(QStringLiteral("a/b.json: no such file"), QStringLiteral("a/b.json")), std::nullopt);
    EXPECT_EQ(DefinitionFile::PlaceIn(QStringLiteral("c.json:1:1: x"), QStringLiteral("a/b.json")), std::nullopt);
}

} // namespace
