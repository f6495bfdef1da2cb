// The mat4 product kernels (see product.hpp for the rule).
//
// Why the vector kernels give the rule's bits:
//  - p = a·b of two floats has at most 48 significant bits: exact in double.
//  - Let x = p + s exactly and S = round53(x), the sum in double. Float
//    midpoints (halfway between adjacent floats) have 25 significant bits,
//    so rounding to 53 or to 64 bits keeps a midpoint fixed and never carries
//    a value across one. Unless S is a midpoint, x, round64(x) and S lie
//    strictly between the same two midpoints, and round24(round64(x)) =
//    round24(x) = round24(S).
//  - If S is a midpoint and the double addition was exact, x = S and every
//    path rounds the same tie to even.
//  - Only when S is a midpoint reached by an inexact addition may the two
//    differ (round64 can keep x off the midpoint where round53 put it on).
//    The kernels flag that case where it matters (below) and the product is
//    redone in long double.
//
// Every kernel keeps beside its float chain the double sum S and the fused
// float sum r = round24(x), and one check, the same for all, hands a product
// back when r differs from round24(S) for some term. Where they agree r is
// the rule's result: unless S is a midpoint they agree and r is right
// (above); when S is a midpoint M, round64(x) is either M, and the rule gives
// M's even neighbour, round24(S); or it lies on x's side of M, and the rule
// gives that side's float, round24(x). Exact midpoints (x = S, frequent in
// products of short numbers) thus stay on the vector path, and so does a term
// too small to move the sum (S is then the float s itself, common among mixed
// magnitudes). A NaN compares unequal and goes to the extended loop for its
// bits; infinities compare equal, and without a NaN both chains reach the same
// ones (an overflow is a rounding like the others, to 2^128, the neighbour
// beyond the largest float). Subnormal sums need no care of their own: their
// midpoints are doubles too, and both conversions round to them.
//
// With FMA, r is a single-precision fused multiply-add, r = round24(a·b + s),
// and the float chain itself. SSE2 has none: its chain rounds S to float,
// which equals r wherever the check passes, and r comes from S rounded to odd
// (S, or its neighbour on x's side when the addition was inexact and S's last
// bit is 0, found from the exact error of the addition): a rounding to odd
// keeps what a later rounding to nearest needs of x when it has at least two
// bits more than that one, and 53 ≥ 24 + 2, so round24(odd53(x)) = round24(x).
//
// The kernels assume the SSE rounding mode round-to-nearest without
// flush-to-zero, the state every thread starts in.
//
// Sections: --- extended loop, --- the check, --- SSE2, --- AVX2 + FMA,
// --- AVX-512, --- dispatch
#include "math/product.hpp"

#include <cstddef>
#include <cstdint>

#if defined(__x86_64__)
// GCC 12's AVX-512 intrinsics pass deliberately undefined operands, which
// its own -Wuninitialized reports once they are inlined (GCC bug 105593).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop
#define FR_MATH_X86 1
#else
#define FR_MATH_X86 0
#endif

namespace math::detail {

// --- extended loop ------------------------------------------------------------

// Not inlined: the kernels' wrappers below then reach it by a jump, and their
// own path needs no stack frame.
[[gnu::noinline]] void multiplyExtended4(const float* a, const float* b, float* out) noexcept {
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t j = 0; j < 4; ++j) {
            float sum = 0.0f;
            for (std::size_t k = 0; k < 4; ++k)
                sum = static_cast<float>(static_cast<long double>(a[i * 4 + k]) * static_cast<long double>(b[k * 4 + j]) +
                                         static_cast<long double>(sum));
            out[i * 4 + j] = sum;
        }
}

#if FR_MATH_X86

namespace {

// --- the check ------------------------------------------------------------------

/// The one exactness check, at each kernel's width: it gathers the lanes where
/// the fused float sum differs from the double sum rounded to float (a NaN
/// differs from everything) and passes when there were none. The kernels'
/// vectors are GCC vector types, so one comparison serves every width, and
/// the functions it is inlined into pick the instructions.
template <class Floats>
class FusedCheck {
public:
    template <class Doubles>
    [[gnu::always_inline]] void add(const Doubles& sum, const Floats& fused) noexcept {
        _apart |= __builtin_convertvector(sum, Floats) != fused;
#if !defined(__clang__)
        // Keeps each term's test in its place: left free, GCC gathers the
        // ors of a row at its end, holding every sum till then, and runs out
        // of registers. (Clang refuses a 32-byte operand outside AVX code.)
        asm("" : "+x"(_apart));
#endif
    }
    [[gnu::always_inline]] bool passed() const noexcept {
        // The lanes' sign bits, four at a time (testing the lanes as 64-bit
        // words made the AVX2 kernel 2 % slower).
        if constexpr (sizeof _apart == 32) {
            const auto half = __builtin_shufflevector(_apart, _apart, 0, 1, 2, 3) |
                              __builtin_shufflevector(_apart, _apart, 4, 5, 6, 7);
            return _mm_movemask_ps(reinterpret_cast<__m128>(half)) == 0;
        } else {
            return _mm_movemask_ps(reinterpret_cast<__m128>(_apart)) == 0;
        }
    }

private:
    decltype(Floats{} != Floats{}) _apart{};
};

// The kernels' widths (the intrinsics' own types carry an attribute that a
// template argument drops).
using Floats4 = float __attribute__((vector_size(16)));
using Floats8 = float __attribute__((vector_size(32)));

// --- SSE2 --------------------------------------------------------------------------

using Words2 = std::uint64_t __attribute__((vector_size(16)));

/// x = p + s rounded to odd at double precision, from sum = round53(x) (see
/// the top). The addition's exact error e = x - sum (Knuth's two-sum) says
/// whether it was exact and on which side of sum x lies, by the sign of e·sum:
/// the bits step towards zero when x is nearer zero than sum and take a last
/// bit of 1 when inexact, which gives sum when its last bit is 1 and else its
/// neighbour on x's side. e·sum neither underflows nor overflows: an inexact
/// sum of these operands is at least 2^-245 in size and e a multiple of 2^-298,
/// and both stay far below 2^512. A sum of an infinity has e NaN, and keeps
/// its bits: the ordered compares are false for NaN.
[[gnu::always_inline]] inline __m128d roundedToOdd(__m128d p, __m128d s, __m128d sum) noexcept {
    const __m128d back = sum - p;
    const __m128d error = (p - (sum - back)) + (s - back);
    const __m128d side = error * sum;
    const Words2 nearerZero = reinterpret_cast<Words2>(side < __m128d{});
    const Words2 inexact = nearerZero | reinterpret_cast<Words2>(side > __m128d{});
    return reinterpret_cast<__m128d>((reinterpret_cast<Words2>(sum) + nearerZero) | (inexact & 1));
}

/// SSE2: two columns of a row per register; the chain rounds the double sum
/// to float after every term, and the fused sum, for the check alone, comes
/// from the sum rounded to odd.
[[gnu::always_inline]] inline bool multiplySse2(const float* a, const float* b, float* out) noexcept {
    __m128d lo[4], hi[4];  // row k of b as doubles: columns 0-1 and 2-3
    for (int k = 0; k < 4; ++k) {
        const __m128 row = _mm_loadu_ps(b + 4 * k);
        lo[k] = _mm_cvtps_pd(row);
        hi[k] = _mm_cvtps_pd(_mm_movehl_ps(row, row));
    }
    FusedCheck<Floats4> check;
    for (int i = 0; i < 4; ++i) {
        __m128d x = _mm_set1_pd(static_cast<double>(a[4 * i]));
        // The first term is added to +0 like the others (a −0 product gives +0).
        __m128 f0 = _mm_cvtpd_ps(_mm_add_pd(_mm_mul_pd(x, lo[0]), _mm_setzero_pd()));
        __m128 f1 = _mm_cvtpd_ps(_mm_add_pd(_mm_mul_pd(x, hi[0]), _mm_setzero_pd()));
        for (int k = 1; k < 4; ++k) {
            x = _mm_set1_pd(static_cast<double>(a[4 * i + k]));
            const __m128d s0 = _mm_cvtps_pd(f0), s1 = _mm_cvtps_pd(f1);
            const __m128d p0 = _mm_mul_pd(x, lo[k]), p1 = _mm_mul_pd(x, hi[k]);
            const __m128d sum0 = _mm_add_pd(p0, s0), sum1 = _mm_add_pd(p1, s1);
            f0 = _mm_cvtpd_ps(sum0);
            f1 = _mm_cvtpd_ps(sum1);
            const __m128 fused =
                _mm_movelh_ps(_mm_cvtpd_ps(roundedToOdd(p0, s0, sum0)), _mm_cvtpd_ps(roundedToOdd(p1, s1, sum1)));
            check.add(__builtin_shufflevector(sum0, sum1, 0, 1, 2, 3), fused);
        }
        _mm_storeu_ps(out + 4 * i, _mm_movelh_ps(f0, f1));
    }
    return check.passed();
}

// --- AVX2 + FMA -------------------------------------------------------------------

/// AVX2 + FMA. The float chain is a single-precision fused multiply-add,
/// r = round24(a·b + s); beside it the double sum S = round53(a·b + s), a
/// fused multiply-add too (exact by construction: the product fits in double,
/// so the one rounding is the sum's), for the check: per term four lanes of
/// one conversion, one compare and one or, no horizontal step until the
/// single test at the end.
[[gnu::always_inline]] inline __attribute__((target("avx2,fma"))) bool multiplyAvx2(const float* a, const float* b,
                                                                                  float* out) noexcept {
    __m128 brow[4];
    __m256d bd[4];
    for (int k = 0; k < 4; ++k) {
        brow[k] = _mm_loadu_ps(b + 4 * k);
        bd[k] = _mm256_cvtps_pd(brow[k]);
    }
    FusedCheck<Floats4> check;
    for (int i = 0; i < 4; ++i) {
        // The first term is added to +0 like the others (a −0 product gives +0).
        __m128 r = _mm_fmadd_ps(_mm_broadcast_ss(a + 4 * i), brow[0], _mm_setzero_ps());
        for (int k = 1; k < 4; ++k) {
            const __m128 x = _mm_broadcast_ss(a + 4 * i + k);
            const __m256d sum = _mm256_fmadd_pd(_mm256_cvtps_pd(x), bd[k], _mm256_cvtps_pd(r));
            r = _mm_fmadd_ps(x, brow[k], r);
            check.add(sum, r);
        }
        _mm_storeu_ps(out + 4 * i, r);
    }
    return check.passed();
}

// --- AVX-512 ----------------------------------------------------------------------

/// AVX-512: as AVX2, two rows at a time.
[[gnu::always_inline]] inline __attribute__((target("avx512f,avx512vl,avx2,fma"))) bool multiplyAvx512(
    const float* a, const float* b, float* out) noexcept {
    __m256 brow2[4];   // row k of b twice
    __m512d bd2[4];
    for (int k = 0; k < 4; ++k) {
        brow2[k] = _mm256_broadcast_ps(reinterpret_cast<const __m128*>(b + 4 * k));
        bd2[k] = _mm512_cvtps_pd(brow2[k]);
    }
    FusedCheck<Floats8> check;
    for (int pair = 0; pair < 2; ++pair) {
        // a[i][k] four times, then a[i + 1][k] four times, for rows i, i + 1.
        // Every load and store of a matrix is 128 bits wide, as the copies of
        // the baseline x86-64 code around it are: a product that feeds the next
        // one is then forwarded from the store buffer instead of stalling.
        const __m256 rows = _mm256_set_m128(_mm_loadu_ps(a + 8 * pair + 4), _mm_loadu_ps(a + 8 * pair));
        __m256 column[4];
        for (int k = 0; k < 4; ++k)
            column[k] = _mm256_permutevar8x32_ps(rows, _mm256_setr_epi32(k, k, k, k, k + 4, k + 4, k + 4, k + 4));
        __m256 r = _mm256_fmadd_ps(column[0], brow2[0], _mm256_setzero_ps());  // +0 start, as above
        for (int k = 1; k < 4; ++k) {
            const __m256 x = column[k];
            const __m512d sum = _mm512_fmadd_pd(_mm512_cvtps_pd(x), bd2[k], _mm512_cvtps_pd(r));
            r = _mm256_fmadd_ps(x, brow2[k], r);
            check.add(sum, r);
        }
        _mm_storeu_ps(out + 8 * pair, _mm256_castps256_ps128(r));
        _mm_storeu_ps(out + 8 * pair + 4, _mm256_extractf128_ps(r, 1));
    }
    return check.passed();
}

// --- dispatch ---------------------------------------------------------------------

// Each kernel with its fallback, compiled for the kernel's own instructions so
// that the kernel is inlined: `multiply4` then ends in one jump to it, and the
// call to the extended loop costs nothing until it is taken.
void multiplySse2OrExtended(const float* a, const float* b, float* out) noexcept {
    if (!multiplySse2(a, b, out)) [[unlikely]]
        multiplyExtended4(a, b, out);
}
__attribute__((target("avx2,fma"))) void multiplyAvx2OrExtended(const float* a, const float* b, float* out) noexcept {
    if (!multiplyAvx2(a, b, out)) [[unlikely]] {
        _mm256_zeroupper();  // GCC 12 leaves it out before the jump to the loop
        multiplyExtended4(a, b, out);
    }
}
__attribute__((target("avx512f,avx512vl,avx2,fma"))) void multiplyAvx512OrExtended(const float* a, const float* b,
                                                                                 float* out) noexcept {
    if (!multiplyAvx512(a, b, out)) [[unlikely]] {
        _mm256_zeroupper();
        multiplyExtended4(a, b, out);
    }
}

/// The kernels the processor can run, fastest first; chosen once per process.
struct KernelList {
    ProductKernel kernels[3];
    std::size_t count = 0;
};

KernelList availableKernels() noexcept {
    __builtin_cpu_init();
    KernelList list;
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl"))
        list.kernels[list.count++] = {"avx512", multiplyAvx512, multiplyAvx512OrExtended};
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"))
        list.kernels[list.count++] = {"avx2", multiplyAvx2, multiplyAvx2OrExtended};
    list.kernels[list.count++] = {"sse2", multiplySse2, multiplySse2OrExtended};
    return list;
}

const KernelList& kernelList() noexcept {
    static const KernelList list = availableKernels();
    return list;
}

}  // namespace

std::span<const ProductKernel> productKernels() noexcept {
    const KernelList& list = kernelList();
    return {list.kernels, list.count};
}

void multiply4(const float* a, const float* b, float* out) noexcept {
    static const auto multiply = kernelList().kernels[0].multiply;
    multiply(a, b, out);
}

#else

std::span<const ProductKernel> productKernels() noexcept { return {}; }

void multiply4(const float* a, const float* b, float* out) noexcept { multiplyExtended4(a, b, out); }

#endif

}  // namespace math::detail
