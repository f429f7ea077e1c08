#pragma once

#include <QMetaProperty>
#include <QString>
#include <QVariant>

#include <optional>

class QObject;

// One setting of one component as a definition names it, found in the table of what is stored
// (StoredSettings): a published property of the component, or of a part of it for a dotted name
// (Constraints.MinHeight, Font.Name). The reader applies definitions through it and the property
// window edits through it, so that both reach the same setters.
class SettingPath {
public:
    // Nothing when the class stores no such setting (Name is the node's own, not a setting).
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
