/*
 * Maps a property's declared type, and for object pointers also whether it can be written, to one
 * SettingKind.
 */
#include "components/reader/SettingKind.h"

#include "components/core/Events.h"

#include <QMetaProperty>
#include <QStringList>

SettingKind KindOf(const QMetaProperty& property)
{
    const QMetaType type = property.metaType();
    if (type == QMetaType::fromType<TNotifyEvent>())
        return SettingKind::Handler;
    // A read-only object pointer is a part, such as a font, and falls through to Unsupported.
    if (property.isWritable() && type.flags().testFlag(QMetaType::PointerToQObject))
        return SettingKind::Reference;
    // isEnumType also holds for flag types, so isFlagType tells the two apart.
    if (property.isEnumType())
        return property.isFlagType() ? SettingKind::Set : SettingKind::Enumeration;
    if (type == QMetaType::fromType<bool>())
        return SettingKind::Boolean;
    if (type == QMetaType::fromType<int>())
        return SettingKind::Integer;
    if (type == QMetaType::fromType<QString>())
        return SettingKind::Text;
    if (type == QMetaType::fromType<QStringList>())
        return SettingKind::List;
    return SettingKind::Unsupported;
}
