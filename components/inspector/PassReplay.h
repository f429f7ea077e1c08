#pragma once

#include "layout/LayoutNode.h"

#include <QPoint>
#include <QRect>

#include <vector>

class QWidget;
class TControl;
class TForm;
class TWinControl;

// A form's last arrangement, one placement at a time, in an order a learner can follow: the
// form's own pass first, then the pass of each container it placed, depth first, each pass in the
// order it placed its children (the alTop group, alBottom, alLeft, alRight, alClient, ties by the
// tie rules). Read from what the layout model recorded; hidden controls are no steps, though a
// pass may place them.
class PassReplay {
public:
    struct Step {
        // 1, 2, 3, … over the whole form.
        int number{0};
        const TControl* control{nullptr};
        const TWinControl* container{nullptr};
        // Its place in its container's pass, from 1, and how many steps that pass has.
        int inPass{0};
        int passSteps{0};
        layout::Align align{layout::Align::None};
        // As the model has them: in the container's client coordinates. The free area it was
        // offered, the size its alignment asked of it, the bounds it took after its own limits,
        // and what it left free.
        layout::Rect offered;
        layout::Size asked;
        layout::Rect bounds;
        layout::Rect freeArea;
        // Its edge equalled the one placed before it in its group: the order decided.
        bool tiedWithPrevious{false};
        // The same in the window's client coordinates.
        QRect rect;
        QRect freeRect;
    };

    static PassReplay Of(const TForm& form);

    const std::vector<Step>& Steps() const { return m_steps; }
    // The step that placed a control; null for one that no pass placed.
    const Step* StepOf(const TControl& control) const;

    static QRect ToWindow(const layout::Rect& rect, QPoint origin);

private:
    void AddPass(const TWinControl& container, const QWidget* window);

    std::vector<Step> m_steps;
};
