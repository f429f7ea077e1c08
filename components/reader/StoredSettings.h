#pragma once

#include <QMetaProperty>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

class QMetaObject;
class QObject;

// What a definition stores of each class: the one table that the reader and the writer share.
// The table is the classes' own Q_PROPERTYs: a setting is a published property of the class, or,
// through the dot, a property of a part that the class publishes read-only (Font.Name,
// Constraints.MinHeight); STORED false leaves a property out. Name is the node's "name", and a
// form's own members that reach its components are not settings either. A property added to
// a class is therefore both read and written, in the order given by Of().
class StoredSettings {
public:
    struct Setting {
        // As a definition writes it: "Left", "Font.Name".
        QString name;
        // The part's property on the component (Font), or invalid for a setting of the component.
        QMetaProperty part;
        // The property set, on the component or on its part.
        QMetaProperty property;

        // The object whose property this is: the component or its part (null if it has none).
        QObject* Target(QObject& component) const;
    };

    // When the writer writes a setting of a component.
    enum class Storing {
        // Whatever its value: the place and size of a control, the form's design metrics.
        Always,
        // Only when it differs from a freshly created component's.
        WhenChanged,
        // Never: it follows from other settings or from the component's state (a tab sheet's
        // place, a form's visibility).
        Never,
    };

    // The class's settings in the order a definition writes them: the place and size and the
    // pointer first (Left, Top, Width, Height, Cursor), then the others in alphabetical order,
    // handlers after them, and a form's design metrics (PixelsPerInch, TextHeight) last: the
    // order of the program's own stored forms.
    static std::vector<Setting> Of(const QMetaObject& metaObject);
    // The setting a definition names, or none when the class stores no such setting. A part
    // itself (Font) is found too; it is not writable.
    static std::optional<Setting> Find(const QMetaObject& metaObject, QStringView name);
    // Whether, and when, this component's setting is written; fresh is a component of its class as
    // created, when there is one.
    static Storing StoringOf(const QObject& component, const QObject* fresh, const Setting& setting);
    // Where the property window shows a setting: the lower, the earlier. Settings of one rank go
    // in the order Of() gives.
    static int ShownRank(QStringView name);
    // Whether a property holds a handler of the form.
    static bool IsHandler(const QMetaProperty& property);
    // Whether a property names another component (ActiveControl, ActivePage).
    static bool IsReference(const QMetaProperty& property);
};
