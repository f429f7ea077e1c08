#include "components/playground/DefinitionFile.h"

#include <gtest/gtest.h>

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

} // namespace
