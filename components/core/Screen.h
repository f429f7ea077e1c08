#pragma once

#include "components/core/Form.h"

#include <QObject>
#include <QPointer>
#include <QRect>

#include <vector>

class QScreen;

// The program's view of the display: its forms, the active form and control, the monitors and
// the resolution.
class TScreen : public QObject {
    Q_OBJECT
public:
    TScreen();
    ~TScreen() override;

    const std::vector<TForm*>& Forms() const { return m_forms; }
    void AddForm(TForm* form);
    void RemoveForm(TForm* form);

    TForm* ActiveForm() const { return m_activeForm; }
    void SetActiveForm(TForm* form);
    // The control that last had the keyboard focus.
    TWinControl* ActiveControl() const { return m_activeControl; }
    void SetActiveControl(TWinControl* control);

    int PixelsPerInch() const;
    // The monitor that a rectangle overlaps most, or the nearest one when it overlaps none.
    QScreen* MonitorOf(const QRect& bounds) const;

private:
    void FocusChanged(QWidget* old, QWidget* now);

    std::vector<TForm*> m_forms;
    QPointer<TForm> m_activeForm;
    QPointer<TWinControl> m_activeControl;
};

extern TScreen* Screen;
