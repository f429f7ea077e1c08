/*
 * Joins a button control to a Qt push button. A mouse click reaches Click() through the widget's
 * clicked signal under a guard, while Enter calls it directly from ActOnEnter().
 */
#include "components/controls/Button.h"

#include "components/core/Guard.h"

#include <QFocusEvent>
#include <QPushButton>

namespace {

class ButtonWidget : public QPushButton {
public:
    ButtonWidget(TButton& button, QWidget* parent) : QPushButton{parent}, m_button{button}
    {
        setFocusPolicy(Qt::StrongFocus);
        // Otherwise a dialog could make the button its default by itself, against the focus
        // handlers below.
        setAutoDefault(false);
        connect(this, &QPushButton::clicked, this, [this] { Guarded([this] { m_button.Click(); }); });
    }

protected:
    // The focused button carries the default-button look, and only it.
    void focusInEvent(QFocusEvent* event) override
    {
        setDefault(true);
        QPushButton::focusInEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        setDefault(false);
        QPushButton::focusOutEvent(event);
    }

private:
    // Not owned; the control must outlive its widget.
    TButton& m_button;
};

} // namespace

TButton::TButton(TComponent* owner) : TWinControl{owner}
{
    SetTabStop(true);
    SetBounds({0, 0, 75, 25});
}

void TButton::Click()
{
    m_onClick(this);
}

QWidget* TButton::CreateWidget(QWidget* parentWidget)
{
    auto* widget = new ButtonWidget(*this, parentWidget);
    widget->setText(Caption());
    return widget;
}

void TButton::CaptionChanged()
{
    // Before the widget exists there is nothing to update; CreateWidget() sets the caption then.
    if (auto* widget = static_cast<QPushButton*>(Handle()))
        widget->setText(Caption());
}

bool TButton::ActOnEnter(Qt::KeyboardModifiers modifiers)
{
    if (modifiers == Qt::NoModifier)
        Click();
    return true;
}
