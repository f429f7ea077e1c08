#include "components/controls/SlicedFrame.h"

#include <QPainter>

#include <algorithm>

namespace {

// The raster engine shares a fill among threads from 96 spans (rows) on.
constexpr int BandHeight = 64;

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
    if (key != m_key) {
        // 1. Take the slices from the smallest drawing that has all of them.
        m_key = key;
        m_reference = Drawn(QSize(ReferenceSize, ReferenceSize), draw);
        // 2. They hold only if they give back what the style draws at other sizes, the first
        //    size asked for among them (a style may draw something at a fixed place).
        m_sliceable = true;
        for (const QSize size : {QSize(ReferenceSize + 9, ReferenceSize + 4), rect.size().expandedTo(QSize(ReferenceSize, ReferenceSize))}) {
            QImage sliced(size, QImage::Format_RGB32);
            QPainter slicedPainter(&sliced);
            PaintSlices(slicedPainter, sliced.rect());
            slicedPainter.end();
            if (sliced != Drawn(size, draw))
                m_sliceable = false;
        }
    }
    if (!m_sliceable || rect.width() < ReferenceSize || rect.height() < ReferenceSize) {
        draw(painter, rect);
        return;
    }
    PaintSlices(painter, rect);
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
