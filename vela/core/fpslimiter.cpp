// The frame limiter's schedule.
#include "vela/core/fpslimiter.hpp"

#include "platform/exception.hpp"

#include <utility>

namespace vela {

namespace {
constexpr std::int64_t kTicksPerMillisecond = 10'000;
}

FPSLimiter::FPSLimiter(std::int32_t maxFPS) : FPSLimiter(maxFPS, Clock{}) {}

FPSLimiter::FPSLimiter(std::int32_t maxFPS, Clock clock) : _fps(maxFPS), _clock(std::move(clock)) {
    FR_ASSERT(maxFPS >= 1, "FPSLimiter needs a cap of at least 1 frame a second; make no limiter for an uncapped loop");
    FR_ASSERT(_clock.now && _clock.sleepMilliseconds, "FPSLimiter needs both a clock and a sleep");
    // The period in ticks, remainder dropped: at 60 frames a second it is 10,000,000 / 60 =
    // 166,666, so the real rate is a little above the cap.
    _skiphns = static_cast<std::int32_t>(platform::kTicksPerSecond / maxFPS);
    _next = static_cast<std::uint64_t>(_clock.now());
}

void FPSLimiter::wait() {
    // The deadline advances from the previous deadline, not from now, so a late frame leaves the
    // later deadlines where they were.
    _next += static_cast<std::uint64_t>(_skiphns);
    // Unsigned wrap-around, then reinterpreted: the signed difference of the two.
    _sleep = static_cast<std::int64_t>(_next - static_cast<std::uint64_t>(_clock.now()));
    if (_sleep <= 0) {
        return;
    }
    // Ticks become whole milliseconds: 166,666 ticks left sleeps 16 ms, and 5,000 ticks (half a
    // millisecond) sleeps 1 ms.
    _clock.sleepMilliseconds(_sleep < kTicksPerMillisecond ? 1 : _sleep / kTicksPerMillisecond);
}

}  // namespace vela
