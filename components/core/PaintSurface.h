#pragma once

#include <QWidget>

#include <functional>

class QPainter;

// The handle of a control that paints itself: every paint event hands a painter on the surface
// to the control's paint function, under the paint guard (a failure is reported once the paint
// has returned). Takes no focus; a control whose handle takes
// input derives from it and adds the event handlers.
class PaintSurface : public QWidget {
public:
    // The surface comes along for painting that asks the style about it.
    using PaintFunction = std::function<void(QPainter& painter, const QWidget& surface)>;
    // A paint function that covers every pixel of the surface lets the toolkit leave out
    // whatever lies beneath it (the parent's painting, lower siblings) on every repaint.
    enum class Coverage { Partial, EveryPixel };

    PaintSurface(QWidget* parent, PaintFunction paint, Coverage coverage = Coverage::Partial);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PaintFunction m_paint;
};
