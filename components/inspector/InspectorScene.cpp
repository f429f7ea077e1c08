#include "components/inspector/InspectorScene.h"

#include "components/controls/Splitter.h"
#include "components/core/Form.h"
#include "components/inspector/LabelPlacer.h"

#include <QMetaEnum>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

using Subject = InspectorScene::Subject;
using Shape = InspectorScene::Mark::Shape;

const QColor SmallestSizeColour{176, 0, 32};
const QColor DragColour{220, 0, 0};
const QColor LabelBackground{255, 255, 255, 225};
const QColor BandFill{220, 0, 0, 160};
constexpr int DashLength = 6;
constexpr int DashGap = 4;

QString AlignName(layout::Align align)
{
    return QString::fromLatin1(QMetaEnum::fromType<TControl::TAlign>().valueToKey(TControl::ToTAlign(align)));
}

QString BoundsText(const layout::Rect& bounds)
{
    return QStringLiteral("%1,%2 %3×%4").arg(bounds.left).arg(bounds.top).arg(bounds.width).arg(bounds.height);
}

QString SizeText(const layout::Rect& bounds)
{
    return QStringLiteral("%1×%2").arg(bounds.width).arg(bounds.height);
}

// " min 30" for a minimum height alone, " min 10×30" or " min 10×–" when a width is set too;
// nothing when neither is.
QString LimitText(const char* word, int width, int height)
{
    if (width == 0 && height == 0)
        return {};
    if (width == 0)
        return QStringLiteral(" %1 %2").arg(QLatin1String(word)).arg(height);
    const QString heightText = height == 0 ? QStringLiteral("–") : QString::number(height);
    return QStringLiteral(" %1 %2×%3").arg(QLatin1String(word)).arg(width).arg(heightText);
}

QString ConstraintsText(const layout::Limits& limits)
{
    return LimitText("min", limits.minWidth, limits.minHeight) + LimitText("max", limits.maxWidth, limits.maxHeight);
}

QRect ToQRect(const layout::Rect& rect, QPoint origin)
{
    return {origin.x() + rect.left, origin.y() + rect.top, rect.width, rect.height};
}

enum class RowOrder { TopDown, BottomUp };
enum class RowEnd { LeftFirst, RightFirst };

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

} // namespace

class InspectorScene::Builder {
public:
    Builder(const TForm& form, QRect area, const QFont& font)
        : m_form{form}
        , m_window{form.Handle()}
        , m_placer{area, font, SmallFont(font)}
        , m_area{area}
    {
    }

    InspectorScene Build()
    {
        if (!m_window)
            return {};
        // 1. Read the model: every visible control, top down, and every divider being dragged.
        CollectControls(m_form, 0);

        // 2. What is drawn, back to front: outlines from the outermost in, the free areas (their
        //    dashes show on an outline they share), the smallest size, a drag's limits.
        for (const Shown& shown : m_shown)
            AddOutline(shown);
        AddFreeAreas(m_form, 0);
        AddSmallestSize();
        for (const TSplitter* splitter : m_dragging)
            AddDragLimits(*splitter);

        // 3. Labels in order of importance, so that what matters most gets room first: the drag
        //    as it goes, the smallest size, the controls from the outermost in, the free areas.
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

    static QFont SmallFont(QFont font)
    {
        font.setPixelSize(std::max(1, font.pixelSize() - 2));
        return font;
    }

    // Where a container's client coordinates start in the window.
    QPoint ClientOrigin(const TWinControl& container) const
    {
        QWidget* client = container.ClientWidget();
        return client ? client->mapTo(m_window, QPoint(0, 0)) : QPoint();
    }

    void CollectControls(const TWinControl& container, int depth)
    {
        const QPoint origin = ClientOrigin(container);
        for (layout::LayoutNode* child : container.Children()) {
            const auto* control = static_cast<const TControl*>(child);
            if (!control->Visible())
                continue;
            m_shown.push_back({control, ToQRect(control->Bounds(), origin), depth});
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
        mark.rect = shown.rect;
        mark.colour = AlignColour(shown.control->GetAlign());
        mark.thickness = shown.depth == 0 ? 2 : 1;
        mark.depth = shown.depth;
        m_scene.m_marks.push_back(mark);
    }

    void LabelControl(const Shown& shown)
    {
        const TControl& control = *shown.control;
        const QString name = control.Name();
        const QString align = AlignName(control.GetAlign());
        const QString limits = ConstraintsText(control.Constraints().AsLimits());
        const layout::Rect& bounds = control.Bounds();
        const QStringList texts{
            QStringLiteral("%1 %2 %3%4").arg(name, align, BoundsText(bounds), limits),
            QStringLiteral("%1 %2 %3%4").arg(name, align, SizeText(bounds), limits),
            QStringLiteral("%1 %2").arg(name, align),
            name,
        };
        const int inset = shown.depth == 0 ? 2 : 1;
        // A container's children often share its top-left corner; its own label goes to the
        // bottom and leaves the top to theirs.
        const auto* container = qobject_cast<const TWinControl*>(&control);
        const bool holdsOthers = container && std::any_of(container->Children().begin(), container->Children().end(),
                                                          [](const layout::LayoutNode* child) { return child->Visible(); });
        const RowOrder order = holdsOthers ? RowOrder::BottomUp : RowOrder::TopDown;
        AddLabel(Subject::Control, name, texts, AlignColour(control.GetAlign()), [&](QSize size) {
            std::vector<QPoint> spots = Inside(shown.rect, inset, size, order, RowEnd::LeftFirst);
            if (spots.empty())
                spots = Around(shown.rect, size);
            return spots;
        });
    }

    // The free area after each group that changed it, of this container and of every visible
    // container inside it. A group that placed nothing, or left the area as it was, shows nothing.
    void AddFreeAreas(const TWinControl& container, int depth)
    {
        const QPoint origin = ClientOrigin(container);
        layout::Rect previous = container.LayoutArea();
        for (const layout::GroupFreeArea& group : container.LastPassFreeAreas()) {
            if (group.placed == 0 || group.freeArea == previous)
                continue;
            previous = group.freeArea;
            const QRect rect = ToQRect(group.freeArea, origin);
            Mark mark;
            mark.subject = Subject::FreeArea;
            mark.name = container.Name();
            mark.colour = AlignColour(group.align);
            mark.depth = depth;
            if (rect.width() > 0 && rect.height() > 0) {
                mark.shape = Shape::DashedFrame;
                mark.rect = rect;
            } else {
                // Nothing left, or less than nothing: a line where the free area begins.
                mark.shape = Shape::DashedLine;
                mark.rect = rect.height() <= 0 ? QRect(rect.left(), rect.top(), std::max(rect.width(), 1), 1)
                                               : QRect(rect.left(), rect.top(), 1, rect.height());
            }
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
        const QString after = QStringLiteral("%1 뒤").arg(AlignName(free.align));
        const QStringList texts{
            QStringLiteral("%1 %2 남은 영역 %3").arg(free.container, after, BoundsText(free.area)),
            QStringLiteral("%1 남은 영역 %2").arg(after, BoundsText(free.area)),
            QStringLiteral("%1 %2").arg(after, SizeText(free.area)),
            after,
        };
        AddLabel(Subject::FreeArea, free.container, texts, AlignColour(free.align), [&](QSize size) {
            std::vector<QPoint> spots = Inside(free.rect, 2, size, RowOrder::BottomUp, RowEnd::RightFirst);
            if (spots.empty())
                spots = Around(free.rect, size);
            return spots;
        });
    }

    // The window cannot be made lower than this: a line across the window whose last row is the
    // last one the smallest client area has. (Only the height: the smallest width is the window
    // system's, not the arrangement's.)
    void AddSmallestSize()
    {
        const int height = m_form.SmallestClientSize().height;
        if (height <= 0)
            return;
        Mark mark;
        mark.subject = Subject::SmallestSize;
        mark.name = m_form.Name();
        mark.shape = Shape::DashedLine;
        mark.rect = QRect(m_area.left(), height - 2, m_area.width(), 2);
        mark.colour = SmallestSizeColour;
        mark.thickness = 2;
        m_scene.m_marks.push_back(mark);
    }

    void LabelSmallestSize()
    {
        const int height = m_form.SmallestClientSize().height;
        if (height <= 0)
            return;
        const int line = height - 2;
        const QStringList texts{QStringLiteral("창 최소 높이 %1").arg(height), QStringLiteral("최소 %1").arg(height)};
        AddLabel(Subject::SmallestSize, m_form.Name(), texts, SmallestSizeColour, [&](QSize size) {
            const int right = m_area.right() - 2 - size.width();
            return std::vector<QPoint>{{right, line - size.height() - 1}, {right, line + 3}, {m_area.left() + 2, line - size.height() - 1}};
        });
    }

    // Where the bar would stand at either end of its range.
    void AddDragLimits(const TSplitter& splitter)
    {
        const layout::SplitterDrag& drag = splitter.Drag();
        const QPoint origin = ClientOrigin(*splitter.Parent());
        for (const int size : {drag.MinSize(), drag.DragMaximum()}) {
            Mark mark;
            mark.subject = Subject::DragLimit;
            mark.name = splitter.Name();
            mark.shape = Shape::Band;
            mark.rect = ToQRect(drag.BarAt(size), origin);
            mark.colour = DragColour;
            m_scene.m_marks.push_back(mark);
        }
    }

    // The proposed size beside the pointer, then the two limits beside their bars.
    void LabelDrag(const TSplitter& splitter)
    {
        const layout::SplitterDrag& drag = splitter.Drag();
        const QPoint origin = ClientOrigin(*splitter.Parent());
        // The pointer may be far outside the window; the label stays at its edge then.
        const layout::Point pointer = drag.Pointer();
        const QPoint at(std::clamp(origin.x() + pointer.x, m_area.left(), m_area.right()), std::clamp(origin.y() + pointer.y, m_area.top(), m_area.bottom()));
        const layout::Align align = splitter.GetAlign();
        const bool vertical = align == layout::Align::Top || align == layout::Align::Bottom;
        const layout::LayoutNode* resized = drag.ResizedControl();
        const int extent = vertical ? resized->Height() : resized->Width();
        QString proposed = QStringLiteral("제안 크기 %1").arg(drag.ProposedSize());
        // A size the control's own limits changed (a snap to 0 that became 30) shows both.
        if (extent != drag.ProposedSize())
            proposed += QStringLiteral(" → %1").arg(extent);
        AddLabel(Subject::ProposedSize, splitter.Name(), {proposed, QString::number(drag.ProposedSize())}, DragColour, [&](QSize size) {
            return std::vector<QPoint>{{at.x() + 16, at.y() + 6},
                                       {at.x() + 16, at.y() - size.height() - 6},
                                       {at.x() - size.width() - 8, at.y() + 6},
                                       {at.x() - size.width() - 8, at.y() - size.height() - 6}};
        });

        const QString minimum = QStringLiteral("최소 %1").arg(drag.MinSize());
        const QString maximum = QStringLiteral("최대 %1").arg(drag.DragMaximum());
        const QStringList limits[] = {{minimum}, {QStringLiteral("드래그 %1").arg(maximum), maximum}};
        const int sizes[] = {drag.MinSize(), drag.DragMaximum()};
        for (int end = 0; end < 2; ++end) {
            const QRect band = ToQRect(drag.BarAt(sizes[end]), origin);
            AddLabel(Subject::DragLimit, splitter.Name(), limits[end], DragColour, [&](QSize size) {
                const int right = band.right() + 1 - size.width();
                return std::vector<QPoint>{{right, band.top() - size.height() - 1},
                                           {right, band.bottom() + 2},
                                           {band.right() + 2, band.top()},
                                           {band.left() - size.width() - 1, band.top()}};
            });
        }
    }

    void AddLabel(Subject subject, const QString& name, const QStringList& texts, const QColor& colour, const LabelPlacer::Spots& spots)
    {
        const std::optional<LabelPlacer::Placed> placed = m_placer.Place(texts, spots);
        if (!placed)
            return;
        m_scene.m_labels.push_back({subject, name, placed->text, placed->rect, placed->font, colour});
    }

    const TForm& m_form;
    QWidget* m_window;
    LabelPlacer m_placer;
    QRect m_area;
    std::vector<Shown> m_shown;
    std::vector<const TSplitter*> m_dragging;
    std::vector<PendingFreeArea> m_freeAreas;
    InspectorScene m_scene;
};

InspectorScene InspectorScene::Of(const TForm& form, QRect area, const QFont& font)
{
    return Builder(form, area, font).Build();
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

namespace {

// The pixels one mark may touch: a frame only its edges, and a pen may spill a pixel beyond.
QRegion MarkRegion(const InspectorScene::Mark& mark)
{
    if (mark.shape != Shape::Frame && mark.shape != Shape::DashedFrame)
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

} // namespace

QRegion InspectorScene::Difference(const InspectorScene& before, const InspectorScene& after)
{
    const auto labelRegion = [](const Label& label) { return QRegion(label.rect); };
    QRegion region = Unmatched(before.m_marks, after.m_marks, MarkRegion);
    region += Unmatched(after.m_marks, before.m_marks, MarkRegion);
    region += Unmatched(before.m_labels, after.m_labels, labelRegion);
    region += Unmatched(after.m_labels, before.m_labels, labelRegion);
    return region;
}

void InspectorScene::PaintMarks(QPainter& painter, const QRect& within) const
{
    for (const Mark& mark : m_marks) {
        const QRect& rect = mark.rect;
        if (!rect.adjusted(-1, -1, 1, 1).intersects(within))
            continue;
        switch (mark.shape) {
        case Shape::Frame: {
            const int t = std::min({mark.thickness, rect.width(), rect.height()});
            if (t <= 0)
                break;
            painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), t), mark.colour);
            painter.fillRect(QRect(rect.left(), rect.bottom() + 1 - t, rect.width(), t), mark.colour);
            painter.fillRect(QRect(rect.left(), rect.top(), t, rect.height()), mark.colour);
            painter.fillRect(QRect(rect.right() + 1 - t, rect.top(), t, rect.height()), mark.colour);
            break;
        }
        case Shape::DashedFrame:
            painter.setPen(QPen(mark.colour, 1, Qt::DashLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(rect.adjusted(0, 0, -1, -1));
            break;
        case Shape::DashedLine:
            // Dashes of whole pixels, so that the line lies exactly on its rows or columns.
            if (rect.width() >= rect.height()) {
                for (int x = rect.left(); x <= rect.right(); x += DashLength + DashGap)
                    painter.fillRect(QRect(x, rect.top(), std::min(DashLength, rect.right() + 1 - x), rect.height()), mark.colour);
            } else {
                for (int y = rect.top(); y <= rect.bottom(); y += DashLength + DashGap)
                    painter.fillRect(QRect(rect.left(), y, rect.width(), std::min(DashLength, rect.bottom() + 1 - y)), mark.colour);
            }
            break;
        case Shape::Band:
            painter.fillRect(rect, BandFill);
            break;
        }
    }
}

void InspectorScene::PaintLabel(QPainter& painter, const Label& label, QPoint at)
{
    const QRect rect(at, label.rect.size());
    painter.fillRect(rect, LabelBackground);
    painter.setPen(QPen(label.colour, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.setFont(label.font);
    painter.setPen(label.colour.darker(170));
    painter.drawText(rect, Qt::AlignCenter, label.text);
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
