#pragma once

#include "layout/GridAxis.h"

#include <QObject>

// The border and scroll-bar settings shared by several controls, published once so that every
// control reads the same identifiers.
class TStyles : public QObject {
    Q_OBJECT
public:
    enum TBorderStyle { bsNone, bsSingle };
    Q_ENUM(TBorderStyle)
    enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
    Q_ENUM(TScrollStyle)

    static layout::ScrollBars AllowedScrollBars(TScrollStyle style)
    {
        return {.horizontal = style == ssHorizontal || style == ssBoth, .vertical = style == ssVertical || style == ssBoth};
    }
};
using TBorderStyle = TStyles::TBorderStyle;
using TScrollStyle = TStyles::TScrollStyle;
