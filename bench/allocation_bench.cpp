// Heap allocations of the real game over 10,000 steady frames on the
// off-screen window, with scripted steering, aiming and throwing: every
// operator new of the process is counted (the graphics driver's own C
// allocations are not). The first 600 frames warm up (the matrix stack
// reaches its deepest nesting, the driver its buffers); then the count must
// stay where it is.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include <benchmark/benchmark.h>

#include "benchgame.hpp"

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace frostrun::bench {
namespace {

void BM_AllocationsOver10000Frames(benchmark::State& state) {
    platform::seedRandom(7);
    Frostrun app(benchOptions(), atlasPath());
    BenchScreen screen(app.window());
    long counted = 0;
    int crashes = 0;
    for (auto _ : state) {
        for (int i = 0; i < 600; ++i) app.game().frame(screen, app.canvas());
        const long before = allocations.load();
        for (int i = 0; i < 10000; ++i) {
            app.game().frame(screen, app.canvas());
            if (app.game().phase() == Phase::GameOver && app.game().pelko.failFrame >= 1.0) {
                ++crashes;
                app.game().clickRetry();
            }
        }
        counted = allocations.load() - before;
    }
    state.counters["allocations"] = static_cast<double>(counted);
    state.counters["retries"] = crashes;
}
BENCHMARK(BM_AllocationsOver10000Frames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace frostrun::bench

BENCHMARK_MAIN();
