#include "components/core/PaintSurface.h"

#include "components/core/Guard.h"

#include <QPainter>

#include <utility>

PaintSurface::PaintSurface(QWidget* parent, PaintFunction paint) : QWidget{parent}, m_paint{std::move(paint)}
{
    setFocusPolicy(Qt::NoFocus);
}

void PaintSurface::paintEvent(QPaintEvent*)
{
    GuardedPaint([this] {
        QPainter painter(this);
        m_paint(painter, *this);
    });
}
