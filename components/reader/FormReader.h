#pragma once

#include "layout/PassHold.h"

#include <QByteArray>
#include <QJsonValue>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <vector>

class QJsonArray;
class QJsonObject;
class QMetaProperty;
class QObject;
class TComponent;
class TForm;
class TWinControl;

// Builds a form from its stored definition, found by the form's class name among the program's
// resources (":/forms/<class>.json"). A node is
//   {"class": "TButton", "name": "Button1", "settings": [["Caption", "..."], ...], "children": [...]}
// with settings in the order they are applied, and perhaps a "comment" (and at the root a
// "$schema") that is passed over. Any fault raises an EReadError naming the form, the component
// path and the setting, with the JSON pointer of the node or setting at fault.
class FormReader {
public:
    // A definition may come from anywhere: the controls it may nest, and make, are bounded, so
    // that a hostile one is refused before it exhausts the stack or the window system.
    static constexpr int MostNesting = 64;
    static constexpr int MostComponents = 1000;

    // Where a node stands: the form itself, or a component on it.
    enum class Node { Root, Child };

    // Reads the stored definition of the form's class into it, then scales it to the screen.
    static void Read(TForm& form);
    // The stored definition of the form's class; EResNotFound when the program has none.
    static QByteArray StoredDefinition(const TForm& form);
    // The names of the settings that a definition gives its form itself, in its order; none where
    // the text is no definition.
    static QStringList RootSettingNames(const QByteArray& definition);
    // Reads a definition given as text; the resource lookup is the only difference.
    static void ReadFrom(TForm& form, const QByteArray& definition);
    // Reads a definition given as text, then scales it to the screen as Read does.
    static void ReadAndScale(TForm& form, const QByteArray& definition);

    // Scales the form's stored positions and sizes to the screen's resolution and font.
    static void ScaleToScreen(TForm& form, int screenPixelsPerInch, int measuredTextHeight);

private:
    explicit FormReader(TForm& form);

    // ScaleToScreen, with the JSON pointer of a setting of the form, if it is given, for a fault.
    static void ScaleToScreenAt(TForm& form, int screenPixelsPerInch, int measuredTextHeight, const std::function<QString(const char* setting)>& placeOf);

    struct PendingReference {
        QObject* target;
        QByteArray property;
        QString componentName;
        QString where;
        QString location;
    };

    // Adds one step to the JSON pointer of what is being read, for as long as it lives.
    class LocationStep {
    public:
        LocationStep(QString& location, QStringView key, qsizetype index);
        ~LocationStep() { m_location.truncate(m_length); }
        LocationStep(const LocationStep&) = delete;
        LocationStep& operator=(const LocationStep&) = delete;

    private:
        QString& m_location;
        qsizetype m_length;
    };

    void ReadRoot(const QJsonObject& root);
    // depth counts the containers above the node: 1 for a control placed on the form.
    void ReadChild(const QJsonValue& node, TWinControl* parent, const QString& parentPath, int depth);
    void CheckMembers(const QJsonObject& object, Node node, const QString& path) const;
    // A name that is not an identifier is an error at the node's "name", under its container.
    void CheckName(const QString& name, const QString& parentPath) const;
    // The node's "children", which must be a list where given.
    QJsonArray ChildrenOf(const QJsonObject& node, const QString& path) const;
    void ApplySettings(QObject& component, const QJsonValue& settings, const QString& path);
    void ApplySetting(QObject& component, const QString& name, const QJsonValue& value, const QString& where);
    void ResolveReferences();
    // A form read again in place has windows: every container holds its passes until the whole
    // definition is read, so that none sees half of the settings, and is then arranged once.
    void HoldPasses(TWinControl& container);
    [[noreturn]] void Fail(const QString& where, const QString& problem) const;
    [[noreturn]] void FailAt(const QString& location, const QString& where, const QString& problem) const;
    // A fault of one member of the node being read, at that member's value.
    [[noreturn]] void FailAtMember(QStringView member, const QString& where, const QString& problem) const;

    TForm& m_form;
    QString m_formClass;
    std::vector<PendingReference> m_pendingReferences;
    // The JSON pointer of the node or setting being read.
    QString m_location;
    int m_componentCount{0};
    layout::PassHold m_heldPasses;
};
