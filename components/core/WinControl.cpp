/*
 * Keeps the tab order of windowed controls and handles their focus and window creation. Each
 * container owns the list for its direct children, and a child's tab order is simply its index
 * there, so moving one child renumbers its siblings. While a definition loads, places are only
 * stored, and ApplyStoredTabOrders() must run afterwards to take them. Creating a window works
 * down the tree and then arranges the children.
 */
#include "components/core/WinControl.h"

#include "components/core/Form.h"

#include <algorithm>

TWinControl::TWinControl(TComponent* owner) : TControl{owner, layout::WindowKind::Windowed} {}

TWinControl::~TWinControl()
{
    if (Parent())
        Parent()->RemoveFromTabList(this);
    // The qualified call bypasses any override of SetContainer(), so none can edit m_tabList while
    // this loop walks it.
    for (TWinControl* child : m_tabList)
        child->layout::LayoutNode::SetContainer(nullptr);
    m_tabList.clear();
}

int TWinControl::TabOrder() const
{
    if (!Parent())
        return -1;
    const auto& list = Parent()->m_tabList;
    const auto found = std::find(list.begin(), list.end(), this);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

void TWinControl::SetTabOrder(int tabOrder)
{
    if (Loading() || (Owner() && Owner()->Loading())) {
        m_storedTabOrder = tabOrder;
        return;
    }
    MoveInTabList(tabOrder);
}

void TWinControl::MoveInTabList(int place)
{
    if (!Parent())
        return;
    auto& list = Parent()->m_tabList;
    // Taking the control out first makes the place count among its siblings only. With A, B, C,
    // moving A to 5 leaves B, C, clamps the place to 2 and gives B, C, A.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    place = std::clamp(place, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + place, this);
}

void TWinControl::ApplyStoredTabOrders()
{
    // A negative stored value means none. Moves run one after another, so a later child can shift
    // an earlier one: A, B, C storing 2, 0, 1 end as B, C, A.
    std::vector<TWinControl*> stored;
    for (layout::LayoutNode* child : Children())
        if (child->IsWindowed() && static_cast<TWinControl*>(child)->m_storedTabOrder >= 0)
            stored.push_back(static_cast<TWinControl*>(child));
    for (TWinControl* child : stored) {
        const int place = child->m_storedTabOrder;
        // Cleared before the move, so a second call does not undo later changes to the order.
        child->m_storedTabOrder = -1;
        child->MoveInTabList(place);
    }
}

void TWinControl::InsertIntoTabList(TWinControl* child)
{
    if (std::find(m_tabList.begin(), m_tabList.end(), child) == m_tabList.end())
        m_tabList.push_back(child);
}

void TWinControl::RemoveFromTabList(TWinControl* child)
{
    m_tabList.erase(std::remove(m_tabList.begin(), m_tabList.end(), child), m_tabList.end());
}

std::vector<TWinControl*> TWinControl::TabOrderList() const
{
    std::vector<TWinControl*> list;
    for (TWinControl* child : m_tabList) {
        list.push_back(child);
        const auto below = child->TabOrderList();
        list.insert(list.end(), below.begin(), below.end());
    }
    return list;
}

bool TWinControl::CanFocus() const
{
    // A hidden or disabled container anywhere above rules out the focus too.
    for (const TControl* control = this; control; control = control->Parent())
        if (!control->Visible() || !control->Enabled())
            return false;
    return HandleAllocated();
}

void TWinControl::SetFocus(Qt::FocusReason reason)
{
    // Recorded even when the widget is not visible and so cannot take the focus yet.
    if (TForm* form = ParentForm())
        form->SetActiveControl(this);
    if (QWidget* widget = FocusWidget(); widget && widget->isVisible())
        widget->setFocus(reason);
}

bool TWinControl::Focused() const
{
    QWidget* widget = FocusWidget();
    return widget && widget->hasFocus();
}

bool TWinControl::WantsKey(int, Qt::KeyboardModifiers) const
{
    return false;
}

bool TWinControl::IsOnScreen() const
{
    return HandleAllocated() && Handle()->isVisible();
}

void TWinControl::CreateHandle()
{
    // A control that already has its window still passes the call on, so children added later get
    // theirs. Its own window comes first because the children's widgets are placed in it.
    if (!HandleAllocated())
        TControl::CreateHandle();
    for (layout::LayoutNode* child : Children())
        static_cast<TControl*>(child)->CreateHandle();
    // Until it had a window the container ignored every request; now place the children for
    // the area that the window actually got.
    Arrange();
}

void TWinControl::Arranged()
{
    // Any pass on the form, its own or one inside it (a divider resizing a control in a panel),
    // can change what the window needs as a whole.
    if (TForm* form = ParentForm())
        form->ContentsArranged();
}

QPoint TWinControl::ClientOriginIn(const QWidget* window) const
{
    const QWidget* client = ClientWidget();
    if (client == nullptr || client == window)
        return {};
    // mapTo() requires `window` to be an ancestor of the client widget.
    return client->mapTo(window, QPoint(0, 0));
}
