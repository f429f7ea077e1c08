/*
 * Shows a form's controls as a tree above the settings of the chosen one, and turns buttons and
 * keys into calls on the FormEditor. The choice is kept by the editor, not here: a new current row
 * calls Choose, and the editor's ChosenChanged then brings the row, the panel, the reasons and the
 * class list in step. Changes to controls go the same way round, with Edited refreshing what is
 * shown. Signal blockers keep these refreshes from being taken for choices made in the tree.
 */
#include "components/playground/PropertyWindow.h"

#include "components/core/Exception.h"
#include "components/core/Form.h"
#include "components/core/Guard.h"
#include "components/inspector/LayoutReasons.h"
#include "components/playground/FormEditor.h"
#include "components/playground/FormSession.h"
#include "components/playground/PropertyPanel.h"
#include "components/reader/ComponentRegistry.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMetaEnum>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QPointer>
#include <QScrollArea>
#include <QShortcut>
#include <QSignalBlocker>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {

// The values are the tree's column numbers, so their order must match the header labels set in the
// constructor.
enum Column { NameColumn, ClassColumn, AlignColumn };

// The item of a tree row keeps its control here.
constexpr int ControlRole = Qt::UserRole;

// One line the tree ought to show. The pointer is plain, so rows serve only the pass that
// collected them.
struct Row {
    TControl* control;
    int depth;
};

// The form and every control on it, each container followed by its children in child order.
void CollectRows(TControl& control, int depth, std::vector<Row>& rows)
{
    // The parent goes in before its children, so a depth is at most one more than the depth before
    // it. RefreshTree relies on this.
    rows.push_back({&control, depth});
    // A control that is no TWinControl ends the descent. The static_cast below is unchecked and
    // relies on every child node being a TControl.
    if (const auto* container = qobject_cast<const TWinControl*>(&control))
        for (layout::LayoutNode* child : container->Children())
            CollectRows(*static_cast<TControl*>(child), depth + 1, rows);
}

QString AlignText(const TControl& control)
{
    // A value without a key gives a null pointer, which fromLatin1 turns into an empty text.
    return QString::fromLatin1(QMetaEnum::fromType<TControl::TAlign>().valueToKey(control.AlignValue()));
}

// Writes everything a row shows, because RefreshTree also calls it for rows already in use: what a
// hidden control set must be taken back once it is visible. The item must already be in a tree,
// whose palette is read here. The form's own row is never marked hidden.
void Describe(QTreeWidgetItem& item, TControl& control)
{
    item.setText(NameColumn, control.Name());
    item.setText(ClassColumn, QString::fromLatin1(control.metaObject()->className()));
    // A hidden control takes no room in the arrangement: the tree says so, in words that a screen
    // reader reads too, and greys it.
    const bool hidden = !control.Visible() && !qobject_cast<const TForm*>(&control);
    item.setText(AlignColumn, hidden ? QStringLiteral("%1 · 숨김").arg(AlignText(control)) : AlignText(control));
    for (const int column : {NameColumn, ClassColumn, AlignColumn}) {
        // The empty brush gives the row its ordinary colour back.
        item.setForeground(column, hidden ? item.treeWidget()->palette().brush(QPalette::Disabled, QPalette::Text) : QBrush());
        item.setToolTip(column, hidden ? QStringLiteral("Visible이 꺼져 있어 배치에서 자리를 차지하지 않습니다") : QString());
    }
    // Guarded: the window may be built again from its definition, its controls going before the
    // tree is told.
    item.setData(NameColumn, ControlRole, QVariant::fromValue(QPointer<QObject>(&control)));
}

// Where an addition goes: into the chosen container, or beside the chosen control.
TWinControl* AddingInto(TControl& chosen)
{
    // OfferClasses and AddChosenClass both ask here, so the classes offered are those for the
    // place the addition goes to. The result is null for a control that is neither a container nor
    // in one.
    if (auto* container = qobject_cast<TWinControl*>(&chosen))
        return container;
    return chosen.Parent();
}

QPushButton* Button(const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    // Enter presses the button that has the focus, as in a dialog.
    button->setAutoDefault(true);
    return button;
}

QToolButton* ActionButton(QAction* action, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    // The button takes its text and enabled state from the action, so no code here has to follow
    // the undo stack for it.
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

} // namespace

// Qt deletes the window together with formWindow. The editor is held by reference and must outlive
// it.
PropertyWindow::PropertyWindow(FormEditor& editor, QWidget* formWindow)
    : QWidget{formWindow, Qt::Tool}
    , m_editor{editor}
{
    setWindowTitle(QStringLiteral("속성 — %1").arg(editor.Form().Name()));
    resize(380, 720);

    // Made in the order Tab visits them: the tree, the settings, then the buttons.
    m_tree = new QTreeWidget(this);
    m_tree->setAccessibleName(QStringLiteral("컨트롤"));
    m_tree->setHeaderLabels({QStringLiteral("이름"), QStringLiteral("클래스"), QStringLiteral("Align")});
    m_tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_tree->setUniformRowHeights(true);

    // Made without a parent because setWidget below hands it to the scroll area, which then owns
    // it.
    m_panel = new PropertyPanel(editor, nullptr);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(m_panel);
    scroll->setWidgetResizable(true);
    // Keeps the scroll area itself out of the Tab chain, so that Tab goes from the tree straight
    // to the first editor.
    scroll->setFocusPolicy(Qt::NoFocus);

    m_classes = new QComboBox(this);
    m_classes->setAccessibleName(QStringLiteral("추가할 클래스"));
    m_add = Button(QStringLiteral("추가"), this);
    m_delete = Button(QStringLiteral("삭제"), this);
    m_earlier = Button(QStringLiteral("앞으로"), this);
    m_earlier->setToolTip(QStringLiteral("컨테이너의 자식 순서에서 앞으로 (Ctrl+Up)"));
    m_later = Button(QStringLiteral("뒤로"), this);
    m_later->setToolTip(QStringLiteral("컨테이너의 자식 순서에서 뒤로 (Ctrl+Down)"));
    QToolButton* undo = ActionButton(editor.UndoAction(), this);
    QToolButton* redo = ActionButton(editor.RedoAction(), this);

    // Why the chosen control has its place and size: plain text, read by screen readers too.
    m_reasons = new QPlainTextEdit(this);
    m_reasons->setReadOnly(true);
    m_reasons->setAccessibleName(QStringLiteral("왜 이 자리와 크기인가"));
    m_reasons->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_reasons->setTabChangesFocus(true);

    m_status = new QLabel(this);
    m_status->setAccessibleName(QStringLiteral("상태"));
    m_status->setWordWrap(true);
    m_status->setTextFormat(Qt::PlainText);

    m_fileBar = new QFrame(this);
    m_fileBar->setAccessibleName(QStringLiteral("파일 변경"));
    // The member is declared as a plain QWidget, so the frame's own settings need the cast back to
    // the QFrame made above.
    static_cast<QFrame*>(m_fileBar)->setFrameShape(QFrame::StyledPanel);
    m_fileBar->setAutoFillBackground(true);
    m_fileBar->setBackgroundRole(QPalette::ToolTipBase);
    auto* fileText = new QLabel(QStringLiteral("파일이 디스크에서 바뀌었습니다. 이 창에는 저장하지 않은 변경이 있습니다."), m_fileBar);
    fileText->setWordWrap(true);
    auto* readFile = Button(QStringLiteral("파일에서 다시 읽기"), m_fileBar);
    // No member keeps these two buttons; the object names let findChild reach them.
    readFile->setObjectName(QStringLiteral("readFile"));
    auto* keepMine = Button(QStringLiteral("내 것 유지"), m_fileBar);
    keepMine->setObjectName(QStringLiteral("keepMine"));
    auto* fileButtons = new QHBoxLayout;
    fileButtons->addStretch(1);
    fileButtons->addWidget(readFile);
    fileButtons->addWidget(keepMine);
    auto* fileLayout = new QVBoxLayout(m_fileBar);
    fileLayout->addWidget(fileText);
    fileLayout->addLayout(fileButtons);
    // Without this the bar would appear with the window. ShowFileChanged alone turns it on and
    // off; the two buttons do not hide it themselves.
    m_fileBar->hide();
    connect(readFile, &QPushButton::clicked, this, [this] {
        Guarded([this] {
            // Looked up at each click, so a form without a session makes the button do nothing.
            if (FormSession* session = FormSession::Of(m_editor.Form()))
                session->Reload(FormSession::Rebuild::Always);
        });
    });
    connect(keepMine, &QPushButton::clicked, this, [this] {
        Guarded([this] {
            if (FormSession* session = FormSession::Of(m_editor.Form()))
                session->KeepEditsOverFile();
        });
    });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_classes, 1);
    buttons->addWidget(m_add);
    buttons->addWidget(m_delete);
    auto* order = new QHBoxLayout;
    order->addWidget(m_earlier);
    order->addWidget(m_later);
    order->addStretch(1);
    order->addWidget(undo);
    order->addWidget(redo);
    // The place on screen differs from the Tab order: the bar made last stands first. The stretch
    // factors share spare height as 2 : 3 : 2, so 700 spare pixels give about 200, 300 and 200
    // where minimum sizes allow.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_fileBar);
    layout->addLayout(buttons);
    layout->addLayout(order);
    layout->addWidget(m_tree, 2);
    layout->addWidget(scroll, 3);
    layout->addWidget(m_reasons, 2);
    layout->addWidget(m_status);

    connect(m_add, &QPushButton::clicked, this, [this] { Guarded([this] { AddChosenClass(); }); });
    connect(m_delete, &QPushButton::clicked, this, [this] { Guarded([this] { DeleteChosen(); }); });
    // Backward is towards the start of the container's child order, Forward towards its end.
    connect(m_earlier, &QPushButton::clicked, this, [this] { Guarded([this] { MoveChosen(Direction::Backward); }); });
    connect(m_later, &QPushButton::clicked, this, [this] { Guarded([this] { MoveChosen(Direction::Forward); }); });
    // In the tree only: a text field takes these keys for itself.
    const auto treeKey = [this](QKeySequence key, auto action) {
        auto* shortcut = new QShortcut(key, m_tree, nullptr, nullptr, Qt::WidgetShortcut);
        // The action is copied into the slot, since the parameter is gone by the time the key is
        // pressed.
        connect(shortcut, &QShortcut::activated, this, [action] { Guarded(action); });
    };
    treeKey(QKeySequence(Qt::Key_Insert), [this] { AddChosenClass(); });
    treeKey(QKeySequence(Qt::Key_Delete), [this] { DeleteChosen(); });
    treeKey(QKeySequence(Qt::CTRL | Qt::Key_Up), [this] { MoveChosen(Direction::Backward); });
    treeKey(QKeySequence(Qt::CTRL | Qt::Key_Down), [this] { MoveChosen(Direction::Forward); });

    // The item is null when no row is current, and then the choice stays as it is. The rest of the
    // window is brought in step by ChosenChanged, not here.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        Guarded([this, item] {
            if (item)
                m_editor.Choose(ControlOf(*item));
        });
    });
    connect(&editor, &FormEditor::Edited, this, [this] { Guarded([this] { Edited(); }); });
    connect(&editor, &FormEditor::ChosenChanged, this, [this] { Guarded([this] { ChosenChanged(); }); });
    // After an edit, an undo or a redo the line names the step that the next undo would take back;
    // at the bottom of the stack it is empty.
    connect(&editor.UndoStack(), &QUndoStack::indexChanged, this, [this] { ShowStatus(m_editor.UndoStack().undoText()); });
    // The values follow every pass (the window resized, a divider dragged, a limit raised), not
    // only the edits; a field the learner is typing in keeps what they typed.
    connect(&editor.Form(), &TForm::ContentsChanged, this, [this] {
        if (isVisible())
            Guarded([this] {
                m_panel->Refresh(PropertyPanel::FocusedField::Keep);
                ShowReasons();
            });
    });

    // The first fill comes last because it uses the tree, the panel, the buttons and the class
    // list made above.
    RefreshTree();
    ShowChosenSettings();
    ShowStatus(QStringLiteral("폼에서 Ctrl+클릭으로 컨트롤을 고릅니다."));
}

QString PropertyWindow::Status() const
{
    return m_status->text();
}

void PropertyWindow::ShowStatus(const QString& text)
{
    m_status->setText(text);
}

void PropertyWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Qt also sends show and hide events when the window system restores or minimises a window, so
    // the signal can come without a call of show or hide.
    emit VisibilityChanged(true);
}

void PropertyWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    emit VisibilityChanged(false);
}

void PropertyWindow::ShowFileChanged(bool changed)
{
    m_fileBar->setVisible(changed);
}

bool PropertyWindow::IsFileChangeShown() const
{
    // False while the property window itself is hidden, even after ShowFileChanged(true).
    return m_fileBar->isVisible();
}

void PropertyWindow::FocusTree()
{
    m_tree->setFocus(Qt::ActiveWindowFocusReason);
}

// Walks the whole tree and compares addresses; the result is null for a control that has no row
// yet.
QTreeWidgetItem* PropertyWindow::ItemOf(const TControl& control) const
{
    for (QTreeWidgetItemIterator item(m_tree); *item; ++item)
        if (ControlOf(**item) == &control)
            return *item;
    return nullptr;
}

TControl* PropertyWindow::ControlOf(const QTreeWidgetItem& item)
{
    // Null once the row's control has been destroyed, so callers must be ready for it.
    return qobject_cast<TControl*>(item.data(NameColumn, ControlRole).value<QPointer<QObject>>().data());
}

void PropertyWindow::Edited()
{
    RefreshTree();
    // The default argument overwrites the focused field too, unlike the refresh after a layout
    // pass, which keeps what is being typed.
    m_panel->Refresh();
    ShowReasons();
}

QString PropertyWindow::Reasons() const
{
    return m_reasons->toPlainText();
}

void PropertyWindow::ShowReasons()
{
    const QString text = LayoutReasons::ForControl(m_editor.Chosen()).join(QLatin1Char('\n'));
    // Rewritten only when it changed, so that a learner reading it keeps their place.
    if (text != m_reasons->toPlainText())
        m_reasons->setPlainText(text);
}

void PropertyWindow::ChosenChanged()
{
    // A control chosen before the tree lists it has no item here; RefreshTree makes it current
    // when it builds the rows.
    if (QTreeWidgetItem* item = ItemOf(m_editor.Chosen())) {
        // Without the blocker, setting the row would call Choose again from within the editor's
        // own signal.
        const QSignalBlocker blocker(m_tree);
        m_tree->setCurrentItem(item);
        m_tree->scrollToItem(item);
    }
    ShowChosenSettings();
}

// Compares before it rebuilds, so that an edit of texts alone leaves the scroll position and the
// folded rows as they are.
void PropertyWindow::RefreshTree()
{
    std::vector<Row> rows;
    CollectRows(m_editor.Form(), 0, rows);

    // 1. The same controls in the same places: only the texts change (an alignment, a name).
    std::vector<QTreeWidgetItem*> items;
    for (QTreeWidgetItemIterator item(m_tree); *item; ++item)
        items.push_back(*item);
    // The equal sizes also keep items[i] in range below.
    bool same = items.size() == rows.size();
    for (std::size_t i = 0; same && i < rows.size(); ++i) {
        int depth = 0;
        for (const QTreeWidgetItem* above = items[i]->parent(); above; above = above->parent())
            ++depth;
        // Both tests are needed: a form, a panel and a button at depths 0, 1, 2 list in the same
        // order as at 0, 1, 1, where the button has left the panel. A row whose control is gone
        // reads as null and never matches, even if a new control has the same address.
        same = ControlOf(*items[i]) == rows[i].control && depth == rows[i].depth;
    }
    if (same) {
        for (std::size_t i = 0; i < rows.size(); ++i)
            Describe(*items[i], *rows[i].control);
        return;
    }

    // 2. Otherwise the tree is made anew, all of it open, with the chosen control current.
    const QSignalBlocker blocker(m_tree);
    // Clearing takes away the current row, which must not reach the editor as a choice.
    m_tree->clear();
    std::vector<QTreeWidgetItem*> path;
    for (const Row& row : rows) {
        // The path holds the ancestors of the row at hand. For depths 0, 1, 2, 1 the last row cuts
        // it from three items to one, so its parent is the form. Since parents come first, the
        // resize never adds null items.
        path.resize(static_cast<std::size_t>(row.depth));
        auto* item = path.empty() ? new QTreeWidgetItem(m_tree) : new QTreeWidgetItem(path.back());
        // Only now, as the item has to be in the tree for Describe to read its palette.
        Describe(*item, *row.control);
        path.push_back(item);
    }
    m_tree->expandAll();
    if (QTreeWidgetItem* current = ItemOf(m_editor.Chosen()))
        m_tree->setCurrentItem(current);
}

void PropertyWindow::ShowChosenSettings()
{
    TControl& chosen = m_editor.Chosen();
    // The editors are made only for another control, so choosing the same one again keeps them and
    // their focus. A destroyed control reads as null in the panel and counts as another.
    if (m_panel->Control() != &chosen)
        m_panel->Show(chosen);
    ShowReasons();
    const bool isForm = &chosen == &m_editor.Form();
    m_delete->setEnabled(!isForm);
    m_earlier->setEnabled(!isForm);
    m_later->setEnabled(!isForm);
    OfferClasses();
    // The settings follow the tree in the order Tab visits them.
    QWidget* previous = m_tree;
    // Repeated at each call, since Show makes new editors. Each call links one widget behind the
    // one before, so the chain must be built from front to back: tree, editors, reasons, class
    // list.
    for (QWidget* editor : m_panel->Editors()) {
        setTabOrder(previous, editor);
        previous = editor;
    }
    setTabOrder(previous, m_reasons);
    setTabOrder(m_reasons, m_classes);
}

void PropertyWindow::OfferClasses()
{
    const TWinControl* container = AddingInto(m_editor.Chosen());
    QStringList classes;
    // Without a container the list stays empty, which disables the add button below.
    if (container)
        for (const QString& className : ComponentRegistry::Instance().ClassNames())
            if (ComponentRegistry::Instance().CanHold(*container, className))
                classes << className;
    classes.sort();
    // Read before clear, which empties the text.
    const QString current = m_classes->currentText();
    const QSignalBlocker blocker(m_classes);
    m_classes->clear();
    m_classes->addItems(classes);
    // The class chosen before stays chosen where it can still be added; else the panel, the
    // container a learner adds most.
    int index = m_classes->findText(current);
    if (index < 0)
        index = m_classes->findText(QStringLiteral("TPanel"));
    // With neither class on offer both searches give -1, and max picks row 0, the first by name.
    // An empty list has no row 0 and stays without a choice.
    m_classes->setCurrentIndex(std::max(index, 0));
    m_add->setEnabled(!classes.isEmpty());
}

void PropertyWindow::AddChosenClass()
{
    TWinControl* container = AddingInto(m_editor.Chosen());
    // The Insert key comes here even while the add button is disabled, so the empty cases are
    // checked again.
    if (!container || m_classes->currentText().isEmpty())
        return;
    // A refusal ends in the status line; anything other than an Exception goes on to Guarded.
    try {
        m_editor.Add(*container, m_classes->currentText());
    } catch (const Exception& refused) {
        ShowStatus(QStringLiteral("추가하지 않았습니다: %1").arg(refused.Message()));
    }
}

void PropertyWindow::DeleteChosen()
{
    m_editor.Delete(m_editor.Chosen());
}

void PropertyWindow::MoveChosen(Direction direction)
{
    m_editor.Move(m_editor.Chosen(), direction);
}
