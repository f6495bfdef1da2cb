/*
 * Tests the square float matrices mat2, mat3 and mat4. Compile-time concepts fix which operations
 * each size offers. Runtime tests check the product bit for bit against a long double reference,
 * the transform and projection builders, determinants, inverses, the part setters and getters, and
 * the text forms. Fatal misuse is caught through expectAssert, which expects a
 * platform::AssertError with a given message and file. Random inputs come from fixed-seed mt19937
 * generators, so every run sees the same matrices.
 */
#include "math/matrix.hpp"

#include "platform/exception.hpp"
#include "tests/math/mathtest.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using math::mat2;
using math::mat3;
using math::mat4;
using math::vec3;
using mathtest::bits;
using mathtest::p2;
using mathtest::rows;
using mathtest::sameBits;

// inf and nan serve as non-finite arguments to the builders; nan also poisons single elements in
// the propagation test.
constexpr float inf = std::numeric_limits<float>::infinity();
const float nan = std::numeric_limits<float>::quiet_NaN();

/// Runs `body` and expects the fatal assertion `message` raised in `file`.
void expectAssert(const std::function<void()>& body, const char* message, const char* file) {
    // body must throw. If it returns, the test fails; any exception other than AssertError escapes
    // to the test framework and fails the test too.
    try {
        body();
        ADD_FAILURE() << "no assertion failure";
    } catch (const platform::AssertError& error) {
        // The message is compared as a whole and the file by C string content, so callers pass the
        // path exactly as the check reports it, such as "math/matrix.hpp".
        EXPECT_EQ(error.message(), message);
        EXPECT_STREQ(error.file(), file);
    }
}

/// True when every element is equal as floats (+0 equals −0).
template <std::size_t N>
bool equalValues(const math::Matrix<N, N>& a, const math::Matrix<N, N>& b) {
    // Uses ==, so +0 matches −0, but any NaN element makes the result false.
    for (std::size_t r = 0; r < N; ++r)
        for (std::size_t c = 0; c < N; ++c)
            if (!(a.matrix[r][c] == b.matrix[r][c])) return false;
    return true;
}

/// Random finite matrices with elements of mixed magnitudes and signs.
template <std::size_t N>
math::Matrix<N, N> randomMatrix(std::mt19937& rng) {
    // Each element is a mantissa in [−1, 1) scaled by 2^e with e in [−20, 20], so magnitudes
    // spread over about forty binary orders and sums often round.
    std::uniform_real_distribution<float> mantissa(-1.0f, 1.0f);
    std::uniform_int_distribution<int> exponent(-20, 20);
    math::Matrix<N, N> m;
    for (auto& row : m.matrix)
        for (float& e : row) e = std::ldexp(mantissa(rng), exponent(rng));
    return m;
}

// --- which size offers which operation (a compile error elsewhere) ---------

template <typename M>
concept HasTimesAssign = requires(M a) { a *= a; };
// Each concept lists calls that must compile for M. The static_asserts below prove both presence
// and absence for each size.
template <typename M>
concept HasTranslation = requires(M a) {
    M::translation(1.0f, 2.0f, 3.0f);
    M::translation(vec3(1, 2, 3));
    a.translate(1.0f, 2.0f, 3.0f);
    a.set_translation({1.0f, 2.0f, 3.0f});
    a.get_translation();
};
template <typename M>
concept HasRotations = requires(M a) {
    M::xrotation(1.0L);
    M::yrotation(1.0L);
    M::zrotation(1.0L);
    M::rotation(1.0L, vec3(0, 0, 1));
    a.rotate(1.0L, vec3(0, 0, 1));
    a.rotatez(1.0L);
    a.set_rotation(mat3::identity());
    a.get_rotation();
    a.set_scale({1.0f, 2.0f});
    a.get_scale();
};
template <typename M>
concept HasProjections = requires {
    M::orthographic(0.0f, 1.0f, 1.0f, 0.0f, -1.0f, 1.0f);
    M::orthographic_inverse(0.0f, 1.0f, 1.0f, 0.0f, -1.0f, 1.0f);
    M::perspective(1.0f, 1.0f, 90.0f, 1.0f, 2.0f);
    M::perspective_inverse(1.0f, 1.0f, 90.0f, 1.0f, 2.0f);
    M::cperspective(1.0f, 1.0f, 90.0f, 1.0f, 2.0f);
    M::look_at(vec3(0, 0, 0), vec3(0, 0, -1), vec3(0, 1, 0));
};
template <typename M>
concept HasScaling2 = requires(M a) {
    M::scaling(1.0f, 2.0f);
    a.scale(1.0f, 2.0f);
};
template <typename M>
concept HasScaling3 = requires(M a) {
    M::scaling(1.0f, 2.0f, 3.0f);
    a.scale(1.0f, 2.0f, 3.0f);
};
template <typename M>
concept HasCommon = requires(M a, M& out) {
    a* a;
    M::identity();
    a.isFinite();
    a.as_string();
    a.as_pretty_string();
    a.clear(0.0f);
    a.make_identity();
    a.transpose();
    a.transposed();
    a.det();
    a.invert(out);
    a.invert();
    a.inverse();
    a.mms(2.0f, out);
    a.value_ptr();
};

// Checked when this file compiles: each size offers exactly its operations.
static_assert(HasCommon<mat2> && HasCommon<mat3> && HasCommon<mat4>);
// *= exists only on mat4; mat2 and mat3 offer the product only as a * b.
static_assert(!HasTimesAssign<mat2> && !HasTimesAssign<mat3> && HasTimesAssign<mat4>);
static_assert(!HasTranslation<mat2> && HasTranslation<mat3> && HasTranslation<mat4>);
static_assert(!HasRotations<mat2> && HasRotations<mat3> && HasRotations<mat4>);
// Projection and look-at builders are mat4 only.
static_assert(!HasProjections<mat2> && !HasProjections<mat3> && HasProjections<mat4>);
// mat2 scales in two axes, mat3 and mat4 in three.
static_assert(HasScaling2<mat2> && !HasScaling2<mat3> && !HasScaling2<mat4>);
static_assert(!HasScaling3<mat2> && HasScaling3<mat3> && HasScaling3<mat4>);
// 64 bytes means mat4 holds its sixteen floats and nothing else; rows and cols are compile-time
// members.
static_assert(sizeof(mat4) == 64 && mat4::rows == 4 && mat3::cols == 3);

TEST(Matrix, DefaultIsTheNaNPatternEverywhere) {
    const mat4 m;
    for (const auto& row : m.matrix)
        for (float e : row) EXPECT_EQ(bits(e), 0x7FE00000u);
    EXPECT_FALSE(m.isFinite());
    EXPECT_TRUE(mat4::identity().isFinite());
    // value_ptr points at matrix[0][0] and storage is row-major: element (1, 2) sits at offset 1·4
    // + 2 = 6.
    EXPECT_EQ(m.value_ptr() + 6, &m.matrix[1][2]);  // row by row
}

// --- the product --------------------------------------------------------------

TEST(Matrix, IdentityIsNeutralOnBothSides) {
    std::mt19937 rng(7);
    for (int i = 0; i < 50; ++i) {
        const mat4 m = randomMatrix<4>(rng);
        // Bits are compared, not values, so the identity must leave every element exactly as it
        // was, on either side.
        EXPECT_TRUE(sameBits(mat4::identity() * m, m));
        EXPECT_TRUE(sameBits(m * mat4::identity(), m));
        const mat3 m3 = randomMatrix<3>(rng);
        EXPECT_TRUE(sameBits(mat3::identity() * m3, m3));
        EXPECT_TRUE(sameBits(m3 * mat3::identity(), m3));
    }
}

/// The product's rule, step by step in long double: a running float sum,
/// each term an exact product added in extended precision, then rounded.
template <std::size_t N>
math::Matrix<N, N> referenceProduct(const math::Matrix<N, N>& a, const math::Matrix<N, N>& b) {
    math::Matrix<N, N> r;
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t j = 0; j < N; ++j) {
            // Stored through volatile, each partial sum is rounded to float after every term
            // rather than once at the end.
            volatile float sum = 0.0f;  // forces the rounding to a stored float
            for (std::size_t k = 0; k < N; ++k) {
                // Both factors are widened before multiplying, so the product is not rounded to
                // float before it meets the sum.
                volatile long double term = static_cast<long double>(a.matrix[i][k]) * b.matrix[k][j];
                sum = static_cast<float>(term + static_cast<long double>(sum));
            }
            r.matrix[i][j] = sum;
        }
    return r;
}

/// The same loops done the way a float library would: products rounded to float.
template <std::size_t N>
math::Matrix<N, N> floatProduct(const math::Matrix<N, N>& a, const math::Matrix<N, N>& b) {
    math::Matrix<N, N> r;
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t j = 0; j < N; ++j) {
            float sum = 0.0f;
            // Here the float product is rounded before it is added; this is the only difference
            // from referenceProduct.
            for (std::size_t k = 0; k < N; ++k) sum = a.matrix[i][k] * b.matrix[k][j] + sum;
            r.matrix[i][j] = sum;
        }
    return r;
}

TEST(Matrix, ProductMatchesTheExtendedReferenceBitForBit) {
    // Fixed seed: the 20000 pairs are the same on every run.
    std::mt19937 rng(20261215);
    int differsFromFloat = 0;
    for (int i = 0; i < 20000; ++i) {
        const mat4 a = randomMatrix<4>(rng), b = randomMatrix<4>(rng);
        const mat4 product = a * b;
        ASSERT_TRUE(sameBits(product, referenceProduct(a, b))) << a.as_string() << " * " << b.as_string();
        // Counts products whose bits differ from the all-float loop. The check at the end requires
        // more than 100 such cases, so the data really reach cases where exact terms change the
        // result.
        differsFromFloat += sameBits(product, floatProduct(a, b)) ? 0 : 1;
        // *= writes into its own left operand, yet it must give the same bits as a * b.
        mat4 inPlace = a;
        inPlace *= b;
        ASSERT_TRUE(sameBits(inPlace, product));
    }
    // mat3 and mat2 products follow the same rule, checked on fewer pairs.
    for (int i = 0; i < 2000; ++i) {
        const mat3 a = randomMatrix<3>(rng), b = randomMatrix<3>(rng);
        ASSERT_TRUE(sameBits(a * b, referenceProduct(a, b)));
        const mat2 c = randomMatrix<2>(rng), d = randomMatrix<2>(rng);
        ASSERT_TRUE(sameBits(c * d, referenceProduct(c, d)));
    }
    // The data reach the cases where the rule matters.
    EXPECT_GT(differsFromFloat, 100);
}

TEST(Matrix, ProductKeepsEachTermExact) {
    // Row (1, 1 + 2^-15) times column (1 + 2^-23, 2^-24 - 2^-39): the second
    // term 2^-24 - 2^-54 leaves the sum just below a midpoint (1 + 2^-23
    // stays). A product rounded to float, or a sum rounded through double,
    // lands on the midpoint and goes to the even 1 + 2^-22.
    const mat2 a = rows<2>({1.0f, 1.0f + p2(-15), 0.0f, 0.0f});
    const mat2 b = rows<2>({1.0f + p2(-23), 0.0f, p2(-24) - p2(-39), 0.0f});
    EXPECT_EQ(bits((a * b).matrix[0][0]), bits(1.0f + p2(-23)));
    // The same case inside identity 4×4 matrices. The other terms of element (0, 0) are zero
    // products, so mat4 must keep the same exactness.
    mat4 a4 = mat4::identity(), b4 = mat4::identity();
    a4.matrix[0][0] = 1.0f, a4.matrix[0][1] = 1.0f + p2(-15);
    b4.matrix[0][0] = 1.0f + p2(-23), b4.matrix[1][0] = p2(-24) - p2(-39);
    EXPECT_EQ(bits((a4 * b4).matrix[0][0]), bits(1.0f + p2(-23)));
}

TEST(Matrix, NaNSpreadsAlongItsRowAndColumnOnly) {
    std::mt19937 rng(3);
    const mat4 a = randomMatrix<4>(rng), b = randomMatrix<4>(rng);
    const mat4 clean = a * b;
    mat4 left = a, right = b;
    left.matrix[1][2] = nan;   // row 1 of the left factor
    right.matrix[3][2] = nan;  // column 2 of the right factor
    const mat4 fromLeft = left * b, fromRight = a * right;
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t j = 0; j < 4; ++j) {
            SCOPED_TRACE(testing::Message() << i << "," << j);
            // A NaN at left (1, 2) enters every product term of row 1 and no other row; one at
            // right (3, 2) enters column 2 only. Every other element must keep the clean product's
            // bits.
            EXPECT_EQ(std::isnan(fromLeft.matrix[i][j]), i == 1);
            EXPECT_EQ(std::isnan(fromRight.matrix[i][j]), j == 2);
            if (i != 1) { EXPECT_EQ(bits(fromLeft.matrix[i][j]), bits(clean.matrix[i][j])); }
            if (j != 2) { EXPECT_EQ(bits(fromRight.matrix[i][j]), bits(clean.matrix[i][j])); }
        }
}

TEST(Matrix, SelfProductAndMms) {
    const mat2 m = rows<2>({1, 2, 3, 4});
    // [[1·1+2·3, 1·2+2·4], [3·1+4·3, 3·2+4·4]] = [[7, 10], [15, 22]].
    EXPECT_EQ((m * m).as_string(), "[[7, 10], [15, 22]]");
    mat4 t = mat4::translation(1, 2, 3);
    // The same object on both sides of *= must still read the old values: the translations add,
    // giving (2, 4, 6).
    t *= t;
    EXPECT_EQ(t.as_string(), mat4::translation(2, 4, 6).as_string());
    mat2 out;
    // mms writes m scaled by 0.5 into out and leaves m unchanged, as the last check shows.
    m.mms(0.5f, out);
    EXPECT_EQ(out.as_string(), "[[0.5, 1], [1.5, 2]]");
    EXPECT_EQ(m.as_string(), "[[1, 2], [3, 4]]");
}

// --- builders ------------------------------------------------------------------

TEST(Matrix, TranslationWritesTheLastColumn) {
    // Row-major, with the offsets 5 and 7 in the last column at (0, 3) and (1, 3).
    EXPECT_EQ(mat4::translation(5, 7, 0).as_string(), "[[1, 0, 0, 5], [0, 1, 0, 7], [0, 0, 1, 0], [0, 0, 0, 1]]");
    EXPECT_EQ(mat4::translation(vec3(5, 7, 0)).as_string(), mat4::translation(5, 7, 0).as_string());
    // mat3: the third value replaces the corner 1.
    EXPECT_EQ(mat3::translation(5, 7, 1).as_string(), "[[1, 0, 5], [0, 1, 7], [0, 0, 1]]");
    EXPECT_EQ(mat3::translation(5, 7, 0).as_string(), "[[1, 0, 5], [0, 1, 7], [0, 0, 0]]");
    // A point moves by the translation.
    const mat4 moved = mat4::translation(5, 7, 0) * mat4::translation(1, 1, 1);
    // Translations compose by adding: (5, 7, 0) + (1, 1, 1) = (6, 8, 1).
    EXPECT_EQ(moved.as_string(), mat4::translation(6, 8, 1).as_string());
}

TEST(Matrix, ScalingWritesTheDiagonal) {
    EXPECT_EQ(mat2::scaling(2, 3).as_string(), "[[2, 0], [0, 3]]");
    EXPECT_EQ(mat3::scaling(2, 3, 4).as_string(), "[[2, 0, 0], [0, 3, 0], [0, 0, 4]]");
    // mat4 keeps 1 in the corner (3, 3); only the first three diagonal elements take the factors.
    EXPECT_EQ(mat4::scaling(2, 3, 4).as_string(), "[[2, 0, 0, 0], [0, 3, 0, 0], [0, 0, 4, 0], [0, 0, 0, 1]]");
}

TEST(Matrix, AxisRotations) {
    EXPECT_TRUE(equalValues(mat4::zrotation(0.0L), mat4::identity()));
    // quarter is π/2 in long double. The expected elements are cos and sin of it rounded to float,
    // which the builders must reproduce bit for bit.
    const long double quarter = std::acos(-1.0L) / 2.0L;
    const float c = static_cast<float>(std::cos(quarter)), s = static_cast<float>(std::sin(quarter));
    const mat3 z = mat3::zrotation(quarter);
    EXPECT_EQ(bits(z.matrix[0][0]), bits(c));
    // zrotation puts −sin above the diagonal in row 0 and +sin below it in row 1.
    EXPECT_EQ(bits(z.matrix[0][1]), bits(-s));
    EXPECT_EQ(bits(z.matrix[1][0]), bits(s));
    EXPECT_EQ(z.matrix[2][2], 1.0f);
    const mat3 x = mat3::xrotation(quarter);
    EXPECT_EQ(bits(x.matrix[1][2]), bits(-s));
    EXPECT_EQ(bits(x.matrix[2][1]), bits(s));
    EXPECT_EQ(x.matrix[0][0], 1.0f);
    const mat4 y = mat4::yrotation(quarter);
    // yrotation has +sin at (0, 2) and −sin at (2, 0), the opposite placement from x and z.
    EXPECT_EQ(bits(y.matrix[0][2]), bits(s));
    EXPECT_EQ(bits(y.matrix[2][0]), bits(-s));
    EXPECT_EQ(y.matrix[3][3], 1.0f);
}

TEST(Matrix, AxisRotationTurnsTheOtherWay) {
    for (long double alpha : {0.3L, 1.0L, -2.5L, 3.0L}) {
        SCOPED_TRACE(static_cast<double>(alpha));
        const mat4 z = mat4::zrotation(alpha);
        // rotation(angle, axis) turns opposite to the axis builders: zrotation(α) matches
        // rotation(−α) about +z, or rotation(α) about −z, within 2 ULP per element.
        EXPECT_LE(mathtest::maxUlpDistance(z, mat4::rotation(-alpha, vec3(0, 0, 1))), 2);
        EXPECT_LE(mathtest::maxUlpDistance(z, mat4::rotation(alpha, 0.0f, 0.0f, -1.0f)), 2);
        EXPECT_LE(mathtest::maxUlpDistance(mat3::xrotation(alpha), mat3::rotation(-alpha, vec3(1, 0, 0))), 2);
        // The axis is normalised: (0, 0, 2) gives the very bits of (0, 0, 1).
        EXPECT_TRUE(sameBits(mat4::rotation(alpha, vec3(0, 0, 2)), mat4::rotation(alpha, vec3(0, 0, 1))));
    }
    // With a zero axis, the result must equal cos(1) on the diagonal and zero elsewhere; the texts
    // are compared.
    const mat3 zero = mat3::rotation(1.0L, vec3(0, 0, 0));
    const float c = static_cast<float>(std::cos(1.0L));
    EXPECT_EQ(zero.as_string(), mat3::scaling(c, c, c).as_string());
}

TEST(Matrix, OrthographicPixelProjection) {
    const mat4 m = mat4::orthographic(0, 800, 480, 0, -1, 1);
    float expected[4][4] = {};
    // Left 0 and right 800 give 2/800 = 0.0025 and −(800+0)/800 = −1. Bottom 480 and top 0 flip y:
    // 2/(0−480) = −2/480, and −(0+480)/(0−480) = 1.
    expected[0][0] = 0.0025f;
    expected[0][3] = -1.0f;
    expected[1][1] = static_cast<float>(-2.0L / 480.0L);
    expected[1][3] = 1.0f;
    expected[2][2] = -1.0f;
    expected[2][3] = -0.0f;
    expected[3][3] = 1.0f;
    for (std::size_t r = 0; r < 4; ++r)
        for (std::size_t c = 0; c < 4; ++c)
            EXPECT_EQ(bits(m.matrix[r][c]), bits(expected[r][c])) << r << "," << c;
    // −(far+near)/(far−near) with near −1 and far 1 is −0/2, so the sign bit is set; only a check
    // by bits tells it from +0.
    EXPECT_EQ(bits(m.matrix[2][3]), 0x80000000u);
}

TEST(Matrix, ProjectionInversesUndoTheirProjections) {
    const mat4 o = mat4::orthographic(-3, 5, 10, 2, 0.5f, 100);
    const mat4 oi = mat4::orthographic_inverse(-3, 5, 10, 2, 0.5f, 100);
    // The orthographic pair must give the identity within 1e-5 in both orders.
    EXPECT_LE(mathtest::maxAbsDifference(oi * o, mat4::identity()), 1e-5f);
    EXPECT_LE(mathtest::maxAbsDifference(o * oi, mat4::identity()), 1e-5f);
    // The perspective pair maps a point there and back (w divides out).
    const mat4 p = mat4::perspective(640, 480, 60, 1, 100);
    const mat4 pi = mat4::perspective_inverse(640, 480, 60, 1, 100);
    // Only pi · p is checked, element by element against the identity.
    const mat4 round = pi * p;
    for (std::size_t r = 0; r < 4; ++r)
        for (std::size_t c = 0; c < 4; ++c)
            EXPECT_NEAR(round.matrix[r][c], r == c ? 1.0f : 0.0f, 1e-5f) << r << "," << c;
}

TEST(Matrix, PerspectiveFromAFieldOfView) {
    // 90 degrees: top = near · tan(45°), right = top · aspect.
    const auto f = mat4::cperspective(800, 400, 90, 2, 10);
    EXPECT_NEAR(f[3], 2.0f, 1e-6f);
    EXPECT_EQ(f[2], -f[3]);
    EXPECT_EQ(f[1], f[3] * 2.0f);
    EXPECT_EQ(f[0], -f[1]);
    EXPECT_EQ(f[4], 2.0f);
    EXPECT_EQ(f[5], 10.0f);
    const mat4 p = mat4::perspective(800, 400, 90, 2, 10);
    EXPECT_TRUE(sameBits(p, mat4::perspective(f[0], f[1], f[2], f[3], f[4], f[5])));
    // Row 3 is (0, 0, −1, 0), so w becomes −z. (2, 2) = −(10+2)/(10−2) = −12/8 and (2, 3) =
    // −2·10·2/8 = −40/8.
    EXPECT_EQ(p.matrix[3][2], -1.0f);
    EXPECT_EQ(bits(p.matrix[3][3]), 0u);
    EXPECT_EQ(p.matrix[2][2], static_cast<float>(-12.0L / 8.0L));
    EXPECT_EQ(p.matrix[2][3], static_cast<float>(-40.0L / 8.0L));
}

TEST(Matrix, LookAtBuildsAnOrthonormalView) {
    // From (0, 0, 5) towards the origin, y up: the view is a translation by -5 in z.
    const mat4 v = mat4::look_at(vec3(0, 0, 5), vec3(0, 0, 0), vec3(0, 2, 0));
    // The up vector (0, 2, 0) is normalised; the axes stay unchanged and only the −5 shift
    // remains.
    EXPECT_TRUE(equalValues(v, mat4::translation(0, 0, -5)));
    // Looking along +x from (1, 2, 3): right is +z, up stays +y, and the eye
    // goes to the origin.
    const mat4 side = mat4::look_at(vec3(1, 2, 3), vec3(4, 2, 3), vec3(0, 1, 0));
    // The rows are right (0, 0, 1), up (0, 1, 0) and minus forward (−1, 0, 0). Each has −dot(row,
    // eye) in its last column: −3, −2 and +1.
    EXPECT_TRUE(equalValues(side, rows<4>({0, 0, 1, -3, 0, 1, 0, -2, -1, 0, 0, 1, 0, 0, 0, 1})));
    // An oblique view: the target lands on the negative z axis at its distance.
    const mat4 oblique = mat4::look_at(vec3(1, 1, 1), vec3(4, 5, 1), vec3(0, 0, 1));
    // The view times the target's translation leaves the target's view coordinates in the last
    // column. It lies √(3² + 4²) = 5 from the eye, on −z.
    const mat4 target = oblique * mat4::translation(4, 5, 1);
    EXPECT_NEAR(target.matrix[0][3], 0.0f, 1e-6f);
    EXPECT_NEAR(target.matrix[1][3], 0.0f, 1e-6f);
    EXPECT_NEAR(target.matrix[2][3], -5.0f, 1e-6f);
}

TEST(Matrix, DegenerateProjectionsAreFatal) {
    const char* file = "math/matrix.hpp";
    const char* msg = "Assertion failure";
    // Each call hits one degenerate argument, and all raise the generic message from
    // math/matrix.hpp. −0.0 counts as zero in the height and near/far checks.
    const std::vector<std::function<void()>> fatal = {
        [] { mat4::orthographic(1, 1, 0, 1, -1, 1); },    // left = right
        [] { mat4::orthographic(0, 1, 2, 2, -1, 1); },    // bottom = top
        [] { mat4::orthographic(0, 1, 0, 1, 3, 3); },     // near = far
        [] { mat4::orthographic(nan, 1, 0, 1, -1, 1); },  // NaN extent
        [] { mat4::perspective(0, 0, 0, 1, 1, 2); },
        [] { mat4::perspective(0, 1, 0, 1, 1, nan); },
        [] { mat4::cperspective(1, 0.0f, 90, 1, 2); },
        [] { mat4::cperspective(1, -0.0f, 90, 1, 2); },
        [] { mat4::perspective(1, -0.0f, 90, 1, 2); },
        [] { mat4::perspective_inverse(0, 1, 0, 1, 0.0f, 2); },
        [] { mat4::perspective_inverse(0, 1, 0, 1, 1, -0.0f); },
    };
    for (std::size_t i = 0; i < fatal.size(); ++i) {
        SCOPED_TRACE(i);
        expectAssert(fatal[i], msg, file);
    }
    // An infinite extent is not degenerate.
    EXPECT_NO_THROW(mat4::orthographic(0, 1, 0, inf, -1, 1));
    // NaN passes the zero tests of cperspective and perspective_inverse.
    EXPECT_NO_THROW(mat4::cperspective(1, nan, 90, 1, 2));
    EXPECT_NO_THROW(mat4::perspective_inverse(0, 1, 0, 1, nan, nan));
}

// --- determinant and inverse ------------------------------------------------------

TEST(Matrix, Determinants) {
    EXPECT_EQ(mat3::identity().det(), 1.0f);
    EXPECT_EQ(mat2::identity().det(), 1.0f);
    EXPECT_EQ(mat4::identity().det(), 1.0f);
    EXPECT_EQ(rows<2>({1, 2, 3, 4}).det(), -2.0f);
    EXPECT_EQ(rows<3>({2, 0, 1, 1, 1, 0, 1, 0, 1}).det(), 1.0f);
    EXPECT_EQ(rows<3>({2, 0, 1, 1, 3, 2, 1, 1, 1}).det(), 0.0f);
    // Column 1 has a single nonzero, the 1 at (2, 1), so the determinant is minus one 3×3 minor;
    // it must come out as exactly 30.
    EXPECT_EQ(rows<4>({1, 0, 2, -1, 3, 0, 0, 5, 2, 1, 4, -3, 1, 0, 5, 0}).det(), 30.0f);
    // 2·4·8·1 = 64.
    EXPECT_EQ(mat4::scaling(2, 4, 8).det(), 64.0f);
    // A row swap flips the sign.
    EXPECT_EQ(rows<4>({3, 0, 0, 5, 1, 0, 2, -1, 2, 1, 4, -3, 1, 0, 5, 0}).det(), -30.0f);
}

TEST(Matrix, Inverses) {
    EXPECT_TRUE(sameBits(mat4::scaling(2, 4, 8).inverse(), mat4::scaling(0.5f, 0.25f, 0.125f)));
    // A default matrix holds NaN, so clear(0) is needed for a true zero matrix. Every cofactor is
    // 0 and the reciprocal determinant is infinite, so each inverse element is NaN.
    mat4 zeros;
    zeros.clear(0.0f);
    const mat4 z = zeros.inverse();
    for (const auto& row : z.matrix)
        for (float e : row) EXPECT_TRUE(std::isnan(e));
    // 1/det = −0.5 times [[4, −2], [−3, 1]] gives [[−2, 1], [1.5, −0.5]].
    EXPECT_EQ(rows<2>({1, 2, 3, 4}).inverse().as_string(), "[[-2, 1], [1.5, -0.5]]");
    EXPECT_EQ(rows<3>({2, 0, 1, 1, 1, 0, 1, 0, 1}).inverse().as_string(), "[[1, 0, -1], [-1, 1, 1], [-1, 0, 2]]");
    // A singular mat3: d is infinite, so every element is infinite or NaN.
    EXPECT_FALSE(rows<3>({2, 0, 1, 1, 3, 2, 1, 1, 1}).inverse().isFinite());
    const mat4 m = rows<4>({1, 0, 2, -1, 3, 0, 0, 5, 2, 1, 4, -3, 1, 0, 5, 0});
    // m · m⁻¹ may differ from the identity by at most 1e-6 per element.
    EXPECT_LE(mathtest::maxAbsDifference(m * m.inverse(), mat4::identity()), 1e-6f);
    // Against the exact inverse (cofactors / 30).
    const double exact[4][4] = {{5.0 / 6, 1.0 / 6, 0, -1.0 / 3},
                                {-5.0 / 2, 1.0 / 10, 1, 1.0 / 5},
                                {-1.0 / 6, -1.0 / 30, 0, 4.0 / 15},
                                {-1.0 / 2, 1.0 / 10, 0, 1.0 / 5}};
    const mat4 mi = m.inverse();
    for (std::size_t r = 0; r < 4; ++r)
        for (std::size_t c = 0; c < 4; ++c)
            EXPECT_LE(mathtest::ulpDistance(mi.matrix[r][c], static_cast<float>(exact[r][c])), 2) << r << "," << c;
    // out may be the matrix itself; the returned copy equals out.
    mat4 self = m;
    // invert(out) fills out and also returns the result by value. With out aliasing the matrix
    // itself, it must still produce the full inverse.
    const mat4 copy = self.invert(self);
    EXPECT_TRUE(sameBits(self, m.inverse()));
    EXPECT_TRUE(sameBits(copy, self));
    mat4 inPlace = m;
    inPlace.invert();
    EXPECT_TRUE(sameBits(inPlace, m.inverse()));
    EXPECT_TRUE(equalValues(mat4::translation(1, 2, 3).inverse(), mat4::translation(-1, -2, -3)));
    // mat2: [[m11·d, −m01·d], [−m10·d, m00·d]], the minus a sign flip.
    const mat2 s2 = mat2::scaling(2, 4).inverse();
    EXPECT_EQ(s2.matrix[0][0], 0.5f);
    // −m01·d with m01 = 0 must give −0 (bits 0x80000000), which shows the minus is applied as a
    // sign flip.
    EXPECT_EQ(bits(s2.matrix[0][1]), 0x80000000u);
    EXPECT_EQ(s2.matrix[1][1], 0.25f);
}

// --- transforms ---------------------------------------------------------------------

TEST(Matrix, TransformsMultiplyOnTheLeft) {
    mat4 m = mat4::scaling(2, 2, 2);
    // translate sets m = T·m in place and returns the result, which must equal m bit for bit.
    const mat4 r = m.translate(1, 0, 0);
    EXPECT_EQ(m.as_string(), (mat4::translation(1, 0, 0) * mat4::scaling(2, 2, 2)).as_string());
    EXPECT_TRUE(sameBits(r, m));
    m.scale(3, 1, 1);
    // scale(3, 1, 1) multiplies from the left and scales row 0, so the offset 1 from T(1, 0,
    // 0)·S(2) becomes 3.
    EXPECT_EQ(m.matrix[0][3], 3.0f);  // the translation is scaled too
    mat3 k = mat3::identity();
    k.rotatez(0.5L);
    EXPECT_TRUE(sameBits(k, mat3::zrotation(0.5L)));
    k.rotatex(0.25L);
    EXPECT_TRUE(sameBits(k, mat3::xrotation(0.25L) * mat3::zrotation(0.5L)));
    k.rotatey(0.125L);
    // Each rotate call multiplies from the left, so the last rotation applied is the outermost
    // factor below.
    k.rotate(1.0L, vec3(1, 1, 0));
    EXPECT_TRUE(
        sameBits(k, mat3::rotation(1.0L, vec3(1, 1, 0)) * (mat3::yrotation(0.125L) * (mat3::xrotation(0.25L) * mat3::zrotation(0.5L)))));
    mat2 s = mat2::identity();
    EXPECT_EQ(s.scale(2, 3).as_string(), "[[2, 0], [0, 3]]");
}

TEST(Matrix, TranslationScaleAndRotationParts) {
    mat4 m = mat4::identity();
    // mat4 takes the first three values; fewer than three is fatal, as the next call shows.
    m.set_translation({1, 2, 3, 4});  // the 4 is ignored
    EXPECT_EQ(m.as_string(), mat4::translation(1, 2, 3).as_string());
    expectAssert([&] { m.set_translation({1, 2}); }, "Assertion failure", "math/matrix.hpp");
    // m is unchanged after the failed call, so the size check runs before any element is written.
    EXPECT_EQ(m.as_string(), mat4::translation(1, 2, 3).as_string());  // unchanged
    mat3 k = mat3::identity();
    k.set_translation({5, 6});  // mat3: rows 0 and 1 only, the corner stays
    EXPECT_EQ(k.as_string(), "[[1, 0, 5], [0, 1, 6], [0, 0, 1]]");
    expectAssert([&] { k.set_scale({7}); }, "Assertion failure", "math/matrix.hpp");
    // For mat3, only (0, 0) and (1, 1) are written: the 9 is ignored and the corner keeps its 1. A
    // single value is fatal.
    k.set_scale({7, 8, 9});
    EXPECT_EQ(k.as_string(), "[[7, 0, 5], [0, 8, 6], [0, 0, 1]]");
    // get_translation and get_scale return whole matrices: the identity with only that part copied
    // in.
    EXPECT_EQ(k.get_translation().as_string(), "[[1, 0, 5], [0, 1, 6], [0, 0, 1]]");
    EXPECT_EQ(k.get_scale().as_string(), "[[7, 0, 0], [0, 8, 0], [0, 0, 1]]");

    const mat4 full = mat4::translation(4, 5, 6) * mat4::zrotation(0.7L) * mat4::scaling(2, 3, 4);
    mat4 target = mat4::identity();
    // Given a matrix, these overloads copy that part from full: its last column and its diagonal,
    // so (1, 1) takes full's rotated and scaled element as it stands.
    target.set_translation(full);
    target.set_scale(full);
    EXPECT_EQ(target.matrix[0][3], 4.0f);
    EXPECT_EQ(target.matrix[2][3], 6.0f);
    EXPECT_EQ(bits(target.matrix[1][1]), bits(full.matrix[1][1]));
    EXPECT_EQ(target.matrix[3][3], 1.0f);
    EXPECT_EQ(target.get_translation().as_string(), mat4::translation(4, 5, 6).as_string());
    // get_rotation returns full's upper-left 3×3 block, rotation and scale together. set_rotation
    // writes it back and leaves the last column at 0.
    const mat3 rot = full.get_rotation();
    mat4 back = mat4::identity();
    back.set_rotation(rot);
    for (std::size_t r = 0; r < 3; ++r)
        for (std::size_t c = 0; c < 3; ++c) EXPECT_EQ(bits(back.matrix[r][c]), bits(full.matrix[r][c]));
    EXPECT_EQ(back.matrix[0][3], 0.0f);
    mat3 whole = mat3::identity();
    // On a mat3, set_rotation covers the whole matrix.
    whole.set_rotation(rot);
    EXPECT_TRUE(sameBits(whole, rot));
}

TEST(Matrix, TransposeAndClear) {
    mat3 m = rows<3>({1, 2, 3, 4, 5, 6, 7, 8, 9});
    // transposed returns a copy; transpose changes m in place.
    EXPECT_EQ(m.transposed().as_string(), "[[1, 4, 7], [2, 5, 8], [3, 6, 9]]");
    m.transpose();
    EXPECT_EQ(m.matrix[0][1], 4.0f);
    m.clear(2.0f);
    EXPECT_EQ(m.as_string(), "[[2, 2, 2], [2, 2, 2], [2, 2, 2]]");
    m.make_identity();
    EXPECT_TRUE(sameBits(m, mat3::identity()));
}

// --- texts ----------------------------------------------------------------------------

TEST(Matrix, Texts) {
    EXPECT_EQ(mat2::identity().as_string(), "[[1, 0], [0, 1]]");
    // Each field is one character narrower than the chosen row text: "[1, 0]" has 6 characters, so
    // elements are right-aligned in 5.
    EXPECT_EQ(mat2::identity().as_pretty_string(), "[[    1,     0]\n [    0,     1]]");
    EXPECT_EQ(mat4::identity().as_pretty_string(),
              "[[          1,           0,           0,           0]\n"
              " [          0,           1,           0,           0]\n"
              " [          0,           0,           1,           0]\n"
              " [          0,           0,           0,           1]]");
    // The width comes from the longer of the greatest and least row texts,
    // not from the longest element: [0.5, 1] (8) is the least, [2, -1] (7)
    // the greatest here, so w = 7 even though the middle row is longer.
    // The width comes from the longer of the greatest and the least row
    // texts, not from the longest element: [0.5, 1, 0] (11 characters) is the
    // least row, [2, -1, 0] the greatest, so w = 10 although the last row's
    // element is longer; that element is not cut.
    const mat3 m = rows<3>({2, -1, 0, 0.5f, 1, 0, 1, 123456789.0f, 0});
    // As strings, "[0.5, 1, 0]" < "[1, 1.23457e+08, 0]" < "[2, -1, 0]". The long row is neither
    // least nor greatest, so the width is 11 − 1 = 10, and its 11-character element simply
    // overflows its field.
    EXPECT_EQ(m.as_pretty_string(),
              "[[         2,         -1,          0]\n"
              " [       0.5,          1,          0]\n"
              " [         1, 1.23457e+08,          0]]");
    // With every row equal the first one sets the width.
    const mat2 same = rows<2>({-0.25f, 1, -0.25f, 1});
    // Both rows are "[-0.25, 1]", 10 characters, so each field is 9 wide.
    EXPECT_EQ(same.as_pretty_string(), "[[    -0.25,         1]\n [    -0.25,         1]]");
}

}  // namespace
