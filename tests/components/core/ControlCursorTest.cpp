#include "components/controls/Button.h"
#include "components/controls/Panel.h"
#include "tests/components/core/FormFixture.h"

namespace {

struct CursorStep {
    const char* name;
    TControl::TCursor childCursor;
    Qt::CursorShape shown;
    bool ownPointer;
};

class ControlCursor : public FormFixture {};

// A button inside a panel that shows the hand: the button's default pointer is the panel's, and
// only a pointer of its own is set on its widget. The steps run in order on one shown form.
TEST_F(ControlCursor, ADefaultPointerIsTheParentsAndAnOwnPointerIsSetOnTheWidget)
{
    form->SetBounds({100, 100, 300, 200});
    auto* panel = new TPanel(form.get());
    panel->SetParent(form.get());
    panel->SetBounds({0, 0, 200, 100});
    panel->SetCursor(TControl::crHandPoint);
    auto* button = new TButton(form.get());
    button->SetParent(panel);
    // Set before the widget exists: the widget takes it when it is made.
    button->SetCursor(TControl::crCross);
    Show();
    EXPECT_EQ(button->Handle()->cursor().shape(), Qt::CrossCursor);

    const CursorStep steps[] = {
        {"back to the default", TControl::crDefault, Qt::PointingHandCursor, false},
        {"the same default again", TControl::crDefault, Qt::PointingHandCursor, false},
        {"an arrow of its own", TControl::crArrow, Qt::ArrowCursor, true},
        {"a split pointer", TControl::crVSplit, Qt::SplitVCursor, true},
        {"the default once more", TControl::crDefault, Qt::PointingHandCursor, false},
    };
    for (const CursorStep& step : steps) {
        button->SetCursor(step.childCursor);
        EXPECT_EQ(button->Cursor(), step.childCursor) << step.name;
        EXPECT_EQ(button->Handle()->cursor().shape(), step.shown) << step.name;
        EXPECT_EQ(button->Handle()->testAttribute(Qt::WA_SetCursor), step.ownPointer) << step.name;
    }
}

} // namespace
