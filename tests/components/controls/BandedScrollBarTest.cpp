/*
 * Renders a BandedScrollBar and a plain QScrollBar in the same state and expects identical images.
 * Each BarCase row describes one state; Rendered builds the bar class given as its template
 * argument from that row and paints it into an image, so the two calls in the test differ only in
 * the class. The bars have no parent and are not shown, since render() paints a hidden widget too.
 */
#include "components/controls/BandedScrollBar.h"

#include <QImage>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct BarCase {
    std::string name;
    Qt::Orientation orientation;
    QSize size;
    int maximum;
    int pageStep;
    int value;
    bool enabled{true};
};

void PrintTo(const BarCase& row, std::ostream* out) { *out << row.name; }

template <typename Bar>
QImage Rendered(const BarCase& row)
{
    Bar bar(row.orientation, nullptr);
    bar.resize(row.size);
    // The range goes before the value because setValue clamps to the range in force.
    bar.setRange(0, row.maximum);
    bar.setPageStep(row.pageStep);
    bar.setValue(row.value);
    bar.setEnabled(row.enabled);
    QImage image(row.size, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels; with the fill, a spot that a bar leaves unpainted
    // is magenta in its image instead of random.
    image.fill(Qt::magenta);
    bar.render(&image);
    return image;
}

class BandedScrollBarLooks : public testing::TestWithParam<BarCase> {};

// Painted in bands, the bar must give exactly the toolkit's own pixels: a style that draws
// something twice where bands meet, or a band left out, shows here.
TEST_P(BandedScrollBarLooks, AsTheToolkitsOwnBar)
{
    const BarCase& row = GetParam();
    EXPECT_EQ(Rendered<BandedScrollBar>(row), Rendered<QScrollBar>(row));
}

INSTANTIATE_TEST_SUITE_P(
    , BandedScrollBarLooks,
    testing::Values(BarCase{"OneRowIntoTheSecondBand", Qt::Vertical, {16, BandedScrollBar::BandHeight + 1}, 4, 2, 4},
                    BarCase{"HandleAcrossTheEdgeOfTwoBands", Qt::Vertical, {16, 130}, 2, 3, 1},
                    BarCase{"ManyBandsAtTheTop", Qt::Vertical, {16, 337}, 10, 4, 0},
                    BarCase{"ManyBandsAtTheBottom", Qt::Vertical, {16, 337}, 10, 4, 10},
                    BarCase{"WideBar", Qt::Vertical, {40, 200}, 3, 2, 2},
                    BarCase{"NothingToScroll", Qt::Vertical, {16, 200}, 0, 1, 0},
                    BarCase{"Disabled", Qt::Vertical, {16, 200}, 5, 2, 3, false},
                    BarCase{"TallHorizontal", Qt::Horizontal, {300, 80}, 6, 2, 4}),
    [](const testing::TestParamInfo<BarCase>& row) { return row.param.name; });

} // namespace
