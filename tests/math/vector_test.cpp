/*
 * Tests the fixed-size float vectors vec2, vec3 and vec4. Concepts checked by static_assert fix at
 * compile time which operators and free functions each size offers. The runtime tests cover
 * construction rounding, element access, lengths and normalizing in long double, elementwise
 * equality and ordering, per-element rounding of arithmetic, the running-sum rounding of dot,
 * cross, and text formatting. Results are compared by bit pattern where the sign of zero or the
 * last bit matters, and by isnan where a NaN is expected.
 */
#include "math/vector.hpp"

#include "tests/math/mathtest.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

using math::vec2;
using math::vec3;
using math::vec4;
using mathtest::bits;
using mathtest::p2;

constexpr float inf = std::numeric_limits<float>::infinity();
// NaN results below are checked with std::isnan, since == on a NaN is always false.
const float nan = std::numeric_limits<float>::quiet_NaN();

// --- which size offers which operation (a compile error elsewhere) ---------

template <typename V>
concept HasZ = requires(V v) { v.z(); };
// Each concept holds only when its expression compiles for V, so a missing operator yields false
// instead of a build error.
template <typename V>
concept HasW = requires(V v) { v.w(); };
template <typename V>
concept HasPlus = requires(V a) { a + a; };
template <typename V>
concept HasMinus = requires(V a) { a - a; };
template <typename V>
concept HasTimesFloat = requires(V a) { a * 2.0f; };
template <typename V>
concept HasDivide = requires(V a) { a / 2.0f; };
template <typename V>
concept HasInPlace = requires(V a) {
    a += a;
    a -= a;
};
template <typename V>
concept HasNegate = requires(V a) { -a; };
// The scalar on the left is a long double, as in s * vec3 in the extended-scalar test below.
template <typename V>
concept HasScalarLeft = requires(V a) { 2.0L * a; };
template <typename V>
concept HasDot = requires(V a) {
    math::dot(a, a);
    math::cross(a, a);
};
// Construction from a single float fills every element: vec2(0.5f) prints [0.5, 0.5] below.
template <typename V>
concept HasOneValue = std::is_constructible_v<V, float>;

// Checked when this file compiles: each size offers exactly its operations.
static_assert(!HasZ<vec2> && HasZ<vec3> && HasZ<vec4>);
static_assert(!HasW<vec2> && !HasW<vec3> && HasW<vec4>);
// Presence and absence are both checked, so adding + to vec3 or vec4 breaks the build just as
// removing it from vec2 would.
static_assert(HasPlus<vec2> && !HasPlus<vec3> && !HasPlus<vec4>);
static_assert(HasMinus<vec2> && HasMinus<vec3> && !HasMinus<vec4>);
static_assert(HasTimesFloat<vec2> && HasTimesFloat<vec3> && !HasTimesFloat<vec4>);
static_assert(HasDivide<vec2> && !HasDivide<vec3> && !HasDivide<vec4>);
static_assert(HasInPlace<vec2> && !HasInPlace<vec3> && !HasInPlace<vec4>);
static_assert(!HasNegate<vec2> && HasNegate<vec3> && !HasNegate<vec4>);
static_assert(!HasScalarLeft<vec2> && HasScalarLeft<vec3> && !HasScalarLeft<vec4>);
static_assert(!HasDot<vec2> && HasDot<vec3> && !HasDot<vec4>);
static_assert(HasOneValue<vec2> && !HasOneValue<vec3> && !HasOneValue<vec4>);
// N scalars and no other count.
static_assert(!std::is_constructible_v<vec3, float, float> && !std::is_constructible_v<vec2, float, float, float>);
// Sixteen bytes for four floats means vec4 holds no padding and no other members.
static_assert(sizeof(vec4) == 16 && vec4::dimension == 4 && vec2::dimension == 2);

// --- defaults and construction ---------------------------------------------

TEST(Vector, DefaultIsTheNaNPatternEverywhere) {
    const vec2 a;
    const vec3 b;
    const vec4 c;
    // Every element of every size holds the same default bit pattern.
    for (float e : a.vector) EXPECT_EQ(bits(e), 0x7FE00000u);
    for (float e : b.vector) EXPECT_EQ(bits(e), 0x7FE00000u);
    for (float e : c.vector) EXPECT_EQ(bits(e), 0x7FE00000u);
    // A default element is neither finite nor equal to itself, so the vector fails both isFinite
    // and ==.
    EXPECT_FALSE(a.isFinite());
    EXPECT_FALSE(a == a);
}

TEST(Vector, ConstructorsRoundEachArgumentToTheNearestFloat) {
    // int and uint above 2^24, ushort exact, doubles rounded, mixed lists.
    EXPECT_EQ(vec2((1 << 24) + 1, 0).x(), 16777216.0f);
    EXPECT_EQ(vec2((1 << 24) + 3, 0).x(), 16777220.0f);  // tie to even upwards
    // 4294967295 needs 32 bits, and its nearest float is 2^32.
    EXPECT_EQ(vec2(4294967295u, 0u).x(), 4294967296.0f);
    // 65535 fits in 24 bits, so the uint16_t argument converts exactly.
    const vec4 shorts(-7, 8, std::uint16_t{65535}, std::uint16_t{1});
    EXPECT_EQ(shorts.z(), 65535.0f);
    EXPECT_EQ(shorts.x(), -7.0f);
    // 1e40 is above the largest float and becomes infinity; 16777217.0 is a tie and goes to the
    // even 16777216.
    const vec4 doubles(0.1, 1.0 / 3.0, 1e40, 16777217.0);
    EXPECT_EQ(bits(doubles.x()), bits(0.1f));
    EXPECT_EQ(bits(doubles.y()), bits(1.0f / 3.0f));
    EXPECT_EQ(doubles.z(), inf);
    EXPECT_EQ(doubles.w(), 16777216.0f);
    const vec2 mixed(2.5, 3);
    EXPECT_EQ(mixed.x(), 2.5f);
    EXPECT_EQ(mixed.y(), 3.0f);
    const vec3 v3(1, 2.5f, 3);
    EXPECT_EQ(v3.as_string(), "[1, 2.5, 3]");
    EXPECT_EQ(vec2(0.5f).as_string(), "[0.5, 0.5]");
}

TEST(Vector, ElementNamesReadAndWrite) {
    vec4 v(1.0f, 2.0f, 3.0f, 4.0f);
    v.w() = 9.0f;
    v.x() += 1.0f;
    EXPECT_EQ(v.as_string(), "[2, 2, 3, 9]");
    // value_ptr points at x, and w sits three floats further on, so the elements are contiguous in
    // x, y, z, w order.
    EXPECT_EQ(v.value_ptr(), &v.x());
    EXPECT_EQ(v.value_ptr() + 3, &v.w());
    v.set(5.0f, 6.0f, 7.0f, 8.0f);
    EXPECT_EQ(v.as_string(), "[5, 6, 7, 8]");
    v.clear(-1.0f);
    EXPECT_EQ(v.as_string(), "[-1, -1, -1, -1]");
    vec4 w;
    // update copies every element of v into w, which started with the default pattern.
    w.update(v);
    EXPECT_TRUE(w == v);
}

// --- lengths -----------------------------------------------------------------

TEST(Vector, MagnitudeStaysInExtendedPrecision) {
    EXPECT_EQ(vec2(3, 4).magnitude(), 5.0L);
    EXPECT_EQ(vec2(3, 4).magnitude_squared(), 25.0L);
    EXPECT_EQ(vec2(1, 1).magnitude_squared(), 2.0L);
    // 1 + 2^-60 has no float (nor double) of its own: the sum is not rounded.
    EXPECT_EQ(vec2(1.0f, p2(-30)).magnitude_squared() - 1.0L, std::ldexp(1.0L, -60));
    EXPECT_EQ(vec3(1.0f, 2.0f, 2.0f).magnitude(), 3.0L);
    // The expected value is the long double square root, so magnitude is not rounded to float on
    // the way.
    EXPECT_EQ(vec2(1, 1).magnitude(), std::sqrt(2.0L));
    // The default elements make the magnitude NaN.
    EXPECT_TRUE(std::isnan(vec2().magnitude()));
}

TEST(Vector, NormalizeDividesInExtendedPrecision) {
    struct Case {
        vec2 in;
        float x, y;
    };
    const Case cases[] = {
        {vec2(0, 0), 0.0f, 0.0f},            // a zero vector stays zero, never NaN
        {vec2(0, -2), 0.0f, -1.0f},
        {vec2(3, 4), 0.6f, 0.8f},
        {vec2(1, 1), mathtest::fromBits(0x3F3504F3), mathtest::fromBits(0x3F3504F3)},
        {vec2(nan, 1), nan, nan},            // a NaN element makes every element NaN
        {vec2(inf, 1), nan, 0.0f},           // inf / inf and 1 / inf
    };
    for (const Case& c : cases) {
        vec2 v = c.in;
        v.normalize();
        SCOPED_TRACE(c.in.as_string());
        // A NaN is matched by isnan alone; every other result is matched by bits, so a -0 where +0
        // is expected would fail.
        EXPECT_EQ(std::isnan(v.x()), std::isnan(c.x));
        EXPECT_EQ(std::isnan(v.y()), std::isnan(c.y));
        if (!std::isnan(c.x)) { EXPECT_EQ(bits(v.x()), bits(c.x)); }
        if (!std::isnan(c.y)) { EXPECT_EQ(bits(v.y()), bits(c.y)); }
    }
    // normalized returns a new vector and leaves its source as it was, unlike normalize.
    const vec2 source(0, -2);
    const vec2 unit = source.normalized();
    EXPECT_EQ(source.y(), -2.0f);
    EXPECT_EQ(unit.y(), -1.0f);
}

// --- comparisons -------------------------------------------------------------

TEST(Vector, EqualityIsFloatEqualityOfEveryElement) {
    // Equality is float == per element, so +0 equals -0, and a NaN element makes a vector unequal
    // even to an identical one.
    EXPECT_TRUE(vec2(0.0f, 1.0f) == vec2(-0.0f, 1.0f));
    EXPECT_FALSE(vec2(nan, 1.0f) == vec2(nan, 1.0f));
    EXPECT_FALSE(vec2(1.0f, 2.0f) == vec2(1.0f, 3.0f));
    EXPECT_TRUE(vec2(1.0f, 2.0f) != vec2(2.0f, 2.0f));
}

TEST(Vector, OrderingSkipsEqualAndUnorderedElements) {
    struct Case {
        vec2 a, b;
        int expected;
    };
    // The first element that compares neither equal nor unordered decides. For example, (nan, 3)
    // against (7, 2) is decided by 3 > 2. When every element is skipped, as with (nan, nan), the
    // result is 0.
    const Case cases[] = {
        {vec2(1, 5), vec2(2, 0), -1},
        {vec2(2, 0), vec2(1, 5), +1},
        {vec2(nan, 3.0f), vec2(7, 2), +1},  // the NaN element is passed over
        {vec2(1, 2), vec2(1, 2), 0},
        {vec2(1, 2), vec2(1, 3), -1},
        {vec2(nan, nan), vec2(1, 2), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a <=> c.b, c.expected) << c.a.as_string() << " <=> " << c.b.as_string();
    }
    // vec2(1, 5) < vec2(2, 0) because x decides before y is looked at.
    EXPECT_TRUE(vec2(1, 5) < vec2(2, 0));
    EXPECT_TRUE(vec3(1, 2, 4) > vec3(1, 2, 3));
}

// --- arithmetic --------------------------------------------------------------

TEST(Vector, ArithmeticRoundsOncePerElement) {
    const vec2 a(1.0f, p2(-24));
    const vec2 b(p2(-24), 1.0f);
    EXPECT_EQ((a + b).as_string(), "[1, 1]");  // 1 + 2^-24 ties to even: 1
    vec2 c = a;
    // x becomes exactly 1 + 2^-23, while y keeps 2^-24.
    c += vec2(p2(-23), 0.0f);
    EXPECT_EQ(bits(c.x()), bits(1.0f + p2(-23)));
    // Subtracting (2^-23, 2^-24) brings both elements back exactly, to [1, 0].
    c -= vec2(p2(-23), p2(-24));
    EXPECT_EQ(c.as_string(), "[1, 0]");
    EXPECT_EQ((vec2(3, 6) - vec2(1, 1)).as_string(), "[2, 5]");
    EXPECT_EQ((vec3(1, 2, 3) * 0.5f).as_string(), "[0.5, 1, 1.5]");
    // A true division: 1 / 3 and 1 * (1 / 3) differ in the last bit for 10.
    EXPECT_EQ(bits((vec2(10, 1) / 3.0f).x()), bits(10.0f / 3.0f));
    EXPECT_NE(bits(10.0f / 3.0f), bits(10.0f * (1.0f / 3.0f)));
}

TEST(Vector, DivisionByZeroFollowsIeee) {
    // 1 / 0 and 2 / 0 give +inf, while 0 / 0 gives NaN, which makes isFinite false.
    const vec2 q1 = vec2(1, 2) / 0.0f;
    EXPECT_EQ(q1.x(), inf);
    EXPECT_EQ(q1.y(), inf);
    const vec2 q2 = vec2(0, 1) / 0.0f;
    EXPECT_TRUE(std::isnan(q2.x()));
    EXPECT_EQ(q2.y(), inf);
    EXPECT_FALSE(q2.isFinite());
    EXPECT_TRUE(vec2(1, 2).isFinite());
}

TEST(Vector, UnaryMinusFlipsTheSignBit) {
    // Negating +0 must give -0; subtracting +0 from zero would give +0 instead.
    const vec3 n = -vec3(0.0f, -2.0f, nan);
    EXPECT_EQ(bits(n.x()), 0x80000000u);
    EXPECT_EQ(n.y(), 2.0f);
    EXPECT_TRUE(std::isnan(n.z()));
}

TEST(Vector, ExtendedScalarIsRoundedToFloatFirst) {
    // s = 1 + 2^-24 + 2^-40 rounds to the float 1 + 2^-23; times 3 that is
    // 3 + 1.5 ulp, a tie that goes to 3 + 2 ulp. Multiplying the unrounded s
    // would give 3 + 0.75 ulp + a little, rounded to 3 + 1 ulp.
    const long double s = 1.0L + std::ldexp(1.0L, -24) + std::ldexp(1.0L, -40);
    const vec3 r = s * vec3(3.0f, 1.0f, 0.0f);
    EXPECT_EQ(bits(r.x()), bits(3.0f + p2(-21)));
    EXPECT_EQ(bits(r.y()), bits(1.0f + p2(-23)));
    // Zero times the rounded scalar stays +0.
    EXPECT_EQ(bits(r.z()), 0u);
}

TEST(Vector, DotRoundsItsRunningSumToFloat) {
    // 1·4 + 2·5 + 3·6 = 32, exact in float.
    EXPECT_EQ(math::dot(vec3(1, 2, 3), vec3(4, 5, 6)), 32.0f);
    // 1 + 2^-30 is rounded to 1 before the last term cancels it: 0, not 2^-30.
    EXPECT_EQ(math::dot(vec3(1, 1, 1), vec3(1.0f, p2(-30), -1.0f)), 0.0f);
    // The product (1 + 2^-15)(2^-24 - 2^-39) = 2^-24 - 2^-54 is kept exact:
    // 1 + 2^-23 plus it lies just below a midpoint and rounds down. A product
    // rounded to float (2^-24), or a sum rounded to double first, would land
    // on the midpoint and round up to the even 1 + 2^-22.
    const vec3 a(1.0f, 1.0f + p2(-15), 0.0f);
    const vec3 b(1.0f + p2(-23), p2(-24) - p2(-39), 0.0f);
    EXPECT_EQ(bits(math::dot(a, b)), bits(1.0f + p2(-23)));
}

TEST(Vector, CrossFollowsTheRightHandRule) {
    EXPECT_EQ(math::cross(vec3(1, 0, 0), vec3(0, 1, 0)).as_string(), "[0, 0, 1]");
    EXPECT_EQ(math::cross(vec3(0, 1, 0), vec3(1, 0, 0)).as_string(), "[0, 0, -1]");
    // (2·6 - 3·5, 3·4 - 1·6, 1·5 - 2·4) = (-3, 6, -3).
    EXPECT_EQ(math::cross(vec3(1, 2, 3), vec3(4, 5, 6)).as_string(), "[-3, 6, -3]");
}

TEST(Vector, AsStringUsesTheGeneralFormat) {
    struct Case {
        std::string text, expected;
    };
    // Six significant digits, with exponent form for 1234567 and 0.000012345. The minus sign of -0
    // is kept, and infinities print as inf.
    const Case cases[] = {
        {vec2(1, 0.5f).as_string(), "[1, 0.5]"},
        {vec4(0, -1, 100000, 0.25f).as_string(), "[0, -1, 100000, 0.25]"},
        {vec3(1, 2.5f, -3).as_string(), "[1, 2.5, -3]"},
        {vec2(1234567, 0.000012345f).as_string(), "[1.23457e+06, 1.2345e-05]"},
        {vec2(1.0f / 3.0f, -0.0f).as_string(), "[0.333333, -0]"},
        {vec2(inf, -inf).as_string(), "[inf, -inf]"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);
}

}  // namespace
