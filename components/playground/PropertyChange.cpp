#include "components/playground/PropertyChange.h"

#include "components/core/Exception.h"
#include "components/core/Form.h"
#include "components/reader/SettingPath.h"
#include "components/reader/SettingValue.h"
#include "components/reader/StoredSettings.h"

PropertyChange::PropertyChange(TControl& control, QString setting, QVariant value)
    : FormEdit{*control.ParentForm(), QStringLiteral("%1.%2 변경").arg(control.Name(), setting)}
    , m_control{&control}
    , m_setting{std::move(setting)}
    , m_new{std::move(value)}
{
    if (const std::optional<SettingPath> path = SettingPath::Find(control, m_setting))
        m_old = path->Read();
    // The place and size come back with the form's bounds; references and handlers are no values.
    for (const StoredSettings::Setting& other : StoredSettings::Of(*control.metaObject())) {
        const QString& name = other.name;
        if (name == m_setting || !other.property.isWritable() || StoredSettings::IsHandler(other.property)
            || StoredSettings::IsReference(other.property) || name == QLatin1String("Left") || name == QLatin1String("Top")
            || name == QLatin1String("Width") || name == QLatin1String("Height"))
            continue;
        if (QObject* target = other.Target(control))
            m_othersBefore.emplace_back(name, other.property.read(target));
    }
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
    if (!m_control)
        return;
    // In the table's order, a part's settings before the flags that say whether it is taken from
    // the container (Font.Height before ParentFont).
    for (const auto& [name, value] : m_othersBefore)
        if (const std::optional<SettingPath> path = SettingPath::Find(*m_control, name); path && path->Read() != value)
            path->Write(value);
}

void PropertyChange::Write(const QVariant& value) const
{
    if (!m_control)
        return;
    const std::optional<SettingPath> path = SettingPath::Find(*m_control, m_setting);
    if (!path)
        return;
    // The value goes the way the same value in a file goes, and is refused with the same words.
    const QMetaProperty& property = path->Property();
    const QString where = QStringLiteral("%1, setting %2").arg(m_control->Name(), m_setting);
    try {
        const QJsonValue asWritten = SettingValue::ToJson(property, value);
        if (!path->Write(SettingValue::FromJson(property, asWritten)))
            throw Exception(QStringLiteral("the value %1 was not accepted").arg(SettingValue::Describe(asWritten)));
    } catch (const Exception& refused) {
        throw Exception(QStringLiteral("%1: %2").arg(where, refused.Message()));
    }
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
