// Clocks and sleeping.
//
// Time is counted in 100-nanosecond ticks (10,000,000 a second) throughout.
#pragma once

#include <cstdint>

namespace platform {

inline constexpr std::int64_t kTicksPerSecond = 10'000'000;

/// The wall clock: ticks since 1970-01-01 UTC. It may jump when the clock is set.
std::int64_t wallClockTicks() noexcept;

/// A monotonic clock: ticks since an arbitrary fixed point; never goes back.
std::int64_t monotonicTicks() noexcept;

/// Suspends the calling thread for `milliseconds` (nothing for 0 or less).
void sleepMilliseconds(std::int64_t milliseconds) noexcept;

/// Measures elapsed time on the monotonic clock.
class Stopwatch {
public:
    Stopwatch() noexcept : _start(monotonicTicks()) {}
    void reset() noexcept { _start = monotonicTicks(); }
    std::int64_t elapsedTicks() const noexcept { return monotonicTicks() - _start; }
    double elapsedSeconds() const noexcept {
        return static_cast<double>(elapsedTicks()) / static_cast<double>(kTicksPerSecond);
    }

private:
    std::int64_t _start;
};

}  // namespace platform
