#include "platform/random.hpp"

#include "platform/exception.hpp"

namespace platform {

std::mt19937& randomGenerator() noexcept {
    thread_local std::mt19937 generator{std::random_device{}()};
    return generator;
}

void seedRandom(std::uint32_t seed) noexcept { randomGenerator().seed(seed); }

std::int32_t uniform(std::int32_t a, std::int32_t b) {
    FR_ASSERT(a < b, "uniform: the range [a, b) is empty");
    // Rejection sampling on the raw 32-bit output: exact, and the same
    // sequence for the same seed on every standard library.
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - a);
    const std::uint32_t limit = static_cast<std::uint32_t>(0x100000000ULL - (0x100000000ULL % span));
    std::mt19937& generator = randomGenerator();
    std::uint32_t draw;
    do {
        draw = static_cast<std::uint32_t>(generator());
    } while (limit != 0 && draw >= limit);
    return static_cast<std::int32_t>(a + static_cast<std::int64_t>(draw % span));
}

}  // namespace platform
