// The start-up benchmark's children (the game's start-up and its floor)
// note the moments they pass on the monotonic clock and, after their first
// frame is shown, hand them all to the parent in one write on the pipe whose
// descriptor is their first argument. Nothing is written while they run, so
// the notes cost no system call on the way. After the last mark a child may
// add a value that is not a time (the hash of its first frame's image).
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
        if (_count < _marks.size()) {
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            _marks[_count++] = Mark{name, static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec};
        }
    }

    /// Notes a value under `name` (a literal); call it after the last mark.
    void value(const char* name, long long v) noexcept {
        if (_count < _marks.size()) _marks[_count++] = Mark{name, v};
    }

    /// Writes "name nanoseconds" (or "name value") lines and ends the process at once (no
    /// teardown is timed or run): status 0 when the report went out whole.
    [[noreturn]] void reportAndExit() noexcept {
        char text[1024];
        std::size_t used = 0;
        for (std::size_t i = 0; i < _count && used < sizeof text; ++i) {
            const int n = std::snprintf(text + used, sizeof text - used, "%s %lld\n", _marks[i].name, _marks[i].ns);
            if (n < 0) break;
            used += static_cast<std::size_t>(n);
        }
        if (used > sizeof text) used = sizeof text;
        const bool written = _fd >= 0 && write(_fd, text, used) == static_cast<ssize_t>(used);
        _exit(written ? 0 : 1);
    }

private:
    struct Mark {
        const char* name;
        long long ns;
    };
    int _fd;
    std::array<Mark, 16> _marks{};
    std::size_t _count = 0;
};

}  // namespace frostrun::bench
