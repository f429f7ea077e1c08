#include "components/playground/PropertyChange.h"

#include "components/core/Form.h"
#include "components/reader/SettingPath.h"

PropertyChange::PropertyChange(TControl& control, QString setting, QVariant value)
    : FormEdit{*control.ParentForm(), QStringLiteral("%1.%2 변경").arg(control.Name(), setting)}
    , m_control{&control}
    , m_setting{std::move(setting)}
    , m_new{std::move(value)}
{
    if (const std::optional<SettingPath> path = SettingPath::Find(control, m_setting))
        m_old = path->Read();
}

void PropertyChange::Apply()
{
    Write(m_new);
    // A value that the setter did not take (a size the alignment decides) changed nothing.
    if (const std::optional<SettingPath> path = m_control ? SettingPath::Find(*m_control, m_setting) : std::nullopt)
        setObsolete(path->Read() == m_old);
}

void PropertyChange::Revert()
{
    Write(m_old);
}

void PropertyChange::Write(const QVariant& value) const
{
    if (!m_control)
        return;
    const std::optional<SettingPath> path = SettingPath::Find(*m_control, m_setting);
    if (!path)
        return;
    QVariant converted = value;
    if (converted.convert(path->Property().metaType()))
        path->Write(converted);
}

bool PropertyChange::mergeWith(const QUndoCommand* other)
{
    const auto* next = static_cast<const PropertyChange*>(other);
    if (next->m_control != m_control || next->m_setting != m_setting || m_old.metaType() != QMetaType::fromType<int>())
        return false;
    m_new = next->m_new;
    if (const std::optional<SettingPath> path = m_control ? SettingPath::Find(*m_control, m_setting) : std::nullopt)
        setObsolete(path->Read() == m_old);
    return true;
}
