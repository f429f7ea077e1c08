// Cost of arrangement passes: the demonstration windows as they run on every step of a live
// resize, and one container with many children to show how a pass grows with their number.

#include "AllocationCounter.h"
#include "tests/support/DemoWindows.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <deque>
#include <string>

namespace layout {
namespace {

using fixtures::Form2Model;
using fixtures::Form3Model;
using fixtures::TestControl;

// A pass in which nothing moves: ordering and placement with every Set bounds finding its
// bounds unchanged.
template <typename Form>
void ArrangeAtTheDesignedSize(benchmark::State& state)
{
    Form form;
    const AllocationCounter allocations{state};
    for (auto _ : state)
        form.Window.Arrange();
    benchmark::DoNotOptimize(form.Window.Bounds());
}

// One step of a live resize: the window's pass and the nested passes of every container that
// changed size.
template <typename Form>
void ResizeByOnePixel(benchmark::State& state)
{
    Form form;
    bool taller = false;
    const AllocationCounter allocations{state};
    for (auto _ : state) {
        taller = !taller;
        form.SetClientSize({688, taller ? 454 : 453});
    }
    benchmark::DoNotOptimize(form.PageControl1.Bounds());
}

BENCHMARK_TEMPLATE(ArrangeAtTheDesignedSize, Form2Model)->Name("Form2/ArrangeAtTheDesignedSize");
BENCHMARK_TEMPLATE(ArrangeAtTheDesignedSize, Form3Model)->Name("Form3/ArrangeAtTheDesignedSize");
BENCHMARK_TEMPLATE(ResizeByOnePixel, Form2Model)->Name("Form2/ResizeByOnePixel");
BENCHMARK_TEMPLATE(ResizeByOnePixel, Form3Model)->Name("Form3/ResizeByOnePixel");

// A container whose children come in every stacking alignment and in scrambled positions, so
// that each group has real ordering work; every pass changes the width and so moves them all.
void ContainerPass(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    TestControl container{"Container", WindowKind::Windowed};
    container.SetBounds({0, 0, 1000, 1000});
    std::deque<TestControl> children;
    constexpr std::array aligns{Align::Top, Align::Bottom, Align::Left, Align::Right};
    std::uint32_t scramble = 12345;
    for (int i = 0; i < count; ++i) {
        TestControl& child = children.emplace_back("Child" + std::to_string(i), WindowKind::Windowed);
        scramble = scramble * 1664525u + 1013904223u;
        const int position = static_cast<int>(scramble % 100000u);
        child.SetParent(&container);
        child.SetAlign(aligns[static_cast<std::size_t>(i) % aligns.size()]);
        child.SetBounds({position, position, 3, 3});
        child.SetHasWindow(true);
    }
    container.CreateWindows();

    bool wider = false;
    const AllocationCounter allocations{state};
    for (auto _ : state) {
        wider = !wider;
        container.SetWidth(wider ? 1001 : 1000);
    }
    benchmark::DoNotOptimize(children.back().Bounds());
    state.SetComplexityN(count);
}

BENCHMARK(ContainerPass)->RangeMultiplier(10)->Range(10, 10000)->Complexity(benchmark::oNLogN);

} // namespace
} // namespace layout

BENCHMARK_MAIN();
