#pragma once

#include "components/core/Navigation.h"

#include <QAction>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QUndoStack>
#include <QVariant>

#include <memory>

class ChoiceOutline;
class ControlPicker;
class FormEdit;
class PropertyWindow;
class QShortcut;
class QUndoCommand;
class TControl;
class TForm;
class TWinControl;

// What a learner changes in one form while it runs: a setting of a control, a control added,
// deleted or moved in its container's order, each a step of the form's undo stack, made through
// the same setters the definition reader uses. Shift+F12 in the form's window shows the property
// window that makes these edits; Ctrl+Z and Ctrl+Shift+Z undo and redo them in either window.
// While the property window is shown, Ctrl+click in the form chooses the control under the
// pointer instead of clicking it (ControlPicker).
class FormEditor : public QObject {
    Q_OBJECT
public:
    // Gives the form an editor, owned by the form; it takes its keys once the window exists.
    static FormEditor& Attach(TForm& form);
    // The form's editor, if it has one.
    static FormEditor* Of(const TForm& form);
    ~FormEditor() override;

    TForm& Form() const { return m_form; }
    QUndoStack& UndoStack() { return m_undoStack; }
    QAction* UndoAction() const { return m_undoAction; }
    QAction* RedoAction() const { return m_redoAction; }

    // The property window, made when first shown.
    PropertyWindow* Window() const;
    // The mark of the chosen control in the form's window, made with the property window.
    ChoiceOutline* Outline() const;
    bool IsWindowShown() const;
    enum class Activation { Activate, Keep };
    void SetWindowShown(bool shown, Activation activation = Activation::Activate);
    void ToggleWindow() { SetWindowShown(!IsWindowShown()); }

    // The control whose settings the window shows: the form while no control on it is chosen.
    TControl& Chosen() const;
    void Choose(TControl* control);

    // The edits; each is one step of undo. Change is false for a setting the control does not
    // have or that cannot be written; a value the setter refuses is an Exception, and leaves
    // neither a change nor a step. Add gives the new control, chosen, or nothing for a class the
    // container cannot hold; a control the reader would refuse (nested too deep, too many) is an
    // Exception.
    bool Change(TControl& control, const QString& setting, const QVariant& value);
    TControl* Add(TWinControl& container, const QString& className);
    // The form itself is never deleted.
    void Delete(TControl& control);
    // Backward moves the control earlier in its container's child order, Forward later.
    void Move(TControl& control, Direction direction);

    // A name for a new control of the class that no component of the form has: Panel1, Panel2, ...
    QString UniqueName(const QString& className) const;

    // The form's controls were made anew from its definition in place of the old ones, which the
    // edits named: the stack is empty, and the window shows the new tree with the control of the
    // same name chosen.
    void Rebuilt(const QString& chosenName);

signals:
    // The model changed through an edit, its undo or its redo.
    void Edited();
    void ChosenChanged();

private:
    explicit FormEditor(TForm& form);
    void WindowCreated();
    void Push(std::unique_ptr<FormEdit> edit);

    TForm& m_form;
    QUndoStack m_undoStack;
    QPointer<QAction> m_undoAction;
    QPointer<QAction> m_redoAction;
    QPointer<QShortcut> m_key;
    QPointer<PropertyWindow> m_window;
    QPointer<ChoiceOutline> m_outline;
    QPointer<TControl> m_chosen;
    ControlPicker* m_picker;
    // A push runs the edit and signals its index; the window hears of it once, after the push.
    bool m_pushing{false};
};
