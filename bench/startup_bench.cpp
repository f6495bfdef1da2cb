// Process start to the first presented frame: each repetition starts this
// program again as a child (off-screen window, scale 4), which runs the
// game's start-up and one frame, then reports through a pipe; the parent
// times from just before the process is spawned to the report.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>
#include <string>

#include <benchmark/benchmark.h>

#include "game/frostrun.hpp"
#include "platform/clock.hpp"

extern char** environ;

namespace {

std::string selfPath;

int child(int reportFd) {
    frostrun::Options options;  // scale 4, the default cap
    frostrun::Frostrun app(options, std::string(FROSTRUN_SOURCE_DIR) + "/assets/textures.png");
    app.frame();
    const char done = 'x';
    const bool written = write(reportFd, &done, 1) == 1;
    _exit(written ? 0 : 1);
}

void BM_StartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        int fds[2];
        if (pipe(fds) != 0) {
            state.SkipWithError("pipe");
            return;
        }
        const std::string fd = std::to_string(fds[1]);
        char flag[] = "--child";
        std::string program = selfPath;
        char* argv[] = {program.data(), flag, const_cast<char*>(fd.c_str()), nullptr};
        const platform::Stopwatch clock;
        pid_t pid = 0;
        if (posix_spawn(&pid, selfPath.c_str(), nullptr, nullptr, argv, environ) != 0) {
            state.SkipWithError("spawn");
            return;
        }
        close(fds[1]);
        char done = 0;
        const bool reported = read(fds[0], &done, 1) == 1;
        state.SetIterationTime(clock.elapsedSeconds());
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        if (!reported || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the child did not present a frame");
            return;
        }
    }
}
BENCHMARK(BM_StartToFirstFrame)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(21)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0) {
        return child(std::atoi(argv[2]));
    }
    selfPath = argv[0];
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
