/*
 * Draws a worked-out scene without changing it. PaintMarks() paints the marks in list order and
 * then the colour key over them, skipping what lies outside the area being repainted. Labels are
 * drawn separately by PaintLabel(), which takes its own position so that the overlay can render
 * each into an image and reuse it. The helpers at the top fill whole pixels for solid and
 * patterned lines and use a pen only for dashed frames.
 */
#include "components/inspector/InspectorScene.h"

#include "components/inspector/InspectorStyle.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <array>

// Drawing a scene: its marks, its key and its labels.

namespace {

using Shape = InspectorScene::Mark::Shape;
using Emphasis = InspectorScene::Mark::Emphasis;
using namespace InspectorStyle;

// Runs along the longer side, and the shorter side is the line's thickness. With a pattern of 4
// and 2 over a length of 9, it draws 4 pixels, skips 2 and draws the last 3, cut short by the
// length. The pattern needs an even number of parts, or its last drawn part would join the first
// of the next round.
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

void PaintFrame(QPainter& painter, const QRect& rect, const QColor& colour, int thickness)
{
    // A frame thicker than the rectangle is cut to fit, and an empty rectangle draws nothing.
    const int t = std::min({thickness, rect.width(), rect.height()});
    if (t <= 0)
        return;
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), t), colour);
    // QRect::bottom() is the last row inside, not the one after it: with top 10, height 20 and
    // thickness 2, bottom() is 29 and the strip covers rows 28 and 29.
    painter.fillRect(QRect(rect.left(), rect.bottom() + 1 - t, rect.width(), t), colour);
    painter.fillRect(QRect(rect.left(), rect.top(), t, rect.height()), colour);
    painter.fillRect(QRect(rect.right() + 1 - t, rect.top(), t, rect.height()), colour);
}

void PaintDashedFrame(QPainter& painter, const QRect& rect, const QColor& colour, int thickness)
{
    painter.setPen(QPen(colour, thickness, Qt::DashLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    // A pen outline reaches one pixel beyond the rectangle's width and height, hence the extra 1:
    // at thickness 1, a rectangle 10 wide is passed as 9 and covers 10 columns.
    const int inset = thickness / 2;
    painter.drawRect(rect.adjusted(inset, inset, -1 - inset, -1 - inset));
}

} // namespace

void InspectorScene::PaintMarks(QPainter& painter, const QRect& within) const
{
    for (const Mark& mark : m_marks) {
        const QRect& rect = mark.rect;
        // The pixel of slack keeps marks that only border on the area. Drawing too many does no
        // harm, as the overlay's painter clips to the region.
        if (!rect.adjusted(-1, -1, 1, 1).intersects(within))
            continue;
        switch (mark.shape) {
        case Shape::Frame:
            if (mark.emphasis == Emphasis::Current)
                painter.fillRect(rect, Faded(mark.colour, TintAlpha));
            // A faint frame is 1 pixel thick whatever the mark's own thickness.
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
    // Painted last, so that marks do not cross the key.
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
    // Rows are one line of the key's font high, and nothing here enlarges the box, so it must
    // already have been sized for all entries and key lines.
    const int rowHeight = metrics.height();
    int y = box.top() + KeyMargin;
    const int x = box.left() + KeyMargin;
    for (const ColourKey::Entry& entry : m_key.entries) {
        // Centres an 8-pixel sample in the row: with a row height of 14 it starts 3 below the top
        // and leaves 3 underneath.
        const QRect sample(x, y + rowHeight / 2 - 4, SampleWidth, 8);
        switch (entry.sample) {
        case Shape::DashedFrame: PaintDashedFrame(painter, sample, entry.colour, 1); break;
        case Shape::DashDotLine: PaintPattern(painter, QRect(x, y + rowHeight / 2 - 1, SampleWidth, 2), entry.colour, DashDotPattern); break;
        // Every other shape is shown as a solid frame.
        default: PaintFrame(painter, sample, entry.colour, 2); break;
        }
        // Divides the colour's brightness by 1.7, say 255 to 150, so the text stands out more from
        // its background.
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

void InspectorScene::PaintLabel(QPainter& painter, const Label& label, QPoint at)
{
    // Only the size comes from the label; its place in the window is ignored in favour of `at`.
    const QRect rect(at, label.rect.size());
    const QFontMetrics metrics(label.font);
    const QRect chip(at, QSize(ChipWidth(metrics, label.step), metrics.height() + 2));
    painter.fillRect(rect, LabelBackground);
    // The coloured strip runs the label's full height, while the step number is centred in the
    // chip, one text line high at the top.
    painter.fillRect(QRect(at, QSize(chip.width(), rect.height())), label.colour);
    PaintFrame(painter, rect, label.colour, 1);
    painter.setFont(label.font);
    // Step 0 means no number, but the strip is still painted.
    if (label.step > 0) {
        painter.setPen(Qt::white);
        painter.drawText(chip, Qt::AlignCenter, QString::number(label.step));
    }
    if (!label.text.isEmpty()) {
        painter.setPen(label.colour.darker(170));
        // Starts after the strip, and stays a pixel inside the border above and below.
        painter.drawText(rect.adjusted(chip.width() + Padding, 1, -Padding, -1), Qt::AlignLeft | Qt::AlignVCenter, label.text);
    }
}
