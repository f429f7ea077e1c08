/*
 * Paints by calling the function given at construction. The painter lives inside the guarded
 * lambda, so it is gone before a failure is queued.
 */
#include "components/core/PaintSurface.h"

#include "components/core/Guard.h"

#include <QPainter>

#include <utility>

PaintSurface::PaintSurface(QWidget* parent, PaintFunction paint, Coverage coverage) : QWidget{parent}, m_paint{std::move(paint)}
{
    setFocusPolicy(Qt::NoFocus);
    if (coverage == Coverage::EveryPixel)
        setAttribute(Qt::WA_OpaquePaintEvent);
}

void PaintSurface::paintEvent(QPaintEvent*)
{
    GuardedPaint([this] {
        QPainter painter(this);
        m_paint(painter, *this);
    });
}
