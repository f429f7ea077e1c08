#pragma once

#include <QRect>

#include <vector>

class QWidget;
class TControl;

// Where a control shows text of its own that the inspector's labels should leave readable: the
// captions of a page control's tabs, a button's, a panel's or a label's caption, a status bar's
// text. In the window's client coordinates; nothing for a control without a widget.
class ControlText {
public:
    static std::vector<QRect> Rects(const TControl& control, const QWidget* window);
};
