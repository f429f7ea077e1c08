/*
 * Turns a colour role into a QColor. Black, white and none are fixed; the other roles are looked
 * up in the application palette at each call, so a changed palette takes effect at the next
 * conversion.
 */
#include "components/core/Colors.h"

#include <QApplication>
#include <QPalette>

QColor TColors::ToQColor(TColor color)
{
    const QPalette palette = QApplication::palette();
    switch (color) {
    case clNone: return Qt::transparent;
    case clBlack: return Qt::black;
    case clWhite: return Qt::white;
    case clBtnFace: return palette.color(QPalette::Button);
    case clBtnShadow: return palette.color(QPalette::Dark);
    case clBtnHighlight: return palette.color(QPalette::Light);
    case clWindow: return palette.color(QPalette::Base);
    case clWindowText: return palette.color(QPalette::WindowText);
    case clInfoBk: return palette.color(QPalette::ToolTipBase);
    case clInfoText: return palette.color(QPalette::ToolTipText);
    case clHighlight: return palette.color(QPalette::Highlight);
    case clHighlightText: return palette.color(QPalette::HighlightedText);
    }
    // A value outside the enumeration gets the colour of clBtnFace.
    return palette.color(QPalette::Button);
}
