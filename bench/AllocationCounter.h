#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

// Counts the allocations made while it lives and reports them per iteration of the benchmark
// as the counter "allocs_per_iter". Linking AllocationCounter.cpp replaces the global operator
// new of the whole benchmark program with one that counts. Single-threaded: the benchmarks run
// one at a time.
class AllocationCounter {
public:
    explicit AllocationCounter(benchmark::State& state);
    ~AllocationCounter();

    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    // Allocations of the whole program so far.
    static std::uint64_t Total();

private:
    benchmark::State& m_state;
    std::uint64_t m_start{0};
};
