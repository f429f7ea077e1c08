// Runs one of the layout engine's benchmark scenarios a given number of times, for counting its
// instructions under callgrind (bench/layout-instructions): a count that, unlike a time, does
// not change with the load of the machine.
//
//     layout_instructions SCENARIO STEPS

#include "LayoutScenarios.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>

namespace {

template <typename Scenario, typename... Arguments>
void Repeat(long steps, Arguments... arguments)
{
    Scenario scenario{arguments...};
    for (long step = 0; step < steps; ++step)
        scenario.Step();
}

} // namespace

int main(int argc, char** argv)
{
    using namespace layout;
    const std::map<std::string, std::function<void(long)>> scenarios{
        {"Form2/ArrangeAtTheDesignedSize", Repeat<scenarios::ArrangeAtTheDesignedSize<fixtures::Form2Model>>},
        {"Form3/ArrangeAtTheDesignedSize", Repeat<scenarios::ArrangeAtTheDesignedSize<fixtures::Form3Model>>},
        {"Form2/ResizeByOnePixel", Repeat<scenarios::ResizeByOnePixel<fixtures::Form2Model>>},
        {"Form3/ResizeByOnePixel", Repeat<scenarios::ResizeByOnePixel<fixtures::Form3Model>>},
        {"ContainerPass/10", [](long steps) { Repeat<scenarios::ContainerPass>(steps, 10); }},
        {"ContainerPass/1000", [](long steps) { Repeat<scenarios::ContainerPass>(steps, 1000); }},
        {"ContainerPass/10000", [](long steps) { Repeat<scenarios::ContainerPass>(steps, 10000); }},
    };
    const auto found = argc == 3 ? scenarios.find(argv[1]) : scenarios.end();
    char* end = nullptr;
    const long steps = argc == 3 ? std::strtol(argv[2], &end, 10) : -1;
    if (found == scenarios.end() || end == argv[2] || *end != '\0' || steps < 0) {
        std::fprintf(stderr, "usage: layout_instructions SCENARIO STEPS\nscenarios:");
        for (const auto& [name, run] : scenarios)
            std::fprintf(stderr, " %s", name.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    found->second(steps);
    return 0;
}
