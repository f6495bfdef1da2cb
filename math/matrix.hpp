// Fixed-size square float matrices: `Matrix<R, C>` and its instances `mat2`,
// `mat3`, `mat4`.
//
// A matrix is exactly R·C IEEE single floats stored row by row ([r][c] is
// float r·C + c), nothing else; a default matrix is all NaN (0x7FE00000).
// Vectors are columns: a point p is transformed as M·p, the translation of an
// affine mat4 sits in the last column, and in A·B the transform B acts first.
// The engine uploads matrices to OpenGL with the transpose flag set.
//
// Precision: where an element is "computed in extended precision" below, the
// operands are widened to `long double` (x87 80-bit), the whole expression is
// evaluated there and the result is rounded to float once, by an explicit cast.
// The product rounds its running sum to float after every term.
//
// Each operation exists only on the sizes that offer it (requires-clauses).
//
// Sections (grep "// ---"):
//   --- builders        identity, translation, scaling, rotations, projections
//   --- members         texts, clear, transpose, det, invert, mms, products
//   --- transforms      translate, scale, rotate*, set_/get_ translation, scale, rotation
#pragma once

#include "math/product.hpp"
#include "math/vector.hpp"
#include "platform/exception.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <utility>

namespace math {

namespace detail {
/// The six values of a frustum: left, right, bottom, top, near, far.
using Frustum = std::array<float, 6>;

/// `as_pretty_string` of `rows` rows of `cols` floats stored row by row.
std::string prettyMatrixString(const float* elements, std::size_t rows, std::size_t cols);

/// A difference that must be non-zero; NaN fails as well.
inline bool nonZero(long double d) noexcept { return d < 0.0L || d > 0.0L; }

/// One permutation of the four columns and whether it is odd.
struct Permutation4 {
    std::array<std::size_t, 4> column;
    bool odd;
};

/// The 24 permutations of (0, 1, 2, 3) in lexicographic order.
inline constexpr std::array<Permutation4, 24> permutations4 = [] {
    std::array<Permutation4, 24> all{};
    std::array<std::size_t, 4> p{0, 1, 2, 3};
    for (Permutation4& entry : all) {
        std::size_t inversions = 0;
        for (std::size_t i = 0; i < 4; ++i)
            for (std::size_t j = i + 1; j < 4; ++j) inversions += p[i] > p[j] ? 1 : 0;
        entry = {p, inversions % 2 == 1};
        std::next_permutation(p.begin(), p.end());
    }
    return all;
}();

/// cos and sin of alpha in extended precision. An angle of zero (most
/// sprites are never rotated) skips the library's slow extended-precision
/// calls: cos ±0 is exactly 1 and sin ±0 exactly ±0.
struct CosSin {
    long double c, s;
};
inline CosSin cosSin(long double alpha) noexcept {
    if (alpha == 0.0L) return {1.0L, alpha};
    return {std::cos(alpha), std::sin(alpha)};
}

inline long double ext(float v) noexcept { return static_cast<long double>(v); }
inline float rnd(long double v) noexcept { return static_cast<float>(v); }
}  // namespace detail

template <std::size_t R, std::size_t C>
    requires(R == C && R >= 2 && R <= 4)
struct Matrix {
    static constexpr std::size_t rows = R;
    static constexpr std::size_t cols = C;

    /// The elements, row by row.
    float matrix[R][C];

    /// Every element NaN (0x7FE00000).
    constexpr Matrix() noexcept {
        for (auto& row : matrix)
            for (float& e : row) e = defaultNaN;
    }

    // --- builders ---------------------------------------------------------

    /// Every element 0, the diagonal 1.
    static constexpr Matrix identity() noexcept {
        Matrix m;
        m.make_identity();
        return m;
    }

    /// The identity with x, y, z in rows 0, 1, 2 of the last column. For mat3
    /// that puts z into the corner [2][2] (pass 1 for a 2D translation).
    static constexpr Matrix translation(float x, float y, float z) noexcept
        requires(R >= 3)
    {
        Matrix m = identity();
        m.matrix[0][C - 1] = x;
        m.matrix[1][C - 1] = y;
        m.matrix[2][C - 1] = z;
        return m;
    }
    static constexpr Matrix translation(vec3 v) noexcept
        requires(R >= 3)
    { return translation(v.x(), v.y(), v.z()); }

    /// The identity with x, y on the diagonal.
    static constexpr Matrix scaling(float x, float y) noexcept
        requires(R == 2)
    {
        Matrix m = identity();
        m.matrix[0][0] = x;
        m.matrix[1][1] = y;
        return m;
    }
    /// The identity with x, y, z on the diagonal; a mat4's [3][3] stays 1.
    static constexpr Matrix scaling(float x, float y, float z) noexcept
        requires(R >= 3)
    {
        Matrix m = identity();
        m.matrix[0][0] = x;
        m.matrix[1][1] = y;
        m.matrix[2][2] = z;
        return m;
    }

    /// Rotations about the axes, counter-clockwise seen from the positive end
    /// of the axis; cos and sin taken in extended precision, rounded to float.
    static Matrix xrotation(long double alpha) noexcept
        requires(R >= 3)
    {
        const detail::CosSin cs = detail::cosSin(alpha);
        const float c = detail::rnd(cs.c), s = detail::rnd(cs.s);
        Matrix m = identity();
        m.matrix[1][1] = c, m.matrix[1][2] = -s;
        m.matrix[2][1] = s, m.matrix[2][2] = c;
        return m;
    }
    static Matrix yrotation(long double alpha) noexcept
        requires(R >= 3)
    {
        const detail::CosSin cs = detail::cosSin(alpha);
        const float c = detail::rnd(cs.c), s = detail::rnd(cs.s);
        Matrix m = identity();
        m.matrix[0][0] = c, m.matrix[0][2] = s;
        m.matrix[2][0] = -s, m.matrix[2][2] = c;
        return m;
    }
    static Matrix zrotation(long double alpha) noexcept
        requires(R >= 3)
    {
        const detail::CosSin cs = detail::cosSin(alpha);
        const float c = detail::rnd(cs.c), s = detail::rnd(cs.s);
        Matrix m = identity();
        m.matrix[0][0] = c, m.matrix[0][1] = -s;
        m.matrix[1][0] = s, m.matrix[1][1] = c;
        return m;
    }

    /// Rotation by alpha about `axis`, in the opposite sense to the axis
    /// rotations: rotation(a, (0, 0, 1)) == zrotation(-a) up to rounding. An
    /// axis whose magnitude is not exactly 1 is normalised first; a zero axis
    /// gives cos alpha times the identity in the upper-left block.
    static Matrix rotation(long double alpha, vec3 axis) noexcept
        requires(R >= 3)
    {
        using detail::ext;
        using detail::rnd;
        Matrix m = identity();
        if (!(axis.magnitude() == 1.0L)) axis.normalize();
        const detail::CosSin cs = detail::cosSin(alpha);
        const long double c = cs.c, s = cs.s;
        const float t = rnd(1.0L - c);
        const vec3 T = t * axis;
        const long double x = ext(axis.x()), y = ext(axis.y()), z = ext(axis.z());
        const long double Tx = ext(T.x()), Ty = ext(T.y()), Tz = ext(T.z());
        m.matrix[0][0] = rnd(Tx * x + c), m.matrix[0][1] = rnd(Tx * y + s * z), m.matrix[0][2] = rnd(Tx * z - s * y);
        m.matrix[1][0] = rnd(Ty * x - s * z), m.matrix[1][1] = rnd(Ty * y + c), m.matrix[1][2] = rnd(Ty * z + s * x);
        m.matrix[2][0] = rnd(Tz * x + s * y), m.matrix[2][1] = rnd(Tz * y - s * x), m.matrix[2][2] = rnd(Tz * z + c);
        return m;
    }
    static Matrix rotation(long double alpha, float x, float y, float z) noexcept
        requires(R >= 3)
    { return rotation(alpha, vec3(x, y, z)); }

    /// Orthographic projection of the box onto [-1, 1]^3. The three extents
    /// must be non-zero and not NaN (fatal "Assertion failure" otherwise).
    static Matrix orthographic(float left, float right, float bottom, float top, float nearZ, float farZ)
        requires(R == 4)
    {
        using detail::ext;
        using detail::rnd;
        const long double w = ext(right) - ext(left), h = ext(top) - ext(bottom), d = ext(farZ) - ext(nearZ);
        FR_ASSERT(detail::nonZero(w));
        FR_ASSERT(detail::nonZero(h));
        FR_ASSERT(detail::nonZero(d));
        Matrix m;
        m.clear(0.0f);
        m.matrix[0][0] = rnd(2.0L / w);
        m.matrix[0][3] = rnd(-(ext(right) + ext(left)) / w);
        m.matrix[1][1] = rnd(2.0L / h);
        m.matrix[1][3] = rnd(-(ext(top) + ext(bottom)) / h);
        m.matrix[2][2] = rnd(-2.0L / d);
        m.matrix[2][3] = rnd(-(ext(farZ) + ext(nearZ)) / d);
        m.matrix[3][3] = 1.0f;
        return m;
    }

    /// The inverse of `orthographic` with the same arguments; no preconditions.
    static Matrix orthographic_inverse(float left, float right, float bottom, float top, float nearZ,
                                       float farZ) noexcept
        requires(R == 4)
    {
        using detail::ext;
        using detail::rnd;
        Matrix m;
        m.clear(0.0f);
        m.matrix[0][0] = rnd((ext(right) - ext(left)) / 2.0L);
        m.matrix[0][3] = rnd((ext(right) + ext(left)) / 2.0L);
        m.matrix[1][1] = rnd((ext(top) - ext(bottom)) / 2.0L);
        m.matrix[1][3] = rnd((ext(top) + ext(bottom)) / 2.0L);
        m.matrix[2][2] = rnd((ext(farZ) - ext(nearZ)) / -2.0L);
        m.matrix[2][3] = rnd(-(ext(farZ) + ext(nearZ)) / 2.0L);
        m.matrix[3][3] = 1.0f;
        return m;
    }

    /// Perspective projection of the frustum; the corner [3][3] stays 0.
    /// Preconditions as for `orthographic`.
    static Matrix perspective(float left, float right, float bottom, float top, float nearZ, float farZ)
        requires(R == 4)
    {
        using detail::ext;
        using detail::rnd;
        const long double w = ext(right) - ext(left), h = ext(top) - ext(bottom), d = ext(farZ) - ext(nearZ);
        FR_ASSERT(detail::nonZero(w));
        FR_ASSERT(detail::nonZero(h));
        FR_ASSERT(detail::nonZero(d));
        Matrix m;
        m.clear(0.0f);
        m.matrix[0][0] = rnd(2.0L * ext(nearZ) / w);
        m.matrix[0][2] = rnd((ext(right) + ext(left)) / w);
        m.matrix[1][1] = rnd(2.0L * ext(nearZ) / h);
        m.matrix[1][2] = rnd((ext(top) + ext(bottom)) / h);
        m.matrix[2][2] = rnd(-(ext(farZ) + ext(nearZ)) / d);
        m.matrix[2][3] = rnd(-(2.0L * ext(farZ) * ext(nearZ)) / d);
        m.matrix[3][2] = -1.0f;
        return m;
    }
    /// Perspective projection from a field of view in degrees (see `cperspective`).
    static Matrix perspective(float width, float height, float fov, float nearZ, float farZ)
        requires(R == 4)
    {
        const detail::Frustum f = cperspective(width, height, fov, nearZ, farZ);
        return perspective(f[0], f[1], f[2], f[3], f[4], f[5]);
    }

    /// The inverse perspective projection. nearZ and farZ must each be neither
    /// +0 nor -0 (fatal "Assertion failure"; NaN passes).
    static Matrix perspective_inverse(float left, float right, float bottom, float top, float nearZ, float farZ)
        requires(R == 4)
    {
        using detail::ext;
        using detail::rnd;
        FR_ASSERT(nearZ != 0.0f);
        FR_ASSERT(farZ != 0.0f);
        const long double n2 = 2.0L * ext(nearZ), fn2 = 2.0L * ext(farZ) * ext(nearZ);
        Matrix m;
        m.clear(0.0f);
        m.matrix[0][0] = rnd((ext(right) - ext(left)) / n2);
        m.matrix[0][3] = rnd((ext(right) + ext(left)) / n2);
        m.matrix[1][1] = rnd((ext(top) - ext(bottom)) / n2);
        m.matrix[1][3] = rnd((ext(top) + ext(bottom)) / n2);
        m.matrix[2][3] = -1.0f;
        m.matrix[3][2] = rnd(-(ext(farZ) - ext(nearZ)) / fn2);
        m.matrix[3][3] = rnd((ext(farZ) + ext(nearZ)) / fn2);
        return m;
    }
    static Matrix perspective_inverse(float width, float height, float fov, float nearZ, float farZ)
        requires(R == 4)
    {
        const detail::Frustum f = cperspective(width, height, fov, nearZ, farZ);
        return perspective_inverse(f[0], f[1], f[2], f[3], f[4], f[5]);
    }

    /// The frustum (left, right, bottom, top, nearZ, farZ) of a field of view of
    /// `fov` degrees. height must be neither +0 nor -0 (fatal "Assertion
    /// failure"; NaN passes).
    static detail::Frustum cperspective(float width, float height, float fov, float nearZ, float farZ)
        requires(R == 4)
    {
        FR_ASSERT(height != 0.0f);
        constexpr long double piOver360 = 3.14159265358979323846264338327950288L / 360.0L;
        const float aspect = width / height;
        const float top = detail::rnd(detail::ext(nearZ) * std::tan(detail::ext(fov) * piOver360));
        const float bottom = -top;
        const float right = top * aspect;
        const float left = -right;
        return {left, right, bottom, top, nearZ, farZ};
    }

    /// The view matrix of an eye at `eye` looking at `target`, `up` upwards.
    static Matrix look_at(vec3 eye, vec3 target, vec3 up) noexcept
        requires(R == 4)
    {
        const vec3 look = (target - eye).normalized();
        const vec3 u = up.normalized();
        const vec3 right = cross(look, u).normalized();
        const vec3 perp = cross(right, look);
        const vec3 back = -look;
        Matrix m = identity();
        for (std::size_t c = 0; c < 3; ++c) {
            m.matrix[0][c] = right.vector[c];
            m.matrix[1][c] = perp.vector[c];
            m.matrix[2][c] = back.vector[c];
        }
        m.matrix[0][3] = -dot(eye, right);
        m.matrix[1][3] = -dot(eye, perp);
        m.matrix[2][3] = dot(eye, look);
        return m;
    }

    // --- members ----------------------------------------------------------

    /// [0][0]; the R·C elements follow row by row.
    constexpr const float* value_ptr() const noexcept { return &matrix[0][0]; }

    /// "[[a, b], [c, d]]": rows as `Vector::as_string` writes them.
    std::string as_string() const {
        std::string out = "[";
        for (std::size_t r = 0; r < R; ++r) {
            if (r != 0) out += ", ";
            out += '[';
            for (std::size_t c = 0; c < C; ++c) {
                if (c != 0) out += ", ";
                detail::appendNumber(out, matrix[r][c]);
            }
            out += ']';
        }
        out += ']';
        return out;
    }

    /// One line per row, every element padded on the left to a common width.
    std::string as_pretty_string() const { return detail::prettyMatrixString(value_ptr(), R, C); }

    bool isFinite() const noexcept {
        for (const auto& row : matrix)
            for (float e : row)
                if (!std::isfinite(e)) return false;
        return true;
    }

    constexpr void clear(float value) noexcept {
        for (auto& row : matrix)
            for (float& e : row) e = value;
    }

    constexpr void make_identity() noexcept {
        clear(0.0f);
        for (std::size_t i = 0; i < R; ++i) matrix[i][i] = 1.0f;
    }

    constexpr Matrix transposed() const noexcept {
        Matrix t;
        for (std::size_t r = 0; r < R; ++r)
            for (std::size_t c = 0; c < C; ++c) t.matrix[c][r] = matrix[r][c];
        return t;
    }
    constexpr void transpose() noexcept { *this = transposed(); }

    /// The determinant, rounded to float.
    float det() const noexcept { return detail::rnd(extendedDet()); }

    /// Writes the inverse into `out` (which may be `this`) and returns a copy.
    /// d = 1 / det in extended precision, rounded to float; every element is
    /// the cofactor of the transposed position times d, rounded to float. A
    /// singular matrix gives infinities and NaNs.
    Matrix invert(Matrix& out) const noexcept {
        using detail::ext;
        using detail::rnd;
        const float d = rnd(1.0L / extendedDet());
        const long double dx = ext(d);
        Matrix result;
        if constexpr (R == 2) {
            const auto& m = matrix;
            result.matrix[0][0] = rnd(ext(m[1][1]) * dx);
            result.matrix[0][1] = rnd(-ext(m[0][1]) * dx);
            result.matrix[1][0] = rnd(-ext(m[1][0]) * dx);
            result.matrix[1][1] = rnd(ext(m[0][0]) * dx);
        } else if constexpr (R == 3) {
            auto m = [this](std::size_t r, std::size_t c) { return ext(matrix[r][c]); };
            result.matrix[0][0] = rnd((m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) * dx);
            result.matrix[0][1] = rnd((m(0, 2) * m(2, 1) - m(0, 1) * m(2, 2)) * dx);
            result.matrix[0][2] = rnd((m(0, 1) * m(1, 2) - m(0, 2) * m(1, 1)) * dx);
            result.matrix[1][0] = rnd((m(1, 2) * m(2, 0) - m(1, 0) * m(2, 2)) * dx);
            result.matrix[1][1] = rnd((m(0, 0) * m(2, 2) - m(0, 2) * m(2, 0)) * dx);
            result.matrix[1][2] = rnd((m(0, 2) * m(1, 0) - m(0, 0) * m(1, 2)) * dx);
            result.matrix[2][0] = rnd((m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0)) * dx);
            result.matrix[2][1] = rnd((m(0, 1) * m(2, 0) - m(0, 0) * m(2, 1)) * dx);
            result.matrix[2][2] = rnd((m(0, 0) * m(1, 1) - m(0, 1) * m(1, 0)) * dx);
        } else {
            for (std::size_t i = 0; i < 4; ++i)
                for (std::size_t j = 0; j < 4; ++j) {
                    result.matrix[i][j] = rnd(cofactor4(j, i) * dx);
                }
        }
        out = result;
        return out;
    }

    /// `this` becomes its inverse.
    void invert() noexcept {
        Matrix tmp;
        invert(tmp);
        *this = tmp;
    }

    /// A new matrix holding the inverse.
    Matrix inverse() const noexcept {
        Matrix out;
        invert(out);
        return out;
    }

    /// out[r][c] = this[r][c] × factor, in float.
    constexpr void mms(float factor, Matrix& out) const noexcept {
        for (std::size_t r = 0; r < R; ++r)
            for (std::size_t c = 0; c < C; ++c) out.matrix[r][c] = matrix[r][c] * factor;
    }

    /// The product this·other. Each element is a float running sum,
    /// r = this[i][k]·other[k][j] + r for k in order, the product exact and the
    /// sum in extended precision, rounded to float after every term.
    Matrix operator*(Matrix other) const noexcept {
        if constexpr (R == 4) {
            // The engine's hot path: vector kernels that give the same bits.
            Matrix r(Uninitialized{});
            detail::multiply4(value_ptr(), other.value_ptr(), &r.matrix[0][0]);
            return r;
        } else {
            Matrix r;
            for (std::size_t i = 0; i < R; ++i)
                for (std::size_t j = 0; j < C; ++j) {
                    float sum = 0.0f;
                    for (std::size_t k = 0; k < C; ++k)
                        sum = detail::rnd(detail::ext(matrix[i][k]) * detail::ext(other.matrix[k][j]) +
                                          detail::ext(sum));
                    r.matrix[i][j] = sum;
                }
            return r;
        }
    }

    /// `this` = this·other.
    Matrix& operator*=(Matrix other) noexcept
        requires(R == 4)
    {
        *this = *this * other;
        return *this;
    }

    // --- transforms -------------------------------------------------------

    /// `this` = translation(...)·`this`; returns a copy of the new value.
    Matrix translate(float x, float y, float z) noexcept
        requires(R >= 3)
    { return *this = translation(x, y, z) * *this; }
    Matrix translate(vec3 v) noexcept
        requires(R >= 3)
    { return *this = translation(v) * *this; }

    /// `this` = scaling(...)·`this`; returns a copy of the new value.
    Matrix scale(float x, float y) noexcept
        requires(R == 2)
    { return *this = scaling(x, y) * *this; }
    Matrix scale(float x, float y, float z) noexcept
        requires(R >= 3)
    { return *this = scaling(x, y, z) * *this; }

    /// `this` = rotation(...)·`this`; returns a copy of the new value.
    Matrix rotate(long double alpha, vec3 axis) noexcept
        requires(R >= 3)
    { return *this = rotation(alpha, axis) * *this; }
    Matrix rotatex(long double alpha) noexcept
        requires(R >= 3)
    { return *this = xrotation(alpha) * *this; }
    Matrix rotatey(long double alpha) noexcept
        requires(R >= 3)
    { return *this = yrotation(alpha) * *this; }
    Matrix rotatez(long double alpha) noexcept
        requires(R >= 3)
    { return *this = zrotation(alpha) * *this; }

    /// Rows 0 … R−2 of the last column = the first R − 1 values; further
    /// values are ignored. Fewer than R − 1 values: fatal "Assertion failure".
    void set_translation(std::span<const float> values)
        requires(R >= 3)
    {
        FR_ASSERT(values.size() >= R - 1);
        for (std::size_t r = 0; r + 1 < R; ++r) matrix[r][C - 1] = values[r];
    }
    void set_translation(std::initializer_list<float> values)
        requires(R >= 3)
    { set_translation(std::span<const float>(values.begin(), values.size())); }
    /// Rows 0 … R−2 of the last column = those of `other`.
    constexpr void set_translation(const Matrix& other) noexcept
        requires(R >= 3)
    {
        for (std::size_t r = 0; r + 1 < R; ++r) matrix[r][C - 1] = other.matrix[r][C - 1];
    }
    /// The identity with rows 0 … R−2 of the last column taken from `this`.
    constexpr Matrix get_translation() const noexcept
        requires(R >= 3)
    {
        Matrix m = identity();
        m.set_translation(*this);
        return m;
    }

    /// Diagonal elements [i][i], i = 0 … R−2, = the first R − 1 values.
    /// Fewer than R − 1 values: fatal "Assertion failure".
    void set_scale(std::span<const float> values)
        requires(R >= 3)
    {
        FR_ASSERT(values.size() >= R - 1);
        for (std::size_t i = 0; i + 1 < R; ++i) matrix[i][i] = values[i];
    }
    void set_scale(std::initializer_list<float> values)
        requires(R >= 3)
    { set_scale(std::span<const float>(values.begin(), values.size())); }
    constexpr void set_scale(const Matrix& other) noexcept
        requires(R >= 3)
    {
        for (std::size_t i = 0; i + 1 < R; ++i) matrix[i][i] = other.matrix[i][i];
    }
    constexpr Matrix get_scale() const noexcept
        requires(R >= 3)
    {
        Matrix m = identity();
        m.set_scale(*this);
        return m;
    }

    /// The upper-left 3 × 3 block = `rot` (all of a mat3).
    constexpr void set_rotation(const Matrix<3, 3>& rot) noexcept
        requires(R >= 3)
    {
        for (std::size_t r = 0; r < 3; ++r)
            for (std::size_t c = 0; c < 3; ++c) matrix[r][c] = rot.matrix[r][c];
    }
    constexpr Matrix<3, 3> get_rotation() const noexcept
        requires(R >= 3)
    {
        Matrix<3, 3> rot;
        for (std::size_t r = 0; r < 3; ++r)
            for (std::size_t c = 0; c < 3; ++c) rot.matrix[r][c] = matrix[r][c];
        return rot;
    }

private:
    /// For results that are written whole at once.
    struct Uninitialized {};
    explicit Matrix(Uninitialized) noexcept {}

    /// The determinant in extended precision, before rounding.
    long double extendedDet() const noexcept {
        using detail::ext;
        const auto& m = matrix;
        if constexpr (R == 2) {
            return ext(m[0][0]) * ext(m[1][1]) - ext(m[0][1]) * ext(m[1][0]);
        } else if constexpr (R == 3) {
            return det3(0, 1, 2, 0, 1, 2);
        } else {
            // The full Leibniz expansion: the 24 signed products of one element
            // of every row and column, permutations in lexicographic order.
            long double sum = 0.0L;
            for (const detail::Permutation4& p : detail::permutations4) {
                const long double product =
                    ext(m[0][p.column[0]]) * ext(m[1][p.column[1]]) * ext(m[2][p.column[2]]) * ext(m[3][p.column[3]]);
                sum = p.odd ? sum - product : sum + product;
            }
            return sum;
        }
    }

    /// The 3 × 3 determinant of rows r0, r1, r2 and columns c0, c1, c2, in the
    /// mat3 order: m02·m10·m21 + (m00·m11·m22 + m01·m12·m20) − m02·m11·m20
    /// − m01·m10·m22 − m00·m12·m21.
    long double det3(std::size_t r0, std::size_t r1, std::size_t r2, std::size_t c0, std::size_t c1,
                     std::size_t c2) const noexcept {
        auto m = [this](std::size_t r, std::size_t c) { return detail::ext(matrix[r][c]); };
        return m(r0, c2) * m(r1, c0) * m(r2, c1) + (m(r0, c0) * m(r1, c1) * m(r2, c2) + m(r0, c1) * m(r1, c2) * m(r2, c0)) -
               m(r0, c2) * m(r1, c1) * m(r2, c0) - m(r0, c1) * m(r1, c0) * m(r2, c2) -
               m(r0, c0) * m(r1, c2) * m(r2, c1);
    }

    /// The cofactor (−1)^(row+col) · minor of a mat4 at (row, col), the minor
    /// being the determinant without that row and column. The sign is taken by
    /// swapping the minor's first two rows instead of negating it, so a cofactor
    /// of zeros is +0 (the inverse of a scaling has no −0 elements).
    long double cofactor4(std::size_t row, std::size_t col) const noexcept
        requires(R == 4)
    {
        std::size_t rs[3], cs[3];
        for (std::size_t i = 0, n = 0; i < 4; ++i)
            if (i != row) rs[n++] = i;
        for (std::size_t i = 0, n = 0; i < 4; ++i)
            if (i != col) cs[n++] = i;
        if ((row + col) % 2 == 1) std::swap(rs[0], rs[1]);
        return det3(rs[0], rs[1], rs[2], cs[0], cs[1], cs[2]);
    }
};

using mat2 = Matrix<2, 2>;
using mat3 = Matrix<3, 3>;
using mat4 = Matrix<4, 4>;

static_assert(sizeof(mat2) == 4 * sizeof(float) && sizeof(mat3) == 9 * sizeof(float) &&
              sizeof(mat4) == 16 * sizeof(float));
static_assert(std::is_trivially_copyable_v<mat4> && std::is_standard_layout_v<mat4>);

}  // namespace math
