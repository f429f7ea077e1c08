#pragma once

#include <QColor>
#include <QObject>
#include <QString>

// Colours by system role, resolved against the application palette when painted.
class TColors : public QObject {
    Q_OBJECT
public:
    enum TColor {
        clNone = -1,
        clBlack = 0,
        clWhite,
        clBtnFace,
        clBtnShadow,
        clBtnHighlight,
        clWindow,
        clWindowText,
        clInfoBk,
        clInfoText,
        clHighlight,
        clHighlightText,
    };
    Q_ENUM(TColor)

    static QColor ToQColor(TColor color);
};
using TColor = TColors::TColor;
