#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>

#include <vector>

class QJsonObject;
class QMetaProperty;
class QObject;
class TComponent;
class TForm;
class TWinControl;

// Builds a form from its stored definition, found by the form's class name among the program's
// resources (":/forms/<class>.json"). A node is
//   {"class": "TButton", "name": "Button1", "settings": [["Caption", "..."], ...], "children": [...]}
// with settings in the order they are applied. Any fault raises an Exception naming the form, the
// component path and the setting.
class FormReader {
public:
    // Reads the stored definition of the form's class into it, then scales it to the screen.
    static void Read(TForm& form);
    // Reads a definition given as text; the resource lookup is the only difference.
    static void ReadFrom(TForm& form, const QByteArray& definition);

    // Scales the form's stored positions and sizes to the screen's resolution and font.
    static void ScaleToScreen(TForm& form, int screenPixelsPerInch, int measuredTextHeight);

private:
    explicit FormReader(TForm& form);

    struct PendingReference {
        QObject* target;
        QByteArray property;
        QString componentName;
        QString where;
    };

    void ReadRoot(const QJsonObject& root);
    void ReadChild(const QJsonValue& node, TWinControl* parent, const QString& parentPath);
    void ApplySettings(QObject& component, const QJsonValue& settings, const QString& path);
    void ApplySetting(QObject& component, const QString& name, const QJsonValue& value, const QString& where);
    void ResolveReferences();
    [[noreturn]] void Fail(const QString& where, const QString& problem) const;

    TForm& m_form;
    QString m_formClass;
    std::vector<PendingReference> m_pendingReferences;
};
