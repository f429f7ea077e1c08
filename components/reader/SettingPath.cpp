/*
 * Looks a name up in the class's table, then finds the object holding it, which for a dotted name
 * is the part.
 */
#include "components/reader/SettingPath.h"

#include "components/reader/StoredSettings.h"

#include <QMetaObject>
#include <QObject>

std::optional<SettingPath> SettingPath::Find(QObject& component, const QString& name)
{
    const std::optional<StoredSettings::Setting> setting = StoredSettings::Find(*component.metaObject(), name);
    QObject* target = setting ? setting->Target(component) : nullptr;
    // Null for an unknown name, and for a part that reads as null.
    if (!target)
        return std::nullopt;
    return SettingPath(*target, setting->property);
}
