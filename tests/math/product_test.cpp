// The mat4 product kernels against the rule done step by step in long double.
#include "math/product.hpp"

#include "math/matrix.hpp"
#include "tests/math/mathtest.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using mathtest::bits;
using mathtest::p2;

struct Operands {
    float a[16], b[16];
};

/// Families of operands; the later ones are built to land on midpoints,
/// subnormals and non-finite values.
struct Family {
    const char* name;
    std::function<float(std::mt19937&)> element;
};

const std::vector<Family>& families() {
    static const std::vector<Family> all = {
        {"mixed magnitudes",
         [](std::mt19937& rng) {
             return std::ldexp(std::uniform_real_distribution<float>(-1, 1)(rng), static_cast<int>(rng() % 41) - 20);
         }},
        {"mixed magnitudes from 2^-30 to 2^30",  // as the benchmark's: many terms too small to move a sum
         [](std::mt19937& rng) {
             return std::ldexp(std::uniform_real_distribution<float>(-1, 1)(rng), static_cast<int>(rng() % 61) - 30);
         }},
        {"integers",
         [](std::mt19937& rng) { return static_cast<float>(static_cast<int>(rng() % 4000001) - 2000000); }},
        {"short dyadics near one",  // products of few bits: sums on midpoints
         [](std::mt19937& rng) {
             const float v = std::ldexp(1.0f + std::ldexp(static_cast<float>(rng() % 64), -static_cast<int>(rng() % 30)),
                                        -static_cast<int>(rng() % 30));
             return rng() % 2 ? v : -v;
         }},
        {"transform-like",  // scales of 0.75 and 1.5, small offsets, zeros and ones
         [](std::mt19937& rng) {
             static const float pick[] = {0.0f, 1.0f, -1.0f, 0.75f, 1.5f, 0.5f, 3.0f, 0.1f, 640.0f, -0.001f};
             return pick[rng() % 10] * (1.0f + static_cast<float>(rng() % 8) * p2(-3));
         }},
        {"halves and near-ones",  // products just off half a unit of the sum: a fifth of them next to a midpoint
         [](std::mt19937& rng) {
             static const float pick[] = {1.0f,          1.0f + p2(-23),          1.0f - p2(-23),
                                          1.0f - p2(-22), 1.0f + p2(-22) + p2(-23), p2(-24) + p2(-47),
                                          p2(-24) - p2(-48), p2(-24) + p2(-46),   0.0f};
             const float v = pick[rng() % 9];
             return rng() % 2 ? v : -v;
         }},
        {"subnormal range",
         [](std::mt19937& rng) {
             return std::ldexp(std::uniform_real_distribution<float>(-1, 1)(rng), -60 - static_cast<int>(rng() % 20));
         }},
        {"any bits",  // NaN, infinities, subnormals, huge values
         [](std::mt19937& rng) {
             const std::uint32_t u = static_cast<std::uint32_t>(rng());
             float f;
             std::memcpy(&f, &u, sizeof f);
             return f;
         }},
    };
    return all;
}

/// A kernel with its fallback, as `multiply4` runs it.
void runWithFallback(const math::detail::ProductKernel& kernel, const float* a, const float* b, float* out) {
    if (!kernel.run(a, b, out)) math::detail::multiplyExtended4(a, b, out);
}

bool sameBits16(const float* x, const float* y) { return std::memcmp(x, y, 16 * sizeof(float)) == 0; }

/// Calls check(kernel, operands, n) for case n of 20,000 of every family,
/// through every kernel, under a trace that names both; stops at the first
/// fatal failure.
template <class Check>
void forEveryCase(Check check) {
    for (const math::detail::ProductKernel& kernel : math::detail::productKernels()) {
        for (const Family& family : families()) {
            SCOPED_TRACE(std::string(kernel.name) + ", " + family.name);
            std::mt19937 rng(12345);
            for (int n = 0; n < 20000; ++n) {
                Operands o;
                for (float& e : o.a) e = family.element(rng);
                for (float& e : o.b) e = family.element(rng);
                check(kernel, o, n);
                if (testing::Test::HasFatalFailure()) return;
            }
        }
    }
}

TEST(Product, EveryKernelGivesTheExtendedBits) {
    ASSERT_FALSE(math::detail::productKernels().empty());
    forEveryCase([](const math::detail::ProductKernel& kernel, const Operands& o, int n) {
        float expected[16], actual[16];
        math::detail::multiplyExtended4(o.a, o.b, expected);
        runWithFallback(kernel, o.a, o.b, actual);
        ASSERT_TRUE(sameBits16(expected, actual)) << "case " << n;
        kernel.multiply(o.a, o.b, actual);
        ASSERT_TRUE(sameBits16(expected, actual)) << "case " << n << ", through multiply";
    });
}

/// Whether the fused float sum (the exact sum rounded once) and the sum
/// rounded through double part at some term of some element of a·b, the
/// running sum taken where they agree: the products a kernel must hand back,
/// and the only ones. Worked out from where the double sum lies: they part
/// only when it is a float midpoint reached by an inexact addition and the
/// exact sum lies beyond it from the float it rounds to (or a NaN appears).
bool fusedAndDoubleSumsPart(const Operands& o) {
    // A float as a double, infinity as 2^128 (where the rounding puts it).
    const auto widen = [](float f) { return std::isinf(f) ? std::copysign(0x1p128, f) : static_cast<double>(f); };
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float running = 0.0f;
            for (int k = 0; k < 4; ++k) {
                const double p = static_cast<double>(o.a[4 * i + k]) * static_cast<double>(o.b[4 * k + j]);
                const double s = running;
                const double sum = p + s;
                if (std::isnan(sum)) return true;
                const double back = sum - p;
                const double error = (p - (sum - back)) + (s - back);  // the exact sum less sum (two-sum)
                running = static_cast<float>(sum);
                const double nearest = widen(running);
                if (error == 0.0 || std::isinf(sum) || nearest == sum) continue;
                const float beyond = std::nextafter(running, sum > nearest ? HUGE_VALF : -HUGE_VALF);
                const double other = widen(beyond);
                if (sum == (nearest + other) / 2 && (error > 0) == (other > nearest)) return true;
            }
        }
    return false;
}

TEST(Product, EveryKernelHandsBackOnlyWhatAFusedSumWouldGetWrong) {
    // The check of each kernel is the same: a product goes to the extended
    // loop only where the fused and the double sum part. A laxer check lets
    // wrong bits through; a stricter one sends ordinary products to the slow
    // loop (mixed magnitudes, where a term too small to move the sum is common).
    int parting = 0;
    forEveryCase([&](const math::detail::ProductKernel& kernel, const Operands& o, int n) {
        const bool part = fusedAndDoubleSumsPart(o);
        float out[16];
        ASSERT_EQ(kernel.run(o.a, o.b, out), !part) << "case " << n;
        parting += part ? 1 : 0;
    });
    // The families reach the products that must be handed back.
    if (!math::detail::productKernels().empty()) {
        EXPECT_GT(parting, 100);
    }
}

/// Row 0 of a is (1, a01, 0, 0), column 0 of b is (b00, b10, 0, 0); the
/// other elements are zero.
Operands firstElementCase(float a01, float b00, float b10) {
    Operands o{};
    o.a[0] = 1.0f;
    o.a[1] = a01;
    o.b[0] = b00;
    o.b[4] = b10;
    return o;
}

TEST(Product, SumsNextToAMidpointFollowTheExtendedRounding) {
    struct Case {
        const char* what;
        Operands o;
        float expected;
        bool handedBack;  // a fused float sum would round the other way
    };
    const float largest = std::numeric_limits<float>::max();
    const Case cases[] = {
        // 1 + 2^-23 + (1 + 2^-15)(2^-24 - 2^-39): 2^-54 below the midpoint,
        // outside the extended format's half unit: rounds down. Double
        // arithmetic would land on the midpoint and round up to even.
        {"below by 2^-54", firstElementCase(1.0f + p2(-15), 1.0f + p2(-23), p2(-24) - p2(-39)), 1.0f + p2(-23), true},
        // 1 + 2^-23 + (1 - 2^-23)(2^-24 + 2^-47): 2^-70 below the midpoint,
        // inside half a unit of the extended format: the 64-bit sum is the
        // midpoint itself and the tie goes to the even 1 + 2^-22, where a
        // correctly rounded (fused) sum would stay at 1 + 2^-23.
        {"below by 2^-70", firstElementCase(1.0f - p2(-23), 1.0f + p2(-23), p2(-24) + p2(-47)), 1.0f + p2(-22), true},
        // Exactly on the midpoint: ties to even, the same on every path.
        {"on the midpoint", firstElementCase(1.0f, 1.0f + p2(-23), p2(-24)), 1.0f + p2(-22), false},
        // Among subnormals: (2^22 + 1)·2^-149, odd, plus 2^-150 - 2^-196, whose
        // distance to the midpoint is inside the extended format's half unit
        // there (2^-191): the tie goes up to the even (2^22 + 2)·2^-149.
        {"below a subnormal midpoint by 2^-196",
         firstElementCase((1.0f - p2(-23)) * p2(-60), p2(-127) + p2(-149), (1.0f + p2(-23)) * p2(-90)), p2(-127) + p2(-148),
         true},
        // The largest float (odd) plus 2^103 - 2^57: the extended sum is the
        // midpoint towards 2^128, whose tie overflows to infinity.
        {"below the overflow threshold by 2^57",
         firstElementCase((1.0f - p2(-23)) * p2(50), largest, (1.0f + p2(-23)) * p2(53)),
         std::numeric_limits<float>::infinity(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float out[16];
        math::detail::multiplyExtended4(c.o.a, c.o.b, out);
        EXPECT_EQ(bits(out[0]), bits(c.expected));
        math::detail::multiply4(c.o.a, c.o.b, out);
        EXPECT_EQ(bits(out[0]), bits(c.expected));
        for (const math::detail::ProductKernel& kernel : math::detail::productKernels()) {
            SCOPED_TRACE(kernel.name);
            runWithFallback(kernel, c.o.a, c.o.b, out);
            EXPECT_EQ(bits(out[0]), bits(c.expected));
            kernel.multiply(c.o.a, c.o.b, out);
            EXPECT_EQ(bits(out[0]), bits(c.expected));
            // The cases next to a midpoint are the ones the kernels hand back;
            // an exact midpoint they keep.
            EXPECT_EQ(kernel.run(c.o.a, c.o.b, out), !c.handedBack);
        }
    }
}

TEST(Product, KernelsKeepTheProductsOfTransforms) {
    // A sprite's model matrix, scale · translation · rotation · origin, and
    // products of short numbers whose sums land exactly on midpoints
    // (3 × 0.002f, 2 + 3.0248497f): no kernel needs the extended loop.
    using mathtest::rows;
    const math::mat4 steps[] = {
        math::mat4::scaling(1.5f, 2.0f, 1.0f),     math::mat4::translation(120.25f, 64.5f, 0.0f),
        math::mat4::zrotation(0.3L),               math::mat4::translation(-8.0f, -16.0f, 0.0f),
        rows<4>({1, 0, 0, 2, 0, 1, 0, 3, 0, 0, 1, 0, 0, 0, 0, 1}),
        rows<4>({1.25f, 0, 0, 1.0248497f, 0, 1, 0, 0.002f, 0, 0, 1, 0, 0, 0, 0, 1}),
    };
    for (const math::detail::ProductKernel& kernel : math::detail::productKernels()) {
        SCOPED_TRACE(kernel.name);
        math::mat4 m = math::mat4::identity();
        for (const math::mat4& step : steps) {
            float out[16];
            EXPECT_TRUE(kernel.run(m.value_ptr(), step.value_ptr(), out));
            m = m * step;
            EXPECT_TRUE(sameBits16(out, m.value_ptr()));
        }
    }
}

TEST(Product, TheSumStartsAtPlusZero) {
    // Four −0 products: −0 + (+0) is +0 at the first term already.
    Operands o{};
    for (int k = 0; k < 4; ++k) o.a[k] = 1.0f, o.b[4 * k] = -0.0f;
    float out[16];
    math::detail::multiply4(o.a, o.b, out);
    EXPECT_EQ(bits(out[0]), 0u);
    for (const math::detail::ProductKernel& kernel : math::detail::productKernels()) {
        runWithFallback(kernel, o.a, o.b, out);
        EXPECT_EQ(bits(out[0]), 0u) << kernel.name;
    }
}

TEST(Product, MatrixOperatorUsesTheRule) {
    const Operands o = firstElementCase(1.0f - p2(-23), 1.0f + p2(-23), p2(-24) + p2(-47));
    math::mat4 a, b;
    std::memcpy(a.matrix, o.a, sizeof o.a);
    std::memcpy(b.matrix, o.b, sizeof o.b);
    EXPECT_EQ(bits((a * b).matrix[0][0]), bits(1.0f + p2(-22)));
    a *= b;
    EXPECT_EQ(bits(a.matrix[0][0]), bits(1.0f + p2(-22)));
}

}  // namespace
