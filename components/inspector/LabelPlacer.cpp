/*
 * Places labels one after another inside an area and remembers each result, so earlier calls win
 * the room. Rectangles to avoid must be registered before the labels they should influence, since
 * placed labels are not moved again.
 */
#include "components/inspector/LabelPlacer.h"

#include <algorithm>

namespace {

// Room between two labels.
constexpr int Gap = 1;

bool Touches(const QRect& rect, const std::vector<QRect>& others)
{
    // Growing by Gap makes direct neighbours count as touching. A rectangle over x 0 to 9 grows to
    // -1 to 10, so another may start at 11 but not at 10.
    const QRect withGap = rect.adjusted(-Gap, -Gap, Gap, Gap);
    return std::any_of(others.begin(), others.end(), [&](const QRect& other) { return other.intersects(withGap); });
}

} // namespace

LabelPlacer::LabelPlacer(QRect area) : m_area{area} {}

void LabelPlacer::KeepClear(const QRect& rect)
{
    if (!rect.isEmpty())
        m_keptClear.push_back(rect);
}

void LabelPlacer::Take(const QRect& rect)
{
    if (!rect.isEmpty())
        m_taken.push_back(rect);
}

bool LabelPlacer::IsFree(const QRect& rect, Clearance clearance) const
{
    if (!m_area.contains(rect) || Touches(rect, m_taken))
        return false;
    // Kept-clear rectangles are tested without the gap, so a label may border them directly.
    const auto covers = [&](const QRect& clear) { return clear.intersects(rect); };
    return clearance == Clearance::Ignored || std::none_of(m_keptClear.begin(), m_keptClear.end(), covers);
}

std::optional<LabelPlacer::Placed> LabelPlacer::Place(const std::vector<QSize>& forms, const Spots& spots, Captions captions)
{
    // A short label beside a caption reads better than a long one over it.
    std::optional<Placed> placed = Find(forms, spots, Clearance::Kept);
    // The second round starts only after every form has failed at every spot in the first.
    if (!placed && captions == Captions::CoveredWithoutOtherRoom)
        placed = Find(forms, spots, Clearance::Ignored);
    if (placed)
        m_taken.push_back(placed->rect);
    return placed;
}

std::optional<LabelPlacer::Placed> LabelPlacer::Find(const std::vector<QSize>& forms, const Spots& spots, Clearance clearance) const
{
    // Forms are the outer loop, so a longer form at its last spot wins over a shorter one at its
    // best.
    for (int form = 0; form < static_cast<int>(forms.size()); ++form) {
        const QSize size = forms[static_cast<std::size_t>(form)];
        for (const QPoint spot : spots(size)) {
            const QRect rect(spot, size);
            if (IsFree(rect, clearance))
                return Placed{form, rect};
        }
    }
    return std::nullopt;
}
