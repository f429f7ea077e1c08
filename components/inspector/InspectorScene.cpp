#include "components/inspector/InspectorScene.h"

#include "components/controls/Splitter.h"
#include "components/core/Form.h"
#include "components/inspector/ControlText.h"
#include "components/inspector/InspectorTexts.h"
#include "components/inspector/LabelPlacer.h"
#include "components/inspector/LayoutReasons.h"
#include "components/inspector/PassReplay.h"
#include "layout/Axis.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace {

using Subject = InspectorScene::Subject;
using Shape = InspectorScene::Mark::Shape;
using Emphasis = InspectorScene::Mark::Emphasis;
using Step = PassReplay::Step;
using InspectorTexts::AlignName;

const QColor SmallestSizeColour{176, 0, 32};
const QColor DragColour{220, 0, 0};
const QColor FreeAreaKeyColour{90, 90, 90};
const QColor LabelBackground{255, 255, 255, 235};
const QColor KeyBorder{120, 120, 120};
const QColor BandFill{220, 0, 0, 160};
// Dashes and gaps of whole pixels, so that a line lies exactly on its rows or columns. The
// smallest height has a pattern of its own, which no outline has.
constexpr std::array DashedPattern{6, 4};
constexpr std::array DashDotPattern{10, 3, 2, 3};
// The room around a label's text, and the chip's least width when it holds no number.
constexpr int Padding = 3;
constexpr int PlainChipWidth = 6;
// The colour key: its margin, the width of a sample and the room beside it.
constexpr int KeyMargin = 4;
constexpr int SampleWidth = 18;
// How far a readout stays from the pointer, and from the window's edges.
constexpr QPoint PointerOffset{14, 20};
constexpr int EdgeInset = 3;
// What faint outlines keep of their colour, and what the current step's tint takes.
constexpr int FaintAlpha = 70;
constexpr int TintAlpha = 45;

// The width of a label's chip: room for the step number, or a strip of colour without one.
int ChipWidth(const QFontMetrics& metrics, int step)
{
    const int height = metrics.height() + 2;
    return step > 0 ? std::max(height, metrics.horizontalAdvance(QString::number(step)) + 2 * Padding) : PlainChipWidth;
}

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

template <std::size_t N>
void PaintPattern(QPainter& painter, const QRect& rect, const QColor& colour, const std::array<int, N>& pattern)
{
    const bool across = rect.width() >= rect.height();
    const int length = across ? rect.width() : rect.height();
    std::size_t part = 0;
    for (int at = 0; at < length; at += pattern[part], part = (part + 1) % N) {
        // Even parts are drawn, odd ones are gaps.
        if (part % 2 != 0)
            continue;
        const int drawn = std::min(pattern[part], length - at);
        painter.fillRect(across ? QRect(rect.left() + at, rect.top(), drawn, rect.height()) : QRect(rect.left(), rect.top() + at, rect.width(), drawn), colour);
    }
}

QColor Faded(QColor colour, int alpha)
{
    colour.setAlpha(alpha);
    return colour;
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

const InspectorScene::Mark* InspectorScene::FindMark(Subject subject, const QString& name) const
{
    const auto found = std::find_if(m_marks.begin(), m_marks.end(),
                                    [&](const Mark& mark) { return mark.subject == subject && (name.isEmpty() || mark.name == name); });
    return found == m_marks.end() ? nullptr : &*found;
}

const InspectorScene::Label* InspectorScene::FindLabel(Subject subject, const QString& name) const
{
    const auto found = std::find_if(m_labels.begin(), m_labels.end(),
                                    [&](const Label& label) { return label.subject == subject && (name.isEmpty() || label.name == name); });
    return found == m_labels.end() ? nullptr : &*found;
}

QString InspectorScene::ControlAt(QPoint point) const
{
    // Outlines come from the outermost in, so the last that holds the point is the innermost.
    const auto found = std::find_if(m_marks.rbegin(), m_marks.rend(),
                                    [&](const Mark& mark) { return mark.subject == Subject::Control && mark.rect.contains(point); });
    return found == m_marks.rend() ? QString() : found->name;
}

namespace {

// The pixels one mark may touch: a frame only its edges, and a pen may spill a pixel beyond. The
// current step's outline is tinted all over.
QRegion MarkRegion(const InspectorScene::Mark& mark)
{
    const bool edgesOnly = (mark.shape == Shape::Frame || mark.shape == Shape::DashedFrame) && mark.emphasis != Emphasis::Current;
    if (!edgesOnly)
        return mark.rect.adjusted(-1, -1, 1, 1);
    const QRect outer = mark.rect.adjusted(-1, -1, 1, 1);
    const int edge = mark.thickness + 2;
    QRegion region;
    region += QRect(outer.left(), outer.top(), outer.width(), edge);
    region += QRect(outer.left(), outer.bottom() + 1 - edge, outer.width(), edge);
    region += QRect(outer.left(), outer.top(), edge, outer.height());
    region += QRect(outer.right() + 1 - edge, outer.top(), edge, outer.height());
    return region;
}

// What `from` draws that `other` does not draw the same way.
template <typename Item, typename RegionOf>
QRegion Unmatched(const std::vector<Item>& from, const std::vector<Item>& other, RegionOf regionOf)
{
    QRegion region;
    for (const Item& item : from)
        if (std::find(other.begin(), other.end(), item) == other.end())
            region += regionOf(item);
    return region;
}

void PaintFrame(QPainter& painter, const QRect& rect, const QColor& colour, int thickness)
{
    const int t = std::min({thickness, rect.width(), rect.height()});
    if (t <= 0)
        return;
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), t), colour);
    painter.fillRect(QRect(rect.left(), rect.bottom() + 1 - t, rect.width(), t), colour);
    painter.fillRect(QRect(rect.left(), rect.top(), t, rect.height()), colour);
    painter.fillRect(QRect(rect.right() + 1 - t, rect.top(), t, rect.height()), colour);
}

void PaintDashedFrame(QPainter& painter, const QRect& rect, const QColor& colour, int thickness)
{
    painter.setPen(QPen(colour, thickness, Qt::DashLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    const int inset = thickness / 2;
    painter.drawRect(rect.adjusted(inset, inset, -1 - inset, -1 - inset));
}

} // namespace

QRegion InspectorScene::Difference(const InspectorScene& before, const InspectorScene& after)
{
    const auto labelRegion = [](const Label& label) { return QRegion(label.rect); };
    QRegion region = Unmatched(before.m_marks, after.m_marks, MarkRegion);
    region += Unmatched(after.m_marks, before.m_marks, MarkRegion);
    region += Unmatched(before.m_labels, after.m_labels, labelRegion);
    region += Unmatched(after.m_labels, before.m_labels, labelRegion);
    if (before.m_key != after.m_key)
        region += QRegion(before.m_key.rect) + QRegion(after.m_key.rect);
    return region;
}

void InspectorScene::PaintMarks(QPainter& painter, const QRect& within) const
{
    for (const Mark& mark : m_marks) {
        const QRect& rect = mark.rect;
        if (!rect.adjusted(-1, -1, 1, 1).intersects(within))
            continue;
        switch (mark.shape) {
        case Shape::Frame:
            if (mark.emphasis == Emphasis::Current)
                painter.fillRect(rect, Faded(mark.colour, TintAlpha));
            PaintFrame(painter, rect, mark.emphasis == Emphasis::Faint ? Faded(mark.colour, FaintAlpha) : mark.colour,
                       mark.emphasis == Emphasis::Faint ? 1 : mark.thickness);
            break;
        case Shape::DashedFrame:
            // The free area being replayed is tinted, so that it shows shrinking step by step.
            if (mark.emphasis == Emphasis::Current)
                painter.fillRect(rect, Faded(mark.colour, TintAlpha / 2));
            PaintDashedFrame(painter, rect, mark.colour, mark.thickness);
            break;
        case Shape::DashedLine: PaintPattern(painter, rect, mark.colour, DashedPattern); break;
        case Shape::DashDotLine: PaintPattern(painter, rect, mark.colour, DashDotPattern); break;
        case Shape::Band: painter.fillRect(rect, BandFill); break;
        }
    }
    if (m_key.rect.intersects(within))
        PaintKey(painter);
}

void InspectorScene::PaintKey(QPainter& painter) const
{
    const QRect& box = m_key.rect;
    painter.fillRect(box, LabelBackground);
    PaintFrame(painter, box, KeyBorder, 1);
    painter.setFont(m_key.font);
    const QFontMetrics metrics(m_key.font);
    const int rowHeight = metrics.height();
    int y = box.top() + KeyMargin;
    const int x = box.left() + KeyMargin;
    for (const ColourKey::Entry& entry : m_key.entries) {
        const QRect sample(x, y + rowHeight / 2 - 4, SampleWidth, 8);
        switch (entry.sample) {
        case Shape::DashedFrame: PaintDashedFrame(painter, sample, entry.colour, 1); break;
        case Shape::DashDotLine: PaintPattern(painter, QRect(x, y + rowHeight / 2 - 1, SampleWidth, 2), entry.colour, DashDotPattern); break;
        default: PaintFrame(painter, sample, entry.colour, 2); break;
        }
        painter.setPen(entry.colour.darker(170));
        painter.drawText(QRect(x + SampleWidth + KeyMargin, y, box.width(), rowHeight), Qt::AlignLeft | Qt::AlignVCenter, entry.text);
        y += rowHeight;
    }
    painter.setPen(Qt::black);
    for (const QString& line : m_key.keys) {
        painter.drawText(QRect(x, y, box.width(), rowHeight), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += rowHeight;
    }
}

QSize InspectorScene::LabelSize(const QFont& font, int step, const QString& text)
{
    const QFontMetrics metrics(font);
    int textWidth = 0;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& line : lines)
        textWidth = std::max(textWidth, line.isEmpty() ? 0 : metrics.horizontalAdvance(line) + 2 * Padding);
    return {ChipWidth(metrics, step) + textWidth, static_cast<int>(lines.size()) * metrics.height() + 2};
}

void InspectorScene::PaintLabel(QPainter& painter, const Label& label, QPoint at)
{
    const QRect rect(at, label.rect.size());
    const QFontMetrics metrics(label.font);
    const QRect chip(at, QSize(ChipWidth(metrics, label.step), metrics.height() + 2));
    painter.fillRect(rect, LabelBackground);
    painter.fillRect(QRect(at, QSize(chip.width(), rect.height())), label.colour);
    PaintFrame(painter, rect, label.colour, 1);
    painter.setFont(label.font);
    if (label.step > 0) {
        painter.setPen(Qt::white);
        painter.drawText(chip, Qt::AlignCenter, QString::number(label.step));
    }
    if (!label.text.isEmpty()) {
        painter.setPen(label.colour.darker(170));
        painter.drawText(rect.adjusted(chip.width() + Padding, 1, -Padding, -1), Qt::AlignLeft | Qt::AlignVCenter, label.text);
    }
}

QColor InspectorScene::AlignColour(layout::Align align)
{
    switch (align) {
    case layout::Align::None: return {128, 128, 128};
    case layout::Align::Top: return {31, 111, 208};
    case layout::Align::Bottom: return {26, 154, 58};
    case layout::Align::Left: return {224, 123, 0};
    case layout::Align::Right: return {142, 68, 173};
    case layout::Align::Client: return {208, 48, 111};
    case layout::Align::Custom: return {139, 90, 43};
    }
    return {128, 128, 128};
}
