/*
 * Reads the system and steady clocks and converts their time since epoch into 100-nanosecond
 * ticks, truncating toward zero. Sleeping goes through the standard thread library.
 */
#include "platform/clock.hpp"

#include <chrono>
#include <thread>

namespace platform {

namespace {
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, kTicksPerSecond>>;
}

std::int64_t wallClockTicks() noexcept {
    return std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::int64_t monotonicTicks() noexcept {
    return std::chrono::duration_cast<Ticks>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void sleepMilliseconds(std::int64_t milliseconds) noexcept {
    // Zero and negative requests return at once.
    if (milliseconds > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
}

}  // namespace platform
