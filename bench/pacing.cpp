// Frame pacing of the real FPSLimiter.
//
// For each cap (60, 240 and 300 frames a second) the limiter runs alone for
// the given number of seconds (default 10) with no frame work, and the program
// prints the achieved average rate against the schedule's own rate
// (10,000,000 / period), their difference, and the 50th and 99th percentile of
// the frame interval. The goal is an average within 0.1 % of the schedule.
//
//   frostrun_pacing [seconds]
#include "platform/clock.hpp"
#include "platform/decimal.hpp"
#include "platform/report.hpp"
#include "vela/core/fpslimiter.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

double percentileMs(std::vector<std::int64_t> intervals, double fraction) {
    if (intervals.empty()) {
        return 0.0;
    }
    const auto k = static_cast<std::size_t>(fraction * static_cast<double>(intervals.size() - 1) + 0.5);
    std::nth_element(intervals.begin(), intervals.begin() + static_cast<std::ptrdiff_t>(k), intervals.end());
    return static_cast<double>(intervals[k]) / 10'000.0;
}

bool runCap(std::int32_t cap, std::int32_t seconds) {
    const auto duration = seconds * platform::kTicksPerSecond;
    std::vector<std::int64_t> intervals;
    intervals.reserve(static_cast<std::size_t>(seconds) * static_cast<std::size_t>(cap) * 11 / 10 + 16);

    const std::int64_t start = platform::monotonicTicks();
    vela::FPSLimiter limiter(cap);
    std::int64_t last = start;
    std::int64_t frames = 0;
    while (last - start < duration) {
        limiter.wait();
        const std::int64_t now = platform::monotonicTicks();
        intervals.push_back(now - last);
        last = now;
        ++frames;
    }
    const double elapsed = static_cast<double>(last - start) / static_cast<double>(platform::kTicksPerSecond);
    const double achieved = static_cast<double>(frames) / elapsed;
    const double scheduled = static_cast<double>(platform::kTicksPerSecond) / limiter.skiphns();
    const double deviation = (achieved - scheduled) / scheduled * 100.0;
    std::printf("cap %3d: %6lld frames in %.4f s, average %.4f fps, schedule %.4f fps, deviation %+.4f %%, "
                "interval p50 %.3f ms, p99 %.3f ms\n",
                cap, static_cast<long long>(frames), elapsed, achieved, scheduled, deviation,
                percentileMs(intervals, 0.50), percentileMs(intervals, 0.99));
    std::fflush(stdout);
    return deviation < 0.1 && deviation > -0.1;
}

int pacing(const std::vector<std::string>& args) {
    std::int32_t seconds = 10;
    if (args.size() > 1) {
        seconds = platform::parseNumber<std::int32_t>(args[1]);
    }
    bool allWithin = true;
    for (const std::int32_t cap : {60, 240, 300}) {
        allWithin = runCap(cap, seconds) && allWithin;
    }
    std::printf("%s\n", allWithin ? "all averages within 0.1 % of the schedule"
                                   : "an average missed the schedule by 0.1 % or more");
    return allWithin ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
    return platform::runMain(argc, argv, [](std::vector<std::string>& args) { return pacing(args); });
}
