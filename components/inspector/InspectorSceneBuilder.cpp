#include "components/inspector/InspectorScene.h"

#include "components/controls/Splitter.h"
#include "components/core/Form.h"
#include "components/inspector/ControlText.h"
#include "components/inspector/InspectorStyle.h"
#include "components/inspector/InspectorTexts.h"
#include "components/inspector/LabelPlacer.h"
#include "components/inspector/LayoutReasons.h"
#include "components/inspector/PassReplay.h"
#include "layout/Axis.h"

#include <QFontMetrics>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

// Building the scene from the model: what is drawn, and where each label goes.

namespace {

using Subject = InspectorScene::Subject;
using Shape = InspectorScene::Mark::Shape;
using Emphasis = InspectorScene::Mark::Emphasis;
using Step = PassReplay::Step;
using InspectorTexts::AlignName;
using namespace InspectorStyle;

enum class RowOrder { TopDown, BottomUp };
enum class RowEnd { LeftFirst, RightFirst, RightOnly };

// Spots inside a rectangle, `inset` from its edges, row by row, at both ends of each row.
std::vector<QPoint> Inside(QRect rect, int inset, QSize size, RowOrder order, RowEnd end)
{
    std::vector<QPoint> spots;
    const QRect room = rect.adjusted(inset, inset, -inset, -inset);
    const int rows = (room.height() + 1) / (size.height() + 1);
    const int left = room.left();
    const int right = room.right() + 1 - size.width();
    for (int row = 0; row < rows; ++row) {
        const int y = order == RowOrder::TopDown ? room.top() + row * (size.height() + 1)
                                                 : room.bottom() + 1 - size.height() - row * (size.height() + 1);
        spots.emplace_back(end == RowEnd::LeftFirst ? left : right, y);
        if (end != RowEnd::RightOnly)
            spots.emplace_back(end == RowEnd::LeftFirst ? right : left, y);
    }
    return spots;
}

// Just outside a rectangle too thin to hold a label: below it, above it, then beside it.
std::vector<QPoint> Around(QRect rect, QSize size)
{
    const int right = rect.right() + 1 - size.width();
    return {{right, rect.bottom() + 2},
            {right, rect.top() - size.height() - 1},
            {rect.left(), rect.bottom() + 2},
            {rect.left(), rect.top() - size.height() - 1},
            {rect.right() + 2, rect.top()},
            {rect.left() - size.width() - 1, rect.top()}};
}

// A control of the form with where it lies in the window.
struct Shown {
    const TControl* control;
    QRect rect;
    int depth;
};

// A rectangle to draw for a free area: its outline, or, when nothing is left (or less than
// nothing), a line where it begins.
QRect FreeAreaMarkRect(const QRect& rect, Shape& shape)
{
    if (rect.width() > 0 && rect.height() > 0) {
        shape = Shape::DashedFrame;
        return rect;
    }
    shape = Shape::DashedLine;
    return rect.height() <= 0 ? QRect(rect.left(), rect.top(), std::max(rect.width(), 1), 1) : QRect(rect.left(), rect.top(), 1, rect.height());
}

} // namespace

class InspectorScene::Builder {
public:
    Builder(const TForm& form, QRect area, const QFont& font, const View& view)
        : m_form{form}
        , m_window{form.Handle()}
        , m_placer{area}
        , m_area{area}
        , m_font{font}
        , m_metrics{font}
        , m_view{view}
    {
    }

    InspectorScene Build()
    {
        if (!m_window)
            return {};
        // 1. Read the model: every visible control, top down, every divider being dragged, the
        //    last pass of each container one step at a time, and the text the controls show.
        CollectControls(m_form, 0);
        m_replay = PassReplay::Of(m_form);
        m_scene.m_stepCount = static_cast<int>(m_replay.Steps().size());
        m_step = std::clamp(m_view.step, 0, m_scene.m_stepCount);
        for (const Shown& shown : m_shown)
            for (const QRect& text : ControlText::Rects(*shown.control, m_window))
                m_placer.KeepClear(text);

        // 2. What is drawn, back to front: outlines from the outermost in, the free areas (their
        //    dashes show on an outline they share), the smallest height, a drag's limits.
        for (const Shown& shown : m_shown)
            AddOutline(shown);
        if (Replaying())
            AddCurrentFreeArea();
        else
            AddFreeAreas(m_form, 0);
        AddSmallestSize();
        for (const TSplitter* splitter : m_dragging)
            AddDragLimits(*splitter);

        // 3. The colour key takes its corner before any label.
        AddColourKey();

        // 4. Labels in order of importance, so that what matters most gets room first: the
        //    readouts, the drag as it goes, the smallest height, the controls from the outermost
        //    in, the free areas in the order of their groups.
        if (Replaying())
            LabelCurrentStep();
        LabelPointer();
        for (const TSplitter* splitter : m_dragging)
            LabelDrag(*splitter);
        LabelSmallestSize();
        for (const Shown& shown : m_shown)
            LabelControl(shown);
        for (const PendingFreeArea& free : m_freeAreas)
            LabelFreeArea(free);
        return std::move(m_scene);
    }

private:
    struct PendingFreeArea {
        QString container;
        layout::Align align;
        layout::Rect area;
        QRect rect;
    };

    bool Replaying() const { return m_step > 0; }
    const Step& CurrentStep() const { return m_replay.Steps()[static_cast<std::size_t>(m_step - 1)]; }
    int StepNumber(const TControl& control) const
    {
        const Step* step = m_replay.StepOf(control);
        return step ? step->number : 0;
    }

    Emphasis EmphasisOf(const TControl& control) const
    {
        if (!Replaying())
            return Emphasis::Normal;
        const int number = StepNumber(control);
        if (number == m_step)
            return Emphasis::Current;
        return number > 0 && number < m_step ? Emphasis::Normal : Emphasis::Faint;
    }

    void CollectControls(const TWinControl& container, int depth)
    {
        const QPoint origin = container.ClientOriginIn(m_window);
        for (layout::LayoutNode* child : container.Children()) {
            const auto* control = static_cast<const TControl*>(child);
            if (!control->Visible())
                continue;
            m_shown.push_back({control, PassReplay::ToWindow(control->Bounds(), origin), depth});
            if (const auto* splitter = qobject_cast<const TSplitter*>(control); splitter && splitter->Drag().Dragging())
                m_dragging.push_back(splitter);
            if (const auto* inner = qobject_cast<const TWinControl*>(control))
                CollectControls(*inner, depth + 1);
        }
    }

    void AddOutline(const Shown& shown)
    {
        Mark mark;
        mark.subject = Subject::Control;
        mark.name = shown.control->Name();
        mark.shape = Shape::Frame;
        // A control with no width or height still has a place: a line of two pixels shows it.
        mark.rect = QRect(shown.rect.topLeft(), shown.rect.size().expandedTo(QSize(2, 2)));
        mark.colour = AlignColour(shown.control->GetAlign());
        mark.thickness = shown.depth == 0 ? 2 : 1;
        mark.depth = shown.depth;
        mark.emphasis = EmphasisOf(*shown.control);
        if (mark.emphasis == Emphasis::Current)
            mark.thickness = 3;
        m_scene.m_marks.push_back(mark);
    }

    void LabelControl(const Shown& shown)
    {
        const TControl& control = *shown.control;
        // Replaying, only what is placed so far is named.
        if (EmphasisOf(control) == Emphasis::Faint)
            return;
        const int inset = shown.depth == 0 ? 2 : 1;
        // A container's children often share its top-left corner; its own label goes to the
        // bottom and leaves the top to theirs.
        const auto* container = qobject_cast<const TWinControl*>(&control);
        const bool holdsOthers = container && std::any_of(container->Children().begin(), container->Children().end(),
                                                          [](const layout::LayoutNode* child) { return child->Visible(); });
        const RowOrder order = holdsOthers ? RowOrder::BottomUp : RowOrder::TopDown;
        const int step = StepNumber(control);
        // Outside the outline only where the inside has no room clear of the controls' text.
        AddLabel(Subject::Control, control.Name(), InspectorTexts::ControlLabel(control, m_replay.StepOf(control)), AlignColour(control.GetAlign()), step, [&](QSize size) {
            // A bar just the label's height (a status bar) holds it without the inset.
            std::vector<QPoint> spots = Inside(shown.rect, inset, size, order, RowEnd::LeftFirst);
            for (const std::vector<QPoint>& more : {Inside(shown.rect, 0, size, order, RowEnd::LeftFirst), Around(shown.rect, size)})
                spots.insert(spots.end(), more.begin(), more.end());
            return spots;
        });
    }

    // The free area after each group that changed it, of this container and of every visible
    // container inside it. A group that placed nothing, or left the area as it was, shows nothing.
    void AddFreeAreas(const TWinControl& container, int depth)
    {
        const QPoint origin = container.ClientOriginIn(m_window);
        layout::Rect previous = container.LayoutArea();
        for (const layout::GroupFreeArea& group : container.LastPassFreeAreas()) {
            if (group.placed == 0 || group.freeArea == previous)
                continue;
            previous = group.freeArea;
            Mark mark;
            mark.subject = Subject::FreeArea;
            mark.name = container.Name();
            mark.colour = AlignColour(group.align);
            mark.depth = depth;
            mark.rect = FreeAreaMarkRect(PassReplay::ToWindow(group.freeArea, origin), mark.shape);
            m_scene.m_marks.push_back(mark);
            m_freeAreas.push_back({container.Name(), group.align, group.freeArea, mark.rect});
        }
        for (layout::LayoutNode* child : container.Children()) {
            const auto* inner = qobject_cast<const TWinControl*>(static_cast<const TControl*>(child));
            if (inner && inner->Visible() && !inner->Children().empty())
                AddFreeAreas(*inner, depth + 1);
        }
    }

    void LabelFreeArea(const PendingFreeArea& free)
    {
        const QStringList texts = InspectorTexts::FreeAreaLabel(free.container, free.align, free.area);
        // Top down along the right edge: the areas of one container share their top edge when
        // the alTop group comes first, so their labels stack in the order of the groups.
        AddLabel(Subject::FreeArea, free.container, texts, AlignColour(free.align), 0, [&](QSize size) {
            std::vector<QPoint> spots = Inside(free.rect, 2, size, RowOrder::TopDown, RowEnd::RightOnly);
            if (spots.empty())
                spots = Around(free.rect, size);
            return spots;
        });
    }

    // Replaying: only what the current step left free, in its group's colour.
    void AddCurrentFreeArea()
    {
        const Step& step = CurrentStep();
        Mark mark;
        mark.subject = Subject::FreeArea;
        mark.name = step.container->Name();
        mark.colour = AlignColour(step.align);
        mark.thickness = 2;
        mark.emphasis = Emphasis::Current;
        mark.rect = FreeAreaMarkRect(step.freeRect, mark.shape);
        m_scene.m_marks.push_back(mark);
    }

    // The one line that says what the current step did.
    void LabelCurrentStep()
    {
        const Step& step = CurrentStep();
        const QString control = step.control->Name();
        // Whole on one line where it fits, else on two or three, and only then shortened.
        const QStringList texts = InspectorTexts::StepLine(step, m_scene.m_stepCount);
        // Along the window's bottom edge, or its top edge where the bottom would hide the step.
        AddLabel(Subject::StepReadout, control, texts, AlignColour(step.align), 0, [&](QSize size) {
            const int left = m_area.left() + EdgeInset;
            const int right = m_area.right() + 1 - EdgeInset - size.width();
            const int bottom = m_area.bottom() + 1 - EdgeInset - size.height();
            const int top = m_area.top() + EdgeInset;
            std::vector<QPoint> spots{{left, bottom}, {right, bottom}, {left, top}, {right, top}};
            std::stable_partition(spots.begin(), spots.end(), [&](QPoint spot) { return !QRect(spot, size).intersects(step.rect); });
            return spots;
        });
    }

    // Tooltip-like, beside the pointer: everything about the control under it, which its own
    // label may have had no room for.
    void LabelPointer()
    {
        if (!m_view.pointer)
            return;
        const QPoint pointer = *m_view.pointer;
        const auto under = std::find_if(m_shown.rbegin(), m_shown.rend(), [&](const Shown& shown) { return shown.rect.contains(pointer); });
        if (under == m_shown.rend())
            return;
        const TControl& control = *under->control;
        // One line where the window is wide enough, else one line for each part.
        const QStringList texts = InspectorTexts::PointerReadout(control, m_replay.StepOf(control));
        AddLabel(Subject::PointerReadout, control.Name(), texts, AlignColour(control.GetAlign()), StepNumber(control), [&](QSize size) {
            const int x = std::clamp(pointer.x() + PointerOffset.x(), m_area.left(), m_area.right() + 1 - size.width());
            const int leftOf = pointer.x() - PointerOffset.x() - size.width();
            const int below = pointer.y() + PointerOffset.y();
            const int above = pointer.y() - PointerOffset.y() / 2 - size.height();
            return std::vector<QPoint>{{x, below}, {x, above}, {leftOf, below}, {leftOf, above}};
        });
    }

    // The window cannot be made lower than this: a line across the window whose last row is the
    // last one the smallest client area has. The same down the window for the smallest width,
    // where the arrangement decides it (otherwise it is only the window system's few pixels).
    int SmallestWidthShown() const
    {
        const layout::MinimumReason reason = m_form.ExplainLimits().width;
        return reason.decider == layout::MinimumReason::Decider::Nothing ? 0 : m_form.SmallestClientSize().width;
    }

    void AddSmallestSize()
    {
        Mark mark;
        mark.name = m_form.Name();
        mark.shape = Shape::DashDotLine;
        mark.colour = SmallestSizeColour;
        mark.thickness = 2;
        if (const int height = m_form.SmallestClientSize().height; height > 0) {
            mark.subject = Subject::SmallestSize;
            mark.rect = QRect(m_area.left(), height - 2, m_area.width(), 2);
            m_scene.m_marks.push_back(mark);
        }
        if (const int width = SmallestWidthShown(); width > 0) {
            mark.subject = Subject::SmallestWidth;
            mark.rect = QRect(width - 2, m_area.top(), 2, m_area.height());
            m_scene.m_marks.push_back(mark);
        }
    }

    void LabelSmallestSize()
    {
        if (const int height = m_form.SmallestClientSize().height; height > 0) {
            const int line = height - 2;
            const QStringList texts = InspectorTexts::SmallestHeight(height);
            AddLabel(Subject::SmallestSize, m_form.Name(), texts, SmallestSizeColour, 0, [&](QSize size) {
                const int right = m_area.right() - 2 - size.width();
                const int left = m_area.left() + 2;
                const int above = line - size.height() - 1;
                const int below = line + 3;
                return std::vector<QPoint>{{right, above}, {right, below}, {left, above}, {left, below}};
            });
        }
        if (const int width = SmallestWidthShown(); width > 0) {
            const int line = width - 2;
            const QStringList texts = InspectorTexts::SmallestWidth(width);
            AddLabel(Subject::SmallestWidth, m_form.Name(), texts, SmallestSizeColour, 0, [&](QSize size) {
                const int bottom = m_area.bottom() - 2 - size.height();
                const int top = m_area.top() + 2;
                const int before = line - size.width() - 1;
                const int after = line + 3;
                return std::vector<QPoint>{{before, bottom}, {after, bottom}, {before, top}, {after, top}};
            });
        }
    }

    // Where a drag stops at either end, with what decides each: the divider's MinSize and drag
    // maximum, or the resized control's own limits where they are tighter.
    struct DragEnd {
        int size{0};
        QStringList texts;
    };
    static std::array<DragEnd, 2> DragEnds(const TSplitter& splitter)
    {
        const layout::SplitterDrag& drag = splitter.Drag();
        const auto* resized = static_cast<const TControl*>(drag.ResizedControl());
        const layout::Limits limits = resized->EffectiveLimits();
        const layout::Axis axis = layout::StackAxis(splitter.GetAlign());
        const int ownMinimum = layout::MinimumAlong(limits, axis);
        const int ownMaximum = layout::MaximumAlong(limits, axis);
        DragEnd low{drag.MinSize(), InspectorTexts::DragMinimum(drag.MinSize(), {})};
        if (ownMinimum > drag.MinSize())
            low = {ownMinimum, InspectorTexts::DragMinimum(ownMinimum, resized->Name())};
        DragEnd high{drag.DragMaximum(), InspectorTexts::DragMaximum(drag.DragMaximum(), {})};
        if (layout::IsLimit(ownMaximum) && ownMaximum < drag.DragMaximum())
            high = {std::max(ownMaximum, low.size), InspectorTexts::DragMaximum(ownMaximum, resized->Name())};
        return {low, high};
    }

    // Where the bar would stand at either end of its range.
    void AddDragLimits(const TSplitter& splitter)
    {
        const layout::SplitterDrag& drag = splitter.Drag();
        const QPoint origin = splitter.Parent()->ClientOriginIn(m_window);
        for (const DragEnd& end : DragEnds(splitter)) {
            Mark mark;
            mark.subject = Subject::DragLimit;
            mark.name = splitter.Name();
            mark.shape = Shape::Band;
            mark.rect = PassReplay::ToWindow(drag.BarAt(end.size), origin);
            mark.colour = DragColour;
            m_scene.m_marks.push_back(mark);
        }
    }

    // The proposed size beside the pointer, then the two limits beside their bars, then what the
    // drag did to the window, if it made it grow.
    void LabelDrag(const TSplitter& splitter)
    {
        const layout::SplitterDrag& drag = splitter.Drag();
        const QPoint origin = splitter.Parent()->ClientOriginIn(m_window);
        // The pointer may be far outside the window; the label stays at its edge then.
        const layout::Point pointer = drag.Pointer();
        const QPoint at(std::clamp(origin.x() + pointer.x, m_area.left(), m_area.right()), std::clamp(origin.y() + pointer.y, m_area.top(), m_area.bottom()));
        const int extent = layout::ExtentAlong(drag.ResizedControl()->Bounds(), layout::StackAxis(splitter.GetAlign()));
        AddLabel(Subject::ProposedSize, splitter.Name(), InspectorTexts::ProposedSize(drag.ProposedSize(), extent), DragColour, 0, [&](QSize size) {
            return std::vector<QPoint>{{at.x() + 16, at.y() + 6},
                                       {at.x() + 16, at.y() - size.height() - 6},
                                       {at.x() - size.width() - 8, at.y() + 6},
                                       {at.x() - size.width() - 8, at.y() - size.height() - 6}};
        });

        for (const DragEnd& end : DragEnds(splitter)) {
            const QRect band = PassReplay::ToWindow(drag.BarAt(end.size), origin);
            AddLabel(Subject::DragLimit, splitter.Name(), end.texts, DragColour, 0, [&](QSize size) {
                const int right = band.right() + 1 - size.width();
                const int left = band.left() + 2;
                return std::vector<QPoint>{{right, band.top() - size.height() - 1}, {right, band.bottom() + 2},
                                           {left, band.top() - size.height() - 1},  {left, band.bottom() + 2},
                                           {band.right() + 2, band.top()},          {band.left() - size.width() - 1, band.top()},
                                           // Beside a bar down the window, lower down too.
                                           {band.right() + 2, band.center().y()},   {band.left() - size.width() - 1, band.center().y()},
                                           {band.right() + 2, band.bottom() - size.height()}, {band.left() - size.width() - 1, band.bottom() - size.height()}};
            });
        }
        LabelGrowth(splitter);
    }

    // The drag is allowed to take the resized control past the point where the other controls
    // keep their minimums; the window then grows to keep them. Say by how much, and whose limit.
    void LabelGrowth(const TSplitter& splitter)
    {
        if (!m_view.dragStartClient)
            return;
        QStringList parts;
        const std::pair<layout::Axis, int> growths[] = {
            {layout::Axis::Vertical, m_form.ClientHeight() - m_view.dragStartClient->height()},
            {layout::Axis::Horizontal, m_form.ClientWidth() - m_view.dragStartClient->width()}};
        for (const auto& [axis, growth] : growths) {
            if (growth > 0)
                parts << LayoutReasons::GrowthNote(m_form, axis, growth);
        }
        if (parts.isEmpty())
            return;
        const QString text = parts.join(QStringLiteral(" · "));
        // Beside the smallest height's line, which the growth moved, else in a corner.
        AddLabel(Subject::WindowGrowth, splitter.Name(), {text, parts.front()}, DragColour, 0, [&](QSize size) {
            const int line = m_form.SmallestClientSize().height - 2;
            const int bottom = m_area.bottom() + 1 - EdgeInset - size.height();
            const int top = m_area.top() + EdgeInset;
            const int left = m_area.left() + EdgeInset;
            const int right = m_area.right() + 1 - EdgeInset - size.width();
            const int middle = m_area.center().x() - size.width() / 2;
            return std::vector<QPoint>{{left, line - size.height() - 1}, {middle, line - size.height() - 1}, {left, line - 2 * size.height() - 3},
                                       {left, bottom}, {middle, bottom}, {right, bottom}, {left, top}, {right, top}};
        });
    }

    // The alignments shown, the free area's and the smallest height's lines, and the keys.
    void AddColourKey()
    {
        ColourKey& key = m_scene.m_key;
        key.font = m_font;
        for (const layout::Align align : {layout::Align::Top, layout::Align::Bottom, layout::Align::Left, layout::Align::Right,
                                          layout::Align::Client, layout::Align::Custom, layout::Align::None}) {
            const auto shown = [align](const Shown& item) { return item.control->GetAlign() == align; };
            if (std::any_of(m_shown.begin(), m_shown.end(), shown))
                key.entries.push_back({Shape::Frame, AlignColour(align), AlignName(align)});
        }
        if (m_scene.FindMark(Subject::FreeArea))
            key.entries.push_back({Shape::DashedFrame, FreeAreaKeyColour, InspectorTexts::FreeAreaKey()});
        if (m_scene.FindMark(Subject::SmallestSize))
            key.entries.push_back({Shape::DashDotLine, SmallestSizeColour, InspectorTexts::SmallestSizeKey(m_scene.FindMark(Subject::SmallestWidth) != nullptr)});
        key.keys = InspectorTexts::KeyHelp(Replaying());

        // Its size, from its widest line.
        const int rowHeight = m_metrics.height();
        int width = 0;
        for (const ColourKey::Entry& entry : key.entries)
            width = std::max(width, SampleWidth + KeyMargin + m_metrics.horizontalAdvance(entry.text));
        for (const QString& line : key.keys)
            width = std::max(width, m_metrics.horizontalAdvance(line));
        const int rows = static_cast<int>(key.entries.size() + key.keys.size());
        const QSize size(width + 2 * KeyMargin, rows * rowHeight + 2 * KeyMargin);

        // The corner where it hides least: never where the pointer is, then away from what the
        // controls write and from the current step.
        const QRect room = m_area.adjusted(EdgeInset, EdgeInset, -EdgeInset, -EdgeInset);
        const std::array corners{QRect(QPoint(room.right() + 1 - size.width(), room.top()), size),
                                 QRect(QPoint(room.right() + 1 - size.width(), room.bottom() + 1 - size.height()), size),
                                 QRect(QPoint(room.left(), room.bottom() + 1 - size.height()), size), QRect(room.topLeft(), size)};
        const auto cost = [&](const QRect& corner) {
            int total = 0;
            if (m_view.pointer && corner.adjusted(-PointerOffset.x(), -PointerOffset.y(), PointerOffset.x(), PointerOffset.y()).contains(*m_view.pointer))
                total += 1000;
            if (!m_placer.IsFree(corner, LabelPlacer::Clearance::Kept))
                total += 100;
            if (Replaying() && corner.intersects(CurrentStep().rect))
                total += 10;
            // The lines across the window have their labels beside them.
            const int labelHeight = m_metrics.height() + 2;
            for (const Mark& mark : m_scene.m_marks)
                if ((mark.subject == Subject::SmallestSize || mark.subject == Subject::SmallestWidth || mark.subject == Subject::DragLimit)
                    && corner.intersects(mark.rect.adjusted(0, -labelHeight, 0, labelHeight)))
                    total += 10;
            return total;
        };
        if (!room.contains(corners.front()))
            return;
        key.rect = *std::min_element(corners.begin(), corners.end(), [&](const QRect& a, const QRect& b) { return cost(a) < cost(b); });
        m_placer.Take(key.rect);
    }

    void AddLabel(Subject subject, const QString& name, const QStringList& texts, const QColor& colour, int step, const LabelPlacer::Spots& spots)
    {
        std::vector<QSize> sizes;
        for (const QString& text : texts)
            sizes.push_back(LabelSize(m_font, step, text));
        // What the learner follows now (a readout, a drag) covers a caption when it must; the
        // standing labels never do: the readout under the pointer gives what they leave out.
        const bool standing = subject == Subject::Control || subject == Subject::FreeArea || subject == Subject::SmallestSize || subject == Subject::SmallestWidth;
        const auto captions = standing ? LabelPlacer::Captions::KeptClear : LabelPlacer::Captions::CoveredWithoutOtherRoom;
        const std::optional<LabelPlacer::Placed> placed = m_placer.Place(sizes, spots, captions);
        if (!placed)
            return;
        m_scene.m_labels.push_back({subject, name, texts[placed->form], placed->rect, m_font, colour, step});
    }

    const TForm& m_form;
    QWidget* m_window;
    LabelPlacer m_placer;
    QRect m_area;
    QFont m_font;
    QFontMetrics m_metrics;
    View m_view;
    PassReplay m_replay;
    int m_step{0};
    std::vector<Shown> m_shown;
    std::vector<const TSplitter*> m_dragging;
    std::vector<PendingFreeArea> m_freeAreas;
    InspectorScene m_scene;
};

InspectorScene InspectorScene::Of(const TForm& form, QRect area, const QFont& font, const View& view)
{
    return Builder(form, area, font, view).Build();
}
