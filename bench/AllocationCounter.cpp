#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
std::uint64_t g_allocations = 0;
}

// Defined in their own translation unit, so that no call site sees both the replacement and
// its malloc at once.
void* operator new(std::size_t size)
{
    ++g_allocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

AllocationCounter::AllocationCounter(benchmark::State& state) : m_state{state}, m_start{g_allocations} {}

AllocationCounter::~AllocationCounter()
{
    m_state.counters["allocs_per_iter"] = benchmark::Counter(static_cast<double>(g_allocations - m_start), benchmark::Counter::kAvgIterations);
}

std::uint64_t AllocationCounter::Total() { return g_allocations; }
