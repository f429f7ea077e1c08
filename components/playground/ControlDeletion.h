#pragma once

#include "components/playground/ControlPlacement.h"
#include "components/playground/FormEdit.h"

// A control and everything inside it taken off the form. The control is kept, out of its
// container, while the edit is on the stack, so undo puts the same control back at its place in
// the child order and the tab order; it is deleted with the edit only while it is out.
class ControlDeletion : public FormEdit {
public:
    explicit ControlDeletion(TControl& control);
    ~ControlDeletion() override;

protected:
    void Apply() override;
    void Revert() override;

private:
    QPointer<TControl> m_control;
    ControlPlacement m_placement;
};
