#pragma once

#include <QObject>
#include <QPoint>

class FormEditor;
class TControl;
class TForm;

// Choosing a control of a form by pointing at it: while active (the property window is shown),
// Ctrl+click in the form's window chooses the control under the pointer in the form's editor
// instead of clicking it. Only then does it watch the program's mouse events.
class ControlPicker : public QObject {
    Q_OBJECT
public:
    explicit ControlPicker(FormEditor& editor);
    ~ControlPicker() override;

    void SetActive(bool active);

    // The innermost visible control at a point of the form's window (client coordinates), by the
    // bounds of the layout model; the form itself where no control lies. Later children lie above
    // earlier ones, windowed controls above windowless ones.
    static TControl& ControlAt(TForm& form, QPoint point);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FormEditor& m_editor;
    bool m_active{false};
    // The release of a press that chose a control is not the form's either.
    bool m_swallowRelease{false};
};
