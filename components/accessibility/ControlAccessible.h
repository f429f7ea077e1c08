#pragma once

#include <QAccessibleWidget>
#include <QPointer>

#include <vector>

class TControl;

// One of our controls as assistive tools see it: the role that its kind calls for, named by its
// caption or, where it shows none, by its name (the demonstration is about named controls, and
// the labels speak of them), with the controls inside it, and nothing else, as its children.
class ControlAccessible : public QAccessibleWidget {
public:
    ControlAccessible(QWidget* widget, TControl& control, QAccessible::Role role);

    QString text(QAccessible::Text kind) const override;
    QAccessibleInterface* parent() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

    // The control, while it and its widget are alive.
    TControl* Control() const;

    // What assistive tools call a control: its caption, or its name where it has none.
    static QString NameOf(const TControl& control);

private:
    // The widgets of the controls inside, and the row of tabs that a page control shows its pages
    // through. Helpers such as a size grip or a scroll area's viewport stay out of the tree.
    std::vector<QWidget*> ChildWidgets() const;

    QPointer<TControl> m_control;
};
