// The frame as players get it: the game's own start-up (its Window at scale 4,
// 768 × 512, blending on, the atlas, the display scale) and `Game.frame`
// whole (events, world, draws, `display`, swap), frames back to back with no
// limiter. Run it on SDL's offscreen driver and under Xvfb (the README gives
// both commands).
//
// Two worlds: the busiest the rules allow (every ring full) and a typical
// one (a run of the bench's input script after ten seconds of play); both
// are put back before every frame, so every frame draws the same load.
// Three presents, side by side in this run:
//   now   `display(null)`, what the game calls;
//   old   `display` with the default program passed explicitly: the same
//         program and pixels, but the window then clears all of itself and
//         keeps blending on while it draws the display plane, as every
//         present did before the opaque image got its cheaper present;
//   none  no present at all (the frame's drawing is flushed instead), the
//         floor from which the present's share is taken.
// Per frame: main-thread CPU, whole-process CPU (llvmpipe's threads
// included) and wall time, the medians of the repetitions; the closing lines
// give the present's share of each and now / old.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/consoleoptions.hpp"
#include "benchgame.hpp"
#include "game/frostrun.hpp"

namespace frostrun::bench {
namespace {

enum class Present { Now, Old, None };

constexpr std::array<std::pair<Present, const char*>, 3> kPresents{
    {{Present::Now, "now"}, {Present::Old, "old"}, {Present::None, "none"}}};

double seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

/// The game's screen on its own window (what `WindowScreen` does) without
/// the limiter's wait; the bench's input script follows the platform's events.
class RealFrameScreen final : public Screen {
public:
    RealFrameScreen(vela::Window& window, Present present) : _window(window), _script(window), _present(present) {}

    bool open() const override { return _window.open(); }
    bool pollEvent(vela::WindowEvent& event) override {
        return _window.pollEvent(event) || _script.pollEvent(event);
    }
    void close() override { _window.close(); }
    ViewSize size() const override { return ViewSize{_window.width(), _window.height()}; }
    void clear(float r, float g, float b) override { _window.clear(r, g, b); }
    void display() override {
        switch (_present) {
            case Present::Now: _window.display(nullptr); break;
            case Present::Old: _window.display(vela::ShaderProgram::defaultShader()); break;
            case Present::None: glFlush(); break;
        }
    }
    void waitForNextFrame() override {}

private:
    vela::Window& _window;  // not owned
    BenchScreen _script;    // only its input script is used
    Present _present;
};

/// Per-frame costs of one present, summed over its blocks.
struct Costs {
    double thread = 0.0;
    double process = 0.0;
    double wall = 0.0;
    std::int64_t frames = 0;
};

/// Each iteration runs a block of frames with every present in turn (the
/// first of the turn rotates), so that the three share the machine's load
/// as it comes and goes; a block ends with its GL work finished, so each is
/// charged its own drawing.
void realFrames(benchmark::State& state, Frostrun& app, const Game& world) {
    constexpr int kBlock = 8;
    std::array<RealFrameScreen, 3> screens{RealFrameScreen(app.window(), Present::Now),
                                           RealFrameScreen(app.window(), Present::Old),
                                           RealFrameScreen(app.window(), Present::None)};
    std::array<Costs, 3> costs{};
    Game& game = app.game();
    std::size_t first = 0;
    for (auto _ : state) {
        for (std::size_t turn = 0; turn < screens.size(); ++turn) {
            const std::size_t v = (first + turn) % screens.size();
            glFinish();
            const double thread0 = seconds(CLOCK_THREAD_CPUTIME_ID);
            const double process0 = seconds(CLOCK_PROCESS_CPUTIME_ID);
            const double wall0 = seconds(CLOCK_MONOTONIC);
            for (int i = 0; i < kBlock; ++i) {
                game = world;
                game.frame(screens[v], app.canvas());
            }
            glFinish();
            costs[v].thread += seconds(CLOCK_THREAD_CPUTIME_ID) - thread0;
            costs[v].process += seconds(CLOCK_PROCESS_CPUTIME_ID) - process0;
            costs[v].wall += seconds(CLOCK_MONOTONIC) - wall0;
            costs[v].frames += kBlock;
        }
        first = (first + 1) % screens.size();
    }
    for (std::size_t v = 0; v < screens.size(); ++v) {
        const std::string name = kPresents[v].second;
        const double frames = static_cast<double>(std::max<std::int64_t>(costs[v].frames, 1));
        state.counters[name + "_thread_ms"] = costs[v].thread * 1e3 / frames;
        state.counters[name + "_process_ms"] = costs[v].process * 1e3 / frames;
        state.counters[name + "_wall_ms"] = costs[v].wall * 1e3 / frames;
    }
}

/// Ten seconds of play at the default cap with the bench's input script,
/// drawn but not presented; a crash is retried so that the world stays in
/// play.
Game typicalWorld(Frostrun& app) {
    Game game(240);
    RealFrameScreen screen(app.window(), Present::None);
    for (int i = 0; i < 2400; ++i) {
        game.frame(screen, app.canvas());
        if (game.pelko.failed) game.clickRetry();
    }
    return game;
}

/// Keeps the median of each counter over the repetitions and closes with
/// the present's share and the before/after ratio.
class RealFrameReporter : public frostrun::bench::ConsoleReporter {
public:

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            for (const auto& [counter, value] : run.counters) {
                _samples[run.run_name.function_name][counter].push_back(value);
            }
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const char* world : {"busiest", "typical"}) {
            std::printf("\n%s world, ms per frame (median of the repetitions):\n", world);
            for (const char* measure : {"thread", "process", "wall"}) {
                const double now = median(world, "now", measure);
                const double old = median(world, "old", measure);
                const double none = median(world, "none", measure);
                if (now <= 0.0 || old <= 0.0) continue;
                std::printf("  %-8s now %.3f, old %.3f, no present %.3f; present's share now %.0f %%, old %.0f %%; "
                            "now / old %.3f\n",
                            measure, now, old, none, 100.0 * (now - none) / now, 100.0 * (old - none) / old,
                            now / old);
            }
        }
    }

private:
    double median(const char* world, const char* present, const char* measure) {
        std::vector<double> v =
            _samples[std::string("BM_RealFrame/") + world][std::string(present) + "_" + measure + "_ms"];
        if (v.empty()) return 0.0;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
    std::map<std::string, std::map<std::string, std::vector<double>>> _samples;
};

}  // namespace
}  // namespace frostrun::bench

namespace {

// Whether the command line gives the library's flag `name` (`--name=...`).
bool given(int argc, char** argv, const std::string& name) {
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]).starts_with("--" + name + "=")) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace frostrun;
    using namespace frostrun::bench;
    // Two seconds of main-thread CPU a repetition, three repetitions, unless
    // the library's own flags say otherwise (a brief run, say).
    const bool minTimeGiven = given(argc, argv, "benchmark_min_time");
    const bool repetitionsGiven = given(argc, argv, "benchmark_repetitions");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    platform::seedRandom(42);
    Options options;  // scale 4, the default cap, nearest-neighbour
    Frostrun app(options, std::string(FROSTRUN_SOURCE_DIR) + "/assets/textures.png");
    std::printf("video driver: %s; renderer: %s\n", SDL_GetCurrentVideoDriver(),
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

    Game busiest(240);
    fillBusiest(busiest);
    const Game typical = typicalWorld(app);
    std::printf("typical world: %u obstacles, %u houses, %u presents in flight, %u score labels\n",
                typical.road.activeObstacles.length(), typical.road.houses.length(), typical.gifts.length(),
                typical.scoreParticles.length());

    for (const auto& [name, world] : {std::pair<const char*, const Game*>{"busiest", &busiest},
                                      std::pair<const char*, const Game*>{"typical", &typical}}) {
        benchmark::internal::Benchmark* const frames = benchmark::RegisterBenchmark(
            (std::string("BM_RealFrame/") + name).c_str(),
            [&app, world = world](benchmark::State& state) { realFrames(state, app, *world); });
        frames->Unit(benchmark::kMillisecond);
        if (!minTimeGiven) frames->MinTime(2.0);
        if (!repetitionsGiven) frames->Repetitions(3);
    }
    RealFrameReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
