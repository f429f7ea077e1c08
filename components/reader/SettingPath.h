#pragma once

#include <QMetaProperty>
#include <QString>
#include <QVariant>

#include <optional>

class QObject;

// One setting of a component as a definition names it: a published property of the component, or
// of a nested settings object for a dotted name (Constraints.MinHeight, Font.Name). The reader
// writes definitions through it and the property window edits through it, so that both reach the
// same setters.
class SettingPath {
public:
    // Nothing when the name is no setting of the component. Name is the component's identity,
    // not a setting, under its Qt name objectName.
    static std::optional<SettingPath> Find(QObject& component, const QString& name);

    QObject& Target() const { return *m_target; }
    const QMetaProperty& Property() const { return m_property; }

    QVariant Read() const { return m_property.read(m_target); }
    // Through the property's setter; false when the value could not be stored in it.
    bool Write(const QVariant& value) const { return m_property.write(m_target, value); }

private:
    SettingPath(QObject& target, QMetaProperty property) : m_target{&target}, m_property{property} {}

    QObject* m_target;
    QMetaProperty m_property;
};
