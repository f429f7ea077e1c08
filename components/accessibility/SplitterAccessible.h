#pragma once

#include "components/accessibility/ControlAccessible.h"

class TSplitter;

// The divider as a separator whose value is the size of the control it resizes, between the
// smallest and the largest size a drag could give it. Setting the value drags the divider there,
// so that the size can be changed without a mouse; a drag by hand announces every size it applies.
class SplitterAccessible : public ControlAccessible, public QAccessibleValueInterface {
public:
    SplitterAccessible(QWidget* widget, TSplitter& splitter);
    ~SplitterAccessible() override;

    void* interface_cast(QAccessible::InterfaceType type) override;
    // Says which control's height (or width) the value is.
    QString text(QAccessible::Text kind) const override;

    // QAccessibleValueInterface
    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override { return 1; }

private:
    TSplitter* Splitter() const;
    void SizeApplied();

    QMetaObject::Connection m_dragConnection;
};
