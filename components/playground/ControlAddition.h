#pragma once

#include "components/playground/ControlPlacement.h"
#include "components/playground/FormEdit.h"

#include <QString>

class TWinControl;

// A new control of a registered class in a container. It is made at the first redo; undo takes it
// out and keeps it, redo puts the same control back, and it is deleted with the edit only while
// it is out.
class ControlAddition : public FormEdit {
public:
    // The name must be free among the form's components, and the class registered.
    ControlAddition(TWinControl& container, QString className, QString name);
    ~ControlAddition() override;

    TControl* Added() const { return m_added; }

protected:
    void Apply() override;
    void Revert() override;

private:
    QPointer<TWinControl> m_container;
    QString m_className;
    QString m_name;
    QPointer<TControl> m_added;
    ControlPlacement m_placement;
};
