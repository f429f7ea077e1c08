// The divider dragged with the mouse in the real demonstration windows. The layout tests own the
// numbers; these check that Qt's mouse and key events reach the drag, that the controls, the bar's
// widget and the window's smallest size follow it, and that the pointer keeps the split shape.
#include "components/core/Guard.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/QtPrinting.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <utility>

namespace {

// One demonstration window as the drag sees it.
struct Window {
    TForm* form;
    TSplitter* bar;
    TControl* resized;
    // The neighbour on the other side of the bar, which the arrangement gives the rest.
    TControl* other;
    TWinControl* container;
    // +1 when moving the pointer down grows the resized control (the bar below it), -1 otherwise.
    int growth;
    // The window's client height that is not the resized control's: the bar, the status bar and
    // the room of 30 that the other neighbour keeps. It is both what the drag leaves and what
    // the window's smallest size adds.
    int rest;
};

Window TopAligned()
{
    return {Form2, Form2->Splitter1, Form2->StringGrid1, Form2->PageControl1, Form2, +1, 3 + 19 + 30};
}

Window PanelWrapped()
{
    return {Form3, Form3->Splitter1, Form3->PageControl1, Form3->StringGrid1, Form3->Panel1, -1, 17 + 3 + 30};
}

// Moves the mouse as a user would and sends each event to the bar's widget: it got the press
// and holds the mouse from then on, wherever the pointer goes.
class BarMouse {
public:
    explicit BarMouse(const Window& window) : m_window{window}, m_widget{window.bar->Handle()}
    {
        m_pointer = m_widget->mapToGlobal(QPoint(m_widget->width() / 2, 1));
    }

    void Press(Qt::MouseButton button = Qt::LeftButton)
    {
        m_held |= button;
        Send(QEvent::MouseButtonPress, button);
    }
    void DoubleClick()
    {
        Press();
        Release();
        m_held |= Qt::LeftButton;
        Send(QEvent::MouseButtonDblClick, Qt::LeftButton);
        Release();
    }
    void Release(Qt::MouseButton button = Qt::LeftButton)
    {
        m_held &= ~button;
        Send(QEvent::MouseButtonRelease, button);
    }
    // Moves the pointer by this many pixels in the direction that grows the resized control.
    void Grow(int pixels)
    {
        m_pointer.ry() += m_window.growth * pixels;
        Send(QEvent::MouseMove, Qt::NoButton);
    }

private:
    void Send(QEvent::Type type, Qt::MouseButton button)
    {
        const QPointF global(m_pointer);
        QMouseEvent event(type, m_widget->mapFromGlobal(global), global, button, m_held, Qt::NoModifier);
        QCoreApplication::sendEvent(m_widget, &event);
    }

    Window m_window;
    QWidget* m_widget;
    QPoint m_pointer;
    Qt::MouseButtons m_held;
};

// Counts the events of one type that a widget receives.
class EventCounter : public QObject {
public:
    EventCounter(QWidget& widget, QEvent::Type type) : m_type{type} { widget.installEventFilter(this); }

    // The count since the last call.
    int Take() { return std::exchange(m_count, 0); }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == m_type)
            ++m_count;
        return false;
    }

private:
    QEvent::Type m_type;
    int m_count{0};
};

std::optional<Qt::CursorShape> OverrideCursor()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor ? std::optional{cursor->shape()} : std::nullopt;
}

// The program as started, with helpers to read a window's arrangement.
class DemoProgram : public ProgramFixture {
protected:
    // The resized control is this high, the other neighbour has the rest and the bar lies
    // between them, on screen too.
    static void ExpectArranged(const Window& window, int resizedHeight)
    {
        const int dragMaximum = window.form->ClientHeight() - window.rest;
        EXPECT_EQ(window.resized->Height(), resizedHeight);
        EXPECT_EQ(window.other->Height(), dragMaximum - resizedHeight + 30);
        const layout::Rect& bar = window.bar->Bounds();
        if (window.growth > 0) {
            EXPECT_EQ(bar.top, window.resized->Bounds().Bottom());
            EXPECT_EQ(window.other->Top(), bar.Bottom());
        } else {
            EXPECT_EQ(window.resized->Top(), bar.Bottom());
            EXPECT_EQ(window.other->Bounds().Bottom(), bar.top);
            EXPECT_EQ(window.resized->Bounds().Bottom(), window.container->LayoutArea().height);
        }
        EXPECT_EQ(window.bar->Handle()->geometry(), QRect(bar.left, bar.top, bar.width, bar.height));
    }
};

struct WindowRow {
    const char* name;
    Window (*window)();
};

void PrintTo(const WindowRow& row, std::ostream* out)
{
    *out << row.name;
}

class SplitterDragInBothWindows : public DemoProgram, public testing::WithParamInterface<WindowRow> {
protected:
    void SetUp() override
    {
        DemoProgram::SetUp();
        m_window = GetParam().window();
        ASSERT_TRUE(ShowAndActivate(*m_window.form));
    }

    Window m_window{};
};

TEST_P(SplitterDragInBothWindows, BarFollowsThePointerWithinTheLimits)
{
    const Window& window = m_window;
    const int dragMaximum = window.form->ClientHeight() - window.rest;
    const int start = window.resized->Height();
    EXPECT_EQ(window.bar->Handle()->cursor().shape(), Qt::SplitVCursor);
    EXPECT_EQ(OverrideCursor(), std::nullopt);

    BarMouse mouse(window);
    mouse.Press();
    ASSERT_TRUE(window.bar->Drag().Dragging());
    EXPECT_EQ(QWidget::mouseGrabber(), window.bar->Handle());
    EXPECT_EQ(OverrideCursor(), Qt::SplitVCursor) << "the split pointer goes wherever the pointer goes";
    ExpectArranged(window, start);

    struct Step {
        const char* what;
        int growBy;
        int resizedHeight;
    };
    const Step steps[] = {
        {"follows the pointer", 40, start + 40},
        {"far outside the window, stops at the minimum", -5000, 30},
        {"far outside the other way, stops at the drag maximum", 10000, dragMaximum},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        mouse.Grow(step.growBy);
        ExpectArranged(window, step.resizedHeight);
        // The window system learns at once how low the window may now become.
        EXPECT_EQ(window.form->Handle()->minimumHeight(), step.resizedHeight + window.rest);
        EXPECT_TRUE(window.bar->Drag().Dragging());
        EXPECT_EQ(OverrideCursor(), Qt::SplitVCursor);
    }

    mouse.Release();
    EXPECT_FALSE(window.bar->Drag().Dragging());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(OverrideCursor(), std::nullopt);
    mouse.Grow(-100);
    ExpectArranged(window, dragMaximum);
    EXPECT_EQ(window.bar->Handle()->cursor().shape(), Qt::SplitVCursor) << "still the split pointer over the moved bar";
}

TEST_P(SplitterDragInBothWindows, EachNewSizeIsPaintedAtOnceAndARepeatedOneDoesNothing)
{
    const Window& window = m_window;
    EventCounter containerPaints(*window.container->Handle(), QEvent::Paint);
    EventCounter resizes(*window.resized->Handle(), QEvent::Resize);
    const int start = window.resized->Height();
    BarMouse mouse(window);
    mouse.Press();
    EXPECT_EQ(containerPaints.Take(), 0) << "a press applies nothing";

    // Each event is handled to the end before the next: what it changed is on screen already.
    mouse.Grow(15);
    EXPECT_GE(containerPaints.Take(), 1);
    EXPECT_EQ(resizes.Take(), 1);
    mouse.Grow(0);
    EXPECT_EQ(containerPaints.Take(), 0) << "the same size again";
    EXPECT_EQ(resizes.Take(), 0);

    // A snap proposes 0, which the minimum height turns into 30; further proposals of 0 are
    // recognised as the same even though the control did not take it.
    mouse.Grow(-start);
    EXPECT_GE(containerPaints.Take(), 1);
    EXPECT_EQ(resizes.Take(), 1);
    EXPECT_EQ(window.bar->Drag().LastAppliedSize(), 0);
    mouse.Grow(-10);
    EXPECT_EQ(containerPaints.Take(), 0);
    EXPECT_EQ(resizes.Take(), 0);
    ExpectArranged(window, 30);
    mouse.Release();
    EXPECT_EQ(containerPaints.Take(), 0) << "the release applies the size of the last movement again";
}

TEST_P(SplitterDragInBothWindows, EscInTheActiveControlEndsTheDragWhileOtherKeysKeepWorking)
{
    const Window& window = m_window;
    auto* grid = qobject_cast<TStringGrid*>(window.form->ActiveControl());
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), grid->Handle());
    const TStringGrid::Cell cell = grid->CurrentCell();
    const int start = window.resized->Height();
    BarMouse mouse(window);
    mouse.Press();
    mouse.Grow(20);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(grid->CurrentCell(), (TStringGrid::Cell{cell.column, cell.row + 1})) << "the grid still has the keys";
    EXPECT_TRUE(window.bar->Drag().Dragging());
    EXPECT_EQ(QApplication::focusWidget(), grid->Handle()) << "the bar never takes the focus";
    mouse.Grow(10);
    ExpectArranged(window, start + 30);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(window.bar->Drag().Dragging());
    ExpectArranged(window, start + 30);
    mouse.Grow(50);
    ExpectArranged(window, start + 30);
    mouse.Release();
    ExpectArranged(window, start + 30);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(, SplitterDragInBothWindows, testing::Values(WindowRow{"TopAligned", &TopAligned}, WindowRow{"PanelWrapped", &PanelWrapped}),
                         [](const testing::TestParamInfo<WindowRow>& row) { return std::string(row.param.name); });

class SplitterDragButtons : public DemoProgram {
protected:
    void SetUp() override
    {
        DemoProgram::SetUp();
        ASSERT_TRUE(ShowAndActivate(*Form2));
    }
};

TEST_F(SplitterDragButtons, OnlyTheLeftButtonDragsButAnyReleaseEndsTheDrag)
{
    const Window window = TopAligned();
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        SCOPED_TRACE(button == Qt::RightButton ? "right" : "middle");
        const int start = window.resized->Height();
        BarMouse mouse(window);
        mouse.Press(button);
        EXPECT_FALSE(window.bar->Drag().Dragging());
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
        mouse.Grow(20);
        mouse.Release(button);
        ExpectArranged(window, start);

        mouse.Press();
        mouse.Grow(20);
        mouse.Press(button);
        EXPECT_TRUE(window.bar->Drag().Dragging()) << "another press does not disturb the drag";
        mouse.Release(button);
        EXPECT_FALSE(window.bar->Drag().Dragging());
        ExpectArranged(window, start + 20);
        mouse.Grow(30);
        ExpectArranged(window, start + 20);
        mouse.Release();
        ExpectArranged(window, start + 20);
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
        EXPECT_EQ(OverrideCursor(), std::nullopt);
    }
}

TEST_F(SplitterDragButtons, ClickAndDoubleClickWithoutMovingChangeNothing)
{
    const Window window = TopAligned();
    const int start = window.resized->Height();
    BarMouse mouse(window);
    mouse.Press();
    mouse.Release();
    mouse.DoubleClick();
    EXPECT_FALSE(window.bar->Drag().Dragging());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(OverrideCursor(), std::nullopt);
    ExpectArranged(window, start);
}

// An exception reported during a drag takes the mouse away first: the drag ends as on a release,
// before the report can show, and the moves that follow do nothing.
TEST_F(DemoProgram, AReportedExceptionEndsTheDragFirst)
{
    ASSERT_TRUE(ShowAndActivate(*Form3));
    const Window window = PanelWrapped();
    const int start = window.resized->Height();
    int boxesShown = 0;
    ExceptionReport::SetPresenter([&](const ExceptionReport::Box&) {
        ++boxesShown;
        EXPECT_FALSE(window.bar->Drag().Dragging());
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
        EXPECT_EQ(OverrideCursor(), std::nullopt);
    });
    BarMouse mouse(window);
    mouse.Press();
    mouse.Grow(25);

    Guarded([] { throw Exception(QStringLiteral("중단")); });
    EXPECT_EQ(boxesShown, 1);
    ExpectArranged(window, start + 25);
    mouse.Grow(25);
    mouse.Release();
    ExpectArranged(window, start + 25);
}

} // namespace
