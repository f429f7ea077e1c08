#pragma once

// Readable test failure messages for Qt values (and, through the layout's header, geometry).
#include "tests/layout/GeometryPrinting.h"

#include <QPoint>
#include <QString>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QPoint& point, std::ostream* out)
{
    *out << '(' << point.x() << ", " << point.y() << ')';
}
