#pragma once

#include "components/controls/PressTracking.h"

#include <QImage>
#include <QScrollBar>

// A scroll bar that the style paints a band of rows at a time, each band into a small image that
// is then copied onto the bar. Qt's raster engine hands every fill and every line that covers 96
// rows or more to its thread pool and waits for it; a tall bar repainted at every movement of a
// divider paid more for those hand-overs than for its pixels. An image a band high holds no
// longer fill than that. The style draws at the same places as on the bar itself, so the bar
// looks exactly as the toolkit's own wherever the style paints it opaquely, as the usual styles
// do; a translucent pixel may differ in its last bit.
//
// The part of the bar under the pointer, or pressed, is highlighted from state that only the
// toolkit knows: a bar under the pointer, or with a button held since a press on it, is painted
// by the toolkit as always.
class BandedScrollBar : public PressTracking<QScrollBar> {
public:
    BandedScrollBar(Qt::Orientation orientation, QWidget* parent);

    // Below this many rows the raster engine fills on the painting thread.
    static constexpr int BandHeight = 64;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_band;
};
