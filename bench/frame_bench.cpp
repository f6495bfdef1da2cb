// The busiest frame of the real game on the off-screen window at scale 4:
// 64 obstacles, 6 houses, 16 score labels and 8 presents in flight. The
// world is put back to that state before every frame (a copy of the game
// state, a few kilobytes) so that every frame draws the same load. The
// budget at the default cap is 1 / 240 s = 4.167 ms a frame.
#include <benchmark/benchmark.h>

#include "benchgame.hpp"

namespace frostrun::bench {
namespace {

void BM_BusiestFrame(benchmark::State& state) {
    platform::seedRandom(42);
    Frostrun app(benchOptions(), atlasPath());
    BenchScreen screen(app.window());
    fillBusiest(app.game());
    const Game busiest = app.game();
    for (auto _ : state) {
        app.game() = busiest;
        app.game().frame(screen, app.canvas());
    }
    state.counters["budget_share"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * (1.0 / 240.0),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BusiestFrame)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_BusiestFrame)->Name("BM_BusiestFrame_MainThreadCPU")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace frostrun::bench

BENCHMARK_MAIN();
