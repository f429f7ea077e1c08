#pragma once

#include "components/core/Control.h"
#include "components/core/Navigation.h"

#include <vector>

// A control with a window of its own: it can hold children, take the focus and have a place in
// its container's tab order.
class TWinControl : public TControl {
    Q_OBJECT
    Q_PROPERTY(int TabOrder READ TabOrder WRITE SetTabOrder)
    Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)

public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;

    // Windowed children in tab order.
    const std::vector<TWinControl*>& TabList() const { return m_tabList; }
    int TabOrder() const;
    // While a definition is read the place is only remembered; ApplyStoredTabOrders() takes it.
    void SetTabOrder(int tabOrder);
    bool TabStop() const { return m_tabStop; }
    void SetTabStop(bool tabStop) { m_tabStop = tabStop; }
    // Moves each child that stored a tab order to that place, in child order.
    void ApplyStoredTabOrders();

    // Every windowed control below this one: each child by tab order, followed at once by its own.
    std::vector<TWinControl*> TabOrderList() const;

    bool CanFocus() const;
    bool IsTabStop() const { return CanFocus() && m_tabStop; }
    // Makes this the form's active control and gives its widget the focus. The reason tells Qt
    // how the focus came; see KeyboardFocusReason.
    void SetFocus(Qt::FocusReason reason = Qt::OtherFocusReason);
    bool Focused() const;
    // Whether the control deals with this key itself, so that the form must not treat it as a
    // dialog key (arrows, Enter, Tab).
    virtual bool WantsKey(int key, Qt::KeyboardModifiers modifiers) const;

    // Ctrl+Tab and Ctrl+Shift+Tab with the focus on or inside this control: a tabbed control
    // shows its next or previous page and answers true.
    virtual bool SwitchPage(Direction /*direction*/) { return false; }

    // Enter with the focus on this control: a control that acts on Enter (a button clicks) does
    // so and answers true, so that the key goes no further.
    virtual bool ActOnEnter(Qt::KeyboardModifiers /*modifiers*/) { return false; }

    // The widget that the children's widgets are placed in.
    virtual QWidget* ClientWidget() const { return Handle(); }
    // Where the children's coordinates start, in the coordinates of `window` (a widget that holds
    // this control's); the top-left corner without a client widget.
    QPoint ClientOriginIn(const QWidget* window) const;

    void CreateHandle() override;
    bool HasWindow() const override { return HandleAllocated(); }
    bool IsOnScreen() const override;

    // Adds or removes a child in the tab list; called when a child's container changes.
    void InsertIntoTabList(TWinControl* child);
    void RemoveFromTabList(TWinControl* child);

protected:
    // Gives the focus to the widget; a composite control may focus an inner widget.
    virtual QWidget* FocusWidget() const { return Handle(); }
    // layout::LayoutNode
    void Arranged() override;

private:
    void MoveInTabList(int place);

    std::vector<TWinControl*> m_tabList;
    int m_storedTabOrder{-1};
    bool m_tabStop{false};
};
