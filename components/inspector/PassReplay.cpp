/*
 * Flattens the recorded passes of a form into one list of steps. Of starts at the form, AddPass
 * appends a container's steps and then recurses into the containers among them, and the numbers
 * are given once the list is complete. A form without a window handle gives an empty list.
 */
#include "components/inspector/PassReplay.h"

#include "components/core/Form.h"

#include <algorithm>
#include <utility>

PassReplay PassReplay::Of(const TForm& form)
{
    PassReplay replay;
    if (const QWidget* window = form.Handle())
        replay.AddPass(form, window);
    for (std::size_t step = 0; step < replay.m_steps.size(); ++step)
        replay.m_steps[step].number = static_cast<int>(step) + 1;
    return replay;
}

void PassReplay::AddPass(const TWinControl& container, const QWidget* window)
{
    // 1. The container's own pass, its visible placements only.
    const QPoint origin = container.ClientOriginIn(window);
    const std::size_t first = m_steps.size();
    // Each placement was offered what the one before it left free, hidden ones included.
    layout::Rect offered = container.LastPassArea();
    for (const layout::Placement& placement : container.LastPassPlacements()) {
        const auto* control = static_cast<const TControl*>(placement.control);
        // The free area moves on before the visibility test, so the next visible control is shown
        // the area really left to it, even after a hidden one.
        const layout::Rect offeredHere = std::exchange(offered, placement.freeArea);
        if (!control->Visible())
            continue;
        Step step;
        step.offered = offeredHere;
        step.asked = placement.asked;
        step.tiedWithPrevious = placement.tiedWithPrevious;
        step.control = control;
        step.container = &container;
        step.inPass = static_cast<int>(m_steps.size() - first) + 1;
        step.align = placement.align;
        step.bounds = placement.bounds;
        step.freeArea = placement.freeArea;
        step.rect = ToWindow(placement.bounds, origin);
        step.freeRect = ToWindow(placement.freeArea, origin);
        m_steps.push_back(step);
    }
    // Fixed before the recursion, which appends to the same list; otherwise the loops would run on
    // into the steps of inner containers.
    const std::size_t last = m_steps.size();
    for (std::size_t step = first; step < last; ++step)
        m_steps[step].passSteps = static_cast<int>(last - first);

    // 2. Then what each container it placed did inside, in the order they were placed.
    for (std::size_t step = first; step < last; ++step)
        if (const auto* inner = qobject_cast<const TWinControl*>(m_steps[step].control))
            AddPass(*inner, window);
}

const PassReplay::Step* PassReplay::StepOf(const TControl& control) const
{
    const auto found = std::find_if(m_steps.begin(), m_steps.end(), [&](const Step& step) { return step.control == &control; });
    // The pointer leads into m_steps, so it is valid only while this replay exists and is not
    // changed.
    return found == m_steps.end() ? nullptr : &*found;
}

QRect PassReplay::ToWindow(const layout::Rect& rect, QPoint origin)
{
    return {origin.x() + rect.left, origin.y() + rect.top, rect.width, rect.height};
}
