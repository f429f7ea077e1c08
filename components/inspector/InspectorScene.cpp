/*
 * Compares and queries a finished scene, and supplies the label sizes and outline colours used
 * while it is built. A scene is a plain value: Difference matches marks, labels and key by
 * equality and turns what has no equal into a region of pixels. The lookups scan the marks and
 * labels in the order they were added, so that order decides which one is found.
 */
#include "components/inspector/InspectorScene.h"

#include "components/inspector/InspectorStyle.h"

#include <QFontMetrics>
#include <QStringList>

#include <algorithm>

// The scene as a value: finding what it holds, and where two scenes differ.

namespace {

using Subject = InspectorScene::Subject;
using Shape = InspectorScene::Mark::Shape;
using Emphasis = InspectorScene::Mark::Emphasis;


// The pixels one mark may touch: a frame only its edges, and a pen may spill a pixel beyond. The
// current step's outline is tinted all over.
QRegion MarkRegion(const InspectorScene::Mark& mark)
{
    const bool edgesOnly = (mark.shape == Shape::Frame || mark.shape == Shape::DashedFrame) && mark.emphasis != Emphasis::Current;
    if (!edgesOnly)
        return mark.rect.adjusted(-1, -1, 1, 1);
    const QRect outer = mark.rect.adjusted(-1, -1, 1, 1);
    // One pixel of spill on either side of the line: a thickness of 2 gives strips 4 pixels wide,
    // the outermost lying just outside the mark's rect.
    const int edge = mark.thickness + 2;
    QRegion region;
    region += QRect(outer.left(), outer.top(), outer.width(), edge);
    // QRect::bottom() is the last row inside the rectangle, hence the 1 added before stepping back
    // by the strip's height.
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
    // Equality covers every field, so a mark that changes only its colour or emphasis counts as
    // unmatched too.
    for (const Item& item : from)
        if (std::find(other.begin(), other.end(), item) == other.end())
            region += regionOf(item);
    return region;
}

} // namespace

const InspectorScene::Mark* InspectorScene::FindMark(Subject subject, const QString& name) const
{
    const auto found = std::find_if(m_marks.begin(), m_marks.end(),
                                    [&](const Mark& mark) { return mark.subject == subject && (name.isEmpty() || mark.name == name); });
    // The pointer leads into m_marks, so it must not outlive the scene or a change to that vector.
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

QRegion InspectorScene::Difference(const InspectorScene& before, const InspectorScene& after)
{
    const auto labelRegion = [](const Label& label) { return QRegion(label.rect); };
    // Both directions are needed: a mark that moved has to vanish from its old place and appear at
    // its new one.
    QRegion region = Unmatched(before.m_marks, after.m_marks, MarkRegion);
    region += Unmatched(after.m_marks, before.m_marks, MarkRegion);
    region += Unmatched(before.m_labels, after.m_labels, labelRegion);
    region += Unmatched(after.m_labels, before.m_labels, labelRegion);
    // The key counts as one piece: a single changed entry adds its whole old and new rectangles.
    if (before.m_key != after.m_key)
        region += QRegion(before.m_key.rect) + QRegion(after.m_key.rect);
    return region;
}

QSize InspectorScene::LabelSize(const QFont& font, int step, const QString& text)
{
    const QFontMetrics metrics(font);
    int textWidth = 0;
    // Splitting an empty text still gives one empty line, so a bare chip keeps the height of one
    // line and gets no padding.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& line : lines)
        textWidth = std::max(textWidth, line.isEmpty() ? 0 : metrics.horizontalAdvance(line) + 2 * InspectorStyle::Padding);
    // With a font 15 pixels high, two lines take 2 * 15 + 2 = 32. The builder's colour key reckons
    // a one-line label's height by the same formula, so change both together.
    return {InspectorStyle::ChipWidth(metrics, step) + textWidth, static_cast<int>(lines.size()) * metrics.height() + 2};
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
    // Reached only by a value outside the enumerators, which gets the same grey as None.
    return {128, 128, 128};
}
