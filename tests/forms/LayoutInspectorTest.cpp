// The layout inspector in the real demonstration windows: F12 shows and hides it without touching
// anything else, and what it shows is what the arrangement did, after resizes and during drags.
#include "components/inspector/InspectorOverlay.h"
#include "components/inspector/InspectorScene.h"
#include "components/inspector/LayoutInspector.h"
#include "tests/support/CaseNames.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/QtPrinting.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using Subject = InspectorScene::Subject;

// One demonstration window as the inspector sees it.
struct Window {
    const char* name;
    TForm* (*form)();
    TSplitter* (*bar)();
    // +1 when moving the pointer down grows the resized control (the bar below it), -1 otherwise.
    int growth;
    // The client height that the smallest size adds to the resized control's height.
    int rest;
};

const Window TopAligned{"TopAligned", []() -> TForm* { return Form2; }, [] { return Form2->Splitter1; }, +1, 52};
const Window PanelWrapped{"PanelWrapped", []() -> TForm* { return Form3; }, [] { return Form3->Splitter1; }, -1, 50};

using case_names::PrintTo;

// The left button held on the bar; every event goes to the bar's widget, which holds the mouse.
class HeldBar {
public:
    HeldBar(TSplitter& bar, int growth) : m_widget{bar.Handle()}, m_growth{growth}
    {
        m_pointer = m_widget->mapToGlobal(QPoint(m_widget->width() / 2, 1));
        Send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    }
    ~HeldBar() { Release(); }
    HeldBar(const HeldBar&) = delete;
    HeldBar& operator=(const HeldBar&) = delete;

    // Moves the pointer by this many pixels in the direction that grows the resized control.
    void Grow(int pixels)
    {
        m_pointer.ry() += m_growth * pixels;
        Send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton);
    }
    void Release()
    {
        if (std::exchange(m_released, true))
            return;
        Send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    }

private:
    void Send(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held)
    {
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
    explicit F12Counter(QWidget& widget) { widget.installEventFilter(this); }
    int count{0};

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F12)
            ++count;
        return false;
    }
};

class InspectorInBothWindows : public ProgramFixture, public testing::WithParamInterface<Window> {
protected:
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
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : m_form->Handle(), Qt::Key_F12);
    }

    QImage Pixels() const { return m_form->Handle()->grab().toImage(); }

    // The user makes the window this large through its frame.
    void ResizeClient(QSize size) const
    {
        m_form->Handle()->resize(size);
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_form->ClientWidth() == size.width() && m_form->ClientHeight() == size.height(); }));
    }

    const InspectorScene& Scene() const
    {
        const InspectorScene* scene = m_inspector->Scene();
        EXPECT_NE(scene, nullptr) << "the overlay is on";
        static const InspectorScene none;
        return scene ? *scene : none;
    }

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
    const QImage before = Pixels();
    const QSize minimum = m_form->Handle()->minimumSize();
    ASSERT_FALSE(m_inspector->IsOn()) << "off at start";

    PressF12();
    ASSERT_TRUE(m_inspector->IsOn());
    EXPECT_NE(Pixels(), before) << "the overlay shows";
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
        pages->SetActivePage(focus.page);
        focus.control->SetFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return focus.control->Focused(); }));
        // A grid's current cell away from where it starts, so that a change would show.
        if (qobject_cast<TStringGrid*>(focus.control))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QWidget* const focusedWidget = QApplication::focusWidget();
        const TStringGrid::Cell gridCell = grid->CurrentCell();
        const TStringGrid::Cell statisticsCell = statistics->CurrentCell();
        TTabSheet* const page = pages->ActivePage();
        F12Counter reached(*focusedWidget);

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
    const int panelGridHeight = m_form->ClientHeight() - 17 - 3 - 193;
    EXPECT_EQ(LabelText(Subject::Control, QStringLiteral("StringGrid1")),
              topAligned ? QStringLiteral("StringGrid1 alTop 0,0 %1×238 min 30").arg(width)
                         : QStringLiteral("StringGrid1 alClient 0,0 %1×%2 min 30").arg(width).arg(panelGridHeight));

    ResizeClient({1000, 600});
    EXPECT_EQ(LabelText(Subject::Control, QStringLiteral("StringGrid1")),
              topAligned ? QStringLiteral("StringGrid1 alTop 0,0 1000×238 min 30") : QStringLiteral("StringGrid1 alClient 0,0 1000×387 min 30"));

    HeldBar bar(*GetParam().bar(), GetParam().growth);
    bar.Grow(40);
    EXPECT_EQ(LabelText(Subject::Control, QStringLiteral("StringGrid1")),
              topAligned ? QStringLiteral("StringGrid1 alTop 0,0 1000×278 min 30") : QStringLiteral("StringGrid1 alClient 0,0 1000×347 min 30"));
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
    EXPECT_EQ(line->rect.bottom() + 1, start + GetParam().rest) << "the line's last row is the smallest client area's";
    EXPECT_EQ(LabelText(Subject::SmallestSize), QStringLiteral("창 최소 높이 %1").arg(start + GetParam().rest));
    EXPECT_EQ(Scene().FindMark(Subject::DragLimit), nullptr) << "no drag, no limits";

    // At either limit the bar stands where the other side keeps 30: in the top-aligned window at
    // 30 and at the drag maximum (the client height less 52), in the panel-wrapped one at the
    // panel's height (the client height less 17) less 33, and at 30.
    const int clientHeight = m_form->ClientHeight();
    HeldBar bar(*GetParam().bar(), GetParam().growth);
    bar.Grow(-100);
    EXPECT_EQ(ResizedHeight(), start - 100);
    EXPECT_EQ(LabelText(Subject::ProposedSize), QStringLiteral("제안 크기 %1").arg(start - 100));
    EXPECT_EQ(LabelText(Subject::SmallestSize), QStringLiteral("창 최소 높이 %1").arg(start - 100 + GetParam().rest));
    line = Scene().FindMark(Subject::SmallestSize);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->rect.bottom() + 1, start - 100 + GetParam().rest);

    std::vector<QRect> bands;
    for (const InspectorScene::Mark& mark : Scene().Marks())
        if (mark.subject == Subject::DragLimit)
            bands.push_back(mark.rect);
    const int width = m_form->ClientWidth();
    const std::vector<QRect> limits = GetParam().growth > 0 ? std::vector<QRect>{{0, 30, width, 3}, {0, clientHeight - 52, width, 3}}
                                                            : std::vector<QRect>{{0, clientHeight - 50, width, 3}, {0, 30, width, 3}};
    EXPECT_EQ(bands, limits);
    EXPECT_EQ(LabelText(Subject::DragLimit), QStringLiteral("최소 30"));

    // A snap proposes 0, which the minimum height makes 30: the label says both.
    bar.Grow(-1000);
    EXPECT_EQ(LabelText(Subject::ProposedSize), QStringLiteral("제안 크기 0 → 30"));
    EXPECT_EQ(LabelText(Subject::SmallestSize), QStringLiteral("창 최소 높이 %1").arg(30 + GetParam().rest));

    bar.Release();
    EXPECT_EQ(Scene().FindMark(Subject::DragLimit), nullptr);
    EXPECT_EQ(Scene().FindLabel(Subject::ProposedSize), nullptr);
}

TEST_P(InspectorInBothWindows, LabelsNeverCoverEachOtherAtAnySize)
{
    PressF12();
    const auto expectTidy = [&](const char* when) {
        SCOPED_TRACE(when);
        const auto& labels = Scene().Labels();
        EXPECT_NE(Scene().FindLabel(Subject::Control, QStringLiteral("StringGrid1")), nullptr) << "the grid is always named";
        for (std::size_t i = 0; i < labels.size(); ++i) {
            EXPECT_TRUE(m_inspector->Overlay()->rect().contains(labels[i].rect)) << labels[i].text.toStdString();
            for (std::size_t j = i + 1; j < labels.size(); ++j)
                EXPECT_FALSE(labels[i].rect.intersects(labels[j].rect)) << labels[i].text.toStdString() << " / " << labels[j].text.toStdString();
        }
    };
    expectTidy("stored size");
    const QSize smallest(160, ResizedHeight() + GetParam().rest);
    ResizeClient(smallest);
    expectTidy("narrow and as low as the window goes");
    ResizeClient({1400, 900});
    HeldBar bar(*GetParam().bar(), GetParam().growth);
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
    EXPECT_FALSE(m_inspector->IsOn());
    EXPECT_FALSE(m_inspector->Overlay()->isVisible());
    PressF12();
    EXPECT_TRUE(m_inspector->Overlay()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(, InspectorInBothWindows, testing::Values(TopAligned, PanelWrapped), CaseName<Window>);

} // namespace
