#pragma once

#include <QPointer>

class TControl;
class TWinControl;

// Where a control stands in its container: the container, the place in its child order and, for
// a windowed control, in its tab order; for a page, its place among the pages and whether it was
// the one in front. An edit that takes a control out keeps it alive, owned by
// the form, so that undoing the edit puts the very same control back where it stood and every
// other edit that names it still reaches it.
class ControlPlacement {
public:
    static ControlPlacement Of(const TControl& control);

    // Takes the control out of its container, which is arranged without it, and hides its widget.
    static void TakeOut(TControl& control);
    // Puts a control that was taken out back to this place.
    void PutBack(TControl& control) const;
    // Deletes a control that was taken out for good, and clears the members of its form that name
    // it, which would otherwise be left dangling.
    static void Discard(TControl& control);
    // Stacks the widget as the child order says: later siblings above earlier ones.
    static void Restack(const TControl& control);

private:
    QPointer<TWinControl> m_container;
    int m_childIndex{-1};
    int m_tabOrder{-1};
    int m_pageIndex{-1};
    bool m_activePage{false};
};
