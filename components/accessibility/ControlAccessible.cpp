#include "components/accessibility/ControlAccessible.h"

#include "components/core/Control.h"
#include "components/core/WinControl.h"

#include <QTabBar>

#include <algorithm>

ControlAccessible::ControlAccessible(QWidget* widget, TControl& control, QAccessible::Role role)
    : QAccessibleWidget{widget, role}
    , m_control{&control}
{
}

TControl* ControlAccessible::Control() const
{
    // The widget goes while the control is being taken down; from then on there is no control.
    if (!isValid() || !m_control || m_control->Handle() != widget())
        return nullptr;
    return m_control;
}

QString ControlAccessible::NameOf(const TControl& control)
{
    return control.Caption().isEmpty() ? control.Name() : control.Caption();
}

QString ControlAccessible::text(QAccessible::Text kind) const
{
    const TControl* control = Control();
    if (kind == QAccessible::Name && control && widget()->accessibleName().isEmpty())
        return NameOf(*control);
    return QAccessibleWidget::text(kind);
}

QAccessibleInterface* ControlAccessible::parent() const
{
    // A container's children may live in an inner widget of its own (a panel's client area);
    // their parent is the container all the same.
    const TControl* control = Control();
    if (control && control->Parent() && control->Parent()->Handle())
        return QAccessible::queryAccessibleInterface(control->Parent()->Handle());
    return QAccessibleWidget::parent();
}

std::vector<QWidget*> ControlAccessible::ChildWidgets() const
{
    std::vector<QWidget*> children;
    const auto* container = qobject_cast<const TWinControl*>(Control());
    if (!container || !container->ClientWidget())
        return children;
    // 1. A row of tabs comes before the pages it shows.
    for (QObject* object : container->ClientWidget()->children())
        if (auto* tabBar = qobject_cast<QTabBar*>(object))
            children.push_back(tabBar);
    // 2. The controls in their child order, which Qt's stacking order of the widgets is not.
    for (const layout::LayoutNode* child : container->Children())
        if (QWidget* handle = static_cast<const TControl*>(child)->Handle())
            children.push_back(handle);
    return children;
}

int ControlAccessible::childCount() const
{
    return static_cast<int>(ChildWidgets().size());
}

QAccessibleInterface* ControlAccessible::child(int index) const
{
    const std::vector<QWidget*> children = ChildWidgets();
    if (index < 0 || index >= static_cast<int>(children.size()))
        return nullptr;
    return QAccessible::queryAccessibleInterface(children[index]);
}

int ControlAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child)
        return -1;
    const std::vector<QWidget*> children = ChildWidgets();
    const auto found = std::find(children.begin(), children.end(), child->object());
    return found == children.end() ? -1 : static_cast<int>(found - children.begin());
}
