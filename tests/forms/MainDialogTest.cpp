/*
 * Drives the main dialog, Form1, and the two demonstration windows, Form2 and Form3, with key,
 * mouse and window events, and checks what is shown, focused, restored or destroyed afterwards.
 * The forms are reached through global pointers that the fixture has filled before a test body
 * runs. Button1 opens Form3 and Button2 opens Form2, so a test can reach a window by a click or by
 * showing the form directly. Results that depend on idle work or on the window system are polled
 * with qWaitFor; the others are checked straight after the event. Tests that run the main loop
 * queue the action that ends it beforehand, since Run blocks until then.
 */
#include "tests/support/ProgramFixture.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class MainDialog : public ProgramFixture {
protected:
    static QWidget* Focused() { return QApplication::focusWidget(); }
    // Looks the focus widget up on each call, so a series of keys follows the focus as it moves.
    // Some widget must have the focus when this is called.
    static void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
    }
};

TEST_F(MainDialog, StartsWithOnlyTheDialogShownAndTheFocusOnTheLowerButton)
{
    EXPECT_TRUE(Form1->IsShown());
    EXPECT_FALSE(Form2->IsShown());
    EXPECT_FALSE(Form3->IsShown());
    EXPECT_EQ(Focused(), Form1->Button1->Handle());
    EXPECT_TRUE(static_cast<QPushButton*>(Form1->Button1->Handle())->isDefault());
    EXPECT_FALSE(static_cast<QPushButton*>(Form1->Button2->Handle())->isDefault());
    EXPECT_EQ(Form1->ClientWidth(), 309);
    EXPECT_EQ(Form1->ClientHeight(), 95);
    // A widget's size leaves out the window frame, so it has to equal the client size.
    EXPECT_EQ(Form1->Handle()->size(), QSize(309, 95));
}

// Once the dialog is on the screen, the two windows get their controls and their window system's
// window in idle time, and stay hidden until asked for.
TEST_F(MainDialog, TheDemonstrationWindowsArePreparedHiddenOnceTheDialogIsPainted)
{
    // Only asks whether the native window and the control handles exist and shows nothing, so it
    // can be polled. Components that are not controls have no handle to wait for and are skipped.
    const auto prepared = [](const TForm& form) {
        if (!form.Handle()->testAttribute(Qt::WA_WState_Created))
            return false;
        for (TComponent* component : form.Components())
            if (auto* control = qobject_cast<TControl*>(component); control && !control->HandleAllocated())
                return false;
        return true;
    };
    for (const TForm* form : {static_cast<TForm*>(Form2), static_cast<TForm*>(Form3)}) {
        SCOPED_TRACE(form->Name().toStdString());
        // Waiting runs the event loop, which gives the idle work its turn. It must succeed before
        // windowHandle() is used below, as that is null until the native window exists.
        ASSERT_TRUE(QTest::qWaitFor([&] { return prepared(*form); }));
        EXPECT_FALSE(form->IsShown());
        EXPECT_FALSE(form->Handle()->windowHandle()->isExposed());
    }
}

TEST_F(MainDialog, TabArrowsAndShiftTabCycleBetweenTheButtons)
{
    struct Step {
        int key;
        Qt::KeyboardModifiers modifiers;
        TButton* focused;
    };
    // Each row starts where the one before left the focus, beginning at Button1. With two buttons,
    // a step forward or back lands on the other one: Up puts the focus on Button2, and Ctrl+Tab
    // and Esc then leave it there.
    const Step steps[] = {
        {Qt::Key_Tab, Qt::NoModifier, Form1->Button2},   {Qt::Key_Tab, Qt::NoModifier, Form1->Button1},
        {Qt::Key_Backtab, Qt::ShiftModifier, Form1->Button2}, {Qt::Key_Right, Qt::NoModifier, Form1->Button1},
        {Qt::Key_Down, Qt::NoModifier, Form1->Button2},  {Qt::Key_Left, Qt::NoModifier, Form1->Button1},
        {Qt::Key_Up, Qt::NoModifier, Form1->Button2},    {Qt::Key_Tab, Qt::ControlModifier, Form1->Button2},
        {Qt::Key_Escape, Qt::NoModifier, Form1->Button2},
    };
    for (const Step& step : steps) {
        Key(step.key, step.modifiers);
        EXPECT_EQ(Focused(), step.focused->Handle()) << "after key " << step.key;
        // The default-button look follows the focus.
        EXPECT_TRUE(static_cast<QPushButton*>(step.focused->Handle())->isDefault());
    }
    EXPECT_TRUE(Form1->IsShown()) << "Esc does not close the dialog";
}

TEST_F(MainDialog, EnterAndSpaceClickTheFocusedButtonButNotWithModifiers)
{
    Key(Qt::Key_Return, Qt::ShiftModifier);
    Key(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(Form3->IsShown());
    Key(Qt::Key_Return);
    EXPECT_TRUE(Form3->IsShown()) << "Enter on the first button opens the panel-wrapped window";

    // Enter has just opened Form3, so the dialog has to become the active window again before
    // Button2 can take the focus.
    ASSERT_TRUE(ShowAndActivate(*Form1));
    Form1->Button2->SetFocus();
    QTest::keyClick(Form1->Button2->Handle(), Qt::Key_Space);
    EXPECT_TRUE(Form2->IsShown());
}

TEST_F(MainDialog, ShowingTwiceGivesTheSameWindowAndClosingOnlyHidesIt)
{
    QTest::mouseClick(Form1->Button2->Handle(), Qt::LeftButton);
    TForm2* shown = Form2;
    ASSERT_TRUE(Form2->IsShown());
    QTest::mouseClick(Form1->Button2->Handle(), Qt::LeftButton);
    EXPECT_EQ(Form2, shown);

    // Closing the widget sends the close event that the frame's close button would, rather than
    // calling the form's own Close.
    Form2->Handle()->close();
    EXPECT_FALSE(Form2->IsShown());
    EXPECT_TRUE(Form1->IsShown());
    Form1->Button2->Click();
    EXPECT_TRUE(Form2->IsShown());
    EXPECT_EQ(Form2->Left(), 1248);
    EXPECT_EQ(Form2->Top(), 151);
}

TEST_F(MainDialog, AWindowHiddenMinimisedOrMaximisedComesBackSo)
{
    for (auto state : {TForm::wsMaximized, TForm::wsMinimized}) {
        Form2->Show();
        Form2->SetWindowState(state);
        Form2->Close();
        ASSERT_FALSE(Form2->IsShown());
        Form2->Show();
        EXPECT_EQ(Form2->WindowState(), state);
        // One line checks both passes: the flag must be set for wsMinimized and clear for
        // wsMaximized.
        EXPECT_EQ(Form2->Handle()->windowState().testFlag(Qt::WindowMinimized), state == TForm::wsMinimized);
        // Showing again never restores a minimised window.
        Form2->Show();
        EXPECT_EQ(Form2->WindowState(), state);
        // Form2 is the same object in both passes, so the second must not start from the state of
        // the first.
        Form2->SetWindowState(TForm::wsNormal);
    }
}

// Qt's decoration on Wayland offers a maximise button even on a fixed frame, and the compositor
// then insists on its own size. The window takes it while maximised; the form does not.
TEST_F(MainDialog, MaximisedByTheWindowSystemTheFixedFrameLetsGoAndComesBackFixed)
{
    QWidget* window = Form1->Handle();
    const QSize own = window->size();
    // Set on the QWindow, beneath the widget, so that the change arrives as one from the window
    // system and not as a request by the form.
    window->windowHandle()->setWindowStates(Qt::WindowMaximized);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->size() != own; }));
    EXPECT_EQ(Form1->ClientWidth(), 309);
    EXPECT_EQ(Form1->ClientHeight(), 95);

    window->windowHandle()->setWindowStates(Qt::WindowNoState);
    // Equal minimum and maximum sizes are what fixes the frame, so the size alone coming back is
    // not enough.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->size() == own && window->minimumSize() == own && window->maximumSize() == own; }));
}

TEST_F(MainDialog, ClosingTheDialogEndsTheLoopAndShutdownDestroysTheFormsNewestFirst)
{
    // Queued so that it runs inside the loop. Form3 is open when the dialog closes, so the loop
    // has to end although another window is still showing.
    QTimer::singleShot(0, [] { Form1->Button1->Click(); Form1->Handle()->close(); });
    Application->Run();
    EXPECT_TRUE(Application->Terminated());

    std::vector<QString> destroyed;
    // The name is copied now because destroyed is emitted from QObject's destructor, when the
    // form's own part is already gone.
    for (TForm* form : {static_cast<TForm*>(Form1), static_cast<TForm*>(Form2), static_cast<TForm*>(Form3)})
        QObject::connect(form, &QObject::destroyed, [&destroyed, name = form->Name()] { destroyed.push_back(name); });
    Application->DestroyForms();
    EXPECT_EQ(destroyed, (std::vector<QString>{QStringLiteral("Form3"), QStringLiteral("Form2"), QStringLiteral("Form1")}));
    EXPECT_TRUE(reports.empty());
}

TEST_F(MainDialog, TheQuitMessageOfTheSessionsEndStopsTheLoopAndTheWindowsGoTogether)
{
    // The session manager's end of the session reaches the program as Qt's quit event.
    Form1->Button1->Click();
    Form1->Button2->Click();
    QTimer::singleShot(0, [] {
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(qApp, &quit);
    });
    Application->Run();

    EXPECT_TRUE(Application->Terminated());
    // Not closed one by one on the way: the shutdown takes them down together.
    EXPECT_TRUE(Form2->IsShown());
    EXPECT_TRUE(Form3->IsShown());
}

} // namespace

namespace {

TEST_F(MainDialog, MinimisingTheMainDialogTakesTheProgramAlongAndRestoringBringsItBack)
{
    // Form2 is activated last, so it is the window whose grid holds the focus when the dialog is
    // minimised.
    ASSERT_TRUE(ShowAndActivate(*Form3));
    ASSERT_TRUE(ShowAndActivate(*Form2));
    Form3->SetWindowState(TForm::wsMaximized);
    Form2->StringGrid2->SetFocus();

    Form1->Handle()->showMinimized();
    EXPECT_FALSE(Form2->Handle()->isVisible());
    EXPECT_FALSE(Form3->Handle()->isVisible());

    Form1->Handle()->showNormal();
    EXPECT_TRUE(Form2->Handle()->isVisible());
    EXPECT_TRUE(Form3->Handle()->isVisible());
    EXPECT_EQ(Form3->WindowState(), TForm::wsMaximized);
    // Activation comes back from the window system in its own time, so the focus is waited for.
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() == Form2->StringGrid2->Handle(); }));

    // A demonstration window minimised by itself goes alone.
    Form2->SetWindowState(TForm::wsMinimized);
    EXPECT_TRUE(Form1->Handle()->isVisible());
    EXPECT_TRUE(Form3->Handle()->isVisible());
}

} // namespace
