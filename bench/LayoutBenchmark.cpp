// Cost of arrangement passes: the demonstration windows as they run on every step of a live
// resize, and one container with many children to show how a pass grows with their number.

#include "AllocationCounter.h"
#include "LayoutScenarios.h"

#include <benchmark/benchmark.h>

namespace layout {
namespace {

using fixtures::Form2Model;
using fixtures::Form3Model;

template <typename Scenario>
void Run(benchmark::State& state, Scenario& scenario)
{
    const AllocationCounter allocations{state};
    for (auto _ : state)
        scenario.Step();
}

template <typename Form>
void ArrangeAtTheDesignedSize(benchmark::State& state)
{
    scenarios::ArrangeAtTheDesignedSize<Form> scenario;
    Run(state, scenario);
    benchmark::DoNotOptimize(scenario.form.Window.Bounds());
}

template <typename Form>
void ResizeByOnePixel(benchmark::State& state)
{
    scenarios::ResizeByOnePixel<Form> scenario;
    Run(state, scenario);
    benchmark::DoNotOptimize(scenario.form.PageControl1.Bounds());
}

BENCHMARK_TEMPLATE(ArrangeAtTheDesignedSize, Form2Model)->Name("Form2/ArrangeAtTheDesignedSize");
BENCHMARK_TEMPLATE(ArrangeAtTheDesignedSize, Form3Model)->Name("Form3/ArrangeAtTheDesignedSize");
BENCHMARK_TEMPLATE(ResizeByOnePixel, Form2Model)->Name("Form2/ResizeByOnePixel");
BENCHMARK_TEMPLATE(ResizeByOnePixel, Form3Model)->Name("Form3/ResizeByOnePixel");

void ContainerPass(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    scenarios::ContainerPass scenario{count};
    Run(state, scenario);
    benchmark::DoNotOptimize(scenario.children.back().Bounds());
    state.SetComplexityN(count);
}

BENCHMARK(ContainerPass)->RangeMultiplier(10)->Range(10, 10000)->Complexity(benchmark::oNLogN);

} // namespace
} // namespace layout

BENCHMARK_MAIN();
