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
    m_added = qobject_cast<TControl*>(ComponentRegistry::Instance().Create(m_className, Form()));
    if (!m_added)
        return;
    m_added->SetName(m_name);
    // A control with a caption shows its name, so that it can be told apart at once.
    if (const std::optional<SettingPath> caption = SettingPath::Find(*m_added, QStringLiteral("Caption")))
        caption->Write(m_name);
    const layout::Rect area = m_container->LayoutArea();
    m_added->SetBounds({area.left + Inset, area.top + Inset, m_added->Width(), m_added->Height()});
    m_added->SetParent(m_container);
}

void ControlAddition::Revert()
{
    if (!m_added)
        return;
    m_placement = ControlPlacement::Of(*m_added);
    ControlPlacement::TakeOut(*m_added);
}
