#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

#include <functional>

class QPainter;

// A frame that the style draws, painted at any size from one small drawing of it: the corners
// copied, each row of the top and bottom edges and each column of the sides filled with its one
// colour, the middle with its colour. The style's own long lines cost far more, and Qt's raster
// engine hands every long line and every tall fill under a clip of many rectangles to its thread
// pool. A frame that is not made that way (gradients, a gap for a tab) fails the check made when
// the drawing is taken and is left to the style.
class SlicedFrame {
public:
    // Paints the frame, opaque, filling the rectangle it is given.
    using DrawFunction = std::function<void(QPainter& painter, const QRect& rect)>;

    // Draws through the slices taken under the key; a new key is drawn by the style once, and
    // its slices are taken at its second paint.
    void Paint(QPainter& painter, const QRect& rect, qint64 key, const DrawFunction& draw);

    // A solid fill in bands short enough that the raster engine fills them on this thread.
    static void Fill(QPainter& painter, const QRect& rect, const QColor& color);

private:
    static constexpr int Corner = 6;
    static constexpr int ReferenceSize = 2 * Corner + 1;

    static QImage Drawn(QSize size, const DrawFunction& draw);
    // Whether the slices painted at the drawing's size give exactly the drawing.
    bool GivesBack(const QImage& drawn) const;
    void PaintSlices(QPainter& painter, const QRect& rect) const;

    QImage m_reference;
    bool m_taken{false};
    bool m_sliceable{false};
    qint64 m_key{-1};
};
