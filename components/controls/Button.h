#pragma once

#include "components/core/Events.h"
#include "components/core/WinControl.h"

// A push button. The focused button is drawn as the default button; a click raises OnClick.
class TButton : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(TNotifyEvent OnClick READ OnClick WRITE SetOnClick)
    Q_PROPERTY(bool Default READ Default WRITE SetDefault)
    Q_PROPERTY(bool Cancel READ Cancel WRITE SetCancel)

public:
    Q_INVOKABLE explicit TButton(TComponent* owner);

    TNotifyEvent OnClick() const { return m_onClick; }
    void SetOnClick(const TNotifyEvent& handler) { m_onClick = handler; }
    bool Default() const { return m_default; }
    void SetDefault(bool value) { m_default = value; }
    bool Cancel() const { return m_cancel; }
    void SetCancel(bool value) { m_cancel = value; }

    // Raises OnClick; exceptions go to the caller's guard.
    void Click();
    // Enter clicks the focused button; with a modifier the key is only swallowed.
    bool ActOnEnter(Qt::KeyboardModifiers modifiers) override;

protected:
    QWidget* CreateWidget(QWidget* parentWidget) override;
    void CaptionChanged() override;

private:
    TNotifyEvent m_onClick;
    bool m_default{false};
    bool m_cancel{false};
};
