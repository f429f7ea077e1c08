#include "components/controls/SlicedFrame.h"

#include <QPainter>

#include <algorithm>

namespace {

// The raster engine shares a fill among threads from 96 spans (rows) on.
constexpr int BandHeight = 64;

// The most pixels of a drawing made to check the slices at the size asked (64 MiB): a larger
// frame, beyond a 4K screen, is drawn by the style itself, clipped to what is exposed, rather
// than first as an image of pixels nobody sees.
constexpr qint64 LargestCheckedDrawing = qint64{4096} * 4096;

} // namespace

void SlicedFrame::Fill(QPainter& painter, const QRect& rect, const QColor& color)
{
    for (int top = rect.top(); top <= rect.bottom(); top += BandHeight)
        painter.fillRect(QRect(rect.left(), top, rect.width(), std::min(BandHeight, rect.bottom() + 1 - top)), color);
}

QImage SlicedFrame::Drawn(QSize size, const DrawFunction& draw)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    draw(painter, QRect(QPoint(0, 0), size));
    return image;
}

void SlicedFrame::Paint(QPainter& painter, const QRect& rect, qint64 key, const DrawFunction& draw)
{
    // A frame painted once, as most are, is drawn by the style: the slices pay only from the
    // second paint under the same key on, when they are taken.
    if (key != m_key) {
        m_key = key;
        m_taken = false;
        draw(painter, rect);
        return;
    }
    const bool worthSlicing = rect.width() >= ReferenceSize && rect.height() >= ReferenceSize
        && qint64{rect.width()} * rect.height() <= LargestCheckedDrawing;
    if (!m_taken && worthSlicing) {
        // 1. Take the slices from the smallest drawing that has all of them.
        m_taken = true;
        m_reference = Drawn(QSize(ReferenceSize, ReferenceSize), draw);
        // 2. They hold only if they give back what the style draws at other sizes: one a little
        //    larger, and the size asked for now, as a style may draw something at a fixed place.
        m_sliceable = GivesBack(Drawn(QSize(ReferenceSize + 9, ReferenceSize + 4), draw)) && GivesBack(Drawn(rect.size(), draw));
    }
    if (!m_sliceable || !worthSlicing) {
        draw(painter, rect);
        return;
    }
    PaintSlices(painter, rect);
}

bool SlicedFrame::GivesBack(const QImage& drawn) const
{
    // Each pixel of the drawing against the reference's pixel that the slices put there: its
    // own in a corner, the edge's one row or column along an edge, the middle one in the middle.
    const auto fromReference = [](int at, int length) {
        return at < Corner ? at : at >= length - Corner ? ReferenceSize - length + at : Corner;
    };
    for (int y = 0; y < drawn.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
        const auto* reference = reinterpret_cast<const QRgb*>(m_reference.constScanLine(fromReference(y, drawn.height())));
        for (int x = 0; x < drawn.width(); ++x)
            if (row[x] != reference[fromReference(x, drawn.width())])
                return false;
    }
    return true;
}

void SlicedFrame::PaintSlices(QPainter& painter, const QRect& rect) const
{
    const int x = rect.x();
    const int y = rect.y();
    const int w = rect.width();
    const int h = rect.height();
    const int far = ReferenceSize - Corner;
    painter.drawImage(QPoint(x, y), m_reference, QRect(0, 0, Corner, Corner));
    painter.drawImage(QPoint(x + w - Corner, y), m_reference, QRect(far, 0, Corner, Corner));
    painter.drawImage(QPoint(x, y + h - Corner), m_reference, QRect(0, far, Corner, Corner));
    painter.drawImage(QPoint(x + w - Corner, y + h - Corner), m_reference, QRect(far, far, Corner, Corner));
    for (int i = 0; i < Corner; ++i) {
        painter.fillRect(QRect(x + Corner, y + i, w - 2 * Corner, 1), QColor(m_reference.pixel(Corner, i)));
        painter.fillRect(QRect(x + Corner, y + h - Corner + i, w - 2 * Corner, 1), QColor(m_reference.pixel(Corner, far + i)));
        Fill(painter, QRect(x + i, y + Corner, 1, h - 2 * Corner), QColor(m_reference.pixel(i, Corner)));
        Fill(painter, QRect(x + w - Corner + i, y + Corner, 1, h - 2 * Corner), QColor(m_reference.pixel(far + i, Corner)));
    }
    Fill(painter, QRect(x + Corner, y + Corner, w - 2 * Corner, h - 2 * Corner), QColor(m_reference.pixel(Corner, Corner)));
}
