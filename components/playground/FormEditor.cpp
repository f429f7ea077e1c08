#include "components/playground/FormEditor.h"

#include "components/core/Form.h"
#include "components/core/Guard.h"
#include "components/playground/ChildOrderChange.h"
#include "components/playground/ChoiceOutline.h"
#include "components/playground/ControlPicker.h"
#include "components/playground/ControlAddition.h"
#include "components/playground/ControlDeletion.h"
#include "components/playground/PropertyChange.h"
#include "components/playground/PropertyWindow.h"
#include "components/core/Exception.h"
#include "components/reader/ComponentRegistry.h"
#include "components/reader/FormReader.h"
#include "components/reader/SettingPath.h"
#include "components/reader/SettingValue.h"

#include <QAction>
#include <QApplication>
#include <QScopedValueRollback>
#include <QScreen>
#include <QShortcut>

#include <algorithm>
#include <utility>

namespace {

// The controls on the form, not counting those that an edit took out and keeps for its undo.
int CountOnForm(const TWinControl& container)
{
    int count = 0;
    for (const layout::LayoutNode* child : container.Children()) {
        ++count;
        if (const auto* inner = qobject_cast<const TWinControl*>(static_cast<const TControl*>(child)))
            count += CountOnForm(*inner);
    }
    return count;
}

bool IsOnForm(const TControl& control, const TForm& form)
{
    const TControl* outermost = &control;
    while (outermost->Parent())
        outermost = outermost->Parent();
    return outermost == &form;
}

// Puts the property window beside the form's window, on the right where the screen has room,
// else on the left: the learner watches the form change while editing.
void PlaceBeside(QWidget& tool, const QWidget& window)
{
    constexpr int Gap = 8;
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    const QRect frame = window.frameGeometry();
    const int right = frame.right() + 1 + Gap;
    const int left = frame.left() - Gap - tool.width();
    int x = right + tool.width() <= room.right() + 1 ? right : left;
    if (x < room.left())
        x = room.right() + 1 - tool.width();
    const int y = std::clamp(frame.top(), room.top(), std::max(room.top(), room.bottom() + 1 - tool.height()));
    tool.move(x, y);
}

} // namespace

FormEditor& FormEditor::Attach(TForm& form)
{
    if (FormEditor* existing = Of(form))
        return *existing;
    return *new FormEditor(form);
}

FormEditor* FormEditor::Of(const TForm& form)
{
    return form.findChild<FormEditor*>(QString(), Qt::FindDirectChildrenOnly);
}


FormEditor::FormEditor(TForm& form) : QObject{&form}, m_form{form}, m_picker{new ControlPicker(*this)}
{
    m_undoAction = m_undoStack.createUndoAction(this, QStringLiteral("실행 취소"));
    m_undoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    m_redoAction = m_undoStack.createRedoAction(this, QStringLiteral("다시 실행"));
    m_redoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    // The buttons keep their short names; the step they undo or redo is in their tips and in the
    // property window's status line, and a long one would widen the window at every edit.
    m_undoAction->setIconText(QStringLiteral("실행 취소"));
    m_redoAction->setIconText(QStringLiteral("다시 실행"));
    for (QAction* action : {m_undoAction.data(), m_redoAction.data()})
        action->setShortcutContext(Qt::WindowShortcut);
    connect(&m_undoStack, &QUndoStack::indexChanged, this, [this] {
        if (!m_pushing)
            emit Edited();
    });
    connect(this, &FormEditor::Edited, this, [this] {
        // A control that an undo took out again is no longer there to be shown.
        if (m_chosen && !IsOnForm(*m_chosen, m_form))
            Choose(nullptr);
    });
    if (form.HandleAllocated())
        WindowCreated();
    else
        connect(&form, &TForm::WindowCreated, this, &FormEditor::WindowCreated);
}

FormEditor::~FormEditor()
{
    // The stack signals as it empties, when the form is already gone: nobody is to hear it.
    disconnect(&m_undoStack, nullptr, nullptr, nullptr);
    delete m_window.data();
}

void FormEditor::WindowCreated()
{
    QWidget* window = m_form.Handle();
    if (m_key || !window)
        return;
    m_key = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F12), window, nullptr, nullptr, Qt::WindowShortcut);
    m_key->setAutoRepeat(false);
    connect(m_key, &QShortcut::activated, this, [this] { Guarded([this] { ToggleWindow(); }); });
    window->addAction(m_undoAction);
    window->addAction(m_redoAction);
}

PropertyWindow* FormEditor::Window() const
{
    return m_window;
}

ChoiceOutline* FormEditor::Outline() const
{
    return m_outline;
}

bool FormEditor::IsWindowShown() const
{
    return m_window && m_window->isVisible();
}

void FormEditor::SetWindowShown(bool shown, Activation activation)
{
    if (shown == IsWindowShown())
        return;
    if (!shown) {
        // The form's window is activated before the property window goes: a window manager whose
        // active window is unmapped gives the focus to a window of its own choice first.
        if (m_form.Handle() && m_form.Handle()->isVisible() && activation == Activation::Activate && m_window->isActiveWindow())
            m_form.Handle()->activateWindow();
        m_window->hide();
        return;
    }
    if (!m_form.Handle())
        return;
    if (!m_window) {
        m_window = new PropertyWindow(*this, m_form.Handle());
        // Choosing by pointing is on while the window is shown.
        connect(m_window, &PropertyWindow::VisibilityChanged, m_picker, &ControlPicker::SetActive);
        connect(m_window, &QObject::destroyed, m_picker, [this] { m_picker->SetActive(false); });
        // The chosen control is marked in the form while the window is shown, wherever the
        // layout moves it.
        m_outline = new ChoiceOutline(*this);
        const auto follow = [this] {
            if (m_outline)
                Guarded([this] { m_outline->Follow(); });
        };
        connect(m_window, &PropertyWindow::VisibilityChanged, m_outline, follow);
        connect(this, &FormEditor::ChosenChanged, m_outline, follow);
        connect(this, &FormEditor::Edited, m_outline, follow);
        connect(&m_form, &TForm::ContentsChanged, m_outline, follow);
        PlaceBeside(*m_window, *m_form.Handle());
    }
    m_window->setAttribute(Qt::WA_ShowWithoutActivating, activation == Activation::Keep);
    m_window->show();
    if (activation == Activation::Activate) {
        m_window->raise();
        m_window->activateWindow();
        m_window->FocusTree();
    }
}

TControl& FormEditor::Chosen() const
{
    return m_chosen ? *m_chosen : static_cast<TControl&>(m_form);
}

void FormEditor::Choose(TControl* control)
{
    if (control && !IsOnForm(*control, m_form))
        control = nullptr;
    if (control == m_chosen.data())
        return;
    m_chosen = control;
    emit ChosenChanged();
}

bool FormEditor::Change(TControl& control, const QString& setting, const QVariant& value)
{
    const std::optional<SettingPath> path = SettingPath::Find(control, setting);
    if (!path || !path->Property().isWritable() || !SettingValue::IsPlain(path->Property()) || !IsOnForm(control, m_form))
        return false;
    Push(std::make_unique<PropertyChange>(control, setting, value));
    return true;
}

TControl* FormEditor::Add(TWinControl& container, const QString& className)
{
    if (!ComponentRegistry::Instance().CanHold(container, className) || !IsOnForm(container, m_form))
        return nullptr;
    // A definition that the reader would refuse is never made: its depth and size are bounded.
    int depth = 1;
    for (const TControl* above = &container; above != &m_form; above = above->Parent())
        ++depth;
    if (depth > FormReader::MostNesting)
        throw Exception(QStringLiteral("%1 cannot be added: controls may be nested at most %2 deep").arg(className).arg(FormReader::MostNesting));
    if (CountOnForm(m_form) >= FormReader::MostComponents)
        throw Exception(QStringLiteral("%1 cannot be added: a form may have at most %2 components").arg(className).arg(FormReader::MostComponents));
    auto addition = std::make_unique<ControlAddition>(container, className, UniqueName(className));
    // The stack keeps the edit: an addition is never obsolete.
    const ControlAddition& kept = *addition;
    Push(std::move(addition));
    TControl* added = kept.Added();
    Choose(added);
    return added;
}

void FormEditor::Delete(TControl& control)
{
    if (&control == &m_form || !IsOnForm(control, m_form))
        return;
    TWinControl* container = control.Parent();
    Push(std::make_unique<ControlDeletion>(control));
    Choose(container);
}

void FormEditor::Move(TControl& control, Direction direction)
{
    if (&control == &m_form || !IsOnForm(control, m_form))
        return;
    Push(std::make_unique<ChildOrderChange>(control, control.ChildIndex() + (direction == Direction::Forward ? 1 : -1)));
}

QString FormEditor::UniqueName(const QString& className) const
{
    // Components taken out by an edit still hold their names, so that undo can bring them back.
    const QString stem = className.startsWith(QLatin1Char('T')) ? className.mid(1) : className;
    for (int number = 1;; ++number) {
        const QString name = stem + QString::number(number);
        if (!m_form.FindComponent(name) && name.compare(m_form.Name(), Qt::CaseInsensitive) != 0)
            return name;
    }
}

void FormEditor::Rebuilt(const QString& chosenName)
{
    m_undoStack.clear();
    emit Edited();
    Choose(qobject_cast<TControl*>(m_form.FindComponent(chosenName)));
}

void FormEditor::Push(std::unique_ptr<FormEdit> edit)
{
    edit->ApplyFirst();
    {
        const QScopedValueRollback pushing(m_pushing, true);
        m_undoStack.push(edit.release());
    }
    emit Edited();
}
