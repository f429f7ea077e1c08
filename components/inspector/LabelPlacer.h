#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>
#include <optional>
#include <vector>

// Finds room for labels so that no two of them cover each other. A label comes in several forms
// of one font, longest first, each with its size; it takes the first free spot, best first, for
// the longest form that fits. Spots over what must stay readable (a control's own text) are free
// only when no form fits anywhere else, and for some labels never. A label that finds no room is
// left out. Labels
// never leave the area they are placed in.
class LabelPlacer {
public:
    struct Placed {
        // Index into the forms offered.
        int form{0};
        QRect rect;
    };
    // Top-left corners to try for a label of the given size.
    using Spots = std::function<std::vector<QPoint>(QSize)>;

    explicit LabelPlacer(QRect area);

    // Something that must stay readable: a label covers it only where there is no other room.
    void KeepClear(const QRect& rect);
    // Room already taken by something that is not a label (the colour key).
    void Take(const QRect& rect);
    // Whether a rectangle lies inside the area without touching any label placed so far nor
    // anything taken, and, with Clearance::Kept, without covering what must stay readable.
    enum class Clearance { Kept, Ignored };
    bool IsFree(const QRect& rect, Clearance clearance) const;

    // Whether a label may cover what must stay readable when it finds no other room.
    enum class Captions { KeptClear, CoveredWithoutOtherRoom };
    std::optional<Placed> Place(const std::vector<QSize>& forms, const Spots& spots, Captions captions = Captions::CoveredWithoutOtherRoom);

private:
    std::optional<Placed> Find(const std::vector<QSize>& forms, const Spots& spots, Clearance clearance) const;

    QRect m_area;
    std::vector<QRect> m_taken;
    std::vector<QRect> m_keptClear;
};
