// frostrun_decode_bench [atlas]: what keeping the decoders' words off the
// console costs a load. A capture of standard error (a pipe and a draining
// thread) on its own, beside a whole load of the game's atlas through
// Bitmap::load, which runs one; ends with the capture's share of a load.
// The atlas is the source tree's, found from any folder, unless one is named.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "bench/consoleoptions.hpp"
#include "platform/stderrcapture.hpp"
#include "vela/rendering/bitmap.hpp"

namespace {

std::string atlasPath = FROSTRUN_SOURCE_DIR "/assets/textures.png";

void captureAlone(benchmark::State& state) {
    for (auto _ : state) {
        platform::StandardErrorCapture capture;
        benchmark::DoNotOptimize(capture.finish());
    }
}
BENCHMARK(captureAlone);

void loadAtlas(benchmark::State& state) {
    for (auto _ : state) {
        const vela::Bitmap atlas = vela::Bitmap::load(atlasPath);
        benchmark::DoNotOptimize(atlas.surface());
    }
}
BENCHMARK(loadAtlas);

class ShareReporter : public frostrun::bench::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool capture = run.benchmark_name() == "captureAlone";
            (capture ? _capture : _load) = run.GetAdjustedRealTime();
            (capture ? _captureCpu : _loadCpu) = run.GetAdjustedCPUTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        // Wall time waits for the draining thread to be scheduled: on a
        // loaded machine the processor time is the steadier figure.
        if (_load > 0 && _loadCpu > 0) {
            std::printf("capture / atlas load: %.3f of the time, %.3f of the processor time\n", _capture / _load,
                        _captureCpu / _loadCpu);
        }
    }

private:
    double _capture = 0;
    double _load = 0;
    double _captureCpu = 0;
    double _loadCpu = 0;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (argc > 1) atlasPath = argv[1];
    try {
        ShareReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "frostrun_decode_bench: %s\n", error.what());
        return 1;
    }
    benchmark::Shutdown();
}
