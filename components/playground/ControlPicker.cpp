/*
 * Lets a Ctrl+click in the form's window choose the control under the pointer instead of operating
 * it. While active, an event filter on the application catches the press, ControlAt finds the
 * innermost control, and the editor is told of the choice.
 */
#include "components/playground/ControlPicker.h"

#include "components/core/Form.h"
#include "components/core/Guard.h"
#include "components/playground/FormEditor.h"
#include "components/playground/PropertyWindow.h"

#include <QApplication>
#include <QMouseEvent>

#include <utility>

namespace {

// The innermost visible control under the point, in the coordinates of window; null where none
// of the container's children lies.
TControl* ChildAt(const TWinControl& container, QPoint point, const QWidget& window)
{
    if (!container.ClientWidget())
        return nullptr;
    const QPoint origin = container.ClientOriginIn(&window);
    const auto& children = container.Children();
    // Goes backwards because later siblings lie above earlier ones, so the topmost control under
    // the point wins.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        auto* control = static_cast<TControl*>(*child);
        const layout::Rect& bounds = control->Bounds();
        if (!control->Visible() || !QRect(origin.x() + bounds.left, origin.y() + bounds.top, bounds.width, bounds.height).contains(point))
            continue;
        if (const auto* inner = qobject_cast<const TWinControl*>(control))
            if (TControl* deeper = ChildAt(*inner, point, window))
                return deeper;
        return control;
    }
    return nullptr;
}

} // namespace

ControlPicker::ControlPicker(FormEditor& editor) : QObject{&editor}, m_editor{editor} {}

ControlPicker::~ControlPicker()
{
    // Takes the filter off the application if it is still installed.
    SetActive(false);
}

void ControlPicker::SetActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    // The rest of the time no event of the program passes through here.
    if (active)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

// A point that hits no child, or a form without a window, gives the form itself.
TControl& ControlPicker::ControlAt(TForm& form, QPoint point)
{
    QWidget* window = form.Handle();
    TControl* found = window ? ChildAt(form, point, *window) : nullptr;
    return found ? *found : static_cast<TControl&>(form);
}

bool ControlPicker::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // The second of two quick clicks arrives as a double click rather than a press, so both are
    // handled alike.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseButtonRelease)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    TForm& form = m_editor.Form();
    QWidget* window = form.Handle();
    if (!widget || !window || widget->window() != window)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // Swallows the release that follows a swallowed press, so the control does not see half a
    // click. The flag is cleared at once, and other releases pass.
    if (type == QEvent::MouseButtonRelease)
        return std::exchange(m_swallowRelease, false);
    if (mouse->button() != Qt::LeftButton || !mouse->modifiers().testFlag(Qt::ControlModifier))
        return false;
    m_swallowRelease = true;
    // The event may have reached any widget inside the window, so its position is converted from
    // global coordinates.
    const QPoint point = window->mapFromGlobal(mouse->globalPosition().toPoint());
    Guarded([this, &form, point] { m_editor.Choose(&ControlAt(form, point)); });
    if (PropertyWindow* propertyWindow = m_editor.Window())
        propertyWindow->raise();
    return true;
}
