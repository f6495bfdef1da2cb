// Fixed-size float vectors: `Vector<N>` and its instances `vec2`, `vec3`, `vec4`.
//
// A vector is exactly N IEEE single floats, element 0 first, and nothing else,
// so arrays of vectors are dense float arrays and `value_ptr` can be handed to
// OpenGL. A default vector is all NaN (bit pattern 0x7FE00000).
//
// Precision: element-wise arithmetic is one correctly rounded float operation
// per element. Lengths keep their sums in `long double` (the x87 80-bit format)
// and are returned unrounded; `dot` rounds its running sum to float after every
// step. Every rounding is written out as a cast, so the result never depends
// on what the compiler keeps in registers (the build also forbids contraction).
//
// Each operation exists only on the sizes that offer it (requires-clauses):
// `vec2` has the 2D arithmetic of the game, `vec3` the unary minus, the scalar
// on the left, `dot` and `cross` that the matrix builders need.
#pragma once

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

namespace math {

/// The NaN that every element of a default vector or matrix holds.
inline constexpr float defaultNaN = std::bit_cast<float>(std::uint32_t{0x7FE00000u});

namespace detail {
/// Appends `value` in the printf "%g" form (6 significant digits).
void appendNumber(std::string& out, float value);

template <typename T>
concept Scalar = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;
}  // namespace detail

template <std::size_t N>
    requires(N >= 2 && N <= 4)
struct Vector {
    static constexpr std::size_t dimension = N;

    /// The elements; x, y, z, w as far as N reaches.
    float vector[N];

    /// Every element NaN (0x7FE00000).
    constexpr Vector() noexcept {
        for (float& e : vector) e = defaultNaN;
    }

    /// N scalars, argument i becoming element i, each rounded to the nearest
    /// float (ties to even): 2^24 + 1 becomes 2^24, the uint 2^32 - 1 becomes 2^32.
    template <detail::Scalar... Ts>
        requires(sizeof...(Ts) == N)
    constexpr Vector(Ts... values) noexcept : vector{static_cast<float>(values)...} {}

    /// The one-value form of `vec2`: every element = v.
    constexpr explicit Vector(float v) noexcept
        requires(N == 2)
        : vector{v, v} {}

    // --- element names ---------------------------------------------------
    constexpr float& x() noexcept { return vector[0]; }
    constexpr const float& x() const noexcept { return vector[0]; }
    constexpr float& y() noexcept { return vector[1]; }
    constexpr const float& y() const noexcept { return vector[1]; }
    constexpr float& z() noexcept
        requires(N >= 3)
    { return vector[2]; }
    constexpr const float& z() const noexcept
        requires(N >= 3)
    { return vector[2]; }
    constexpr float& w() noexcept
        requires(N >= 4)
    { return vector[3]; }
    constexpr const float& w() const noexcept
        requires(N >= 4)
    { return vector[3]; }

    /// Element 0; the N elements follow contiguously.
    constexpr const float* value_ptr() const noexcept { return vector; }

    /// "[" elements joined by ", " "]", each element as printf's %g writes it.
    std::string as_string() const {
        std::string out = "[";
        for (std::size_t i = 0; i < N; ++i) {
            if (i != 0) out += ", ";
            detail::appendNumber(out, vector[i]);
        }
        out += ']';
        return out;
    }

    bool isFinite() const noexcept {
        for (float e : vector)
            if (!std::isfinite(e)) return false;
        return true;
    }

    constexpr void clear(float value) noexcept {
        for (float& e : vector) e = value;
    }

    constexpr void set(float x, float y) noexcept
        requires(N == 2)
    { vector[0] = x, vector[1] = y; }
    constexpr void set(float x, float y, float z) noexcept
        requires(N == 3)
    { vector[0] = x, vector[1] = y, vector[2] = z; }
    constexpr void set(float x, float y, float z, float w) noexcept
        requires(N == 4)
    { vector[0] = x, vector[1] = y, vector[2] = z, vector[3] = w; }

    constexpr void update(Vector other) noexcept {
        for (std::size_t i = 0; i < N; ++i) vector[i] = other.vector[i];
    }

    // --- lengths ---------------------------------------------------------

    /// Sum of the squares in extended precision, element 0 first; not rounded.
    long double magnitude_squared() const noexcept {
        long double sum = 0.0L;
        for (float e : vector) sum = sum + static_cast<long double>(e) * static_cast<long double>(e);
        return sum;
    }

    /// Extended-precision square root of `magnitude_squared`; (3, 4) gives exactly 5.
    long double magnitude() const noexcept { return std::sqrt(magnitude_squared()); }

    /// Divides every element by the magnitude (extended division, rounded to
    /// float). A zero vector stays as it is; a NaN magnitude counts as not zero.
    void normalize() noexcept {
        const long double m = magnitude();
        if (m == 0.0L) return;
        for (float& e : vector) e = static_cast<float>(static_cast<long double>(e) / m);
    }

    Vector normalized() const noexcept {
        Vector copy;
        copy.update(*this);
        copy.normalize();
        return copy;
    }

    // --- comparisons -----------------------------------------------------

    /// -1 or +1 at the first element that is less or greater; elements that
    /// are equal or unordered (NaN) are passed over; 0 after the last.
    constexpr int operator<=>(const Vector& other) const noexcept {
        for (std::size_t i = 0; i < N; ++i) {
            if (vector[i] < other.vector[i]) return -1;
            if (vector[i] > other.vector[i]) return +1;
        }
        return 0;
    }

    /// Float equality of every element: NaN never equal, +0 == -0.
    constexpr bool operator==(const Vector& other) const noexcept {
        for (std::size_t i = 0; i < N; ++i)
            if (!(vector[i] == other.vector[i])) return false;
        return true;
    }

    // --- arithmetic ------------------------------------------------------

    constexpr Vector operator+(Vector other) const noexcept
        requires(N == 2)
    {
        Vector r;
        for (std::size_t i = 0; i < N; ++i) r.vector[i] = vector[i] + other.vector[i];
        return r;
    }

    constexpr Vector operator-(Vector other) const noexcept
        requires(N <= 3)
    {
        Vector r;
        for (std::size_t i = 0; i < N; ++i) r.vector[i] = vector[i] - other.vector[i];
        return r;
    }

    constexpr Vector operator*(float factor) const noexcept
        requires(N <= 3)
    {
        Vector r;
        for (std::size_t i = 0; i < N; ++i) r.vector[i] = vector[i] * factor;
        return r;
    }

    /// A true division of every element (never a multiplication by 1 / divisor).
    constexpr Vector operator/(float divisor) const noexcept
        requires(N == 2)
    {
        Vector r;
        for (std::size_t i = 0; i < N; ++i) r.vector[i] = vector[i] / divisor;
        return r;
    }

    constexpr Vector& operator+=(Vector other) noexcept
        requires(N == 2)
    {
        for (std::size_t i = 0; i < N; ++i) vector[i] = vector[i] + other.vector[i];
        return *this;
    }

    constexpr Vector& operator-=(Vector other) noexcept
        requires(N == 2)
    {
        for (std::size_t i = 0; i < N; ++i) vector[i] = vector[i] - other.vector[i];
        return *this;
    }

    /// Every element negated (the sign bit flips; NaN stays NaN).
    constexpr Vector operator-() const noexcept
        requires(N == 3)
    {
        Vector r;
        for (std::size_t i = 0; i < N; ++i) r.vector[i] = -vector[i];
        return r;
    }

    /// The extended scalar is rounded to float first, then as Vector * float.
    friend constexpr Vector operator*(long double factor, Vector v) noexcept
        requires(N == 3)
    {
        return v * static_cast<float>(factor);
    }
};

using vec2 = Vector<2>;
using vec3 = Vector<3>;
using vec4 = Vector<4>;

static_assert(sizeof(vec2) == 2 * sizeof(float) && sizeof(vec3) == 3 * sizeof(float) &&
              sizeof(vec4) == 4 * sizeof(float));
static_assert(std::is_trivially_copyable_v<vec4> && std::is_standard_layout_v<vec4>);

/// Running float sum of the products, z last: s = a[i]·b[i] + s, the product
/// exact and the sum in extended precision, rounded to float every step.
inline float dot(vec3 a, vec3 b) noexcept {
    float s = 0.0f;
    for (std::size_t i = 0; i < 3; ++i) {
        const long double p = static_cast<long double>(a.vector[i]) * static_cast<long double>(b.vector[i]);
        s = static_cast<float>(p + static_cast<long double>(s));
    }
    return s;
}

/// Each component in float arithmetic.
inline vec3 cross(vec3 a, vec3 b) noexcept {
    vec3 r;
    r.vector[0] = a.y() * b.z() - b.y() * a.z();
    r.vector[1] = a.z() * b.x() - b.z() * a.x();
    r.vector[2] = a.x() * b.y() - b.x() * a.y();
    return r;
}

}  // namespace math
