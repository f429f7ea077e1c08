/*
 * Feeds small JSON definitions to FormReader and checks the outcome: the form that was built, or
 * the message and JSON pointer of the exception raised. Helper functions assemble the definitions
 * from fragments, and tables of rows run through parameterized tests, one for messages, one for
 * places, one for refused texts and two for scaling. Expected messages are spelt out as text, so a
 * change in the reader's wording or limits has to be repeated in the rows. Reading and scaling are
 * two steps: ReadFrom builds the form from the bytes it is given, and ScaleToScreen then adapts
 * that form to the screen metrics passed in.
 */
#include "components/controls/Button.h"
#include "components/core/Exception.h"
#include "components/core/Form.h"
#include "components/reader/FormReader.h"
#include "components/controls/Label.h"
#include "components/controls/Memo.h"
#include "components/reader/SettingValue.h"

#include "tests/support/QtPrinting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

// A form with the kinds of members and handlers that definitions refer to.
class TTestForm : public TForm {
    Q_OBJECT
    Q_PROPERTY(TButton* Button1 MEMBER Button1)
    Q_PROPERTY(TButton* Button2 MEMBER Button2)

public:
    explicit TTestForm(TComponent* owner = nullptr) : TForm{owner} {}

    // The reader fills this member from the component of the same name, found through the property
    // declared above. The declared type counts too: a TLabel named Button1 is refused in the
    // MemberOfAnotherClass row. It stays null until a definition has a component of that name.
    TButton* Button1{nullptr};
    TButton* Button2{nullptr};
    // Counted rather than flagged, so that a handler connected twice would show as 2 after a
    // single click.
    int clicks{0};
    TObject* lastSender{nullptr};

    // Q_INVOKABLE enters the method in the meta-object, where it can be looked up by the text a
    // definition gives, as in ["OnClick", "ButtonClick"]. As a plain member function it could not
    // be found by name.
    Q_INVOKABLE void ButtonClick(TObject* Sender)
    {
        ++clicks;
        lastSender = Sender;
    }
};

namespace {

// Both arguments are raw JSON pasted between the brackets, with no escaping and no commas added,
// so several settings or children must come already separated by commas. An empty argument gives
// an empty list. The views carry their own length, which lets a fragment hold a NUL byte. The
// fixed names TTestForm and TestForm are the ones the expected messages begin with.
QByteArray Definition(QByteArrayView rootSettings, QByteArrayView children)
{
    return QByteArray(R"({"class": "TTestForm", "name": "TestForm", "settings": [)")
        .append(rootSettings)
        .append(R"(], "children": [)")
        .append(children)
        .append("]}");
}

// Panels inside panels, depth of them, on the form.
QByteArray NestedPanels(int depth)
{
    // Empty until the innermost panel has been written; the loop uses this to tell that panel from
    // those around it.
    QByteArray node;
    // Works from the inside out, as the text of a panel must be finished before the next one can
    // enclose it. For a depth of 2 the first pass writes Panel2 without children and the second
    // writes Panel1 around it. The number in a name is therefore its level, and Panel65 is the
    // first one past a limit of 64.
    for (int level = depth; level >= 1; --level) {
        const QByteArray children = node.isEmpty() ? QByteArray() : R"(, "children": [)" + node + "]";
        node = R"({"class": "TPanel", "name": "Panel)" + QByteArray::number(level) + '"' + children + "}";
    }
    return Definition("", node.constData());
}

// count labels side by side on the form.
QByteArray ManyLabels(int count)
{
    // Joined from a list so that no comma trails the last label, which would make the JSON
    // malformed. The names run from Label1 to the count without repeats; a repeated name would be
    // refused as a duplicate before the limit on components was reached.
    QByteArrayList labels;
    for (int i = 1; i <= count; ++i)
        labels << R"({"class": "TLabel", "name": "Label)" + QByteArray::number(i) + R"("})";
    return Definition("", labels.join(", ").constData());
}

// A memo whose second line is length characters long.
QByteArray MemoWithALineOf(int length)
{
    // The quotes belong to the JSON and not to the length. As x needs no escape, the memo line has
    // exactly as many characters as were asked for.
    const QByteArray line = '"' + QByteArray(length, 'x') + '"';
    // The short line in front puts the long one at index 1, which the message about a line that is
    // too long calls text 2, since it counts from one.
    return Definition("", (R"({"class": "TMemo", "name": "Notes", "settings": [["Lines", ["first", )" + line + "]]]}").constData());
}

// One faulty definition and the complaint it must raise.
struct BrokenDefinition {
    // Becomes the last part of the test's name, so it has to be unique in its table and made of
    // letters and digits.
    const char* name;
    QByteArray definition;
    // Needs to be just a part of the message. Some rows leave out the beginning, and the Malformed
    // row stops before the offset.
    const char* message;
};

class BrokenDefinitions : public testing::TestWithParam<BrokenDefinition> {};

// Reads the row's definition into a fresh form and expects an EReadError; an exception of another
// type is not caught here and fails the test.
TEST_P(BrokenDefinitions, RaiseAnExceptionNamingFormComponentAndSetting)
{
    auto form = std::make_unique<TTestForm>();
    try {
        FormReader::ReadFrom(*form, GetParam().definition);
        // FAIL also leaves the test, so the check after the catch runs just for reads that were
        // refused.
        FAIL() << "no exception";
    } catch (const EReadError& error) {
        EXPECT_THAT(error.Message().toStdString(), testing::HasSubstr(GetParam().message));
    }
    // The loading state must end even when an exception cuts the read short. The form is created
    // outside the try block so that it can still be asked here.
    EXPECT_FALSE(form->Loading());
}

// Used twice in one list by the DuplicateName row, which needs two components that agree in name
// and class.
const char* const Button = R"({"class": "TButton", "name": "Button1"})";

// Two page controls, the first naming the second's sheet as its active page.
const char* const TwoPageControls = R"({"class": "TPageControl", "name": "Pages1", "settings": [["Left", 0], ["ActivePage", "Sheet2"]],
                                        "children": [{"class": "TTabSheet", "name": "Sheet1"}]},
                                       {"class": "TPageControl", "name": "Pages2", "children": [{"class": "TTabSheet", "name": "Sheet2"}]})";

// In the first two rows the message has the class alone, as the text yields no form name: one
// breaks off inside the settings and the other is a list. The rows for limits go one past the
// reader's constants, but their messages spell out 64, 1000 and 10000, so changing a constant
// means changing the text as well. Likewise -16777216 lies one below the lowest number accepted.
INSTANTIATE_TEST_SUITE_P(
    FormReader, BrokenDefinitions,
    testing::Values(
        BrokenDefinition{"Malformed", R"({"class": "TTestForm", "settings": [)", "Error reading TTestForm: malformed definition at offset"},
        BrokenDefinition{"NotAnObject", "[1, 2]", "Error reading TTestForm: the definition is not an object"},
        BrokenDefinition{"OtherFormClass", R"({"class": "TOther", "name": "TestForm"})", "Error reading TTestForm, TestForm: the definition is for class \"TOther\"; its root must be TTestForm or TForm"},
        BrokenDefinition{"UnknownClass", Definition("", R"({"class": "TNoSuchControl", "name": "Thing1"})"),
                         "Error reading TTestForm, TestForm.Thing1: unknown class \"TNoSuchControl\""},
        BrokenDefinition{"UnknownSetting", Definition(R"(["Colour", "clBtnFace"])", ""), "Error reading TTestForm, TestForm, setting Colour: unknown setting"},
        BrokenDefinition{"UnknownNestedSetting", Definition("", R"({"class": "TButton", "name": "Button1", "settings": [["Constraints.Minimum", 3]]})"),
                         "Error reading TTestForm, TestForm.Button1, setting Constraints.Minimum: unknown setting"},
        BrokenDefinition{"SettingOfANonObject", Definition(R"(["Left.Value", 3])", ""), "Error reading TTestForm, TestForm, setting Left.Value: unknown setting"},
        BrokenDefinition{"TextForANumber", Definition(R"(["Left", "ten"])", ""), "Error reading TTestForm, TestForm, setting Left: expected a whole number from -16777215 to 16777215, found \"ten\""},
        BrokenDefinition{"FractionForANumber", Definition(R"(["Width", 1.5])", ""), "setting Width: expected a whole number from -16777215 to 16777215, found 1.5"},
        // Found by fuzzing: sums of positions and sizes (and scaled sizes) left the 32-bit range.
        BrokenDefinition{"NumberBeyondTheLargestExtent", Definition(R"(["ClientWidth", 2147483647])", ""),
                         "Error reading TTestForm, TestForm, setting ClientWidth: expected a whole number from -16777215 to 16777215, found 2147483647"},
        BrokenDefinition{"NegativeNumberBeyondTheLargestExtent", Definition("", R"({"class": "TButton", "name": "Button1", "settings": [["Left", -16777216]]})"),
                         "Error reading TTestForm, TestForm.Button1, setting Left: expected a whole number from -16777215 to 16777215, found -16777216"},
        BrokenDefinition{"NumberForAText", Definition(R"(["Caption", 12])", ""), "setting Caption: expected a text, found 12"},
        BrokenDefinition{"NegativeSize", Definition("", R"({"class": "TButton", "name": "Button1", "settings": [["Height", -5]]})"),
                         "Error reading TTestForm, TestForm.Button1, setting Height: a size cannot be negative, found -5"},
        BrokenDefinition{"NegativeLimit", Definition("", R"({"class": "TButton", "name": "Button1", "settings": [["Constraints.MinHeight", -1]]})"),
                         "setting Constraints.MinHeight: a size cannot be negative, found -1"},
        BrokenDefinition{"TextForABoolean", Definition(R"(["OldCreateOrder", "no"])", ""), "setting OldCreateOrder: expected True or False, found \"no\""},
        BrokenDefinition{"UnknownIdentifier", Definition("", R"({"class": "TButton", "name": "Button1", "settings": [["Align", "alMiddle"]]})"),
                         "Error reading TTestForm, TestForm.Button1, setting Align: \"alMiddle\" is not one of the identifiers of TAlign"},
        BrokenDefinition{"NumberForAnIdentifier", Definition(R"(["BorderStyle", 3])", ""), "setting BorderStyle: expected an identifier, found 3"},
        BrokenDefinition{"UnknownIdentifierInASet", Definition(R"(["Font.Style", ["fsHuge"]])", ""),
                         "setting Font.Style: \"fsHuge\" is not one of the identifiers of TFontStyles"},
        BrokenDefinition{"IdentifierForASet", Definition(R"(["BorderIcons", "biMinimize"])", ""), "setting BorderIcons: expected a set of identifiers"},
        BrokenDefinition{"UnknownHandler", Definition("", R"({"class": "TButton", "name": "Button1", "settings": [["OnClick", "NoSuchClick"]]})"),
                         "Error reading TTestForm, TestForm.Button1, setting OnClick: the form has no handler NoSuchClick"},
        BrokenDefinition{"DuplicateName", Definition("", (std::string(Button) + ", " + Button).c_str()),
                         "Error reading TTestForm, TestForm.Button1: a component named Button1 already exists"},
        BrokenDefinition{"UnnamedComponent", Definition("", R"({"class": "TButton"})"), "TestForm.<unnamed>: a component has no name"},
        BrokenDefinition{"MemberOfAnotherClass", Definition("", R"({"class": "TLabel", "name": "Button1"})"),
                         "Error reading TTestForm, TestForm.Button1: the form declares Button1 as TButton*, not TLabel"},
        BrokenDefinition{"ReferenceToNothing", Definition(R"(["ActiveControl", "Nobody"])", ""), "Error reading TTestForm, TestForm, setting ActiveControl: no component is named Nobody"},
        BrokenDefinition{"ActivePageOfAnotherPageControl", Definition("", TwoPageControls),
                         "Error reading TTestForm, TestForm.Pages1, setting ActivePage: Sheet2 is not a page of Pages1"},
        BrokenDefinition{"ReferenceToAWindowlessControl", Definition(R"(["ActiveControl", "Label1"])", R"({"class": "TLabel", "name": "Label1"})"),
                         "setting ActiveControl: Label1 is not a TWinControl"},
        BrokenDefinition{"ChildOfANonContainer", Definition("", R"({"class": "TLabel", "name": "Label1", "children": [{"class": "TButton", "name": "Button1"}]})"),
                         "Error reading TTestForm, TestForm.Label1: a TLabel cannot hold other controls"},
        BrokenDefinition{"SettingsNotPairs", Definition(R"(["Left"])", ""), "Error reading TTestForm, TestForm: a setting is not a [name, value] pair"},
        BrokenDefinition{"MisspeltMember", Definition("", R"({"class": "TPanel", "name": "Panel1", "childen": []})"),
                         "Error reading TTestForm, TestForm.Panel1: unknown member \"childen\""},
        BrokenDefinition{"MisspeltMemberOfTheForm", R"({"class": "TTestForm", "name": "TestForm", "setings": []})",
                         "Error reading TTestForm, TestForm: unknown member \"setings\""},
        // Only the form may name the schema that an editor checks the file against.
        BrokenDefinition{"SchemaOfAChild", Definition("", R"({"class": "TPanel", "name": "Panel1", "$schema": "form.schema.json"})"),
                         "Error reading TTestForm, TestForm.Panel1: unknown member \"$schema\""},
        BrokenDefinition{"NestedTooDeep", NestedPanels(FormReader::MostNesting + 1),
                         "Panel63.Panel64.Panel65: controls are nested more than 64 deep"},
        BrokenDefinition{"TooManyComponents", ManyLabels(FormReader::MostComponents + 1),
                         "Error reading TTestForm, TestForm.Label1001: a form may have at most 1000 components"},
        BrokenDefinition{"LineLongerThanAListTakes", MemoWithALineOf(SettingValue::LongestLine + 1),
                         "TestForm.Notes, setting Lines: text 2 of the list has 10001 characters; a line of a list has at most 10000"}),
    [](const auto& row) { return std::string(row.param.name); });

// The counterpart of the three limit rows above: the same helpers, called with the limit itself
// rather than one more, must give definitions that are read without an exception. Together they
// pin the limit from both sides.
TEST(FormReader, ReadsUpToTheLimitsOfNestingAndComponents)
{
    TTestForm nested;
    FormReader::ReadFrom(nested, NestedPanels(FormReader::MostNesting));
    // Panel64 is the innermost panel, so finding it shows that the whole chain was built. The form
    // finds it although it lies 64 levels down, as the form's lookup is not confined to its direct
    // children.
    EXPECT_NE(nested.FindComponent(QStringLiteral("Panel64")), nullptr);
    TTestForm crowded;
    FormReader::ReadFrom(crowded, ManyLabels(FormReader::MostComponents));
    // The form itself is not counted: 1000 labels make exactly 1000 components.
    EXPECT_EQ(crowded.Components().size(), std::size_t{FormReader::MostComponents});
    TTestForm wordy;
    FormReader::ReadFrom(wordy, MemoWithALineOf(SettingValue::LongestLine));
    // Index 1 is the long line. Its size is compared with the limit to show that it was kept whole
    // and not cut.
    EXPECT_EQ(qobject_cast<TMemo*>(wordy.FindComponent(QStringLiteral("Notes")))->Lines().at(1).size(), SettingValue::LongestLine);
}

// The JSON pointer of the node or setting at fault, for tools that show it in the text.
struct LocatedFault {
    const char* name;
    QByteArray definition;
    // Positions in the pointer count from zero, so /children/0/settings/1 is the second setting of
    // the first child.
    const char* location;
};

class LocatedFaults : public testing::TestWithParam<LocatedFault> {};

// The place is compared exactly, unlike the message in the test above. The message is printed if
// the comparison fails, since a wrong place often means that a different fault was met first.
TEST_P(LocatedFaults, CarryThePointerOfWhatIsAtFault)
{
    TTestForm form;
    try {
        FormReader::ReadFrom(form, GetParam().definition);
        FAIL() << "no exception";
    } catch (const EReadError& error) {
        EXPECT_EQ(error.Location(), QString::fromLatin1(GetParam().location)) << error.Message().toStdString();
    }
}

// Rows put something harmless before the fault where they can, so that a pointer stuck at index 0
// would be noticed. In SettingOfTheForm, Left is setting 0 and the unknown Colour is setting 1.
// TwoPageControls has a Left before its ActivePage for the same purpose, which gives
// /children/0/settings/1.
INSTANTIATE_TEST_SUITE_P(
    FormReader, LocatedFaults,
    testing::Values(
        LocatedFault{"ClassOfTheRoot", R"({"class": "TOther"})", "/class"},
        LocatedFault{"SettingOfTheForm", Definition(R"(["Left", 0], ["Colour", 1])", ""), "/settings/1"},
        LocatedFault{"SecondChild", Definition("", R"({"class": "TLabel", "name": "Label1"}, {"class": "TNoSuchControl", "name": "Thing1"})"), "/children/1"},
        LocatedFault{"SettingOfANestedChild",
                     Definition("", R"({"class": "TPanel", "name": "Panel1", "children": [{"class": "TLabel", "name": "Label1", "settings": [["Caption", 1]]}]})"),
                     "/children/0/children/0/settings/0"},
        // Resolved after the whole tree: still the setting that named the component.
        LocatedFault{"ReferenceResolvedAtTheEnd", Definition(R"(["Caption", "x"], ["ActiveControl", "Nobody"])", ""), "/settings/1"},
        // Refused by the setter itself, which knows nothing of the definition.
        LocatedFault{"ReferenceRefusedByTheSetter", Definition("", TwoPageControls), "/children/0/settings/1"},
        // A misspelt member is found where it is written, not at its node.
        LocatedFault{"UnknownMember", Definition("", R"({"class": "TPanel", "name": "Panel1", "childen": []})"), "/children/0/childen"}),
    [](const auto& row) { return std::string(row.param.name); });

// Texts a hostile or broken file may hold: names that are not identifiers (markup among them,
// which Qt shows as rich text wherever it guesses so), NUL characters and halves of surrogate
// pairs. Each is refused with the fault quoted as it stands in the file and the place of the text.
struct HostileText {
    const char* name;
    QByteArray definition;
    // The whole message, compared for equality, because the way the offending text is quoted is
    // part of what is tested. It is a std::string as NameFault puts some of the messages together
    // at run time.
    std::string message;
    const char* location;
};

// GoogleTest finds this overload by the type of its argument and uses it to print the parameter.
// Printing the name keeps the NUL characters and broken surrogates of the definition out of the
// test output.
void PrintTo(const HostileText& row, std::ostream* out) { *out << row.name; }

class HostileTexts : public testing::TestWithParam<HostileText> {};

TEST_P(HostileTexts, AreRefusedAtTheirPlace)
{
    TTestForm form;
    try {
        FormReader::ReadFrom(form, GetParam().definition);
        FAIL() << "no exception";
    } catch (const EReadError& error) {
        EXPECT_EQ(error.Message().toStdString(), GetParam().message);
        EXPECT_EQ(error.Location(), QString::fromLatin1(GetParam().location));
    }
}

// The common end of the messages for refused names; NameFault puts it after the quoted name.
const char* const NotAName = " is not a name: a name has letters, digits and _ and does not start with a digit";

// The first argument is the path after the class, with its leading comma, or empty when the form's
// own name is at fault. The second brings its own quotes. For ", TestForm" and "1Panel" in quotes
// the result begins: Error reading TTestForm, TestForm: "1Panel" is not a name. The path ends at
// the parent, as the refused name is not made part of it.
std::string NameFault(const char* where, const char* quotedName)
{
    return std::string("Error reading TTestForm") + where + ": " + quotedName + NotAName;
}

// The name goes into the JSON unescaped, so a caller writes it as it would stand in a file: a
// quote needs a backslash, and a backslash followed by n reaches the parser as an escaped line
// break.
QByteArray Panel(const char* name)
{
    return QByteArray(R"({"class": "TPanel", "name": ")") + name + R"("})";
}

// A NUL byte in the file itself, not escaped.
constexpr char RawNul[] = "[\"Caption\", \"a\0b\"]";

INSTANTIATE_TEST_SUITE_P(
    FormReader, HostileTexts,
    testing::Values(
        HostileText{"NameOfImageMarkup", Definition("", Panel(R"(<img src=\"/dev/zero\">)")),
                    NameFault(", TestForm", R"("<img src="/dev/zero">")"), "/children/0/name"},
        HostileText{"NameOfLinkMarkup", Definition("", R"({"class": "TPanel", "name": "Panel1", "children": [{"class": "TLabel", "name": "<a href='file:///etc'>x</a>"}]})"),
                    NameFault(", TestForm.Panel1", R"("<a href='file:///etc'>x</a>")"), "/children/0/children/0/name"},
        HostileText{"NameOfTheForm", R"({"class": "TTestForm", "name": "<b>Form</b>"})", NameFault("", R"("<b>Form</b>")"), "/name"},
        HostileText{"NameStartingWithADigit", Definition("", Panel("1Panel")), NameFault(", TestForm", R"("1Panel")"), "/children/0/name"},
        HostileText{"NameWithASpace", Definition("", Panel("Panel 1")), NameFault(", TestForm", R"("Panel 1")"), "/children/0/name"},
        HostileText{"NameWithALetterBeyondAscii", Definition("", Panel("Panel\u00e9")), NameFault(", TestForm", "\"Panel\u00e9\""), "/children/0/name"},
        HostileText{"NameWithALineBreak", Definition("", Panel(R"(Panel\n1)")), NameFault(", TestForm", R"("Panel\u000a1")"), "/children/0/name"},
        HostileText{"RawNulInACaption", Definition(QByteArrayView(RawNul, sizeof RawNul - 1), ""),
                    R"(Error reading TTestForm, TestForm: the text "a\u0000b" holds a NUL character)", "/settings/0"},
        HostileText{"EscapedNulInACaption", Definition(R"(["Caption", "a\u0000b"])", ""),
                    R"(Error reading TTestForm, TestForm: the text "a\u0000b" holds a NUL character)", "/settings/0"},
        HostileText{"NulInASettingName", Definition(R"(["Left", 1], ["Cap\u0000tion", "x"])", ""),
                    R"(Error reading TTestForm, TestForm: the text "Cap\u0000tion" holds a NUL character)", "/settings/1"},
        HostileText{"NulInAnIdentifierOfASet", Definition(R"(["Font.Style", ["fsBold\u0000"]])", ""),
                    R"(Error reading TTestForm, TestForm: the text "fsBold\u0000" holds a NUL character)", "/settings/0"},
        HostileText{"NulInALineOfAMemo", Definition("", R"({"class": "TMemo", "name": "Memo1", "settings": [["Lines", ["one", "\u0000"]]]})"),
                    R"(Error reading TTestForm, TestForm.Memo1: the text "\u0000" holds a NUL character)", "/children/0/settings/0"},
        HostileText{"NulInAComment", Definition("", R"({"class": "TPanel", "name": "Panel1", "comment": "\u0000"})"),
                    R"(Error reading TTestForm, TestForm.Panel1: the text "\u0000" holds a NUL character)", "/children/0/comment"},
        HostileText{"LoneHighSurrogateInACaption", Definition(R"(["Caption", "a\ud800"])", ""),
                    R"(Error reading TTestForm, TestForm: the text "a\ud800" holds half of a surrogate pair)", "/settings/0"},
        HostileText{"LoneLowSurrogateInACaption", Definition(R"(["Caption", "\udc00a"])", ""),
                    R"(Error reading TTestForm, TestForm: the text "\udc00a" holds half of a surrogate pair)", "/settings/0"},
        HostileText{"SurrogatesInTheWrongOrder", Definition(R"(["Caption", "\ude00\ud83d"])", ""),
                    R"(Error reading TTestForm, TestForm: the text "\ude00\ud83d" holds half of a surrogate pair)", "/settings/0"},
        HostileText{"LoneSurrogateInTheSchema", R"({"class": "TTestForm", "name": "TestForm", "$schema": "\udfff"})",
                    R"(Error reading TTestForm, TestForm: the text "\udfff" holds half of a surrogate pair)", "/$schema"},
        // Passed over, its controls would be lost at the next save.
        HostileText{"ChildrenAsAnObject", Definition("", R"({"class": "TPanel", "name": "Panel1", "children": {"Label1": {"class": "TLabel"}}})"),
                    "Error reading TTestForm, TestForm.Panel1: children must be a list of components, found an object", "/children/0/children"}),
    [](const auto& row) { return std::string(row.param.name); });

// The accepted side of the surrogate rows above: a high half followed by its low half is one valid
// character.
TEST(FormReader, TakesCharactersBeyondTheBasicPlaneWrittenOrEscaped)
{
    TTestForm form;
    FormReader::ReadFrom(form, Definition("[\"Caption\", \"\xF0\x9F\x98\x80 \\ud83d\\ude00\"]", ""));
    EXPECT_EQ(form.Caption(), QString::fromUtf8("\xF0\x9F\x98\x80 \xF0\x9F\x98\x80"));
}

// One definition exercises what a successful read has to do: fill members, apply settings, connect
// a handler, resolve a reference and order the controls.
TEST(FormReader, BuildsTheTreeInStoredOrderWithMembersHandlersAndReferences)
{
    TTestForm form;
    // ActiveControl stands first and names the last child, so the reference can be resolved only
    // after the children have been created. Label1 is stored between the buttons to show that the
    // child order differs from the stored order.
    FormReader::ReadFrom(form, Definition(R"(["ActiveControl", "Button2"], ["Caption", "Test"], ["Font.Style", []], ["Font.Height", -13])",
                                          R"({"class": "TButton", "name": "Button1", "settings": [["Left", 8], ["Constraints.MinHeight", 30], ["OnClick", "ButtonClick"]]},
                                             {"class": "TLabel", "name": "Label1"},
                                             {"class": "TButton", "name": "Button2", "settings": [["TabOrder", 0], ["Align", "alTop"]]})"));
    ASSERT_NE(form.Button1, nullptr);
    ASSERT_NE(form.Button2, nullptr);
    EXPECT_EQ(form.Button1->Left(), 8);
    EXPECT_EQ(form.Button1->Height(), 30) << "the minimum raised the stored height";
    EXPECT_EQ(form.Button2->AlignValue(), TControl::alTop);
    EXPECT_EQ(form.Caption(), QStringLiteral("Test"));
    EXPECT_EQ(form.Font()->Height(), -13);
    EXPECT_EQ(form.Button1->Font()->Height(), -13) << "children take the form's font";
    // The reference to Button2 came before Button2 existed.
    EXPECT_EQ(form.ActiveControl(), form.Button2);

    // Windowless controls come first in the child order; the stored TabOrder moved Button2 ahead.
    ASSERT_EQ(form.Children().size(), 3u);
    EXPECT_EQ(form.Children()[0]->IsWindowed(), false);
    // Button1 was stored first, so creation order alone would give Button1, Button2. TabOrder 0
    // puts Button2 at the front.
    EXPECT_EQ(form.TabList(), (std::vector<TWinControl*>{form.Button2, form.Button1}));

    // Clicks through the control instead of calling the handler, which tests the connection made
    // from the name in the definition. The sender must be the button and not the form.
    form.Button1->Click();
    EXPECT_EQ(form.clicks, 1);
    EXPECT_EQ(form.lastSender, form.Button1);
}

// Read is handed no definition and has to find one for the form's class. This class has none,
// which is reported as EResNotFound and not as the EReadError of a faulty definition.
TEST(FormReader, MissingDefinitionIsAResourceNotFound)
{
    TTestForm form;
    try {
        FormReader::Read(form);
        FAIL() << "no exception";
    } catch (const EResNotFound& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Resource TTestForm not found"));
    }
}

struct ScalingCase {
    const char* name;
    int screenPixelsPerInch;
    // Set against the text height the form was designed for. This ratio scales positions and
    // sizes, while the pixels per inch scale the font.
    int measuredTextHeight;
    int fontHeight;
    // The expected bounds of Button1 as left, top, width and height, in the order of the settings
    // in the test.
    layout::Rect bounds;
    int clientWidth;
};

class Scaling : public testing::TestWithParam<ScalingCase> {};

// The definition states neither PixelsPerInch nor TextHeight, so the form's own values apply. The
// Designed row shows that they match 96 and 13, as nothing moves there.
TEST_P(Scaling, ScalesEdgesAndTheFont)
{
    TTestForm form;
    FormReader::ReadFrom(form, Definition(R"(["ClientWidth", 309], ["ClientHeight", 95], ["Font.Height", -11])",
                                          R"({"class": "TButton", "name": "Button1", "settings": [["Left", 8], ["Top", 40], ["Width", 75], ["Height", 25]]})"));
    FormReader::ScaleToScreen(form, GetParam().screenPixelsPerInch, GetParam().measuredTextHeight);
    EXPECT_EQ(form.Font()->Height(), GetParam().fontHeight);
    EXPECT_EQ(form.Button1->Bounds(), GetParam().bounds);
    EXPECT_EQ(form.ClientWidth(), GetParam().clientWidth);
}

// In TallerText the top edge is 40 * 16 / 13 = 49.23 -> 49 and the bottom edge 65 * 16 / 13 = 80,
// which leaves a height of 31. The client width is 309 * 16 / 13 = 380.3 -> 380. The font keeps
// -11 throughout because the pixels per inch stay at 96. TenTimesTheText is the largest ratio
// still accepted: 130 is exactly 10 times 13.
INSTANTIATE_TEST_SUITE_P(
    FormReader, Scaling,
    testing::Values(
        // At the designed metrics nothing changes.
        ScalingCase{"Designed", 96, 13, -11, {8, 40, 75, 25}, 309},
        // Right and bottom edges scale as edges: 83 * 16 / 13 = 102.15 -> 102, minus 10.
        ScalingCase{"TallerText", 96, 16, -11, {10, 49, 92, 31}, 380},
        ScalingCase{"TenTimesTheText", 96, 130, -11, {80, 400, 750, 250}, 3090}),
    [](const auto& row) { return std::string(row.param.name); });

// Found by fuzzing: a form made for a screen or font hundreds of times away from this one scaled
// to windows that took seconds to paint, or past the 32-bit range.
struct UnscalableCase {
    const char* name;
    int screenPixelsPerInch;
    int measuredTextHeight;
    const char* message;
};

class Unscalable : public testing::TestWithParam<UnscalableCase> {};

// The read stands outside the try block because it has to succeed: the settings are valid in
// themselves, and the fault appears only when they are compared with the screen.
TEST_P(Unscalable, IsRefusedNamingTheSetting)
{
    TTestForm form;
    FormReader::ReadFrom(form, Definition(R"(["Font.Height", -11], ["PixelsPerInch", 96], ["TextHeight", 13])", ""));
    try {
        FormReader::ScaleToScreen(form, GetParam().screenPixelsPerInch, GetParam().measuredTextHeight);
        FAIL() << "no exception";
    } catch (const EReadError& error) {
        EXPECT_EQ(error.Message().toStdString(), GetParam().message);
    }
}

// The limit holds in both directions and is just passed in two rows: 96 / 9 is about 10.7 and 131
// / 13 about 10.08. TinyText turns the ratio round, with 13 / 1 = 13.
INSTANTIATE_TEST_SUITE_P(
    FormReader, Unscalable,
    testing::Values(
        UnscalableCase{"TinyScreen", 9, 13, "Error reading TTestForm, TestForm, setting PixelsPerInch: made for 96, which is more than 10 times from this screen's 9"},
        UnscalableCase{"GiantText", 96, 131, "Error reading TTestForm, TestForm, setting TextHeight: made for 13, which is more than 10 times from this screen's 131"},
        UnscalableCase{"TinyText", 96, 1, "Error reading TTestForm, TestForm, setting TextHeight: made for 13, which is more than 10 times from this screen's 1"}),
    [](const auto& row) { return std::string(row.param.name); });

// The scaling's fault has the place of the setting that made the form for another screen: the
// last of its name, which is the one taken.
TEST(FormReader, ScalingFaultIsPlacedAtTheSettingThatCausedIt)
{
    TTestForm form;
    try {
        // ReadAndScale takes no metrics from the test, so the check below stops before the number
        // for this screen. The value 1300 is refused as long as the text measured here is less
        // than 130 high. The harmless TextHeight at index 0 would give /settings/0 if the first of
        // the name were taken, and the Left at the end rules out a pointer that simply names the
        // last setting.
        FormReader::ReadAndScale(form, Definition(R"(["TextHeight", 13], ["Caption", "x"], ["TextHeight", 1300], ["Left", 1])", ""));
        FAIL() << "no exception";
    } catch (const EReadError& error) {
        EXPECT_THAT(error.Message().toStdString(), testing::HasSubstr("Error reading TTestForm, TestForm, setting TextHeight: made for 1300"));
        EXPECT_EQ(error.Location(), QStringLiteral("/settings/2"));
    }
}

// The text height passed is the designed 13, so the resolution alone is at work: -11 * 120 / 96 =
// -13.75, which rounds to -14 and is not cut to -13.
TEST(FormReader, AHigherResolutionScalesTheFontHeight)
{
    TTestForm form;
    FormReader::ReadFrom(form, Definition(R"(["Font.Height", -11], ["PixelsPerInch", 96])", ""));
    FormReader::ScaleToScreen(form, 120, 13);
    EXPECT_EQ(form.Font()->Height(), -14);
}

} // namespace

#include "FormReaderTest.moc"
