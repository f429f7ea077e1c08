#pragma once

// The layout engine's benchmark scenarios, shared by the timed benchmarks and by the program
// that runs them a given number of times for callgrind. Each scenario is one step that can be
// repeated: Step() alternates between two states, so every step does the same work.

#include "tests/support/DemoWindows.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

namespace layout::scenarios {

// A pass in which nothing moves: ordering and placement with every Set bounds finding its
// bounds unchanged.
template <typename Form>
struct ArrangeAtTheDesignedSize {
    Form form;
    void Step() { form.Window.Arrange(); }
};

// One step of a live resize: the window's pass and the nested passes of every container that
// changed size.
template <typename Form>
struct ResizeByOnePixel {
    Form form;
    bool taller{false};
    void Step()
    {
        taller = !taller;
        form.SetClientSize({688, taller ? 454 : 453});
    }
};

// A container whose children come in every stacking alignment and in scrambled positions, so
// that each group has real ordering work; every pass changes the width and so moves them all.
struct ContainerPass {
    fixtures::TestControl container{"Container", WindowKind::Windowed};
    std::deque<fixtures::TestControl> children;
    bool wider{false};

    explicit ContainerPass(int count)
    {
        container.SetBounds({0, 0, 1000, 1000});
        constexpr std::array aligns{Align::Top, Align::Bottom, Align::Left, Align::Right};
        std::uint32_t scramble = 12345;
        for (int i = 0; i < count; ++i) {
            fixtures::TestControl& child = children.emplace_back("Child" + std::to_string(i), WindowKind::Windowed);
            scramble = scramble * 1664525u + 1013904223u;
            const int position = static_cast<int>(scramble % 100000u);
            child.SetContainer(&container);
            child.SetAlign(aligns[static_cast<std::size_t>(i) % aligns.size()]);
            child.SetBounds({position, position, 3, 3});
            child.SetHasWindow(true);
        }
        container.CreateWindows();
    }
    void Step()
    {
        wider = !wider;
        container.SetWidth(wider ? 1001 : 1000);
    }
};

} // namespace layout::scenarios
