#include "components/playground/ControlPlacement.h"

#include "components/controls/PageControl.h"
#include "components/controls/TabSheet.h"
#include "components/core/Form.h"
#include "components/core/WinControl.h"

#include <QMetaProperty>
#include <QWidget>
#include <QVariant>

#include <vector>

ControlPlacement ControlPlacement::Of(const TControl& control)
{
    ControlPlacement placement;
    placement.m_container = control.Parent();
    placement.m_childIndex = control.ChildIndex();
    if (const auto* windowed = qobject_cast<const TWinControl*>(&control))
        placement.m_tabOrder = windowed->TabOrder();
    if (const auto* page = qobject_cast<const TTabSheet*>(&control); page && page->PageControl()) {
        placement.m_pageIndex = page->PageIndex();
        placement.m_activePage = page->PageControl()->ActivePage() == page;
    }
    return placement;
}

void ControlPlacement::TakeOut(TControl& control)
{
    TForm* form = control.ParentForm();
    // The focus leaves with the control; the form must not hand it back to a control taken out.
    if (form && form->ActiveControl()) {
        for (const TControl* inside = form->ActiveControl(); inside; inside = inside->Parent())
            if (inside == &control) {
                form->SetActiveControl(nullptr);
                break;
            }
    }
    control.SetParent(nullptr);
    // A page learns that it has left its page control when it is asked for an arrangement.
    control.RequestArrangement();
    if (QWidget* widget = control.Handle())
        widget->setParent(nullptr);
}

void ControlPlacement::PutBack(TControl& control) const
{
    if (!m_container)
        return;
    control.SetParent(m_container);
    control.SetChildIndex(m_childIndex);
    Restack(control);
    if (auto* windowed = qobject_cast<TWinControl*>(&control); windowed && m_tabOrder >= 0)
        windowed->SetTabOrder(m_tabOrder);
    // A page joins its page control as the last page; it goes back to its place, and to the front
    // if it was there.
    if (auto* page = qobject_cast<TTabSheet*>(&control); page && m_pageIndex >= 0) {
        page->SetPageIndex(m_pageIndex);
        if (m_activePage && page->PageControl())
            page->PageControl()->SetActivePage(page);
    }
}

void ControlPlacement::Discard(TControl& control)
{
    // The controls inside go first: their owner is the form, which would otherwise keep them,
    // detached, after their container and its widget are gone.
    if (auto* container = qobject_cast<TWinControl*>(&control)) {
        const std::vector<layout::LayoutNode*> children = container->Children();
        for (layout::LayoutNode* child : children)
            Discard(*static_cast<TControl*>(child));
    }
    if (TComponent* owner = control.Owner()) {
        const QMetaObject* ownerClass = owner->metaObject();
        for (int i = 0; i < ownerClass->propertyCount(); ++i) {
            const QMetaProperty member = ownerClass->property(i);
            if (!member.metaType().flags().testFlag(QMetaType::PointerToQObject) || member.read(owner).value<QObject*>() != &control)
                continue;
            QObject* none = nullptr;
            member.write(owner, QVariant(member.metaType(), &none));
        }
    }
    delete &control;
}

void ControlPlacement::Restack(const TControl& control)
{
    QWidget* widget = control.Handle();
    const TWinControl* container = control.Parent();
    if (!widget || !container)
        return;
    // Windowless controls lie below every windowed sibling whatever their order among themselves.
    if (!control.IsWindowed()) {
        widget->lower();
        return;
    }
    const auto& siblings = container->Children();
    for (auto later = siblings.begin() + control.ChildIndex() + 1; later != siblings.end(); ++later) {
        if (QWidget* above = static_cast<const TControl*>(*later)->Handle()) {
            widget->stackUnder(above);
            return;
        }
    }
    widget->raise();
}
