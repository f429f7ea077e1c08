#pragma once

#include "components/controls/PressTracking.h"

#include <QColor>
#include <QImage>
#include <QStyle>
#include <QTabBar>

#include <vector>

// A row of tabs that keeps what it painted last and paints that again, unchanged, as long as
// neither the tabs nor what lies beneath them changed: while the window around it is resized,
// every frame repaints the row exactly as before, and the style's drawing of the tabs (rounded
// outlines, gradients, the captions laid out anew) is most of what the row costs.
//
// The kept pixels are read back from the image the row was painted into, together with the
// pixels beneath it before it painted, so what is painted again is what the toolkit itself
// painted over the same background. A paint that cannot be read back (not into an image, scaled)
// or a row in a state not described below (under the pointer, where a tab may be hovered; a
// button held since a press on the row, where a tab may be pressed; scroll buttons shown; tabs
// that move) is painted by the toolkit as always. A button held since a press elsewhere (on a
// divider being dragged) leaves the row as it was.
class CachedTabBar : public PressTracking<QTabBar> {
public:
    explicit CachedTabBar(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // What the toolkit draws a tab from, read without the caption's fitting into the tab that
    // the toolkit's own style option does (which lays the caption out anew each time).
    struct TabLook {
        QRect rect;
        QString text;
        qint64 icon{0};
        QColor textColor;
        bool enabled{false};
        bool visible{false};
        QSize leftButtonSize;
        QSize rightButtonSize;
        bool operator==(const TabLook&) const = default;
    };
    struct Look {
        QSize size;
        const QStyle* style{nullptr};
        QString font;
        qint64 palette{0};
        int current{-1};
        // The widget's state as the toolkit's style options read it: enabled, active, focused,
        // and whether the window was navigated by keyboard, without which the style draws no
        // focus frame around the current tab.
        QStyle::State state;
        bool drawBase{false};
        bool documentMode{false};
        int shape{0};
        int elideMode{0};
        int direction{0};
        QSize iconSize;
        std::vector<TabLook> tabs;
        bool operator==(const Look&) const = default;
    };

    bool Cacheable() const;
    Look CurrentLook() const;

    Look m_look;
    QImage m_beneath;
    QImage m_painted;
};
