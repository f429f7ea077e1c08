#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// Finds room for text labels so that no two of them cover each other. Each label is offered its
// texts, longest first, and spots to try, best first; it takes the first free spot for the
// longest text that fits, first in the normal font and then in the small one. A label that finds
// no room anywhere is left out. Labels never leave the area they are placed in.
class LabelPlacer {
public:
    struct Placed {
        QString text;
        QRect rect;
        QFont font;
    };
    // Top-left corners to try for a label of the given size.
    using Spots = std::function<std::vector<QPoint>(QSize)>;

    LabelPlacer(QRect area, const QFont& normal, const QFont& small);

    std::optional<Placed> Place(const QStringList& texts, const Spots& spots);

    // The room a text takes in a font: the text with a small margin around it.
    static QSize LabelSize(const QString& text, const QFont& font);

private:
    bool IsFree(const QRect& rect) const;

    QRect m_area;
    QFont m_fonts[2];
    std::vector<QRect> m_taken;
};
