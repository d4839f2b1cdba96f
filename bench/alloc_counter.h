#pragma once
// Counts every heap allocation of the benchmark program by replacing the global operator new: what the
// "allocs/frame" counters read around their timed loops. Include it in exactly one file of a program (the
// replacements are ordinary definitions; a second copy is a link error, not a silent double count).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {

inline std::atomic<long long> g_allocations{0};

inline long long Allocations() {
    return g_allocations.load(std::memory_order_relaxed);
}

// Times `step` once per iteration and reports the heap allocations it made per step as "allocs_per_frame".
template <class Step>
void TimeSteps(benchmark::State& state, Step&& step) {
    long long allocations = 0;
    long long steps = 0;
    for (auto _ : state) {
        const long long before = Allocations();
        step();
        allocations += Allocations() - before;
        ++steps;
    }
    state.counters["allocs_per_frame"] =
        steps ? static_cast<double>(allocations) / static_cast<double>(steps) : 0.0;
}

}  // namespace bench

void* operator new(std::size_t size) {
    bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Once inlined, GCC takes these for freeing the memory of a `new` expression; they are its matching pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
