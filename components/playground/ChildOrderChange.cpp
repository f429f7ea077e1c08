/*
 * Moves a control to another child index and back as an undoable edit; both directions go through
 * MoveTo, which does nothing once the control is gone.
 */
#include "components/playground/ChildOrderChange.h"

#include "components/core/Form.h"
#include "components/playground/ControlPlacement.h"

ChildOrderChange::ChildOrderChange(TControl& control, int childIndex)
    : FormEdit{*control.ParentForm(), QStringLiteral("%1 순서 변경").arg(control.Name())}
    , m_control{&control}
    , m_from{control.ChildIndex()}
    , m_to{childIndex}
{
}

void ChildOrderChange::Apply()
{
    MoveTo(m_to);
    // A control still at its old index was not moved, so the undo stack can drop the edit.
    setObsolete(m_control && m_control->ChildIndex() == m_from);
}

void ChildOrderChange::Revert()
{
    MoveTo(m_from);
}

void ChildOrderChange::MoveTo(int childIndex) const
{
    if (!m_control)
        return;
    m_control->SetChildIndex(childIndex);
    ControlPlacement::Restack(*m_control);
}
