#include "components/playground/FormEdit.h"

#include "components/core/Form.h"
#include "components/core/Guard.h"
#include "layout/PassHold.h"

#include <functional>
#include <utility>

namespace {

// The control and everything inside it, each container before its children.
void VisitTree(TControl& control, const std::function<void(TControl&)>& visit)
{
    visit(control);
    if (auto* container = qobject_cast<TWinControl*>(&control))
        for (layout::LayoutNode* child : container->Children())
            VisitTree(*static_cast<TControl*>(child), visit);
}

} // namespace

FormEdit::FormEdit(TForm& form, const QString& text) : QUndoCommand{text}, m_form{&form}
{
    VisitTree(form, [this](TControl& control) { m_before.push_back({&control, control.Bounds()}); });
}

void FormEdit::ApplyFirst()
{
    if (!m_form)
        return;
    try {
        Apply();
    } catch (...) {
        Revert();
        RestoreBounds();
        throw;
    }
    m_appliedFirst = true;
}

// The undo stack runs these from Qt's own actions and shortcuts: nothing may leave them.
void FormEdit::redo()
{
    if (std::exchange(m_appliedFirst, false))
        return;
    if (m_form)
        Guarded([this] { Apply(); });
}

void FormEdit::undo()
{
    if (!m_form)
        return;
    Guarded([this] {
        Revert();
        RestoreBounds();
    });
}

void FormEdit::RestoreBounds() const
{
    // 1. Every container holds its passes, so that no pass runs on a mix of old and new bounds
    //    with one control moving, which would head its group among equal edges.
    layout::PassHold hold;
    VisitTree(*m_form, [&hold](TControl& control) {
        if (control.IsWindowed())
            hold.Hold(control);
    });
    // 2. Each control takes its old bounds; the passes they ask for wait.
    for (const Placed& placed : m_before)
        if (placed.control)
            placed.control->SetBounds(placed.bounds);
    // 3. The hold ends with the innermost containers arranged first, so that each container's
    //    pass sees its children's final sizes; the old bounds were what such passes give, so
    //    they stand.
}
