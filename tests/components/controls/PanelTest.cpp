/*
 * Checks how much room a panel leaves its children for different mixes of bevels, border width and
 * single border. Each case changes the frame of a panel already on screen, then compares the
 * layout area, the child's bounds and the child widget's real position with one expected
 * rectangle.
 */
#include "components/controls/Button.h"
#include "components/controls/Panel.h"
#include "tests/components/core/FormFixture.h"
#include "tests/support/QtPrinting.h"

namespace {

struct PanelCase {
    const char* name;
    TPanel::TBevelCut outer;
    TPanel::TBevelCut inner;
    int bevelWidth;
    int borderWidth;
    TStyles::TBorderStyle borderStyle;
    // In the children's coordinates, so a single border shrinks its size but does not move its
    // origin.
    layout::Rect layoutArea;
};

class PanelFrames : public FormFixture, public testing::WithParamInterface<PanelCase> {};

// A 200 x 100 panel with one client-aligned child, changed after it was first arranged: the child
// must follow the new frame at once.
TEST_P(PanelFrames, ArrangeTheChildrenInsideBevelsAndBorder)
{
    const PanelCase& row = GetParam();
    form->SetBounds({100, 100, 300, 200});
    auto* panel = new TPanel(form.get());
    panel->SetParent(form.get());
    panel->SetBounds({0, 0, 200, 100});
    auto* child = new TButton(form.get());
    child->SetParent(panel);
    child->SetAlignValue(TControl::alClient);
    Show();

    panel->SetBevelOuter(row.outer);
    panel->SetBevelInner(row.inner);
    panel->SetBevelWidth(row.bevelWidth);
    panel->SetBorderWidth(row.borderWidth);
    panel->SetBorderStyle(row.borderStyle);

    EXPECT_EQ(panel->LayoutArea(), row.layoutArea);
    EXPECT_EQ(child->Bounds(), row.layoutArea);
    // The children's coordinates start inside the single border, where their widgets are placed.
    EXPECT_EQ(child->Handle()->geometry(), QRect(row.layoutArea.left, row.layoutArea.top, row.layoutArea.width, row.layoutArea.height));
    // Measured from the panel widget's outer corner, the single border counts again: in
    // SingleBorderAndBevel it comes on top of the bevel's 1 pixel.
    EXPECT_EQ(child->Handle()->mapTo(panel->Handle(), QPoint(0, 0)).x(),
              row.layoutArea.left + (row.borderStyle == TStyles::bsSingle ? TPanel::SingleBorderWidth : 0));
}

// Each bevel other than bvNone takes bevelWidth on every side, and borderWidth is added once. For
// BothBevelsAndABorder that is 2 + 2 + 3 = 7 a side, leaving 200 - 14 = 186 by 100 - 14 = 86.
INSTANTIATE_TEST_SUITE_P(
    Panel, PanelFrames,
    testing::Values(PanelCase{"NoBevel", TPanel::bvNone, TPanel::bvNone, 1, 0, TStyles::bsNone, {0, 0, 200, 100}},
                    PanelCase{"RaisedOuter", TPanel::bvRaised, TPanel::bvNone, 1, 0, TStyles::bsNone, {1, 1, 198, 98}},
                    PanelCase{"LoweredInnerOnly", TPanel::bvNone, TPanel::bvLowered, 2, 0, TStyles::bsNone, {2, 2, 196, 96}},
                    PanelCase{"BothBevelsAndABorder", TPanel::bvRaised, TPanel::bvLowered, 2, 3, TStyles::bsNone, {7, 7, 186, 86}},
                    PanelCase{"SpaceTakesRoomToo", TPanel::bvSpace, TPanel::bvNone, 3, 0, TStyles::bsNone, {3, 3, 194, 94}},
                    PanelCase{"SingleBorderOutsideTheClientArea", TPanel::bvNone, TPanel::bvNone, 1, 0, TStyles::bsSingle, {0, 0, 196, 96}},
                    PanelCase{"SingleBorderAndBevel", TPanel::bvRaised, TPanel::bvNone, 1, 0, TStyles::bsSingle, {1, 1, 194, 94}}),
    [](const testing::TestParamInfo<PanelCase>& row) { return std::string(row.param.name); });

} // namespace
