// The frame limiter driven by a fake clock: periods, the whole-millisecond
// sleeps, the absolute schedule after late frames, and the clock it reads.
#include "vela/core/fpslimiter.hpp"

#include "platform/clock.hpp"
#include "platform/exception.hpp"
#include "tests/support/casename.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

using vela::FPSLimiter;

constexpr std::int64_t kMs = 10'000;  // ticks in a millisecond

// A clock that stands still unless moved; a sleep records its length and moves
// the clock by it, as a real sleep would.
struct FakeTime {
    std::int64_t now = 0;
    std::vector<std::int64_t> sleeps;

    FPSLimiter::Clock clock() {
        return {[this] { return now; },
                [this](std::int64_t ms) {
                    sleeps.push_back(ms);
                    now += ms * kMs;
                }};
    }
};

struct PeriodCase {
    std::int32_t cap;
    std::int32_t period;
    friend void PrintTo(const PeriodCase& c, std::ostream* os) { *os << "cap " << c.cap; }
};

class Period : public testing::TestWithParam<PeriodCase> {};

TEST_P(Period, IsTenMillionOverTheCapRoundedDown) {
    FakeTime time;
    FPSLimiter limiter(GetParam().cap, time.clock());
    EXPECT_EQ(limiter.fps(), GetParam().cap);
    EXPECT_EQ(limiter.skiphns(), GetParam().period);
}

INSTANTIATE_TEST_SUITE_P(Caps, Period,
                         testing::Values(PeriodCase{240, 41'666}, PeriodCase{60, 166'666}, PeriodCase{300, 33'333},
                                         PeriodCase{7, 1'428'571}, PeriodCase{1, 10'000'000},
                                         PeriodCase{10'000'000, 1}, PeriodCase{10'000'001, 0},
                                         PeriodCase{2'147'483'647, 0}),
                         testsupport::ByPrintedForm());

struct SleepCase {
    std::int64_t left;  // ticks between the clock and the deadline at `wait`
    std::vector<std::int64_t> sleeps;
    friend void PrintTo(const SleepCase& c, std::ostream* os) { *os << c.left << " ticks left"; }
};

class Sleep : public testing::TestWithParam<SleepCase> {};

TEST_P(Sleep, IsTheTimeLeftInWholeMillisecondsAtLeastOne) {
    FakeTime time;
    time.now = 5'000'000;
    FPSLimiter limiter(60, time.clock());
    time.now += limiter.skiphns() - GetParam().left;
    limiter.wait();
    EXPECT_EQ(limiter.lastSleep(), GetParam().left);
    EXPECT_EQ(time.sleeps, GetParam().sleeps);
}

INSTANTIATE_TEST_SUITE_P(
    TimeLeft, Sleep,
    testing::Values(SleepCase{5'000, {1}},       // 0.5 ms
                    SleepCase{49'000, {4}},      // 4.9 ms
                    SleepCase{1, {1}},           // one tick
                    SleepCase{9'999, {1}}, SleepCase{10'000, {1}}, SleepCase{19'999, {1}},
                    SleepCase{20'000, {2}}, SleepCase{166'666, {16}},  // a whole period
                    SleepCase{0, {}},                                  // exactly on time
                    SleepCase{-1, {}}, SleepCase{-3 * 166'666, {}}),
    testsupport::ByPrintedForm());

TEST(FPSLimiter, FirstDeadlineIsOnePeriodAfterConstruction) {
    FakeTime time;
    time.now = 123'456;
    FPSLimiter limiter(240, time.clock());
    EXPECT_EQ(limiter.next(), 123'456u);
    // Time spent before the first wait counts against the first frame.
    time.now += 30'000;
    limiter.wait();
    EXPECT_EQ(limiter.next(), 123'456u + 41'666u);
    EXPECT_EQ(limiter.lastSleep(), 11'666);
    EXPECT_EQ(time.sleeps, std::vector<std::int64_t>{1});
}

TEST(FPSLimiter, LateFramesDoNotMoveTheSchedule) {
    constexpr std::int64_t period = 41'666;
    FakeTime time;
    FPSLimiter limiter(240, time.clock());

    // The first frame ends three periods after its deadline.
    time.now = 4 * period;
    limiter.wait();
    EXPECT_EQ(limiter.lastSleep(), -3 * period);

    // Frames of half a period each catch up by half a period per frame.
    for (int frame = 2; frame <= 7; ++frame) {
        time.now += period / 2;
        limiter.wait();
        EXPECT_EQ(limiter.next(), static_cast<std::uint64_t>(frame * period)) << "frame " << frame;
        EXPECT_LE(limiter.lastSleep(), 0) << "frame " << frame;
    }
    EXPECT_TRUE(time.sleeps.empty());

    // Frame 8 ends before its deadline: sleeping resumes, still on the old spacing.
    time.now += period / 2;
    const std::int64_t frameEnd = time.now;
    limiter.wait();
    EXPECT_EQ(limiter.next(), static_cast<std::uint64_t>(8 * period));
    EXPECT_EQ(limiter.lastSleep(), 8 * period - frameEnd);
    EXPECT_EQ(limiter.lastSleep(), 20'833);
    EXPECT_EQ(time.sleeps, std::vector<std::int64_t>{2});
}

TEST(FPSLimiter, AverageRateFollowsThePeriod) {
    // A thousand frames of 1.3 ms of work each at cap 240: the deadlines keep
    // their spacing, and the last frame is released within a millisecond of the
    // thousandth deadline, though every sleep drops its remainder.
    FakeTime time;
    FPSLimiter limiter(240, time.clock());
    for (int frame = 0; frame < 1000; ++frame) {
        time.now += 13'000;
        limiter.wait();
    }
    EXPECT_EQ(limiter.next(), 1000u * 41'666u);
    EXPECT_LE(time.now, 1000 * 41'666);
    EXPECT_GT(time.now, 1000 * 41'666 - kMs);
}

TEST(FPSLimiter, CapAboveTenMillionNeverSleeps) {
    FakeTime time;
    FPSLimiter limiter(20'000'000, time.clock());
    for (int i = 0; i < 100; ++i) {
        limiter.wait();  // the clock stands still: every deadline is "now"
    }
    EXPECT_EQ(limiter.next(), 0u);
    EXPECT_EQ(limiter.lastSleep(), 0);
    EXPECT_TRUE(time.sleeps.empty());
}

TEST(FPSLimiter, ClockSetBackByTheUserDoesNotStallTheSchedule) {
    // The real limiter reads the monotonic clock, not the time of day: its
    // first deadline lies within the monotonic readings around construction.
    const std::int64_t before = platform::monotonicTicks();
    FPSLimiter limiter(60);
    const std::int64_t after = platform::monotonicTicks();
    EXPECT_GE(limiter.next(), static_cast<std::uint64_t>(before));
    EXPECT_LE(limiter.next(), static_cast<std::uint64_t>(after));
    const std::int64_t sinceEpoch = platform::wallClockTicks();
    EXPECT_GT(sinceEpoch - after, 24LL * 3600 * platform::kTicksPerSecond)
        << "the two clocks must be told apart for this check to mean anything";
}

TEST(FPSLimiter, CapBelowOneIsAProgrammingError) {
    FakeTime time;
    EXPECT_THROW(FPSLimiter(0, time.clock()), platform::AssertError);
    EXPECT_THROW(FPSLimiter(-60, time.clock()), platform::AssertError);
    EXPECT_THROW(FPSLimiter(60, FPSLimiter::Clock{nullptr, nullptr}), platform::AssertError);
}

}  // namespace
