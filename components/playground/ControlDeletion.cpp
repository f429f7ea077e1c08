/*
 * Takes a control off its form and puts it back, using the placement recorded at construction,
 * while the control is still in its container.
 */
#include "components/playground/ControlDeletion.h"

#include "components/core/Form.h"

ControlDeletion::ControlDeletion(TControl& control)
    : FormEdit{*control.ParentForm(), QStringLiteral("%1 삭제").arg(control.Name())}
    , m_control{&control}
    , m_placement{ControlPlacement::Of(control)}
{
}

ControlDeletion::~ControlDeletion()
{
    // Without a parent the control is out of the form.
    if (m_control && !m_control->Parent())
        ControlPlacement::Discard(*m_control);
}

void ControlDeletion::Apply()
{
    if (m_control)
        ControlPlacement::TakeOut(*m_control);
}

void ControlDeletion::Revert()
{
    if (m_control)
        m_placement.PutBack(*m_control);
}
