#include "components/playground/ControlAddition.h"

#include "components/core/Form.h"
#include "components/reader/ComponentRegistry.h"
#include "components/reader/SettingPath.h"

namespace {

// Where a new unaligned control goes in its container's layout area: near the corner, as a
// designer drops one, with the size its class gives it.
constexpr int Inset = 8;

} // namespace

ControlAddition::ControlAddition(TWinControl& container, QString className, QString name)
    : FormEdit{*container.ParentForm(), QStringLiteral("%1 추가").arg(name)}
    , m_container{&container}
    , m_className{std::move(className)}
    , m_name{std::move(name)}
{
}

ControlAddition::~ControlAddition()
{
    if (m_added && !m_added->Parent())
        ControlPlacement::Discard(*m_added);
}

void ControlAddition::Apply()
{
    if (m_added) {
        m_placement.PutBack(*m_added);
        return;
    }
    if (!m_container)
        return;
    // Made as the reader makes a control, then placed near the corner of its container's layout
    // area with the size its class gives it; a control with a caption shows its name, so that it
    // can be told apart at once.
    TComponent& made = ComponentRegistry::Instance().Make(m_className, m_name, *Form(), m_container, [this](TComponent& component) {
        if (const std::optional<SettingPath> caption = SettingPath::Find(component, QStringLiteral("Caption")))
            caption->Write(m_name);
        if (auto* control = qobject_cast<TControl*>(&component)) {
            const layout::Rect area = m_container->LayoutArea();
            control->SetBounds({area.left + Inset, area.top + Inset, control->Width(), control->Height()});
        }
    });
    m_added = qobject_cast<TControl*>(&made);
}

void ControlAddition::Revert()
{
    if (!m_added)
        return;
    m_placement = ControlPlacement::Of(*m_added);
    ControlPlacement::TakeOut(*m_added);
}
