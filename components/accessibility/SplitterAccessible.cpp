/*
 * Presents a divider to accessibility clients as an adjustable value. Reads ask the splitter for
 * its current range each time, so nothing is cached; writes go through the splitter's own drag,
 * and the SizeApplied signal comes back here to be announced as a value change.
 */
#include "components/accessibility/SplitterAccessible.h"

#include "layout/Axis.h"

#include "components/core/Guard.h"
#include "components/controls/Splitter.h"

#include <algorithm>

SplitterAccessible::SplitterAccessible(QWidget* widget, TSplitter& splitter) : ControlAccessible{widget, splitter, QAccessible::Separator}
{
    // Ends with the widget, which takes this interface with it.
    m_dragConnection = QObject::connect(&splitter, &TSplitter::SizeApplied, widget, [this] { SizeApplied(); });
}

SplitterAccessible::~SplitterAccessible()
{
    // The connection's lambda holds this, while its context is the widget; without the disconnect,
    // a signal after this object's end would call into freed memory.
    QObject::disconnect(m_dragConnection);
}

void* SplitterAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return ControlAccessible::interface_cast(type);
}

TSplitter* SplitterAccessible::Splitter() const
{
    return qobject_cast<TSplitter*>(Control());
}

QString SplitterAccessible::text(QAccessible::Text kind) const
{
    const TSplitter* splitter = Splitter();
    if (kind != QAccessible::Description || !splitter)
        return ControlAccessible::text(kind);
    // With no control to resize, the description is empty.
    const auto* resized = static_cast<const TControl*>(layout::SplitterDrag::FindResizedControl(*splitter));
    if (!resized)
        return {};
    const bool acrossRows = layout::StackAxis(splitter->GetAlign()) == layout::Axis::Vertical;
    return QStringLiteral("%1 %2").arg(NameOf(*resized), acrossRows ? QStringLiteral("높이") : QStringLiteral("너비"));
}

QVariant SplitterAccessible::currentValue() const
{
    const TSplitter* splitter = Splitter();
    // Without a splitter or a range the value is an invalid QVariant, not 0, which could pass for
    // a real size. The two getters below do the same.
    const auto range = splitter ? splitter->Range() : std::nullopt;
    return range ? QVariant(range->extent) : QVariant();
}

QVariant SplitterAccessible::minimumValue() const
{
    const TSplitter* splitter = Splitter();
    const auto range = splitter ? splitter->Range() : std::nullopt;
    return range ? QVariant(range->minimum) : QVariant();
}

QVariant SplitterAccessible::maximumValue() const
{
    const TSplitter* splitter = Splitter();
    const auto range = splitter ? splitter->Range() : std::nullopt;
    return range ? QVariant(range->maximum) : QVariant();
}

void SplitterAccessible::setCurrentValue(const QVariant& value)
{
    TSplitter* splitter = Splitter();
    bool isNumber = false;
    const double requested = value.toDouble(&isNumber);
    if (!splitter || !isNumber)
        return;
    // Called from the accessibility bridge's own dispatch: nothing may escape into Qt.
    Guarded([&] { splitter->DragTo(qRound(std::clamp(requested, -1e9, 1e9))); });
}

void SplitterAccessible::SizeApplied()
{
    // Skips the range query and the event while no accessibility client is listening, as this runs
    // for every size a drag applies.
    if (!QAccessible::isActive())
        return;
    QAccessibleValueChangeEvent event(this, currentValue());
    QAccessible::updateAccessibility(&event);
}
