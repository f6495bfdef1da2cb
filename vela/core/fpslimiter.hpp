// FPSLimiter: caps the frame rate on a fixed, absolute schedule.
//
// The frame loop calls `wait` once at the end of every frame; `wait` sleeps
// until that frame's deadline. Deadlines lie exactly one period apart starting
// one period after construction, and a late frame does not move them: the
// frames after a slow one run without sleeping until they have caught up, so
// the average rate stays at 10,000,000 / period frames a second.
//
// The schedule reads the monotonic clock (100-ns ticks), so setting the system
// time of day neither freezes nor races the game. The clock and the sleep are
// injectable so that tests can drive the limiter with a fake time.
#pragma once

#include "platform/clock.hpp"

#include <cstdint>
#include <functional>

namespace vela {

class FPSLimiter {
public:
    /// Where the limiter reads the time and how it sleeps.
    struct Clock {
        /// The current time in 100-ns ticks; only differences are used.
        std::function<std::int64_t()> now = platform::monotonicTicks;
        /// Suspends the calling thread for a whole number of milliseconds (> 0).
        std::function<void(std::int64_t)> sleepMilliseconds = platform::sleepMilliseconds;
    };

    /// A limiter to `maxFPS` frames a second (at least 1) on the monotonic
    /// clock; the first deadline is one period from now.
    explicit FPSLimiter(std::int32_t maxFPS);
    /// The same on the given clock and sleep.
    FPSLimiter(std::int32_t maxFPS, Clock clock);
    virtual ~FPSLimiter() = default;

    /// Sleeps until the next deadline: the time left, in whole milliseconds
    /// with the remainder dropped, or one millisecond when less than one is
    /// left; nothing when the deadline has passed.
    virtual void wait();

    /// The cap given to the constructor.
    std::int32_t fps() const noexcept { return _fps; }
    /// The period in ticks: 10,000,000 / cap, the remainder dropped.
    std::int32_t skiphns() const noexcept { return _skiphns; }
    /// The current deadline in ticks of the clock.
    std::uint64_t next() const noexcept { return _next; }
    /// The time left before the deadline as the last `wait` computed it (ticks).
    std::int64_t lastSleep() const noexcept { return _sleep; }

private:
    std::int32_t _fps;
    std::int32_t _skiphns;
    std::uint64_t _next;
    std::int64_t _sleep = 0;
    Clock _clock;
};

}  // namespace vela
