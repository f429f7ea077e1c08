// The program's windows as assistive tools read them through Qt's accessibility interfaces: the
// tree, the roles and names, the grids as tables, the divider's value and the memo's text, and the
// events that let a screen reader follow the focus, the selection and the divider.
#include "components/accessibility/AccessibleFactory.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/QtPrinting.h"

#include <QAccessible>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

QAccessibleInterface* Accessible(TControl* control)
{
    return QAccessible::queryAccessibleInterface(control->Handle());
}

// --- Events ------------------------------------------------------------------------------------

// One announcement as a screen reader gets it: what happened, to which cell of which grid (or to
// which control), and a value that came with it.
struct Announcement {
    QAccessible::Event type{QAccessible::InvalidEvent};
    QString source;
    int row{-1};
    int column{-1};
    QVariant value;
    friend bool operator==(const Announcement&, const Announcement&) = default;
};

void PrintTo(const Announcement& announcement, std::ostream* out)
{
    *out << "{event 0x" << std::hex << announcement.type << std::dec << " " << announcement.source.toStdString();
    if (announcement.row >= 0)
        *out << " row " << announcement.row << " column " << announcement.column;
    if (announcement.value.isValid())
        *out << " value " << announcement.value.toString().toStdString();
    *out << "}";
}

Announcement CellEvent(QAccessible::Event type, const char* grid, int row, int column)
{
    return {type, QString::fromLatin1(grid), row, column, {}};
}

// Collects what Qt would hand to the platform's accessibility bridge: focus, selection and
// value changes. Only one handler can listen at a time, as in Qt itself.
class Listener {
public:
    Listener()
    {
        s_heard = &m_heard;
        QAccessible::installUpdateHandler(&Handle);
    }
    ~Listener()
    {
        QAccessible::installUpdateHandler(nullptr);
        s_heard = nullptr;
    }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    std::vector<Announcement> Take() { return std::exchange(m_heard, {}); }
    const std::vector<Announcement>& Heard() const { return m_heard; }

private:
    static void Handle(QAccessibleEvent* event)
    {
        const QAccessible::Event type = event->type();
        if (type != QAccessible::Focus && type != QAccessible::SelectionAdd && type != QAccessible::SelectionRemove &&
            type != QAccessible::ValueChanged)
            return;
        QAccessibleInterface* source = event->accessibleInterface();
        if (!source)
            return;
        Announcement heard{type, source->text(QAccessible::Name), -1, -1, {}};
        if (QAccessibleTableCellInterface* cell = source->tableCellInterface()) {
            heard.source = cell->table()->text(QAccessible::Name);
            heard.row = cell->rowIndex();
            heard.column = cell->columnIndex();
        }
        if (type == QAccessible::ValueChanged)
            heard.value = static_cast<QAccessibleValueChangeEvent*>(event)->value();
        s_heard->push_back(heard);
    }

    static inline std::vector<Announcement>* s_heard{nullptr};
    std::vector<Announcement> m_heard;
};

// The program as started, with our interfaces installed as the program installs them and
// accessibility switched on as a screen reader switches it on.
class Accessibility : public ProgramFixture {
protected:
    static void SetUpTestSuite()
    {
        AccessibleFactory::Install();
        // QAccessible::setActive() only tells observers: whether events are handed on is the
        // platform's accessibility's to say (a silent one offscreen), as in Qt's own tests.
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    }
    static void TearDownTestSuite() { QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false); }

    static void ShowAndWait(TForm* form) { ASSERT_TRUE(ShowAndActivate(*form)); }
    static void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
    }
};

// --- The tree ----------------------------------------------------------------------------------

struct Node {
    int depth;
    QAccessible::Role role;
    QString name;
    friend bool operator==(const Node&, const Node&) = default;
};

void PrintTo(const Node& node, std::ostream* out)
{
    *out << std::string(2 * node.depth, ' ') << "role 0x" << std::hex << node.role << std::dec << " \"" << node.name.toStdString() << "\"";
}

// The tree below an interface, depth first, without the cells of tables and the tabs of a tab
// row; every child must name its parent and know its own place.
void Walk(QAccessibleInterface* parent, int depth, std::vector<Node>& nodes)
{
    nodes.push_back({depth, parent->role(), parent->text(QAccessible::Name)});
    if (parent->role() == QAccessible::Table || parent->role() == QAccessible::PageTabList)
        return;
    for (int index = 0; index < parent->childCount(); ++index) {
        QAccessibleInterface* child = parent->child(index);
        EXPECT_NE(child, nullptr);
        if (!child)
            continue;
        EXPECT_EQ(child->parent(), parent) << child->text(QAccessible::Name).toStdString();
        EXPECT_EQ(parent->indexOfChild(child), index) << child->text(QAccessible::Name).toStdString();
        Walk(child, depth + 1, nodes);
    }
}

TEST_F(Accessibility, MainDialogIsADialogOfLabelsAndButtons)
{
    std::vector<Node> nodes;
    Walk(Accessible(Form1), 0, nodes);
    const std::vector<Node> expected{
        {0, QAccessible::Dialog, QStringLiteral("Form1")},
        {1, QAccessible::StaticText, QStringLiteral("컨트롤들의 Align 속성을 살펴보세요.")},
        {1, QAccessible::StaticText, QStringLiteral("Panel 에 감싸진 컨트롤들을 확인하세요")},
        {1, QAccessible::StaticText, QStringLiteral("컨트롤의 기본크기는 Constants.MinHeight 속성으로 지정")},
        {1, QAccessible::PushButton, QStringLiteral("패널로감싸기")},
        {1, QAccessible::PushButton, QStringLiteral("Align 변경")},
    };
    EXPECT_EQ(nodes, expected);

    // Labels are read, never focused; the window is a top-level of the application.
    EXPECT_FALSE(Accessible(Form1->Label1)->state().focusable);
    EXPECT_EQ(Accessible(Form1)->parent()->role(), QAccessible::Application);
}

TEST_F(Accessibility, PressActionOfAButtonOpensItsWindow)
{
    for (const auto& [button, shown] : {std::pair<TButton*, TForm*>{Form1->Button2, Form2}, std::pair<TButton*, TForm*>{Form1->Button1, Form3}}) {
        TForm* form = shown;
        SCOPED_TRACE(form->Name().toStdString());
        QAccessibleActionInterface* actions = Accessible(button)->actionInterface();
        ASSERT_NE(actions, nullptr);
        actions->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_TRUE(QTest::qWaitFor([form] { return form->IsShown(); }));
        EXPECT_FALSE(Accessible(form)->state().invisible);
    }
}

TEST_F(Accessibility, DemoWindowsAreFramesOfNamedControls)
{
    // Controls without a caption of their own go by their names, which the labels speak of.
    const std::vector<Node> top{
        {0, QAccessible::Window, QStringLiteral("Form2")},
        {1, QAccessible::Separator, QStringLiteral("Splitter1")},
        {1, QAccessible::Table, QStringLiteral("StringGrid1")},
        {1, QAccessible::Pane, QStringLiteral("PageControl1")},
        {2, QAccessible::PageTabList, QStringLiteral("통계")}, // Qt names a tab row by its current tab
        {2, QAccessible::Pane, QStringLiteral("로그")},
        {3, QAccessible::EditableText, QStringLiteral("Memo1")},
        {2, QAccessible::Pane, QStringLiteral("통계")},
        {3, QAccessible::Table, QStringLiteral("StringGrid2")},
        {1, QAccessible::StatusBar, QStringLiteral("StatusBar1")},
    };
    std::vector<Node> panel{
        {0, QAccessible::Window, QStringLiteral("Form3")},
        {1, QAccessible::Pane, QStringLiteral("Panel1")},
    };
    for (Node node : std::vector<Node>(top.begin() + 1, top.end() - 1)) {
        ++node.depth;
        panel.push_back(node);
    }
    panel.push_back(top.back());

    for (const auto& [form, expected] : {std::pair{static_cast<TForm*>(Form2), top}, std::pair{static_cast<TForm*>(Form3), panel}}) {
        SCOPED_TRACE(form->Name().toStdString());
        ShowAndWait(form);
        std::vector<Node> nodes;
        Walk(Accessible(form), 0, nodes);
        EXPECT_EQ(nodes, expected);
    }
}

// --- Grids -------------------------------------------------------------------------------------

TEST_F(Accessibility, GridIsATableWithItsFixedCellsAsHeaders)
{
    ShowAndWait(Form2);
    QAccessibleInterface* grid = Accessible(Form2->StringGrid1);
    QAccessibleTableInterface* table = grid->tableInterface();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount(), 5);
    ASSERT_EQ(table->columnCount(), 5);
    ASSERT_EQ(grid->childCount(), 25);

    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            SCOPED_TRACE("row " + std::to_string(row) + ", column " + std::to_string(column));
            QAccessibleInterface* cell = table->cellAt(row, column);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(grid->child(row * 5 + column), cell);
            EXPECT_EQ(grid->indexOfChild(cell), row * 5 + column);
            EXPECT_EQ(cell->parent(), grid);
            const QAccessible::Role role = row == 0 ? QAccessible::ColumnHeader : column == 0 ? QAccessible::RowHeader : QAccessible::Cell;
            EXPECT_EQ(cell->role(), role);
            // Every cell lies in the grid where it is drawn, and a point in it finds it.
            const QRect rect = cell->rect();
            EXPECT_TRUE(grid->rect().contains(rect));
            EXPECT_EQ(grid->childAt(rect.center().x(), rect.center().y()), cell);
            EXPECT_EQ(cell->tableCellInterface()->columnHeaderCells(), QList<QAccessibleInterface*>{table->cellAt(0, column)});
            EXPECT_EQ(cell->tableCellInterface()->rowHeaderCells(), QList<QAccessibleInterface*>{table->cellAt(row, 0)});
            // Only the current cell is selected at first, and it has the focus with the grid.
            const bool current = row == 1 && column == 1;
            EXPECT_EQ(cell->state().selected, current);
            EXPECT_EQ(cell->state().focused, current);
            EXPECT_EQ(cell->state().selectable, row > 0 && column > 0);
        }
    }
    EXPECT_EQ(grid->focusChild(), table->cellAt(1, 1));
    EXPECT_EQ(table->selectedCells(), QList<QAccessibleInterface*>{table->cellAt(1, 1)});
    EXPECT_TRUE(table->selectedRows().isEmpty());
}

struct GridStep {
    const char* keys;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::vector<Announcement> expected;
    int selectedCells;
};

TEST_F(Accessibility, GridAnnouncesEveryMoveOfTheCurrentCellAndTheRange)
{
    ShowAndWait(Form2);
    QAccessibleTableInterface* table = Accessible(Form2->StringGrid1)->tableInterface();
    const auto removed = [](int row, int column) { return CellEvent(QAccessible::SelectionRemove, "StringGrid1", row, column); };
    const auto added = [](int row, int column) { return CellEvent(QAccessible::SelectionAdd, "StringGrid1", row, column); };
    const auto focus = [](int row, int column) { return CellEvent(QAccessible::Focus, "StringGrid1", row, column); };
    const std::vector<GridStep> steps{
        {"Right", Qt::Key_Right, Qt::NoModifier, {removed(1, 1), added(1, 2), focus(1, 2)}, 1},
        {"Shift+Down", Qt::Key_Down, Qt::ShiftModifier, {added(2, 2), focus(2, 2)}, 2},
        {"Shift+Right", Qt::Key_Right, Qt::ShiftModifier, {added(1, 3), added(2, 3), focus(2, 3)}, 4},
        {"Shift+End", Qt::Key_End, Qt::ShiftModifier, {added(1, 4), added(2, 4), focus(2, 4)}, 6},
        {"Up: the range collapses", Qt::Key_Up, Qt::NoModifier, {removed(1, 2), removed(1, 3), removed(2, 2), removed(2, 3), removed(2, 4), focus(1, 4)}, 1},
        {"Up on the top row: nothing moves, nothing is said", Qt::Key_Up, Qt::NoModifier, {}, 1},
    };
    Listener listener;
    for (const GridStep& step : steps) {
        SCOPED_TRACE(step.keys);
        Key(step.key, step.modifiers);
        EXPECT_EQ(listener.Take(), step.expected);
        EXPECT_EQ(table->selectedCellCount(), step.selectedCells);
    }
    EXPECT_EQ(table->selectedRows(), QList<int>{}) << "one cell is not a row";
}

TEST_F(Accessibility, WholeRowsAndColumnsOfTheRangeCountAsSelected)
{
    ShowAndWait(Form2);
    QAccessibleTableInterface* table = Accessible(Form2->StringGrid1)->tableInterface();
    Form2->StringGrid1->MoveCurrent({1, 2}, TStringGrid::SelectionMode::Collapse);
    Form2->StringGrid1->MoveCurrent({4, 3}, TStringGrid::SelectionMode::Extend);
    EXPECT_EQ(table->selectedRows(), (QList<int>{2, 3}));
    EXPECT_EQ(table->selectedColumns(), QList<int>{});
    Form2->StringGrid1->MoveCurrent({2, 1}, TStringGrid::SelectionMode::Collapse);
    Form2->StringGrid1->MoveCurrent({2, 4}, TStringGrid::SelectionMode::Extend);
    EXPECT_EQ(table->selectedColumns(), QList<int>{2});
    EXPECT_FALSE(table->selectRow(1)) << "the grid selects ranges, not rows";
}

TEST_F(Accessibility, FocusEnteringAGridEndsOnItsCurrentCell)
{
    ShowAndWait(Form2);
    Listener listener;
    Key(Qt::Key_Tab); // to the row of tabs
    Key(Qt::Key_Tab); // to StringGrid2
    ASSERT_TRUE(Form2->StringGrid2->Focused());
    // Qt names the grid first; its current cell follows, once the focus change is through.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !listener.Heard().empty() && listener.Heard().back().row >= 0; }));
    EXPECT_EQ(listener.Heard().back(), CellEvent(QAccessible::Focus, "StringGrid2", 1, 1));
    EXPECT_TRUE(Accessible(Form2->StringGrid2)->tableInterface()->cellAt(1, 1)->state().focused);
    EXPECT_FALSE(Accessible(Form2->StringGrid1)->tableInterface()->cellAt(1, 1)->state().focused);
}

TEST_F(Accessibility, CellsScrolledOutOfViewAreOffscreen)
{
    ShowAndWait(Form2);
    Form2->Splitter1->DragTo(30);
    ASSERT_EQ(Form2->StringGrid1->Height(), 30);
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    QAccessibleTableInterface* table = Accessible(Form2->StringGrid1)->tableInterface();
    EXPECT_TRUE(table->cellAt(1, 1)->state().offscreen);
    EXPECT_TRUE(table->cellAt(1, 1)->rect().isEmpty());
    EXPECT_FALSE(table->cellAt(3, 1)->state().offscreen);
    EXPECT_FALSE(table->cellAt(0, 1)->state().offscreen) << "the fixed row never scrolls away";
}

// --- The divider -------------------------------------------------------------------------------

struct DividerCase {
    const char* name;
    TForm* (*form)();
    TSplitter* (*bar)();
    TControl* (*resized)();
    // The room the window keeps beside the resized control: the bar, the status bar (in the
    // panel-wrapped window outside the container) and the 30 pixels of the other neighbour.
    int (*maximum)();
    const char* description;
};

TEST_F(Accessibility, DividerIsASeparatorWhoseValueIsTheHeightItControls)
{
    const DividerCase cases[] = {
        {"top-aligned", [] { return static_cast<TForm*>(Form2); }, [] { return Form2->Splitter1; },
         [] { return static_cast<TControl*>(Form2->StringGrid1); }, [] { return Form2->ClientHeight() - 19 - 3 - 30; },
         "StringGrid1 높이"},
        {"panel-wrapped", [] { return static_cast<TForm*>(Form3); }, [] { return Form3->Splitter1; },
         [] { return static_cast<TControl*>(Form3->PageControl1); }, [] { return Form3->Panel1->Height() - 3 - 30; },
         "PageControl1 높이"},
    };
    for (const DividerCase& row : cases) {
        SCOPED_TRACE(row.name);
        ShowAndWait(row.form());
        QAccessibleInterface* divider = Accessible(row.bar());
        EXPECT_EQ(divider->role(), QAccessible::Separator);
        EXPECT_EQ(divider->text(QAccessible::Description), QString::fromUtf8(row.description));
        EXPECT_FALSE(divider->state().focusable) << "still no tab stop";
        QAccessibleValueInterface* value = divider->valueInterface();
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->currentValue().toInt(), row.resized()->Height());
        EXPECT_EQ(value->minimumValue().toInt(), 30);
        EXPECT_EQ(value->maximumValue().toInt(), row.maximum());

        // Setting the value drags the divider there, within the limits, and says so.
        Listener listener;
        for (const auto& [asked, reached] : {std::pair{150, 150}, std::pair{10, 30}, std::pair{100000, row.maximum()}}) {
            value->setCurrentValue(asked);
            EXPECT_EQ(row.resized()->Height(), reached) << "asked for " << asked;
            EXPECT_EQ(value->currentValue().toInt(), reached);
            const std::vector<Announcement> heard = listener.Take();
            ASSERT_FALSE(heard.empty());
            EXPECT_EQ(heard.back(), (Announcement{QAccessible::ValueChanged, QStringLiteral("Splitter1"), -1, -1, reached}));
        }
        value->setCurrentValue(QStringLiteral("not a number"));
        EXPECT_EQ(row.resized()->Height(), row.maximum());
    }
}

TEST_F(Accessibility, DividerAnnouncesEverySizeOfADragByHand)
{
    ShowAndWait(Form2);
    QWidget* bar = Form2->Splitter1->Handle();
    QPoint pointer = bar->mapToGlobal(QPoint(bar->width() / 2, 1));
    const auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
        QMouseEvent event(type, bar->mapFromGlobal(pointer), pointer, Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(bar, &event);
    };
    Listener listener;
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    std::vector<int> values;
    for (const int step : {-20, -20, 50}) {
        pointer.ry() += step;
        send(QEvent::MouseMove, Qt::LeftButton);
    }
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    for (const Announcement& heard : listener.Take())
        if (heard.type == QAccessible::ValueChanged)
            values.push_back(heard.value.toInt());
    // One announcement per applied size.
    EXPECT_EQ(values, (std::vector<int>{218, 198, 248}));
}

// --- The memo and the status bar ---------------------------------------------------------------

TEST_F(Accessibility, MemoIsANamedTextThatReadsAndEditsLikeTyping)
{
    ShowAndWait(Form2);
    Form2->PageControl1->SetActivePage(Form2->TabSheet1);
    TMemo* memo = Form2->Memo1;
    QAccessibleInterface* accessible = Accessible(memo);
    EXPECT_EQ(accessible->role(), QAccessible::EditableText);
    EXPECT_TRUE(accessible->state().multiLine);
    EXPECT_TRUE(accessible->state().editable);
    QAccessibleTextInterface* text = accessible->textInterface();
    QAccessibleEditableTextInterface* editable = accessible->editableTextInterface();
    ASSERT_NE(text, nullptr);
    ASSERT_NE(editable, nullptr);

    // "Memo1" and a line break, the insertion point at the start of the empty second line.
    EXPECT_EQ(text->characterCount(), 6);
    EXPECT_EQ(text->text(0, 6), QStringLiteral("Memo1\n"));
    EXPECT_EQ(accessible->text(QAccessible::Value), QStringLiteral("Memo1\n"));
    EXPECT_EQ(text->cursorPosition(), 6);

    // Geometry: a character's rectangle lies in the memo and leads back to it.
    const QRect third = text->characterRect(2);
    EXPECT_TRUE(accessible->rect().contains(third));
    EXPECT_EQ(text->offsetAtPoint(third.center()), 2);

    text->setSelection(0, 1, 4);
    EXPECT_EQ(memo->SelStart(), 1);
    EXPECT_EQ(memo->SelLength(), 3);
    int start = 0;
    int end = 0;
    text->selection(0, &start, &end);
    EXPECT_EQ(std::pair(start, end), std::pair(1, 4));
    text->removeSelection(0);
    EXPECT_EQ(text->selectionCount(), 0);

    // Writing obeys the memo's own rules: MaxLength cuts what does not fit, ReadOnly refuses.
    editable->insertText(0, QStringLiteral("가나 "));
    EXPECT_EQ(memo->Text(), QStringLiteral("가나 Memo1\n"));
    memo->SetMaxLength(11);
    editable->replaceText(0, 3, QStringLiteral("다라마바사아"));
    EXPECT_EQ(memo->Text(), QStringLiteral("다라마바사Memo1\n"));
    memo->SetReadOnly(true);
    editable->deleteText(0, 5);
    EXPECT_EQ(memo->Text(), QStringLiteral("다라마바사Memo1\n"));
    EXPECT_FALSE(accessible->state().editable);
    memo->SetReadOnly(false);
    editable->deleteText(0, 5);
    EXPECT_EQ(memo->Text(), QStringLiteral("Memo1\n"));
}

TEST_F(Accessibility, StatusBarIsAStatusBarWithoutItsGrip)
{
    ShowAndWait(Form2);
    QAccessibleInterface* bar = Accessible(Form2->StatusBar1);
    EXPECT_EQ(bar->role(), QAccessible::StatusBar);
    EXPECT_EQ(bar->childCount(), 0);
}

} // namespace
