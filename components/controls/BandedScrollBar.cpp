#include "components/controls/BandedScrollBar.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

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
    for (int top = 0; top < height(); top += BandHeight) {
        m_band.fill(Qt::transparent);
        QPainter bandPainter(&m_band);
        bandPainter.translate(0, -top);
        style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &bandPainter, this);
        bandPainter.end();
        painter.drawImage(QPoint(0, top), m_band);
    }
}

