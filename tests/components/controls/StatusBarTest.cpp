/*
 * Checks where a status bar lies in its form and when its size grip is shown. ExpectGrip compares
 * the bar's own answer with the grip widget's visibility and position, and the tests call it after
 * changing the frame, the alignment, the bounds or the window's size. The last test drags the grip
 * with the mouse and waits for the window to follow.
 */
#include "components/controls/StatusBar.h"
#include "tests/components/core/FormFixture.h"
#include "tests/support/QtPrinting.h"

#include <QSizeGrip>

namespace {

class StatusBarTest : public FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        form->SetBounds({100, 100, 696, 480});
        statusBar = new TStatusBar(form.get());
        statusBar->SetParent(form.get());
    }

    QSizeGrip* Grip() const { return statusBar->Handle()->findChild<QSizeGrip*>(); }

    // Shown exactly when the bar says so, at the bar's right end.
    void ExpectGrip(bool shown) const
    {
        EXPECT_EQ(statusBar->SizeGripShown(), shown);
        // isVisibleTo asks whether the grip would be visible if the bar were, so the form's own
        // state does not enter into it.
        EXPECT_EQ(Grip()->isVisibleTo(statusBar->Handle()), shown);
        if (shown) {
            EXPECT_EQ(Grip()->geometry().right(), statusBar->Width() - 1);
        }
    }

    TStatusBar* statusBar{nullptr};
};

TEST_F(StatusBarTest, ByDefaultItLiesAlongTheBottom19High)
{
    Show();
    EXPECT_EQ(statusBar->Bounds(), (layout::Rect{0, form->ClientHeight() - 19, form->ClientWidth(), 19}));
    EXPECT_FALSE(statusBar->TabStop());
    ExpectGrip(true);
}

struct GripCase {
    const char* name;
    TForm::TFormBorderStyle borderStyle;
    TControl::TAlign align;
    bool sizeGrip;
    bool shown;
};

class SizeGrips : public StatusBarTest, public testing::WithParamInterface<GripCase> {};

TEST_P(SizeGrips, ShowOnlyOnAResizableFrameInTheClientAreasCorner)
{
    const GripCase& row = GetParam();
    form->SetBorderStyle(row.borderStyle);
    statusBar->SetAlignValue(row.align);
    statusBar->SetSizeGrip(row.sizeGrip);
    Show();
    ExpectGrip(row.shown);
}

// The first two rows are the resizable frames with the bar in the corner. Each later row changes
// one condition of the first (the frame, the alignment or the SizeGrip setting), and that alone
// must hide the grip.
INSTANTIATE_TEST_SUITE_P(
    StatusBar, SizeGrips,
    testing::Values(GripCase{"Sizeable", TForm::bsSizeable, TControl::alBottom, true, true},
                    GripCase{"SizeToolWindow", TForm::bsSizeToolWin, TControl::alBottom, true, true},
                    GripCase{"Dialog", TForm::bsDialog, TControl::alBottom, true, false},
                    GripCase{"SingleFrame", TForm::bsSingle, TControl::alBottom, true, false},
                    GripCase{"NotInTheCorner", TForm::bsSizeable, TControl::alTop, true, false},
                    GripCase{"SizeGripOff", TForm::bsSizeable, TControl::alBottom, false, false}),
    [](const testing::TestParamInfo<GripCase>& row) { return std::string(row.param.name); });

TEST_F(StatusBarTest, TheGripFollowsTheBarsBounds)
{
    Show();
    // Without this the bottom alignment would place the bar again and undo the bounds set below.
    statusBar->SetAlignValue(TControl::alNone);
    const int bottom = form->ClientHeight();
    // The bar now ends 34 pixels above the bottom (53 - 19), away from the corner. The next bounds
    // reach the bottom but stop one pixel short of the right edge, which must hide the grip as
    // well.
    statusBar->SetBounds({0, bottom - 53, form->ClientWidth(), 19});
    ExpectGrip(false);
    statusBar->SetBounds({0, bottom - 19, form->ClientWidth() - 1, 19});
    ExpectGrip(false);

    statusBar->SetBounds({0, bottom - 19, form->ClientWidth(), 19});
    ExpectGrip(true);

    statusBar->SetAlignValue(TControl::alBottom);
    // With the alignment back, the bar has to follow the form's new size and keep the grip in the
    // corner.
    form->SetBounds({100, 100, 720, 500});
    EXPECT_EQ(statusBar->Bounds(), (layout::Rect{0, form->ClientHeight() - 19, form->ClientWidth(), 19}));
    ExpectGrip(true);
}

TEST_F(StatusBarTest, DraggingTheGripResizesTheWindow)
{
    Show();
    QSizeGrip* grip = Grip();
    const QPoint start = grip->rect().center();
    // Inwards: the grip never drags a window beyond the screen's edge, wherever the window lies.
    const QPoint end = start - QPoint(30, 20);
    // The size is noted before the drag, since the window changes while the mouse moves.
    const int width = form->Width();
    const int height = form->Height();

    QTest::mousePress(grip, Qt::LeftButton, {}, start);
    QTest::mouseMove(grip, end);
    QTest::mouseRelease(grip, Qt::LeftButton, {}, end);

    // The window system may apply the new size later, so the test waits for it before it looks at
    // the bar.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->Width() == width - 30 && form->Height() == height - 20; }))
        << form->Width() << " x " << form->Height();
    EXPECT_EQ(statusBar->Bounds(), (layout::Rect{0, form->ClientHeight() - 19, form->ClientWidth(), 19}));
    ExpectGrip(true);
}

} // namespace
