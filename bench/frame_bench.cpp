// The busiest frame of the real game at scale 4 (768 × 512 pixels): 64
// obstacles, 6 houses, 16 score labels and 8 presents in flight, drawn with
// llvmpipe. The world is put back to that state before every frame (a copy
// of the game state, a few kilobytes) so every frame draws the same load.
// The budget at the default cap is 1 / 240 s = 4.167 ms a frame; the
// `budget` counter is the share of it one frame takes.
#include <benchmark/benchmark.h>

#include "benchgame.hpp"

namespace frostrun::bench {
namespace {

void busiestFrames(benchmark::State& state) {
    platform::seedRandom(42);
    BenchWorld world;
    Game game(240);
    fillBusiest(game);
    const Game busiest = game;
    for (auto _ : state) {
        game = busiest;
        game.frame(*world.screen, *world.canvas);
    }
    state.counters["budget"] = benchmark::Counter(static_cast<double>(state.iterations()) / 240.0,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The main thread's CPU time (the game and the engine's GL calls).
void BM_BusiestFrame(benchmark::State& state) { busiestFrames(state); }
BENCHMARK(BM_BusiestFrame)->Unit(benchmark::kMicrosecond);

// The whole process's CPU time, llvmpipe's rasteriser threads included.
void BM_BusiestFrameAllThreads(benchmark::State& state) { busiestFrames(state); }
BENCHMARK(BM_BusiestFrameAllThreads)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

}  // namespace
}  // namespace frostrun::bench

BENCHMARK_MAIN();
