#include "components/inspector/LabelPlacer.h"

#include <QFontMetrics>

namespace {

// Room around the text inside a label's box, and between two labels.
constexpr int Padding = 3;
constexpr int Gap = 1;

} // namespace

LabelPlacer::LabelPlacer(QRect area, const QFont& normal, const QFont& small) : m_area{area}, m_fonts{normal, small} {}

QSize LabelPlacer::LabelSize(const QString& text, const QFont& font)
{
    const QFontMetrics metrics(font);
    return {metrics.horizontalAdvance(text) + 2 * Padding, metrics.height() + 2};
}

std::optional<LabelPlacer::Placed> LabelPlacer::Place(const QStringList& texts, const Spots& spots)
{
    for (const QString& text : texts) {
        for (const QFont& font : m_fonts) {
            const QSize size = LabelSize(text, font);
            for (const QPoint spot : spots(size)) {
                const QRect rect(spot, size);
                if (IsFree(rect)) {
                    m_taken.push_back(rect);
                    return Placed{text, rect, font};
                }
            }
        }
    }
    return std::nullopt;
}

bool LabelPlacer::IsFree(const QRect& rect) const
{
    if (!m_area.contains(rect))
        return false;
    const QRect withGap = rect.adjusted(-Gap, -Gap, Gap, Gap);
    for (const QRect& taken : m_taken)
        if (taken.intersects(withGap))
            return false;
    return true;
}
