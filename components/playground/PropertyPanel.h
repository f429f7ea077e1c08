#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

class FormEditor;
class QFormLayout;
class TControl;

// The published settings of one control, each with the editor that fits its type, found through
// Qt's meta-object system: a list of identifiers for an enumeration, a check box for True or
// False, a spin box for a number, a line for a text. Nested settings (Constraints.MinHeight,
// Font.Name) come from the sub-objects that hold them. Every change is an edit of the form.
class PropertyPanel : public QWidget {
    Q_OBJECT
public:
    PropertyPanel(FormEditor& editor, QWidget* parent);

    TControl* Control() const { return m_control; }
    // Makes the editors of the control's settings.
    void Show(TControl& control);
    // Gives each editor the value of the model now, without making an edit of it.
    void Refresh();
    // The editors in the order shown.
    QList<QWidget*> Editors() const;

    // The settings a control shows: every writable one whose type has an editor, in the order the
    // classes declare them, nested ones where their sub-object is declared.
    static QStringList EditableSettings(const QObject& component);

private:
    QWidget* MakeEditor(const QString& setting);

    FormEditor& m_editor;
    QPointer<TControl> m_control;
    QFormLayout* m_layout;
};
