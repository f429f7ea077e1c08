#pragma once

#include "layout/Geometry.h"

#include <QPointer>
#include <QUndoCommand>

#include <vector>

class TControl;
class TForm;

// One change that a learner made to a form, as a step of its undo stack. Undoing it reverts the
// change and then gives every control of the form the bounds it had before the change was first
// made: an unaligned control keeps whatever size a pass gave it while it was aligned, and a
// window keeps the size a raised minimum gave it, so reverting the change alone would not bring
// the window back to what it was.
//
// Controls are held by guarded pointers: a control that an edit took out stays alive, owned by
// the form, for as long as that edit is on the stack, so the same object comes back on undo.
class FormEdit : public QUndoCommand {
public:
    // Makes the change before the edit goes on the stack, so that a change the setters refuse
    // never becomes a step: a fault is reverted, bounds included, and goes on to the caller.
    void ApplyFirst();
    void redo() final;
    void undo() final;

protected:
    // Notes the bounds of every control of the form as they are now, before the change.
    FormEdit(TForm& form, const QString& text);

    TForm* Form() const { return m_form; }
    virtual void Apply() = 0;
    virtual void Revert() = 0;

private:
    struct Placed {
        QPointer<TControl> control;
        layout::Rect bounds;
    };
    void RestoreBounds() const;

    QPointer<TForm> m_form;
    // The stack's first redo, when it takes the edit, finds the change made by ApplyFirst.
    bool m_appliedFirst{false};
    // The form first, then each container before its children.
    std::vector<Placed> m_before;
};
