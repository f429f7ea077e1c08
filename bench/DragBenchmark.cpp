// One movement of the divider end to end in the real windows, on the offscreen platform: the
// mouse event reaches the bar's widget, the drag works out the size, the container runs its
// arrangement pass and is repainted before the next movement is handled.

#include "bench/ProgramBenchmarkMain.h"
#include "components/core/Application.h"
#include "components/inspector/InspectorOverlay.h"
#include "components/inspector/InspectorScene.h"
#include "components/inspector/LayoutInspector.h"
#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "forms/Unit3.h"
#include "tests/support/ShowForm.h"

#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>

namespace {

struct Window {
    TForm* form;
    TSplitter* bar;
    TControl* resized;
    TWinControl* container;
};

Window TopAligned() { return {Form2, Form2->Splitter1, Form2->StringGrid1, Form2}; }
Window PanelWrapped() { return {Form3, Form3->Splitter1, Form3->PageControl1, Form3->Panel1}; }

// Counts the paint events that a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int count{0};

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

// The left button held on the bar; movements go to the bar's widget, which holds the mouse.
class HeldBar {
public:
    explicit HeldBar(const Window& window) : m_widget{window.bar->Handle()}
    {
        m_pressPoint = m_widget->mapToGlobal(QPoint(m_widget->width() / 2, 1));
        Send(QEvent::MouseButtonPress, m_pressPoint, Qt::LeftButton, Qt::LeftButton);
    }
    ~HeldBar() { Send(QEvent::MouseButtonRelease, m_pressPoint, Qt::LeftButton, Qt::NoButton); }
    HeldBar(const HeldBar&) = delete;
    HeldBar& operator=(const HeldBar&) = delete;

    // The pointer this far below (or, negative, above) the spot where the bar was grabbed.
    void MoveTo(int offset)
    {
        Send(QEvent::MouseMove, m_pressPoint + QPoint(0, offset), Qt::NoButton, Qt::LeftButton);
    }

private:
    void Send(QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QMouseEvent event(type, m_widget->mapFromGlobal(QPointF(global)), QPointF(global), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(m_widget, &event);
    }

    QWidget* m_widget;
    QPoint m_pressPoint;
};


// Each iteration is one movement between two pointer positions. Whatever Qt left posted is
// handled in the iteration too, so no part of the movement's work is left for later; the counters
// tell where the container's paints happened.
enum class Inspector { Off, On };

void Movement(benchmark::State& state, Window (*windowOf)(), std::array<int, 2> offsets, Inspector inspector)
{
    const Window window = windowOf();
    if (!ShowAndActivate(*window.form)) {
        state.SkipWithError("the window did not show");
        return;
    }
    // The layout inspector's overlay, when on, follows every movement; its work is counted too.
    LayoutInspector* layoutInspector = LayoutInspector::Of(*window.form);
    if (layoutInspector)
        layoutInspector->SetOn(inspector == Inspector::On);
    PaintCounter containerPaints(*window.container->Handle());
    int paintsInEvent = 0;
    int paintsAfterwards = 0;
    {
        HeldBar bar(window);
        if (!window.bar->Drag().Dragging()) {
            state.SkipWithError("the press started no drag");
            return;
        }
        bar.MoveTo(offsets[1]);
        QCoreApplication::processEvents();
        int next = 0;
        for (auto _ : state) {
            const int beforeEvent = containerPaints.count;
            bar.MoveTo(offsets[next]);
            const int afterEvent = containerPaints.count;
            QCoreApplication::processEvents();
            paintsInEvent += afterEvent - beforeEvent;
            paintsAfterwards += containerPaints.count - afterEvent;
            next ^= 1;
        }
        benchmark::DoNotOptimize(window.resized->Height());
    }
    if (layoutInspector)
        layoutInspector->SetOn(false);
    QCoreApplication::processEvents();
    state.counters["paints_in_event"] = benchmark::Counter(paintsInEvent, benchmark::Counter::kAvgIterations);
    state.counters["paints_afterwards"] = benchmark::Counter(paintsAfterwards, benchmark::Counter::kAvgIterations);
    if (ExceptionReported)
        state.SkipWithError("an exception was reported");
}

// Working out the inspector's scene once, as each movement does with the overlay on.
void InspectorSceneOf(benchmark::State& state, Window (*windowOf)())
{
    const Window window = windowOf();
    if (!ShowAndActivate(*window.form)) {
        state.SkipWithError("the window did not show");
        return;
    }
    LayoutInspector* inspector = LayoutInspector::Of(*window.form);
    inspector->SetOn(true);
    const InspectorOverlay& overlay = *inspector->Overlay();
    for (auto _ : state)
        benchmark::DoNotOptimize(InspectorScene::Of(*window.form, overlay.rect(), overlay.font()));
    inspector->SetOn(false);
    QCoreApplication::processEvents();
}

// The pointer 20 pixels below and above the spot where the bar was grabbed: every movement gives
// the resized control a new size.
constexpr std::array<int, 2> NewSize{20, -20};
// Far beyond the end where the resized control is smallest: the first movement reaches the
// minimum, and every further one proposes the size already applied.
constexpr std::array<int, 2> SameSizeTopAligned{-5000, -4000};
constexpr std::array<int, 2> SameSizePanelWrapped{5000, 4000};

void RegisterMovements()
{
    struct Row {
        const char* name;
        Window (*window)();
        std::array<int, 2> offsets;
        Inspector inspector{Inspector::Off};
    };
    const Row rows[] = {
        {"Movement/TopAligned/NewSize", &TopAligned, NewSize},
        {"Movement/PanelWrapped/NewSize", &PanelWrapped, NewSize},
        {"Movement/TopAligned/SameSize", &TopAligned, SameSizeTopAligned},
        {"Movement/PanelWrapped/SameSize", &PanelWrapped, SameSizePanelWrapped},
        {"Movement/TopAligned/NewSize/InspectorOn", &TopAligned, NewSize, Inspector::On},
        {"Movement/PanelWrapped/NewSize/InspectorOn", &PanelWrapped, NewSize, Inspector::On},
    };
    for (const Row& row : rows)
        benchmark::RegisterBenchmark(row.name, &Movement, row.window, row.offsets, row.inspector)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("InspectorScene/TopAligned", &InspectorSceneOf, &TopAligned)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("InspectorScene/PanelWrapped", &InspectorSceneOf, &PanelWrapped)->Unit(benchmark::kMicrosecond);
}

} // namespace

int main(int argc, char* argv[])
{
    return RunProgramBenchmarks(argc, argv, ProgramForms::Built, &RegisterMovements);
}
