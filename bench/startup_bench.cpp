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
// Prints, for both, each mark's median wall time since the spawn and median
// CPU time of the process (all its threads) up to it; then the medians and
// minima of the whole start-up and the game's over the floor's. On a busy
// machine the wall times wander with the scheduler; the CPU times less so.
#include <spawn.h>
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

struct Mark {
    std::string name;
    double wallMs;  // since the spawn
    double cpuMs;   // the process's CPU time up to the mark
};

struct Run {
    std::vector<Mark> marks;  // in the child's order
    long long image = 0;      // the hash of the first frame's off-screen image
};

// Spawns `program` with the write end of a pipe as its argument and reads
// its report; exits the benchmark when the child fails (a failed start-up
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
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s did not show its first frame (status %d)\n", program.c_str(), status);
        std::exit(1);
    }
    Run run;
    std::istringstream lines(text);
    std::string kind;
    std::string name;
    long long first = 0;
    long long second = 0;
    while (lines >> kind >> name >> first >> second) {
        if (kind == "mark") {
            run.marks.push_back(Mark{name, static_cast<double>(first - spawned) / 1e6, static_cast<double>(second) / 1e6});
        } else if (name == "image") {
            run.image = first;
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

double least(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }

class Series {
public:
    Series(std::string label, std::string program) : _label(std::move(label)), _program(std::move(program)) {}

    /// The unmeasured first run: it fixes the image every later run must show.
    long long warmUp() { return _image = runOnce(_program).image; }

    void measure() {
        const Run run = runOnce(_program);
        if (run.image != _image) {
            std::fprintf(stderr, "%s showed another first frame than before\n", _program.c_str());
            std::exit(1);
        }
        if (_order.empty()) {
            for (const Mark& mark : run.marks) _order.push_back(mark.name);
        }
        for (const Mark& mark : run.marks) {
            _wall[mark.name].push_back(mark.wallMs);
            _cpu[mark.name].push_back(mark.cpuMs);
        }
    }

    void print() const {
        std::printf("%-6s wall:", _label.c_str());
        for (const std::string& name : _order) std::printf("  %s %.1f", name.c_str(), median(_wall.at(name)));
        std::printf("\n%-6s CPU: ", "");
        for (const std::string& name : _order) std::printf("  %s %.1f", name.c_str(), median(_cpu.at(name)));
        std::printf("\n");
    }

    /// The whole start-up, to the last mark.
    const std::vector<double>& wall() const { return _wall.at(_order.back()); }
    const std::vector<double>& cpu() const { return _cpu.at(_order.back()); }

private:
    std::string _label;
    std::string _program;
    long long _image = 0;
    std::vector<std::string> _order;                   // the marks' names, as the child gives them
    std::map<std::string, std::vector<double>> _wall;  // milliseconds since the spawn, per mark
    std::map<std::string, std::vector<double>> _cpu;   // CPU milliseconds up to the mark
};

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 21;
    if (rounds < 1) {
        std::fprintf(stderr, "usage: %s [rounds >= 1]\n", argv[0]);
        return 2;
    }
    const std::string self = argv[0];
    const std::string folder = self.find('/') == std::string::npos ? "." : self.substr(0, self.rfind('/'));
    Series game("game", folder + "/frostrun_startup_game");
    Series floor("floor", folder + "/frostrun_startup_floor");
    // One unmeasured run of each first: the files they read are then cached
    // for every measured run alike. Both must show the same image, or the
    // floor would not be the floor of this start-up.
    if (game.warmUp() != floor.warmUp()) {
        std::fprintf(stderr, "the floor's first frame differs from the game's\n");
        return 1;
    }
    for (int round = 0; round < rounds; ++round) {
        if (round % 2 == 0) {
            game.measure();
            floor.measure();
        } else {
            floor.measure();
            game.measure();
        }
    }
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    std::printf("start to first shown frame, %d rounds, video driver %s; medians in ms\n", rounds,
                driver != nullptr ? driver : "(SDL's choice)");
    game.print();
    floor.print();
    std::printf("start-up: wall median %.1f, least %.1f; CPU median %.1f, least %.1f ms\n", median(game.wall()),
                least(game.wall()), median(game.cpu()), least(game.cpu()));
    std::printf("floor:    wall median %.1f, least %.1f; CPU median %.1f, least %.1f ms\n", median(floor.wall()),
                least(floor.wall()), median(floor.cpu()), least(floor.cpu()));
    std::printf("ratio start-up / floor: wall %.3f (medians), %.3f (least); CPU %.3f (medians), %.3f (least)\n",
                median(game.wall()) / median(floor.wall()), least(game.wall()) / least(floor.wall()),
                median(game.cpu()) / median(floor.cpu()), least(game.cpu()) / least(floor.cpu()));
    return 0;
}
