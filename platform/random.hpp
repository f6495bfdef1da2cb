// The random source: one MT19937 per thread, seeded unpredictably on first
// use. Tests make runs repeatable by seeding it.
#pragma once

#include <cstdint>
#include <random>

namespace platform {

/// This thread's generator.
std::mt19937& randomGenerator() noexcept;

/// Re-seeds this thread's generator.
void seedRandom(std::uint32_t seed) noexcept;

/// A uniformly distributed integer in [a, b). Precondition: a < b.
std::int32_t uniform(std::int32_t a, std::int32_t b);

}  // namespace platform
