// frostrun_decodememory_bench: what the decode memory bound costs outside a
// decode. SDL_malloc and SDL_free of a small block, and a small surface made
// and freed, through the bound's functions (installed before main) beside the
// same through the functions SDL had, put back for the purpose and taken away
// again. The two sets take turns, a short block of calls each, which goes
// first alternating, so that the machine's load and clock weigh on both
// alike; each benchmark ends with the median block of each set and the
// bound's over SDL's, and the program with those ratios. Blocks pass freely
// between the two sets: the bound's delegate to the others.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/consoleoptions.hpp"
#include "vela/rendering/decodememory.hpp"

namespace {

// Calls in one timed block: some microseconds, short beside a time slice.
constexpr int kBlockCalls = 256;

void use(const vela::SdlMemoryFunctions& functions) {
    SDL_SetMemoryFunctions(functions.malloc, functions.calloc, functions.realloc, functions.free);
}

double median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// Each iteration times a block of `body` with SDL's own functions and one
// with the bound's, in alternating order; the bound's stay installed after.
template <typename Body>
void inTurns(benchmark::State& state, Body body) {
    std::vector<double> own;
    std::vector<double> bound;
    bool boundFirst = false;
    for (auto _ : state) {
        for (const bool boundTurn : {boundFirst, !boundFirst}) {
            use(boundTurn ? vela::boundMemoryFunctions() : vela::delegateMemoryFunctions());
            const auto start = std::chrono::steady_clock::now();
            for (int call = 0; call < kBlockCalls; ++call) body();
            const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
            (boundTurn ? bound : own).push_back(took.count() / kBlockCalls);
        }
        boundFirst = !boundFirst;
    }
    use(vela::boundMemoryFunctions());
    state.SetItemsProcessed(state.iterations() * 2 * kBlockCalls);
    state.counters["sdl_ns"] = median(own);
    state.counters["bound_ns"] = median(bound);
    state.counters["bound/sdl"] = median(bound) / median(own);
}

void mallocFree(benchmark::State& state) {
    inTurns(state, [] {
        void* block = SDL_malloc(64);
        benchmark::DoNotOptimize(block);
        SDL_free(block);
    });
}
BENCHMARK(mallocFree);

void surface(benchmark::State& state) {
    inTurns(state, [] {
        SDL_Surface* made = SDL_CreateRGBSurface(0, 16, 16, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000);
        benchmark::DoNotOptimize(made);
        SDL_FreeSurface(made);
    });
}
BENCHMARK(surface);

class RatioReporter : public frostrun::bench::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // One figure a benchmark: the run itself, or the median of repetitions.
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            const auto ratio = run.counters.find("bound/sdl");
            if (ratio != run.counters.end()) _ratio[run.run_name.str()] = ratio->second.value;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& [name, ratio] : _ratio)
            std::printf("%s: bound / SDL's own functions: %.3f (median blocks of %d calls, in turns)\n", name.c_str(),
                        ratio, kBlockCalls);
    }

private:
    std::map<std::string, double> _ratio;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
