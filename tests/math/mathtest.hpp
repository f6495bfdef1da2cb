// Helpers shared by the math tests: bit views of floats and matrices built
// from their rows.
#pragma once

#include "math/matrix.hpp"
#include "math/vector.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace mathtest {

inline std::uint32_t bits(float v) { return std::bit_cast<std::uint32_t>(v); }

/// A float with the bits of `pattern`.
inline float fromBits(std::uint32_t pattern) { return std::bit_cast<float>(pattern); }

/// 2^e as a float.
inline float p2(int e) { return std::ldexp(1.0f, e); }

/// A matrix from its R·C elements, row by row.
template <std::size_t N>
math::Matrix<N, N> rows(std::initializer_list<float> elements) {
    math::Matrix<N, N> m;
    auto it = elements.begin();
    for (std::size_t r = 0; r < N; ++r)
        for (std::size_t c = 0; c < N; ++c) m.matrix[r][c] = *it++;
    return m;
}

/// True when both matrices hold the same bits in every element.
template <std::size_t N>
bool sameBits(const math::Matrix<N, N>& a, const math::Matrix<N, N>& b) {
    for (std::size_t r = 0; r < N; ++r)
        for (std::size_t c = 0; c < N; ++c)
            if (bits(a.matrix[r][c]) != bits(b.matrix[r][c])) return false;
    return true;
}

/// The number of representable floats between a and b (0 when equal).
inline std::int64_t ulpDistance(float a, float b) {
    auto key = [](float v) {
        const std::int64_t i = std::bit_cast<std::int32_t>(v);
        return i < 0 ? -(i & 0x7FFFFFFF) : i;
    };
    const std::int64_t d = key(a) - key(b);
    return d < 0 ? -d : d;
}

template <std::size_t N>
std::int64_t maxUlpDistance(const math::Matrix<N, N>& a, const math::Matrix<N, N>& b) {
    std::int64_t worst = 0;
    for (std::size_t r = 0; r < N; ++r)
        for (std::size_t c = 0; c < N; ++c) worst = std::max(worst, ulpDistance(a.matrix[r][c], b.matrix[r][c]));
    return worst;
}

/// The greatest absolute difference of two elements at the same place.
template <std::size_t N>
float maxAbsDifference(const math::Matrix<N, N>& a, const math::Matrix<N, N>& b) {
    float worst = 0.0f;
    for (std::size_t r = 0; r < N; ++r)
        for (std::size_t c = 0; c < N; ++c) worst = std::max(worst, std::fabs(a.matrix[r][c] - b.matrix[r][c]));
    return worst;
}

}  // namespace mathtest
