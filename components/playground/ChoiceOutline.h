#pragma once

#include <QPointer>
#include <QWidget>

class FormEditor;

// The control chosen in the property window, marked in the form's own window as developer tools
// mark the chosen element: a light tint over it and its bounds drawn around it, so that the learner
// sees which control the settings belong to. Shown while the property window is, over whatever
// control is chosen (in the tree or by Ctrl+click), following it as the layout moves it. It takes
// no input: the clicks go to the controls beneath.
class ChoiceOutline : public QWidget {
    Q_OBJECT
public:
    explicit ChoiceOutline(FormEditor& editor);

    // Places the mark over the chosen control as the model stands now, or hides it.
    void Follow();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FormEditor& m_editor;
};
