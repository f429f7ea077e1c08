/*
 * Forwards a control's four size limits to the layout model and keeps no copy of them. Reads ask
 * the control each time; writes go through Change(), so they take the control's own
 * SetConstraints() path.
 */
#include "components/core/SizeConstraints.h"

#include "components/core/Control.h"

TSizeConstraints::TSizeConstraints(TControl& control) : QObject{&control}, m_control{control} {}

int TSizeConstraints::MinWidth() const { return m_control.Constraints().MinWidth(); }
int TSizeConstraints::MinHeight() const { return m_control.Constraints().MinHeight(); }
int TSizeConstraints::MaxWidth() const { return m_control.Constraints().MaxWidth(); }
int TSizeConstraints::MaxHeight() const { return m_control.Constraints().MaxHeight(); }

namespace {

// Edits a copy of all four limits and hands the whole set back, so changing one keeps the other
// three as they were.
template <typename Setter>
void Change(TControl& control, Setter setter)
{
    layout::SizeConstraints constraints = control.Constraints();
    setter(constraints);
    control.SetConstraints(constraints);
}

} // namespace

void TSizeConstraints::SetMinWidth(int value) { Change(m_control, [&](auto& c) { c.SetMinWidth(value); }); }
void TSizeConstraints::SetMinHeight(int value) { Change(m_control, [&](auto& c) { c.SetMinHeight(value); }); }
void TSizeConstraints::SetMaxWidth(int value) { Change(m_control, [&](auto& c) { c.SetMaxWidth(value); }); }
void TSizeConstraints::SetMaxHeight(int value) { Change(m_control, [&](auto& c) { c.SetMaxHeight(value); }); }
