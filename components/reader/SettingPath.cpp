#include "components/reader/SettingPath.h"

#include <QMetaObject>
#include <QObject>
#include <QStringList>

std::optional<SettingPath> SettingPath::Find(QObject& component, const QString& name)
{
    QObject* target = &component;
    const QStringList parts = name.split(QLatin1Char('.'));
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        const int index = target->metaObject()->indexOfProperty(parts[i].toLatin1().constData());
        QObject* nested = index >= 0 ? target->metaObject()->property(index).read(target).value<QObject*>() : nullptr;
        if (!nested)
            return std::nullopt;
        target = nested;
    }
    const int index = target->metaObject()->indexOfProperty(parts.last().toLatin1().constData());
    if (index < 0 || parts.last() == QLatin1String("objectName"))
        return std::nullopt;
    return SettingPath(*target, target->metaObject()->property(index));
}
