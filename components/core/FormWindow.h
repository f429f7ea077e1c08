/*
 * Hands Qt's close, move, resize, activation and state events to the form, which acts on them; the
 * window itself fills its background.
 */
#pragma once

#include <QWidget>

class TForm;

// The top-level window of a form.
class FormWindow : public QWidget {
    Q_OBJECT
public:
    FormWindow(TForm& form, QWidget* owner, Qt::WindowFlags flags);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TForm& m_form;
};
