// Process start to the first shown frame, the game's start-up against its
// floor. Each round spawns the game's start-up (frostrun_startup_game: what
// frostrun's main does with no options, up to its first frame) and the floor
// (frostrun_startup_floor: a program of its own doing only what that start-up
// cannot skip) as fresh processes, in alternating order so that both meet the
// same machine, and times each from just before its spawn to the moment its
// first frame was swapped onto the window (its last mark). Both children sit
// beside this program. The video driver is the environment's
// (SDL_VIDEODRIVER=offscreen, or an X server).
//
//   frostrun_startup_bench [rounds]     (21 by default)
//
// Prints each mark's median time since the spawn and the median CPU time of
// the whole process (all its threads, to its exit) for both, the medians and
// minima of the whole start-up, and the game's over the floor's. On a busy
// machine the wall times wander with the scheduler; the CPU times less so.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace {

long long nowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

// One run's marks in milliseconds since the spawn, in the child's order.
using Marks = std::vector<std::pair<std::string, double>>;

struct Run {
    Marks marks;
    double cpuMs = 0;     // the whole process's CPU time, user and system, to its exit
    long long image = 0;  // the hash of the first frame's off-screen image
};

// Spawns `program` with the write end of a pipe as its argument and reads
// its marks; exits the benchmark when the child fails (a failed start-up
// timed as a fast one would be a lie).
Run runOnce(const std::string& program) {
    int fds[2];
    if (pipe(fds) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    std::string fd = std::to_string(fds[1]);
    std::string path = program;
    char* argv[] = {path.data(), fd.data(), nullptr};
    const long long spawned = nowNs();
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        std::perror(program.c_str());
        std::exit(1);
    }
    close(fds[1]);
    std::string text;
    char buffer[1024];
    ssize_t got = 0;
    while ((got = read(fds[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(got));
    close(fds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || text.empty()) {
        std::fprintf(stderr, "%s did not show its first frame (status %d)\n", program.c_str(), status);
        std::exit(1);
    }
    Run run;
    run.cpuMs = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    std::istringstream lines(text);
    std::string name;
    long long at = 0;
    while (lines >> name >> at) {
        if (name == "image") {
            run.image = at;
        } else {
            run.marks.emplace_back(name, static_cast<double>(at - spawned) / 1e6);
        }
    }
    if (run.marks.empty()) {
        std::fprintf(stderr, "%s reported no time\n", program.c_str());
        std::exit(1);
    }
    return run;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Series {
    Series(std::string name, std::string path) : label(std::move(name)), program(std::move(path)) {}

    std::string label;
    std::string program;
    std::vector<std::string> order;               // the marks' names, as the child gives them
    std::map<std::string, std::vector<double>> at;  // milliseconds since the spawn, per mark
    std::vector<double> shown;                    // the last mark of every run
    std::vector<double> cpu;                      // the process's CPU time of every run
    long long image = 0;                          // of the unmeasured first run

    void add(const Run& run) {
        if (run.image != image) {
            std::fprintf(stderr, "%s showed another first frame than before\n", program.c_str());
            std::exit(1);
        }
        const Marks& marks = run.marks;
        if (order.empty()) {
            for (const auto& [name, ms] : marks) order.push_back(name);
        }
        for (const auto& [name, ms] : marks) at[name].push_back(ms);
        shown.push_back(marks.back().second);
        cpu.push_back(run.cpuMs);
    }

    void print() const {
        std::printf("%-6s", label.c_str());
        for (const std::string& name : order) std::printf("  %s %.1f", name.c_str(), median(at.at(name)));
        std::printf("   (median ms since spawn); CPU %.1f ms\n", median(cpu));
    }
};

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 21;
    if (rounds < 1) {
        std::fprintf(stderr, "usage: %s [rounds >= 1]\n", argv[0]);
        return 2;
    }
    std::string self = argv[0];
    const std::string folder = self.find('/') == std::string::npos ? "." : self.substr(0, self.rfind('/'));
    Series game("game", folder + "/frostrun_startup_game");
    Series floor("floor", folder + "/frostrun_startup_floor");
    // One unmeasured run of each first: the files they read are then cached
    // for every measured run alike. Both must show the same image, or the
    // floor would not be the floor of this start-up.
    game.image = runOnce(game.program).image;
    floor.image = runOnce(floor.program).image;
    if (game.image != floor.image) {
        std::fprintf(stderr, "the floor's first frame differs from the game's\n");
        return 1;
    }
    for (int round = 0; round < rounds; ++round) {
        if (round % 2 == 0) {
            game.add(runOnce(game.program));
            floor.add(runOnce(floor.program));
        } else {
            floor.add(runOnce(floor.program));
            game.add(runOnce(game.program));
        }
    }
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    std::printf("start to first shown frame, %d rounds, video driver %s\n", rounds,
                driver != nullptr ? driver : "(SDL's choice)");
    game.print();
    floor.print();
    const double gameMedian = median(game.shown);
    const double floorMedian = median(floor.shown);
    const double gameMin = *std::min_element(game.shown.begin(), game.shown.end());
    const double floorMin = *std::min_element(floor.shown.begin(), floor.shown.end());
    std::printf("start-up: median %.1f ms, least %.1f ms; floor: median %.1f ms, least %.1f ms\n", gameMedian,
                gameMin, floorMedian, floorMin);
    std::printf("ratio start-up / floor: %.3f (medians), %.3f (least); CPU time %.3f (medians)\n",
                gameMedian / floorMedian, gameMin / floorMin, median(game.cpu) / median(floor.cpu));
    return 0;
}
