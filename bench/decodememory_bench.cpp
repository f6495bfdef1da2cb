// frostrun_decodememory_bench: what the decode memory bound costs outside a
// decode. SDL_malloc and SDL_free of a small block, and a small surface made
// and freed, through the bound's functions (installed before main) beside the
// same through the functions SDL had, put back for the run and taken away
// again; ends with the bound's time over theirs. Blocks pass freely between
// the two sets: the bound's delegate to the others.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/consoleoptions.hpp"
#include "vela/rendering/decodememory.hpp"

namespace {

void use(const vela::SdlMemoryFunctions& functions) {
    SDL_SetMemoryFunctions(functions.malloc, functions.calloc, functions.realloc, functions.free);
}

// Runs `body` with SDL's memory functions set to the bound's (`bound`) or to
// the ones SDL had, and the bound's again afterwards.
template <typename Body>
void withFunctions(benchmark::State& state, bool bound, Body body) {
    use(bound ? vela::boundMemoryFunctions() : vela::delegateMemoryFunctions());
    for (auto _ : state) body();
    use(vela::boundMemoryFunctions());
}

void mallocFree(benchmark::State& state, bool bound) {
    withFunctions(state, bound, [] {
        void* block = SDL_malloc(64);
        benchmark::DoNotOptimize(block);
        SDL_free(block);
    });
}

void surface(benchmark::State& state, bool bound) {
    withFunctions(state, bound, [] {
        SDL_Surface* made = SDL_CreateRGBSurface(0, 16, 16, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000);
        benchmark::DoNotOptimize(made);
        SDL_FreeSurface(made);
    });
}

BENCHMARK_CAPTURE(mallocFree, sdl, false);
BENCHMARK_CAPTURE(mallocFree, bound, true);
BENCHMARK_CAPTURE(surface, sdl, false);
BENCHMARK_CAPTURE(surface, bound, true);

class RatioReporter : public frostrun::bench::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // One figure a benchmark: the run itself, or the median of repetitions.
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            _cpu[run.run_name.str()] = run.GetAdjustedCPUTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const char* name : {"mallocFree", "surface"}) {
            const double sdl = _cpu[std::string(name) + "/sdl"];
            const double bound = _cpu[std::string(name) + "/bound"];
            if (sdl > 0 && bound > 0) std::printf("%s: bound / SDL's own functions: %.3f\n", name, bound / sdl);
        }
    }

private:
    std::map<std::string, double> _cpu;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
