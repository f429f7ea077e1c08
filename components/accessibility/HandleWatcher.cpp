#include "components/accessibility/HandleWatcher.h"

#include "components/core/Control.h"
#include "components/accessibility/ControlAccessible.h"

#include <QAccessible>
#include <QDynamicPropertyChangeEvent>

bool HandleWatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::DynamicPropertyChange || !watched->isWidgetType() ||
        static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() != TControl::ControlProperty)
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    const TControl* control = TControl::FromWidget(widget);
    if (!control || control->Handle() != widget)
        return false;
    // The question creates ours when none was made yet. One made before the widget was ours
    // to answer for goes; the next question gets ours (or, for a widget we leave to Qt, Qt's).
    QAccessibleInterface* current = QAccessible::queryAccessibleInterface(widget);
    if (current && !dynamic_cast<ControlAccessible*>(current))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(current));
    return false;
}
