#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

class FormEditor;
class QFormLayout;
class TControl;

// The published settings of one control, each with the editor that fits the kind of its value
// (SettingKind), found through Qt's meta-object system: a list of identifiers for an enumeration,
// a row of check boxes for a set, a check box for True or False, a spin box for a number, a line
// for a text, a few lines for a list of texts. Nested settings (Constraints.MinHeight,
// Font.Name) come from the sub-objects that hold them. Every change is an edit of the form.
class PropertyPanel : public QWidget {
    Q_OBJECT
public:
    PropertyPanel(FormEditor& editor, QWidget* parent);

    TControl* Control() const { return m_control; }
    // Makes the editors of the control's settings.
    void Show(TControl& control);
    // Gives each editor the value of the model now, without making an edit of it; a field with
    // the focus may keep what is being typed in it.
    enum class FocusedField { Refresh, Keep };
    void Refresh(FocusedField focused = FocusedField::Refresh);
    // The editors in the order shown.
    QList<QWidget*> Editors() const;

    // The settings a control shows: every writable one whose type has an editor, in the order the
    // classes declare them, nested ones where their sub-object is declared. A form's Visible is
    // not among them: the program shows and hides its windows.
    static QStringList EditableSettings(const QObject& component);

protected:
    // An editor takes the wheel only once it has the focus: scrolling the list changes nothing.
    // The undo and redo keys reach the form's undo stack from a field too, once the field's text
    // is taken.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* MakeEditor(const QString& setting);
    // Makes the edit of a value given in the editor; a value the control refuses leaves the
    // editor showing the model's and the status line saying why.
    void Change(const QString& setting, const QVariant& value);
    // Takes what was typed into a field that has not been taken yet (Enter or leaving takes it).
    void Commit(QWidget* editor);

    FormEditor& m_editor;
    QPointer<TControl> m_control;
    QFormLayout* m_layout;
};
