// Heap allocations of the real game over 10,000 steady frames at scale 4,
// with scripted steering, aiming and throwing, crashes and retries: every
// operator new of the process is counted (the graphics driver's own C
// allocations are not). 600 frames warm up first (the matrix stack reaches
// its deepest nesting, the driver its buffers).

#include <benchmark/benchmark.h>

#include "benchgame.hpp"
#include "tests/support/countingnew.hpp"

namespace frostrun::bench {
namespace {

void BM_AllocationsOver10000Frames(benchmark::State& state) {
    platform::seedRandom(7);
    BenchWorld world;
    Game game(240);
    long counted = 0;
    int retries = 0;
    for (auto _ : state) {
        for (int i = 0; i < 600; ++i) game.frame(*world.screen, *world.canvas);
        const long before = testsupport::heapAllocations();
        for (int i = 0; i < 10000; ++i) {
            game.frame(*world.screen, *world.canvas);
            if (game.pelko.failFrame >= 1.0) {
                ++retries;
                game.clickRetry();
            }
        }
        counted = testsupport::heapAllocations() - before;
    }
    state.counters["allocations"] = static_cast<double>(counted);
    state.counters["retries"] = retries;
}
BENCHMARK(BM_AllocationsOver10000Frames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace frostrun::bench

BENCHMARK_MAIN();
