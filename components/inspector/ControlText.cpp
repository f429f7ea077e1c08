/*
 * Works out where a control's own text appears, in window coordinates, by repeating the font and
 * alignment for each kind of control. A visible tab bar is looked for first and settles the answer
 * alone; otherwise the control's class picks the rule. Hidden controls, empty captions and other
 * classes give no rectangles.
 */
#include "components/inspector/ControlText.h"

#include "components/controls/Button.h"
#include "components/controls/Label.h"
#include "components/controls/Panel.h"
#include "components/controls/StatusBar.h"
#include "components/core/Font.h"

#include <QFontMetrics>
#include <QTabBar>

namespace {

// The rectangle a line of text takes when drawn with these alignment flags inside `area`.
QRect TextRect(const QFont& font, const QRect& area, int flags, const QString& text)
{
    // A text 40 wide centred in an area 100 wide starts 30 in; one wider than the area would stick
    // out, so it is cut to the area.
    return QFontMetrics(font).boundingRect(area, flags | Qt::TextSingleLine, text).intersected(area);
}

} // namespace

std::vector<QRect> ControlText::Rects(const TControl& control, const QWidget* window)
{
    const QWidget* widget = control.Handle();
    if (!widget || !widget->isVisible())
        return {};
    // mapTo() needs `window` to be an ancestor of the widget.
    const QPoint origin = widget->mapTo(window, QPoint(0, 0));
    std::vector<QRect> rects;

    // The tabs are a widget of their own inside the page control.
    if (const auto* tabs = widget->findChild<const QTabBar*>(QString(), Qt::FindDirectChildrenOnly); tabs && tabs->isVisible()) {
        const QPoint tabsOrigin = tabs->mapTo(window, QPoint(0, 0));
        // tabRect() is relative to the tab bar, hence the shift by the bar's own origin.
        for (int tab = 0; tab < tabs->count(); ++tab)
            if (tabs->isTabVisible(tab))
                rects.push_back(tabs->tabRect(tab).translated(tabsOrigin));
        return rects;
    }

    const QRect whole(origin, widget->size());
    // qobject_cast also accepts derived classes, so a subclass follows its base's rule.
    if (qobject_cast<const TButton*>(&control)) {
        if (!control.Caption().isEmpty())
            rects.push_back(TextRect(widget->font(), whole, Qt::AlignCenter, control.Caption()));
    } else if (qobject_cast<const TPanel*>(&control)) {
        if (!control.Caption().isEmpty())
            rects.push_back(TextRect(control.Font()->ToQFont(), whole, Qt::AlignCenter, control.Caption()));
    } else if (qobject_cast<const TLabel*>(&control)) {
        if (!control.Caption().isEmpty())
            rects.push_back(TextRect(control.Font()->ToQFont(), whole, Qt::AlignLeft | Qt::AlignTop, control.Caption()));
    } else if (const auto* bar = qobject_cast<const TStatusBar*>(&control)) {
        // Only the single-text mode is covered; the text is inset by 2 pixels on each side.
        if (bar->SimplePanel() && !bar->SimpleText().isEmpty())
            rects.push_back(TextRect(widget->font(), whole.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, bar->SimpleText()));
    }
    return rects;
}
