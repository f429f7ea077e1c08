#include "components/core/Screen.h"
#include "tests/support/ProgramFixture.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

// Runs on a platform configured with two displays side by side: A at (0, 0) with the main
// dialog on it, and B at (1024, 0) where both demonstration windows are stored.
class MonitorRule : public ProgramFixture {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::screens().size(), 2) << "run with a two-display platform configuration";
        ProgramFixture::SetUp();
        ASSERT_EQ(Screen->MonitorOf(Form1->Handle()->frameGeometry()), QGuiApplication::screens()[0]);
    }
};

TEST_F(MonitorRule, AWindowShownFromTheOtherDisplayMovesOntoTheActiveFormsDisplay)
{
    struct Expected {
        QPoint form2;
        QPoint form3;
    };
    // With A 1024 x 768 both keep their offset; with A 800 x 600 both are pulled back left and
    // up until their right and bottom edges are A's.
    const bool smallA = QGuiApplication::screens()[0]->geometry().width() == 800;
    const Expected expected = smallA ? Expected{{104, 120}, {104, 120}} : Expected{{224, 151}, {314, 263}};

    ASSERT_TRUE(ShowAndActivate(*Form2));
    EXPECT_EQ(QPoint(Form2->Left(), Form2->Top()), expected.form2);
    EXPECT_EQ(Form2->Handle()->frameGeometry().topLeft(), expected.form2);

    // The rule follows the active form: the main dialog again, not Form2.
    ASSERT_TRUE(ShowAndActivate(*Form1));
    ASSERT_TRUE(ShowAndActivate(*Form3));
    EXPECT_EQ(QPoint(Form3->Left(), Form3->Top()), expected.form3);
    EXPECT_EQ(Form3->Width(), 696);
    EXPECT_EQ(Form3->Height(), 480);
}

TEST_F(MonitorRule, AWindowAlreadyVisibleIsNotMoved)
{
    ASSERT_TRUE(ShowAndActivate(*Form2));
    Form2->Handle()->move(1100, 100);
    ASSERT_TRUE(ShowAndActivate(*Form1));
    Form2->Show();
    EXPECT_EQ(QPoint(Form2->Left(), Form2->Top()), QPoint(1100, 100));
}

} // namespace
