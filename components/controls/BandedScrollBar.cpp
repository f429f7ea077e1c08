#include "components/controls/BandedScrollBar.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>

BandedScrollBar::BandedScrollBar(Qt::Orientation orientation, QWidget* parent) : PressTracking<QScrollBar>{orientation, parent} {}

void BandedScrollBar::paintEvent(QPaintEvent* event)
{
    // A scaled screen would need bands of other heights, and a bar within one band gains nothing.
    const bool pressedHere = PressedHere();
    if (underMouse() || pressedHere || devicePixelRatioF() != 1.0 || height() <= BandHeight) {
        QScrollBar::paintEvent(event);
        return;
    }
    // What the toolkit's own paint hands the style when nothing is hovered or pressed.
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_None;
    if (m_band.width() != width())
        m_band = QImage(width(), BandHeight, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(this);
    // Only the bands that reach into what is exposed: a bar as tall as a definition may make it
    // would otherwise draw millions of rows nobody sees at every paint.
    const QRect exposed = event->rect();
    for (int top = std::max(0, exposed.top()) / BandHeight * BandHeight; top <= exposed.bottom() && top < height(); top += BandHeight) {
        m_band.fill(Qt::transparent);
        QPainter bandPainter(&m_band);
        bandPainter.translate(0, -top);
        style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &bandPainter, this);
        bandPainter.end();
        painter.drawImage(QPoint(0, top), m_band);
    }
}

