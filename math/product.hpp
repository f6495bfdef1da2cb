// The mat4 product kernels behind `mat4 * mat4`.
//
// The product's rule fixes every bit: each element is a float running sum
// over k of a[i][k]·b[k][j], the product exact, the sum taken in extended
// precision (64-bit significand) and rounded to float after every term:
// s = round24(round64(p + s)). `multiplyExtended4` does exactly that on the
// x87 unit. The vector kernels give the same bits much faster and say when
// they cannot vouch for a result; `multiply4` then falls back to the
// extended loop. product.cpp explains why they agree.
#pragma once

#include <span>

namespace math::detail {

/// One vector kernel: writes a·b (row-major 4 × 4 floats) into out, which
/// must not overlap a or b, and returns false when the result must be
/// recomputed by `multiplyExtended4` (out then holds nothing useful).
struct ProductKernel {
    const char* name;
    bool (*run)(const float* a, const float* b, float* out) noexcept;
    /// run, and `multiplyExtended4` when it returns false: what `multiply4` calls.
    void (*multiply)(const float* a, const float* b, float* out) noexcept;
};

/// The kernels this processor can run, the one `multiply4` uses first.
std::span<const ProductKernel> productKernels() noexcept;

/// The rule, step by step in long double.
void multiplyExtended4(const float* a, const float* b, float* out) noexcept;

/// out = a·b by the rule; out must not overlap a or b.
void multiply4(const float* a, const float* b, float* out) noexcept;

}  // namespace math::detail
