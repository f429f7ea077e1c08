// The layout inspector in the real demonstration windows: F12 shows and hides it without touching
// anything else, and what it shows is what the arrangement did, after resizes and during drags.
#include "components/inspector/InspectorOverlay.h"
#include "components/inspector/InspectorScene.h"
#include "components/inspector/LayoutInspector.h"
#include "components/playground/FormEditor.h"
#include "components/playground/OpenedDefinition.h"
#include "components/reader/FormReader.h"
#include "tests/support/CaseNames.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/QtPrinting.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QMetaEnum>
#include <QMouseEvent>
#include <QTabBar>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Subject = InspectorScene::Subject;

// One demonstration window as the inspector sees it.
struct Window {
    const char* name;
    // A function and not a pointer, because these rows are constants made before any test has
    // built its forms. It is called only after the fixture has set up.
    TForm* (*form)();
    TSplitter* (*bar)();
    // +1 when moving the pointer down grows the resized control (the bar below it), -1 otherwise.
    int growth;
    // The client height that the smallest size adds to the resized control's height.
    int rest;
    // The visible controls in the order the rules place them: the form's pass, then each
    // container's, depth first.
    std::vector<QString> steps;
};

// The 52 is what stands below the resized grid at the smallest size: the bar's 3, the page
// control's minimum of 30 and the status bar's 19. In the steps, the top-aligned controls come
// before the bottom one, and the client-aligned one is last.
const Window TopAligned{"TopAligned", []() -> TForm* { return Form2; }, [] { return Form2->Splitter1; }, +1, 52,
                        {"StringGrid1", "Splitter1", "StatusBar1", "PageControl1", "TabSheet2", "StringGrid2"}};
// The 50 is the bar's 3, the grid's minimum of 30 and the status bar's 17. The panel is placed in
// the form's pass, and its own pass then starts with the bottom-aligned controls, the lowest
// first.
const Window PanelWrapped{"PanelWrapped", []() -> TForm* { return Form3; }, [] { return Form3->Splitter1; }, -1, 50,
                          {"StatusBar1", "Panel1", "PageControl1", "Splitter1", "StringGrid1", "TabSheet2", "StringGrid2"}};

using case_names::PrintTo;

// The left button held on the bar; every event goes to the bar's widget, which holds the mouse.
class HeldBar {
public:
    // Presses the button at once, so a drag is under way from construction on. The bar must
    // already stand where the drag is to begin, which means any resize comes first.
    HeldBar(TSplitter& bar, int growth) : m_widget{bar.Handle()}, m_growth{growth}
    {
        // Kept in global coordinates because the bar itself moves during the drag, and a position
        // relative to it would shift along. Row 1 lies inside the 3 pixel high bar.
        m_pointer = m_widget->mapToGlobal(QPoint(m_widget->width() / 2, 1));
        Send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    }
    // Ends the drag even when a failed assertion leaves the test early, so the mouse button is not
    // left held.
    ~HeldBar() { Release(); }
    // A copy would send a release of its own for the same press.
    HeldBar(const HeldBar&) = delete;
    HeldBar& operator=(const HeldBar&) = delete;

    // Moves the pointer by this many pixels in the direction that grows the resized control.
    void Grow(int pixels)
    {
        // The moves add up on the pointer, not on where the bar came to rest. Grow(-100) followed
        // by Grow(-1000) puts the pointer 1100 away even if a limit stopped the bar earlier. With
        // a growth of -1, Grow(40) moves the pointer up.
        m_pointer.ry() += m_growth * pixels;
        // A move names no button as its cause but still reports the left one as held.
        Send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton);
    }
    void Release()
    {
        // Makes a second call do nothing, so a test can release the bar itself and still let the
        // destructor run.
        if (std::exchange(m_released, true))
            return;
        Send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    }

private:
    void Send(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held)
    {
        // The local position is worked out anew for each event, from where the bar stands at that
        // moment. The event is sent and not posted, so its effects are complete when this returns.
        const QPointF global(m_pointer);
        QMouseEvent event(type, m_widget->mapFromGlobal(global), global, button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(m_widget, &event);
    }

    QWidget* m_widget;
    int m_growth;
    QPoint m_pointer;
    bool m_released{false};
};

// Counts the F12 presses that reach a widget. (Being asked whether it wants the key as a
// shortcut is not a press: every focused widget is asked that first.)
class F12Counter : public QObject {
public:
    // The filter sees events for this one widget just before the widget does. Qt drops it when the
    // counter is destroyed.
    explicit F12Counter(QWidget& widget) { widget.installEventFilter(this); }
    int count{0};

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F12)
            ++count;
        // False lets the event go on to the widget: counting must not change what is being tested.
        return false;
    }
};

class InspectorInBothWindows : public ProgramFixture, public testing::WithParamInterface<Window> {
protected:
    // The base class has to set up first, because form() reads a global that has no window before
    // that. The form must be active as well, since the keys in these tests go to the focused
    // widget.
    void SetUp() override
    {
        ProgramFixture::SetUp();
        m_form = GetParam().form();
        ASSERT_TRUE(ShowAndActivate(*m_form));
        m_inspector = LayoutInspector::Of(*m_form);
        ASSERT_NE(m_inspector, nullptr);
    }

    // F12 as the user presses it, in whatever has the focus.
    void PressF12() const
    {
        // The window itself gets the key when nothing has the focus, so the press is never sent to
        // a null widget.
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : m_form->Handle(), Qt::Key_F12);
    }

    // A key as the user presses it, in whatever has the focus.
    void Press(Qt::Key key) const
    {
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : m_form->Handle(), key);
    }

    // Draws the window with its child widgets into an image, so two states can be compared pixel
    // by pixel.
    QImage Pixels() const { return m_form->Handle()->grab().toImage(); }

    // The user makes the window this large through its frame.
    void ResizeClient(QSize size) const
    {
        m_form->Handle()->resize(size);
        // Waits until the form has taken over the size. A size below the window's minimum would
        // never be reached, so callers that want the lowest window work out its height first.
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_form->ClientWidth() == size.width() && m_form->ClientHeight() == size.height(); }));
    }

    // Fails the test but still returns an empty scene when the overlay is off, so the lookups that
    // follow find nothing instead of following a null pointer.
    const InspectorScene& Scene() const
    {
        const InspectorScene* scene = m_inspector->Scene();
        EXPECT_NE(scene, nullptr) << "the overlay is on";
        static const InspectorScene none;
        return scene ? *scene : none;
    }

    // Returns a copy of the text, which stays valid when the scene is made anew. A missing label
    // gives a text that equals no expected one.
    QString LabelText(Subject subject, const QString& name = {}) const
    {
        const InspectorScene::Label* label = Scene().FindLabel(subject, name);
        return label ? label->text : QStringLiteral("<no label>");
    }

    // The resized control's height, then the smallest client height that follows from it.
    int ResizedHeight() const { return GetParam().growth > 0 ? Form2->StringGrid1->Height() : Form3->PageControl1->Height(); }

    TForm* m_form{nullptr};
    LayoutInspector* m_inspector{nullptr};
};

TEST_P(InspectorInBothWindows, F12TwiceLeavesEveryPixelAndTheWindowsLimitsAsTheyWere)
{
    // Taken before the first F12, so that both the picture and the minimum size show the window
    // without the overlay.
    const QImage before = Pixels();
    const QSize minimum = m_form->Handle()->minimumSize();
    ASSERT_FALSE(m_inspector->IsOn()) << "off at start";

    PressF12();
    ASSERT_TRUE(m_inspector->IsOn());
    EXPECT_NE(Pixels(), before) << "the overlay shows";
    // The overlay lies in the window but must not take part in its limits, or switching it on
    // could make the window grow.
    EXPECT_EQ(m_form->Handle()->minimumSize(), minimum);

    PressF12();
    EXPECT_FALSE(m_inspector->IsOn());
    EXPECT_EQ(Pixels(), before);
}

TEST_P(InspectorInBothWindows, F12ReachesNoControlWhereverTheFocusIs)
{
    struct Focus {
        const char* what;
        TWinControl* control;
        // The page that must be shown for the control to take the focus.
        TTabSheet* page;
    };
    // Found by name and not through Form2 or Form3, so that the same test runs on either window.
    auto* grid = qobject_cast<TStringGrid*>(m_form->FindComponent(QStringLiteral("StringGrid1")));
    auto* pages = qobject_cast<TPageControl*>(m_form->FindComponent(QStringLiteral("PageControl1")));
    auto* statistics = qobject_cast<TStringGrid*>(m_form->FindComponent(QStringLiteral("StringGrid2")));
    auto* memo = qobject_cast<TMemo*>(m_form->FindComponent(QStringLiteral("Memo1")));
    ASSERT_TRUE(grid && pages && statistics && memo);
    TTabSheet* const statisticsPage = pages->ActivePage();
    TTabSheet* const logPage = pages->Pages(0);
    const QString memoText = memo->Text();
    for (const Focus& focus : {Focus{"grid", grid, statisticsPage}, Focus{"tab row", pages, statisticsPage},
                               Focus{"grid on the page", statistics, statisticsPage}, Focus{"memo", memo, logPage}}) {
        SCOPED_TRACE(focus.what);
        // The page comes before the focus, because a control on a hidden page cannot take it.
        pages->SetActivePage(focus.page);
        focus.control->SetFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return focus.control->Focused(); }));
        // A grid's current cell away from where it starts, so that a change would show.
        if (qobject_cast<TStringGrid*>(focus.control))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        // Asked of the application, because the widget that has the focus may be an inner one of
        // the control.
        QWidget* const focusedWidget = QApplication::focusWidget();
        const TStringGrid::Cell gridCell = grid->CurrentCell();
        const TStringGrid::Cell statisticsCell = statistics->CurrentCell();
        TTabSheet* const page = pages->ActivePage();
        // Made anew for each focus, so it watches the right widget and its count covers only the
        // two presses below.
        F12Counter reached(*focusedWidget);

        // The first press turns the overlay on and the second off, and neither may move the focus,
        // a cell or the page, or change the memo.
        for (const bool on : {true, false}) {
            PressF12();
            EXPECT_EQ(m_inspector->IsOn(), on);
            EXPECT_EQ(QApplication::focusWidget(), focusedWidget);
            EXPECT_EQ(m_form->ActiveControl(), focus.control);
            EXPECT_EQ(grid->CurrentCell(), gridCell);
            EXPECT_EQ(statistics->CurrentCell(), statisticsCell);
            EXPECT_EQ(pages->ActivePage(), page);
            EXPECT_EQ(memo->Text(), memoText);
        }
        EXPECT_EQ(reached.count, 0) << "the key press went to the control";
    }
}

TEST_P(InspectorInBothWindows, StringGridLabelReadsItsBoundsAfterAResizeAndDuringADrag)
{
    const bool topAligned = GetParam().growth > 0;
    PressF12();
    // The window system's frame decides the client size that the window starts with.
    const int width = m_form->ClientWidth();
    // The grid in the panel gets what the status bar, the bar and the page control leave. At a
    // client height of 453 that would be 453 - 17 - 3 - 193 = 240.
    const int panelGridHeight = m_form->ClientHeight() - 17 - 3 - 193;
    EXPECT_EQ(LabelText(Subject::Control, QStringLiteral("StringGrid1")),
              topAligned ? QStringLiteral("StringGrid1 alTop 0,0 %1×238 min 30").arg(width)
                         : QStringLiteral("StringGrid1 alClient 0,0 %1×%2 min 30").arg(width).arg(panelGridHeight));

    // The top-aligned grid keeps its 238 and only widens. The client-aligned one becomes 600 - 213
    // = 387 high.
    ResizeClient({1000, 600});
    EXPECT_EQ(LabelText(Subject::Control, QStringLiteral("StringGrid1")),
              topAligned ? QStringLiteral("StringGrid1 alTop 0,0 1000×238 min 30") : QStringLiteral("StringGrid1 alClient 0,0 1000×387 min 30"));

    HeldBar bar(*GetParam().bar(), GetParam().growth);
    // In the top-aligned window the grid itself grows, 238 + 40 = 278. In the other the page
    // control grows by 40, and the grid above it shrinks to 387 - 40 = 347.
    bar.Grow(40);
    EXPECT_EQ(LabelText(Subject::Control, QStringLiteral("StringGrid1")),
              topAligned ? QStringLiteral("StringGrid1 alTop 0,0 1000×278 min 30") : QStringLiteral("StringGrid1 alClient 0,0 1000×347 min 30"));
    // Looked up after the drag, because pointers into an earlier scene do not outlast a change to
    // the layout.
    const InspectorScene::Label* label = Scene().FindLabel(Subject::Control, QStringLiteral("StringGrid1"));
    const InspectorScene::Mark* outline = Scene().FindMark(Subject::Control, QStringLiteral("StringGrid1"));
    ASSERT_TRUE(label && outline);
    EXPECT_TRUE(outline->rect.contains(label->rect)) << "the label lies inside the outline";
}

TEST_P(InspectorInBothWindows, DragShowsItsLimitsAndProposalAndTheSmallestSizeFollows)
{
    PressF12();
    const int start = ResizedHeight();
    const InspectorScene::Mark* line = Scene().FindMark(Subject::SmallestSize);
    ASSERT_NE(line, nullptr);
    // QRect::bottom() is the last row inside the rectangle, hence the 1. With the stored heights
    // this gives 238 + 52 = 290 or 193 + 50 = 243.
    EXPECT_EQ(line->rect.bottom() + 1, start + GetParam().rest) << "the line's last row is the smallest client area's";
    EXPECT_EQ(LabelText(Subject::SmallestSize), QStringLiteral("창 최소 높이 %1").arg(start + GetParam().rest));
    EXPECT_EQ(Scene().FindMark(Subject::DragLimit), nullptr) << "no drag, no limits";

    // At either limit the bar stands where the other side keeps 30: in the top-aligned window at
    // 30 and at the drag maximum (the client height less 52), in the panel-wrapped one at the
    // panel's height (the client height less 17) less 33, and at 30.
    const int clientHeight = m_form->ClientHeight();
    HeldBar bar(*GetParam().bar(), GetParam().growth);
    // From 238 down to 138, or from 193 down to 93. Both stay above the minimum of 30, so the
    // proposal and the result are the same number.
    bar.Grow(-100);
    EXPECT_EQ(ResizedHeight(), start - 100);
    EXPECT_EQ(LabelText(Subject::ProposedSize), QStringLiteral("제안 크기 %1").arg(start - 100));
    EXPECT_EQ(LabelText(Subject::SmallestSize), QStringLiteral("창 최소 높이 %1").arg(start - 100 + GetParam().rest));
    line = Scene().FindMark(Subject::SmallestSize);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->rect.bottom() + 1, start - 100 + GetParam().rest);

    std::vector<QRect> bands;
    // The bands are collected in scene order, and the comparison below depends on it: the band for
    // the smallest resized control comes first, then the one for the largest.
    for (const InspectorScene::Mark& mark : Scene().Marks())
        if (mark.subject == Subject::DragLimit)
            bands.push_back(mark.rect);
    const int width = m_form->ClientWidth();
    // At a client height of 453 the lower band starts at 401 or 403. In the first case 401 + 3 +
    // 30 + 19 fills the window, in the second 403 + 3 + 30 + 17.
    const std::vector<QRect> limits = GetParam().growth > 0 ? std::vector<QRect>{{0, 30, width, 3}, {0, clientHeight - 52, width, 3}}
                                                            : std::vector<QRect>{{0, clientHeight - 50, width, 3}, {0, 30, width, 3}};
    EXPECT_EQ(bands, limits);
    EXPECT_EQ(LabelText(Subject::DragLimit), QStringLiteral("최소 30"));

    // A snap proposes 0, which the minimum height makes 30: the label says both.
    bar.Grow(-1000);
    EXPECT_EQ(LabelText(Subject::ProposedSize), QStringLiteral("제안 크기 0 → 30"));
    EXPECT_EQ(LabelText(Subject::SmallestSize), QStringLiteral("창 최소 높이 %1").arg(30 + GetParam().rest));

    // Released explicitly, so the scene can be checked after the drag while the helper is still in
    // scope.
    bar.Release();
    EXPECT_EQ(Scene().FindMark(Subject::DragLimit), nullptr);
    EXPECT_EQ(Scene().FindLabel(Subject::ProposedSize), nullptr);
}

TEST_P(InspectorInBothWindows, LabelsNeverCoverEachOtherAtAnySize)
{
    PressF12();
    // Reads the scene anew at every call, because each resize and drag replaces the labels.
    const auto expectTidy = [&](const char* when) {
        SCOPED_TRACE(when);
        const auto& labels = Scene().Labels();
        EXPECT_NE(Scene().FindLabel(Subject::Control, QStringLiteral("StringGrid1")), nullptr) << "the grid is always named";
        // Compares each pair once by starting the inner loop after the outer index. A label also
        // has to lie wholly inside the overlay, where it cannot be cut off.
        for (std::size_t i = 0; i < labels.size(); ++i) {
            EXPECT_TRUE(m_inspector->Overlay()->rect().contains(labels[i].rect)) << labels[i].text.toStdString();
            for (std::size_t j = i + 1; j < labels.size(); ++j)
                EXPECT_FALSE(labels[i].rect.intersects(labels[j].rect)) << labels[i].text.toStdString() << " / " << labels[j].text.toStdString();
        }
    };
    expectTidy("stored size");
    // The height is the lowest the window allows with its divider where it is, so the resize can
    // really be reached.
    const QSize smallest(160, ResizedHeight() + GetParam().rest);
    ResizeClient(smallest);
    expectTidy("narrow and as low as the window goes");
    ResizeClient({1400, 900});
    HeldBar bar(*GetParam().bar(), GetParam().growth);
    // Takes the resized control from 238 to 88 or from 193 to 43. Both are above the minimum, so
    // the drag is still in its free range.
    bar.Grow(-150);
    expectTidy("large, during a drag");
}

TEST_P(InspectorInBothWindows, HidingTheWindowTurnsTheOverlayOff)
{
    PressF12();
    ASSERT_TRUE(m_inspector->IsOn());
    m_form->Close();
    EXPECT_FALSE(m_inspector->IsOn());
    ASSERT_TRUE(ShowAndActivate(*m_form));
    // Showing the window again must not bring the overlay back by itself. Only the next F12 does.
    EXPECT_FALSE(m_inspector->IsOn());
    EXPECT_FALSE(m_inspector->Overlay()->isVisible());
    PressF12();
    EXPECT_TRUE(m_inspector->Overlay()->isVisible());
}

// --- The order of the pass, and its replay ------------------------------------------------------

TEST_P(InspectorInBothWindows, EachLabelShowsTheStepAtWhichThePassPlacedItsControl)
{
    PressF12();
    const std::vector<QString>& steps = GetParam().steps;
    // The hidden page and its memo are not in the list, so the count also proves that the pass
    // gives them no step.
    EXPECT_EQ(Scene().StepCount(), static_cast<int>(steps.size()));
    int labelled = 0;
    for (std::size_t step = 0; step < steps.size(); ++step) {
        // Controls that share their outline with another may have no room for a label.
        if (const InspectorScene::Label* label = Scene().FindLabel(Subject::Control, steps[step])) {
            // Steps are counted from 1 while the list starts at 0.
            EXPECT_EQ(label->step, static_cast<int>(step) + 1) << steps[step].toStdString();
            ++labelled;
        }
    }
    // Missing labels are allowed above, so without this the test would pass with none at all. Five
    // of the six or seven steps must have one.
    EXPECT_GE(labelled, 5);
}

// The names of the controls outlined as placed so far, in the order of their steps.
std::vector<QString> PlacedSoFar(const InspectorScene& scene, const std::vector<QString>& steps)
{
    std::vector<QString> placed;
    for (const QString& name : steps) {
        const InspectorScene::Mark* mark = scene.FindMark(Subject::Control, name);
        // A faint outline belongs to a control whose step is still to come, and one without an
        // outline counts as not placed either. Following the given steps, and not the scene's own
        // order, lets callers compare with a slice of the list.
        if (mark && mark->emphasis != InspectorScene::Mark::Emphasis::Faint)
            placed.push_back(name);
    }
    return placed;
}

TEST_P(InspectorInBothWindows, ReplayShowsExactlyTheStepsSoFarAndTheFreeAreaTheLastOneLeft)
{
    auto* grid = qobject_cast<TStringGrid*>(m_form->FindComponent(QStringLiteral("StringGrid1")));
    ASSERT_NE(grid, nullptr);
    grid->SetFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid->Focused(); }));
    // Remembered to prove later that the arrow keys did not reach the focused grid.
    const TStringGrid::Cell cell = grid->CurrentCell();
    const std::vector<QString>& steps = GetParam().steps;
    const int count = static_cast<int>(steps.size());
    // Holds the form's own pass only, four placements in the top-aligned window and two in the
    // other. Those are the first steps of the replay, so the free area is compared for them and
    // not for the nested passes.
    const std::vector<layout::Placement>& formPass = m_form->LastPassPlacements();
    // The free areas are given in the client widget's coordinates and the marks in the window's,
    // so each one has to be shifted by this.
    const QPoint origin = m_form->ClientWidget()->mapTo(m_form->Handle(), QPoint(0, 0));

    Press(Qt::Key_F11);
    ASSERT_TRUE(m_inspector->IsOn()) << "F11 turns the overlay on";
    for (int step = 1; step <= count; ++step) {
        SCOPED_TRACE(step);
        ASSERT_EQ(m_inspector->Step(), step);
        // Step 3 must show exactly the first three names: one too many or one missing both fail.
        EXPECT_EQ(PlacedSoFar(Scene(), steps), std::vector<QString>(steps.begin(), steps.begin() + step));
        const auto current = std::find_if(Scene().Marks().begin(), Scene().Marks().end(), [](const InspectorScene::Mark& mark) {
            return mark.emphasis == InspectorScene::Mark::Emphasis::Current;
        });
        ASSERT_NE(current, Scene().Marks().end());
        EXPECT_EQ(current->name, steps[static_cast<std::size_t>(step - 1)]);
        const auto freeAreas = std::count_if(Scene().Marks().begin(), Scene().Marks().end(),
                                             [](const InspectorScene::Mark& mark) { return mark.subject == Subject::FreeArea; });
        EXPECT_EQ(freeAreas, 1) << "only the current free area is dashed";
        if (step <= static_cast<int>(formPass.size())) {
            const layout::Rect free = formPass[static_cast<std::size_t>(step - 1)].freeArea;
            const InspectorScene::Mark* mark = Scene().FindMark(Subject::FreeArea);
            ASSERT_NE(mark, nullptr);
            // A free area with no width or height has no rectangle of its own to compare, so for
            // those only the presence of the mark is required.
            if (free.width > 0 && free.height > 0) {
                EXPECT_EQ(mark->rect, QRect(origin.x() + free.left, origin.y() + free.top, free.width, free.height));
            }
        }
        EXPECT_TRUE(LabelText(Subject::StepReadout).startsWith(QStringLiteral("%1/%2 · ").arg(step).arg(count)))
            << LabelText(Subject::StepReadout).toStdString();
        // Also pressed at the last step, where the replay has to stay put. The first row of the
        // table below repeats that.
        Press(Qt::Key_Right);
    }

    struct KeyStep {
        Qt::Key key;
        int step;
    };
    // Each row starts from the step the one before left. Right at the end and Backspace at the
    // start do not move, Home and End jump, and Space goes one forward, from 1 to 2.
    for (const KeyStep& press : {KeyStep{Qt::Key_Right, count}, KeyStep{Qt::Key_Left, count - 1}, KeyStep{Qt::Key_Home, 1},
                                 KeyStep{Qt::Key_Backspace, 1}, KeyStep{Qt::Key_Space, 2}, KeyStep{Qt::Key_End, count}}) {
        Press(press.key);
        EXPECT_EQ(m_inspector->Step(), press.step) << QKeySequence(press.key).toString().toStdString();
    }
    EXPECT_EQ(grid->CurrentCell(), cell) << "the arrows went to the replay, not to the grid";

    Press(Qt::Key_Escape);
    EXPECT_FALSE(m_inspector->Replaying());
    EXPECT_TRUE(m_inspector->IsOn()) << "the overlay stays";
    // Without a replay no step is still to come, so every control counts as placed again.
    EXPECT_EQ(PlacedSoFar(Scene(), steps), steps);
    // The same key that moved the replay before must now move the grid's cell.
    Press(Qt::Key_Right);
    EXPECT_NE(grid->CurrentCell(), cell) << "without the replay the grid has its keys again";

    // Starts a second replay, to show that it begins at step 1 again and that F12 ends it together
    // with the overlay.
    Press(Qt::Key_F11);
    EXPECT_EQ(m_inspector->Step(), 1);
    PressF12();
    EXPECT_FALSE(m_inspector->IsOn());
    EXPECT_FALSE(m_inspector->Replaying()) << "the overlay takes the replay along";
}

TEST_P(InspectorInBothWindows, ReplayTakesNoKeyFromTheMemo)
{
    auto* pages = qobject_cast<TPageControl*>(m_form->FindComponent(QStringLiteral("PageControl1")));
    auto* memo = qobject_cast<TMemo*>(m_form->FindComponent(QStringLiteral("Memo1")));
    ASSERT_TRUE(pages && memo);
    // The memo is on the first page, which is not the one shown at the start, and it could not
    // take the focus while hidden.
    pages->SetActivePage(pages->Pages(0));
    memo->SetFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return memo->Focused(); }));
    const QString text = memo->Text();

    Press(Qt::Key_F11);
    // The order counts: where both keys reach the memo, the Backspace takes out what the Space put
    // in, and the text ends as it began.
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Backspace, Qt::Key_Right, Qt::Key_End, Qt::Key_Escape})
        Press(key);
    EXPECT_EQ(memo->Text(), text);
    EXPECT_TRUE(memo->Focused());
}

// --- A readable overlay -------------------------------------------------------------------------

// Where the page control's tabs show their captions, in the window.
std::vector<QRect> TabCaptions(const TForm& form)
{
    std::vector<QRect> captions;
    auto* pages = qobject_cast<TPageControl*>(form.FindComponent(QStringLiteral("PageControl1")));
    // The tab row is a widget inside the page control. A form without a page control or tab row
    // gives an empty list, and no caption is then checked.
    const QTabBar* tabs = pages ? pages->Handle()->findChild<const QTabBar*>() : nullptr;
    if (!tabs)
        return captions;
    // The tab bar knows its tabs in its own coordinates, while the labels are in the window's, so
    // each rectangle is moved before the two are compared.
    for (int tab = 0; tab < tabs->count(); ++tab)
        captions.push_back(tabs->tabRect(tab).translated(tabs->mapTo(form.Handle(), QPoint(0, 0))));
    return captions;
}

// The text a control's label would have with all the room it wants.
QString FullText(const TControl& control)
{
    // The meta-enum turns the value into its name in the source, such as alTop, which is how the
    // labels write it.
    const QMetaEnum aligns = QMetaEnum::fromType<TControl::TAlign>();
    const layout::Rect& bounds = control.Bounds();
    const int minimum = control.Constraints().AsLimits().minHeight;
    // For the top grid in a window 1000 wide this gives "StringGrid1 alTop 0,0 1000×238 min 30".
    // The last part is left out when no minimum height is set. The wording has to match the
    // inspector's own, since the labels are compared with it as beginnings.
    return QStringLiteral("%1 %2 %3,%4 %5×%6%7")
        .arg(control.Name(), QString::fromLatin1(aligns.valueToKey(TControl::ToTAlign(control.GetAlign()))))
        .arg(bounds.left).arg(bounds.top).arg(bounds.width).arg(bounds.height)
        .arg(minimum > 0 ? QStringLiteral(" min %1").arg(minimum) : QString());
}

// Labels of one font size, each of whole words, none over another, over the colour key or over
// a caption in `captions`.
void ExpectReadable(const InspectorScene& scene, const TForm& form, const std::vector<QRect>& captions)
{
    const auto& labels = scene.Labels();
    // A scene without labels would pass every check in the loop, so it is refused first.
    ASSERT_FALSE(labels.empty());
    for (const InspectorScene::Label& label : labels) {
        SCOPED_TRACE(label.text.toStdString());
        EXPECT_EQ(label.font.pixelSize(), scene.Key().font.pixelSize()) << "one size for all";
        EXPECT_FALSE(label.rect.intersects(scene.Key().rect)) << "over the colour key";
        for (const QRect& caption : captions)
            EXPECT_FALSE(label.rect.intersects(caption)) << "over a caption";
        for (const InspectorScene::Label& other : labels) {
            // Told apart by address, not by content, so two labels with the same text and place
            // would still be reported.
            if (&other != &label) {
                EXPECT_FALSE(label.rect.intersects(other.rect)) << "over " << other.text.toStdString();
            }
        }
        // Only these labels describe a control and so have a full text to be a beginning of. The
        // others are checked for size and place alone.
        if (label.subject == Subject::Control) {
            const auto* control = qobject_cast<const TControl*>(form.FindComponent(label.name));
            ASSERT_NE(control, nullptr);
            const QString full = FullText(*control);
            // A cut is allowed only in front of a space. "StringGrid1 alTop" passes because
            // character 17 of the full text is a space, while "StringGrid1 alT" would fail on the
            // letter after it. The length is tested first, so an uncut label does not look past
            // the end of the full text.
            const bool wholeWords = label.text.isEmpty() || label.text.size() == full.size() || full.at(label.text.size()) == QLatin1Char(' ');
            EXPECT_TRUE(full.startsWith(label.text) && wholeWords) << "a cut of " << full.toStdString();
        }
    }
}

TEST_P(InspectorInBothWindows, LabelsStayReadableAtTheStoredSizeTheNarrowestAndTheDividersLowest)
{
    PressF12();
    {
        SCOPED_TRACE("stored size");
        ExpectReadable(Scene(), *m_form, TabCaptions(*m_form));
    }
    {
        SCOPED_TRACE("narrowest");
        ResizeClient({160, ResizedHeight() + GetParam().rest});
        ExpectReadable(Scene(), *m_form, TabCaptions(*m_form));
    }
    {
        SCOPED_TRACE("divider at its lowest");
        // Back to the designed client size, since the block before left the window at its
        // narrowest and lowest.
        ResizeClient({688, 453});
        HeldBar bar(*GetParam().bar(), GetParam().growth);
        // Grow() multiplies by the growth as well, so the two signs cancel and the pointer goes
        // 1000 down in both windows. That leaves the page control at its minimum height of 30
        // either way.
        bar.Grow(GetParam().growth * 1000);
        bar.Release();
        ASSERT_EQ(qobject_cast<TControl*>(m_form->FindComponent(QStringLiteral("PageControl1")))->Height(), 30);
        ExpectReadable(Scene(), *m_form, TabCaptions(*m_form));
        EXPECT_NE(Scene().FindLabel(Subject::Control, QStringLiteral("PageControl1")), nullptr);
    }
}

TEST_P(InspectorInBothWindows, SmallestHeightHasALineNoOutlineHasAndItsOwnKey)
{
    PressF12();
    const InspectorScene::Mark* line = Scene().FindMark(Subject::SmallestSize);
    ASSERT_NE(line, nullptr);
    // The line must be told from outlines and free areas by its shape, not by its colour alone.
    for (const InspectorScene::Mark& mark : Scene().Marks()) {
        if (mark.subject == Subject::Control || mark.subject == Subject::FreeArea) {
            EXPECT_NE(mark.shape, line->shape) << mark.name.toStdString();
        }
    }
    const auto& entries = Scene().Key().entries;
    // Found by its caption, because the position of an entry in the key is not part of what is
    // tested.
    const auto entry = std::find_if(entries.begin(), entries.end(), [](const auto& item) { return item.text == QStringLiteral("최소 높이"); });
    ASSERT_NE(entry, entries.end());
    EXPECT_EQ(entry->sample, line->shape);
    EXPECT_EQ(entry->colour, line->colour);
    // Every outline's colour has its entry in the key.
    for (const InspectorScene::Mark& mark : Scene().Marks()) {
        if (mark.subject == Subject::Control) {
            EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [&](const auto& item) { return item.colour == mark.colour; }))
                << mark.name.toStdString();
        }
    }
}

TEST_P(InspectorInBothWindows, PointerReadoutGivesTheFullTextThatANarrowLabelLeavesOut)
{
    PressF12();
    // A width of 160 is too little for the grid's whole text, and the readout is tested against
    // exactly that shortened label.
    ResizeClient({160, ResizedHeight() + GetParam().rest});
    const auto* grid = qobject_cast<TControl*>(m_form->FindComponent(QStringLiteral("StringGrid1")));
    const InspectorScene::Mark* outline = Scene().FindMark(Subject::Control, QStringLiteral("StringGrid1"));
    ASSERT_TRUE(grid && outline);
    // The scene is made anew as the model changes: its marks are read at once.
    const QRect gridOutline = outline->rect;
    EXPECT_NE(LabelText(Subject::Control, QStringLiteral("StringGrid1")), FullText(*grid)) << "no room for it all";
    // Before the pointer has moved there must be no readout, or the wait below would end at once
    // without proving anything.
    EXPECT_EQ(Scene().FindLabel(Subject::PointerReadout), nullptr);

    // Sent to the native window and not to a widget, so Qt itself decides which widget the pointer
    // is over. The readout follows through the event loop, hence the wait.
    QTest::mouseMove(m_form->Handle()->windowHandle(), gridOutline.center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Scene().FindLabel(Subject::PointerReadout) != nullptr; }));
    const InspectorScene::Label* readout = Scene().FindLabel(Subject::PointerReadout);
    EXPECT_EQ(readout->name, QStringLiteral("StringGrid1"));
    // In as many lines as the window's width needs.
    EXPECT_TRUE(readout->text.split(QLatin1Char('\n')).join(QLatin1Char(' ')).startsWith(FullText(*grid))) << readout->text.toStdString();
    EXPECT_FALSE(readout->rect.contains(gridOutline.center())) << "the readout leaves the pointer free";
}

// In a narrow window the replay's line breaks into lines rather than losing what the step did.
TEST_P(InspectorInBothWindows, ReplayLineStaysWholeInANarrowWindow)
{
    ResizeClient({300, 476});
    Press(Qt::Key_F11);
    // The step count is read from the current scene on each round, because every key press may
    // replace the scene.
    for (int step = 1; step <= m_inspector->Scene()->StepCount(); ++step) {
        SCOPED_TRACE(step);
        const QString text = LabelText(Subject::StepReadout);
        // The first phrase comes from what the step did and the second from the free area it left.
        // Both must survive the wrapping at every step.
        EXPECT_TRUE(text.contains(QStringLiteral(" 배치 "))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("남은 영역"))) << text.toStdString();
        Press(Qt::Key_Right);
    }
}

// The prefix is empty, so the tests are named by the class and the window alone.
INSTANTIATE_TEST_SUITE_P(, InspectorInBothWindows, testing::Values(TopAligned, PanelWrapped), CaseName<Window>);

// A learner's window with captions on panels and on a button.
class InspectorInALearnersWindow : public ProgramFixture {};

TEST_F(InspectorInALearnersWindow, LabelsKeepButtonAndPanelCaptionsReadable)
{
    // A form of the test's own on the stack, without an owner. It is gone before the fixture takes
    // the program down.
    TForm form(nullptr);
    FormReader::ReadFrom(form, R"json({"class": "TForm", "name": "Learner", "settings": [["Width", 420], ["Height", 260]], "children": [
        {"class": "TPanel", "name": "Header", "settings": [["Height", 40], ["Align", "alTop"], ["Caption", "머리글 (alTop)"]]},
        {"class": "TPanel", "name": "Footer", "settings": [["Height", 36], ["Align", "alBottom"]], "children": [
            {"class": "TButton", "name": "OkButton", "settings": [["Left", 4], ["Top", 4], ["Width", 90], ["Height", 28], ["Caption", "확인"]]}]},
        {"class": "TPanel", "name": "Sidebar", "settings": [["Width", 110], ["Align", "alLeft"], ["Caption", "옆 (alLeft)"]]},
        {"class": "TPanel", "name": "Body", "settings": [["Align", "alClient"], ["Caption", "본문 (alClient)"]]}]})json");
    // This form is not one of the program's, so it gets its inspector here, before it is shown.
    LayoutInspector& inspector = LayoutInspector::Attach(form);
    ASSERT_TRUE(ShowAndActivate(form));
    inspector.SetOn(true);

    std::vector<QRect> captions;
    // The footer is left out because its definition gives it no caption to cover.
    for (const char* name : {"Header", "Sidebar", "Body", "OkButton"}) {
        const auto* control = qobject_cast<const TControl*>(form.FindComponent(QLatin1String(name)));
        ASSERT_NE(control, nullptr) << name;
        const QWidget* widget = control->Handle();
        const QRect area(widget->mapTo(form.Handle(), QPoint(0, 0)), widget->size());
        // Measures the space the centred text itself takes, not the whole control. A label may lie
        // on a panel as long as it stays off the words.
        captions.push_back(QFontMetrics(widget->font()).boundingRect(area, Qt::AlignCenter, control->Caption()));
    }
    ExpectReadable(*inspector.Scene(), form, captions);
    // The steps: the header, the footer, the sidebar, the body; the footer's own pass places
    // nothing, as its button is not aligned.
    for (const auto& [name, step] : {std::pair{"Header", 1}, std::pair{"Footer", 2}, std::pair{"Sidebar", 3}, std::pair{"Body", 4}}) {
        const InspectorScene::Label* label = inspector.Scene()->FindLabel(Subject::Control, QLatin1String(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->step, step) << name;
    }
    // The button may go without a label where there is no room, so its step is checked only when
    // one exists.
    if (const InspectorScene::Label* button = inspector.Scene()->FindLabel(Subject::Control, QStringLiteral("OkButton"))) {
        EXPECT_EQ(button->step, 0) << "no pass places an unaligned control";
    }
}

// --- A learner's own layouts: what decides a drag's ends, the window's growth and smallest width,
// controls of no height and ties ----------------------------------------------------------------

// A definition opened from a file of its own, shown, with the inspector on.
class InspectorInALearnersFile : public ProgramFixture {
protected:
    // Writes a whole definition to a file and opens it from there. The children are put into the
    // text as they are, so they must be valid JSON objects separated by commas, without the
    // surrounding brackets. The form returned lives only as long as the opened definition: a
    // second call would replace both.
    TForm& Open(const QByteArray& children, int clientHeight = 375)
    {
        const QString path = m_folder.filePath(QStringLiteral("layout.json"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"class": "TForm", "name": "Learner", "settings": [["ClientWidth", 400], ["ClientHeight", )" + QByteArray::number(clientHeight)
                   + R"(]], "children": [)" + children + "]}");
        // Closing writes out what is still buffered, so the definition is complete when it is
        // opened on the next line.
        file.close();
        m_opened.emplace(path);
        TForm& form = *m_opened->Form();
        EXPECT_TRUE(ShowAndActivate(form));
        LayoutInspector::Of(form)->SetOn(true);
        return form;
    }
    // Follows the pointer unchecked, so the name must be one that the opened definition contains.
    TControl& Control(const char* name) const { return *qobject_cast<TControl*>(m_opened->Form()->FindComponent(QLatin1String(name))); }
    const InspectorScene& Scene() const { return *LayoutInspector::Of(*m_opened->Form())->Scene(); }
    // Gathers every label of a kind, since a drag has one for each of its ends and a single lookup
    // would return only one.
    QStringList LabelTexts(Subject subject) const
    {
        QStringList texts;
        for (const InspectorScene::Label& label : Scene().Labels())
            if (label.subject == subject)
                texts << label.text;
        return texts;
    }

private:
    // Declared before the opened definition and therefore destroyed after it, so the folder still
    // exists while the form is being closed.
    QTemporaryDir m_folder;
    std::optional<OpenedDefinition> m_opened;
};

TEST_F(InspectorInALearnersFile, ADragThatMakesTheWindowGrowSaysWhoseMinimumDoesIt)
{
    // The divider's Top of 100 puts it just below the panel, which makes the panel the control it
    // resizes. The rsUpdate style applies each move at once, so the window has already grown while
    // the button is held.
    TForm& form = Open(R"({"class": "TPanel", "name": "Upper", "settings": [["Align", "alTop"], ["Height", 100]]},
                         {"class": "TSplitter", "name": "Divider", "settings": [["Align", "alTop"], ["Top", 100], ["ResizeStyle", "rsUpdate"]]},
                         {"class": "TMemo", "name": "Notes", "settings": [["Align", "alClient"], ["Constraints.MinHeight", 150]]})");
    ASSERT_EQ(form.ClientHeight(), 375);

    HeldBar bar(*qobject_cast<TSplitter*>(&Control("Divider")), +1);
    // Asks for a panel of 100 + 200 = 300. With the memo's 150 that is 450 even without the
    // divider, more than the 375 there are.
    bar.Grow(200);

    // The drag may take the panel past the point where the memo keeps its 150: the window grows.
    const int growth = form.ClientHeight() - 375;
    ASSERT_GT(growth, 0);
    // The expected text uses the measured growth and not a fixed number, so it does not depend on
    // the divider's own height.
    EXPECT_EQ(LabelTexts(Subject::WindowGrowth), QStringList{QStringLiteral("Notes 최소 150 → 창 높이 +%1").arg(growth)});
    bar.Release();
    EXPECT_TRUE(LabelTexts(Subject::WindowGrowth).isEmpty()) << "no drag, nothing grows";
}

TEST_F(InspectorInALearnersFile, ADragEndsAtTheResizedControlsOwnLimitsWhereTheyAreTighter)
{
    Open(R"({"class": "TPanel", "name": "Side", "settings": [["Align", "alLeft"], ["Width", 120], ["Constraints.MinWidth", 60], ["Constraints.MaxWidth", 200]]},
           {"class": "TSplitter", "name": "Divider", "settings": [["Align", "alLeft"], ["Left", 120]]},
           {"class": "TMemo", "name": "Notes", "settings": [["Align", "alClient"]]})");

    // Pressing is enough: the limits are shown from the start of a drag, before any move. The
    // growth given here plays no part.
    HeldBar bar(*qobject_cast<TSplitter*>(&Control("Divider")), +1);

    const QStringList ends = LabelTexts(Subject::DragLimit);
    // The panel's own 60 and 200 are tighter than what a window 400 wide would allow, so both ends
    // name the panel. The order of the two labels is left open.
    EXPECT_TRUE(ends.contains(QStringLiteral("Side 최소 60"))) << ends.join(" | ").toStdString();
    EXPECT_TRUE(ends.contains(QStringLiteral("Side 최대 200"))) << ends.join(" | ").toStdString();
}

TEST_F(InspectorInALearnersFile, AMinimumWidthThatDecidesTheWindowHasItsLine)
{
    Open(R"({"class": "TMemo", "name": "Notes", "settings": [["Align", "alClient"], ["Constraints.MinWidth", 300]]})");

    const InspectorScene::Mark* line = Scene().FindMark(Subject::SmallestWidth);
    ASSERT_NE(line, nullptr);
    // Two pixels wide and ending at the minimum: columns 298 and 299 are the last ones inside a
    // width of 300. It runs the full client height of 375.
    EXPECT_EQ(line->rect, QRect(298, 0, 2, 375));
    EXPECT_EQ(LabelTexts(Subject::SmallestWidth), QStringList{QStringLiteral("창 최소 너비 300")});
}

TEST_F(InspectorInALearnersFile, WithoutAMinimumWidthThereIsNoWidthLine)
{
    Open(R"({"class": "TMemo", "name": "Notes", "settings": [["Align", "alClient"]]})");
    EXPECT_EQ(Scene().FindMark(Subject::SmallestWidth), nullptr);
    // The height line is still there, so the missing width line is not just an overlay that shows
    // nothing.
    EXPECT_NE(Scene().FindMark(Subject::SmallestSize), nullptr);
}

TEST_F(InspectorInALearnersFile, AControlOfNoHeightKeepsAnOutlineAndItsLabel)
{
    Open(R"({"class": "TPanel", "name": "Flat", "settings": [["Align", "alTop"], ["Height", 0]]},
           {"class": "TMemo", "name": "Notes", "settings": [["Align", "alClient"]]})");

    const InspectorScene::Mark* outline = Scene().FindMark(Subject::Control, QStringLiteral("Flat"));
    ASSERT_NE(outline, nullptr);
    // The outline is given two rows so that it can be seen, although the control itself has none.
    // The width is the real one.
    EXPECT_EQ(outline->rect, QRect(0, 0, 400, 2));
    EXPECT_NE(Scene().FindLabel(Subject::Control, QStringLiteral("Flat")), nullptr);
}

TEST_F(InspectorInALearnersFile, ATieIsNamedInTheLabelOfTheControlTheOrderPutSecond)
{
    Open(R"({"class": "TPanel", "name": "First", "settings": [["Align", "alTop"], ["Top", 0], ["Height", 50]]},
           {"class": "TPanel", "name": "Second", "settings": [["Align", "alTop"], ["Top", 0], ["Height", 50]]})");
    // Made through the editor so that Second is the control being moved, which is what decides the
    // tie. The result is asserted, since a refused change would leave no tie to label.
    ASSERT_TRUE(FormEditor::Of(*Control("First").ParentForm())->Change(Control("Second"), QStringLiteral("Top"), 0));

    // Second moved to the same Top as First: moving, it goes first, and First follows by the order.
    const InspectorScene::Label* label = Scene().FindLabel(Subject::Control, QStringLiteral("First"));
    ASSERT_NE(label, nullptr);
    // The remark stands at the end of the label, after the usual text, so only the ending is
    // compared.
    EXPECT_TRUE(label->text.endsWith(QStringLiteral(" · Top 같음 → 순서"))) << label->text.toStdString();
    const InspectorScene::Label* other = Scene().FindLabel(Subject::Control, QStringLiteral("Second"));
    ASSERT_NE(other, nullptr);
    // Only one of the two carries the remark: the control that won the tie was not placed by the
    // order.
    EXPECT_FALSE(other->text.contains(QStringLiteral("같음"))) << other->text.toStdString();
}

} // namespace
