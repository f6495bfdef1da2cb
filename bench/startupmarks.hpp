// The start-up benchmark's children (the game's start-up and its floor)
// note the moments they pass, on the monotonic clock and on the process's
// CPU clock (all its threads), and, after their first frame is shown, hand
// them all to the parent in one write on the pipe whose descriptor is their
// first argument. Nothing is written while they run, so the notes cost no
// system call but the clock reads. After the last mark a child may add a
// value that is not a time (the hash of its first frame's image).
#pragma once

#include <time.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace frostrun::bench {

class StartupMarks {
public:
    /// argv[1] is the report descriptor; without it the marks go nowhere.
    StartupMarks(int argc, char** argv) : _fd(argc > 1 ? std::atoi(argv[1]) : -1) {}

    /// Notes `name` (a literal) at the present moment.
    void mark(const char* name) noexcept {
        if (_count < _lines.size()) _lines[_count++] = Line{"mark", name, read(CLOCK_MONOTONIC),
                                                           read(CLOCK_PROCESS_CPUTIME_ID)};
    }

    /// Notes a value under `name` (a literal).
    void value(const char* name, long long v) noexcept {
        if (_count < _lines.size()) _lines[_count++] = Line{"value", name, v, 0};
    }

    /// Writes "mark name wall-ns cpu-ns" and "value name v" lines and ends the
    /// process at once (no teardown is timed or run): status 0 when the
    /// report went out whole.
    [[noreturn]] void reportAndExit() noexcept {
        char text[2048];
        std::size_t used = 0;
        for (std::size_t i = 0; i < _count && used < sizeof text; ++i) {
            const Line& line = _lines[i];
            const int n = std::snprintf(text + used, sizeof text - used, "%s %s %lld %lld\n", line.kind, line.name,
                                        line.first, line.second);
            if (n < 0) break;
            used += static_cast<std::size_t>(n);
        }
        if (used > sizeof text) used = sizeof text;
        const bool written = _fd >= 0 && write(_fd, text, used) == static_cast<ssize_t>(used);
        _exit(written ? 0 : 1);
    }

private:
    struct Line {
        const char* kind;
        const char* name;
        long long first;
        long long second;
    };

    static long long read(clockid_t clock) noexcept {
        timespec now{};
        clock_gettime(clock, &now);
        return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
    }

    int _fd;
    std::array<Line, 16> _lines{};
    std::size_t _count = 0;
};

}  // namespace frostrun::bench
