// frostrun_math_bench: the mat4 product and a Transformable-like model-matrix
// rebuild (S × T × R × O), ours beside glm's float arithmetic, in one binary.
// After the runs it prints our time over glm's for both, by CPU time (the
// build machines are shared, and CPU time suffers less from that). The
// product is also timed through every vector kernel this processor can run,
// each with its fallback as `multiply4` runs it, so that a kernel other than
// the one in use (avx2 on a machine with AVX-512) is measured too; the first
// lines say how many of the benchmark's products each kernel hands back to
// the extended loop. Every product is timed twice: on the benchmark's own
// operands (sprite transforms) and on operands of mixed magnitudes, elements
// spanning 2^-30 to 2^30, where a term too small to move a sum is common.
// Where AVX2 and FMA run, a floor is timed beside them: the plainest float
// product of fused multiply-adds, which keeps no rule.
//
// Ours keeps every term of the product exact and rounds the running sum to
// float after each term (bit-exact to the engine's rule), and its rotation
// takes cos and sin in long double; glm works in plain float arithmetic, so
// the ratios are the price of those rules.
#include "math/matrix.hpp"
#include "bench/consoleoptions.hpp"
#include "math/product.hpp"

#include <benchmark/benchmark.h>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>

namespace {

// Inputs that the compiler cannot fold: the operands change every iteration.
struct Inputs {
    float sx = 1.5f, sy = 2.0f, px = 120.25f, py = 64.5f, angle = 0.3f, ox = 8.0f, oy = 16.0f;
};

math::mat4 ourOperand(float seed) {
    math::mat4 m = math::mat4::translation(seed, 2.0f * seed, 3.0f) * math::mat4::zrotation(seed * 0.01L) *
                   math::mat4::scaling(1.25f, 0.75f, 1.0f);
    m.matrix[3][0] = 0.001f * seed;  // a full matrix, not only an affine one
    return m;
}

glm::mat4 glmOperand(float seed) {
    // glm is column-major: m[c][r]; transpose ours to get the same values.
    const math::mat4 ours = ourOperand(seed);
    glm::mat4 m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) m[c][r] = ours.matrix[r][c];
    return m;
}

/// Operand pairs of mixed magnitudes, each element a uniform value in (-1, 1)
/// scaled by 2^e, e from -30 to 30; ours and glm's (transposed) hold the same
/// values. The products cycle through them: 2 x 128 x 64 bytes stay in L1.
constexpr std::size_t mixedCount = 128;

struct MixedOperands {
    math::mat4 a[mixedCount], b[mixedCount];
    glm::mat4 glmA[mixedCount], glmB[mixedCount];
};

const MixedOperands& mixedOperands() {
    static const MixedOperands operands = [] {
        MixedOperands m;
        std::mt19937 rng(2026);
        const auto fill = [&](math::mat4& ours, glm::mat4& theirs) {
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c) {
                    const float v = std::ldexp(std::uniform_real_distribution<float>(-1.0f, 1.0f)(rng),
                                               static_cast<int>(rng() % 61) - 30);
                    ours.matrix[r][c] = v;
                    theirs[c][r] = v;
                }
        };
        for (std::size_t i = 0; i < mixedCount; ++i) {
            fill(m.a[i], m.glmA[i]);
            fill(m.b[i], m.glmB[i]);
        }
        return m;
    }();
    return operands;
}

void BM_Product_Ours(benchmark::State& state) {
    math::mat4 a = ourOperand(1.0f), b = ourOperand(2.0f);
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        math::mat4 r = a * b;
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_Product_Ours)->Repetitions(5);

void BM_Product_Glm(benchmark::State& state) {
    glm::mat4 a = glmOperand(1.0f), b = glmOperand(2.0f);
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        glm::mat4 r = a * b;
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_Product_Glm)->Repetitions(5);

/// The mixed-magnitude pairs in turn: multiply(i) forms the product of pair i.
template <class Multiply>
void cycleMixedPairs(benchmark::State& state, Multiply multiply) {
    std::size_t i = 0;
    for (auto _ : state) {
        multiply(i);
        i = (i + 1) % mixedCount;
    }
}

void BM_MixedProduct_Ours(benchmark::State& state) {
    const MixedOperands& m = mixedOperands();
    cycleMixedPairs(state, [&](std::size_t i) {
        math::mat4 r = m.a[i] * m.b[i];
        benchmark::DoNotOptimize(r);
    });
}
BENCHMARK(BM_MixedProduct_Ours)->Repetitions(5);

void BM_MixedProduct_Glm(benchmark::State& state) {
    const MixedOperands& m = mixedOperands();
    cycleMixedPairs(state, [&](std::size_t i) {
        glm::mat4 r = m.glmA[i] * m.glmB[i];
        benchmark::DoNotOptimize(r);
    });
}
BENCHMARK(BM_MixedProduct_Glm)->Repetitions(5);

/// The product through one kernel and its fallback, as `multiply4` runs it;
/// registered in main for each kernel of this processor.
void productThrough(benchmark::State& state, const math::detail::ProductKernel& kernel) {
    math::mat4 a = ourOperand(1.0f), b = ourOperand(2.0f);
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        float r[16];
        kernel.multiply(a.value_ptr(), b.value_ptr(), r);
        benchmark::DoNotOptimize(r);
    }
}

void mixedProductThrough(benchmark::State& state, const math::detail::ProductKernel& kernel) {
    const MixedOperands& m = mixedOperands();
    cycleMixedPairs(state, [&](std::size_t i) {
        float r[16];
        kernel.multiply(m.a[i].value_ptr(), m.b[i].value_ptr(), r);
        benchmark::DoNotOptimize(r);
    });
}

#if defined(__x86_64__)
/// The floor under every vector kernel of ours: row i of the product as four
/// float fused multiply-adds of a[i][k] and row k of b, nothing converted or
/// checked. Its sums round once per term in float, not as the rule does, so
/// it is only a yardstick: what the product costs with no rule at all.
__attribute__((target("avx2,fma"))) void floorProduct(const float* a, const float* b, float* out) noexcept {
    __m128 brow[4];
    for (int k = 0; k < 4; ++k) brow[k] = _mm_loadu_ps(b + 4 * k);
    for (int i = 0; i < 4; ++i) {
        __m128 r = _mm_mul_ps(_mm_broadcast_ss(a + 4 * i), brow[0]);
        for (int k = 1; k < 4; ++k) r = _mm_fmadd_ps(_mm_broadcast_ss(a + 4 * i + k), brow[k], r);
        _mm_storeu_ps(out + 4 * i, r);
    }
}

void BM_Product_Floor(benchmark::State& state) {
    math::mat4 a = ourOperand(1.0f), b = ourOperand(2.0f);
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        float r[16];
        floorProduct(a.value_ptr(), b.value_ptr(), r);
        benchmark::DoNotOptimize(r);
    }
}

bool floorRuns() noexcept { return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"); }
#else
bool floorRuns() noexcept { return false; }
#endif

/// Argument 1: a rotated sprite (0.3 rad); 0: an unrotated one.
void BM_Rebuild_Ours(benchmark::State& state) {
    Inputs in;
    if (state.range(0) == 0) in.angle = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(in);
        const math::mat4 m = math::mat4::scaling(in.sx, in.sy, 1.0f) * math::mat4::translation(in.px, in.py, 0.0f) *
                             math::mat4::zrotation(in.angle) * math::mat4::translation(-in.ox, -in.oy, 0.0f);
        benchmark::DoNotOptimize(m);
    }
}
BENCHMARK(BM_Rebuild_Ours)->Arg(1)->Arg(0)->Repetitions(5);

void BM_Rebuild_Glm(benchmark::State& state) {
    Inputs in;
    if (state.range(0) == 0) in.angle = 0.0f;
    const glm::mat4 one(1.0f);
    for (auto _ : state) {
        benchmark::DoNotOptimize(in);
        const glm::mat4 m = glm::scale(one, glm::vec3(in.sx, in.sy, 1.0f)) *
                            glm::translate(one, glm::vec3(in.px, in.py, 0.0f)) *
                            glm::rotate(one, in.angle, glm::vec3(0.0f, 0.0f, 1.0f)) *
                            glm::translate(one, glm::vec3(-in.ox, -in.oy, 0.0f));
        benchmark::DoNotOptimize(m);
    }
}
BENCHMARK(BM_Rebuild_Glm)->Arg(1)->Arg(0)->Repetitions(5);

/// Keeps the least CPU time per iteration of each benchmark over its
/// repetitions (the least disturbed run) for the closing ratios.
class RatioReporter : public frostrun::bench::ConsoleReporter {
public:

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            const std::string name = run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
            const double t = run.GetAdjustedCPUTime();
            const auto it = _times.find(name);
            if (it == _times.end() || t < it->second) _times[name] = t;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        printRatio("mat4 product", "BM_Product_Ours", "BM_Product_Glm");
        for (const math::detail::ProductKernel& kernel : math::detail::productKernels())
            printRatio(("mat4 product, kernel " + std::string(kernel.name)).c_str(), kernelBenchmarkName(kernel),
                       "BM_Product_Glm");
        printRatio("mat4 product, mixed magnitudes", "BM_MixedProduct_Ours", "BM_MixedProduct_Glm");
        for (const math::detail::ProductKernel& kernel : math::detail::productKernels())
            printRatio(("mat4 product, mixed magnitudes, kernel " + std::string(kernel.name)).c_str(),
                       kernelBenchmarkName(kernel, true), "BM_MixedProduct_Glm");
        printRatio("mat4 product, float FMA floor (no rule)", "BM_Product_Floor", "BM_Product_Glm");
        for (const math::detail::ProductKernel& kernel : math::detail::productKernels())
            printRatio(("mat4 product, kernel " + std::string(kernel.name)).c_str(), kernelBenchmarkName(kernel),
                       "BM_Product_Floor", "floor");
        printRatio("S x T x R x O rebuild, rotated", "BM_Rebuild_Ours/1", "BM_Rebuild_Glm/1");
        printRatio("S x T x R x O rebuild, unrotated", "BM_Rebuild_Ours/0", "BM_Rebuild_Glm/0");
    }

    static std::string kernelBenchmarkName(const math::detail::ProductKernel& kernel, bool mixed = false) {
        return std::string(mixed ? "BM_MixedProduct_Kernel/" : "BM_Product_Kernel/") + kernel.name;
    }

private:
    void printRatio(const char* what, const std::string& ours, const std::string& glm, const char* theirs = "glm") {
        const auto a = _times.find(ours), b = _times.find(glm);
        if (a == _times.end() || b == _times.end() || b->second <= 0.0) return;
        std::printf("ratio ours/%s, %s: %.2f (%.1f ns vs %.1f ns CPU, best of the repetitions)\n", theirs, what,
                    a->second / b->second, a->second, b->second);
    }
    std::map<std::string, double> _times;
};

/// Both sides compute the same matrices: the largest difference of an element.
float largestDifference() {
    const Inputs in;
    const math::mat4 ours = math::mat4::scaling(in.sx, in.sy, 1.0f) * math::mat4::translation(in.px, in.py, 0.0f) *
                            math::mat4::zrotation(in.angle) * math::mat4::translation(-in.ox, -in.oy, 0.0f);
    const glm::mat4 one(1.0f);
    const glm::mat4 theirs = glm::scale(one, glm::vec3(in.sx, in.sy, 1.0f)) *
                             glm::translate(one, glm::vec3(in.px, in.py, 0.0f)) *
                             glm::rotate(one, in.angle, glm::vec3(0.0f, 0.0f, 1.0f)) *
                             glm::translate(one, glm::vec3(-in.ox, -in.oy, 0.0f));
    const math::mat4 product = ourOperand(1.0f) * ourOperand(2.0f);
    const glm::mat4 glmProduct = glmOperand(1.0f) * glmOperand(2.0f);
    float worst = 0.0f;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            worst = std::max(worst, std::fabs(ours.matrix[r][c] - theirs[c][r]));
            worst = std::max(worst, std::fabs(product.matrix[r][c] - glmProduct[c][r]));
        }
    return worst;
}

/// How many of the benchmark's products (the product's one, the rebuild's
/// three with and without rotation) the kernel hands back to the extended loop.
int fallbacks(const math::detail::ProductKernel& kernel) {
    const Inputs in;
    int count = 0;
    const auto through = [&](const math::mat4& a, const math::mat4& b) {
        float r[16];
        count += kernel.run(a.value_ptr(), b.value_ptr(), r) ? 0 : 1;
        return a * b;
    };
    through(ourOperand(1.0f), ourOperand(2.0f));
    for (const float angle : {in.angle, 0.0f}) {
        const math::mat4 st = through(math::mat4::scaling(in.sx, in.sy, 1.0f), math::mat4::translation(in.px, in.py, 0.0f));
        const math::mat4 str = through(st, math::mat4::zrotation(angle));
        through(str, math::mat4::translation(-in.ox, -in.oy, 0.0f));
    }
    return count;
}

/// How many of the mixed-magnitude products the kernel hands back.
int mixedFallbacks(const math::detail::ProductKernel& kernel) {
    const MixedOperands& m = mixedOperands();
    int count = 0;
    for (std::size_t i = 0; i < mixedCount; ++i) {
        float r[16];
        count += kernel.run(m.a[i].value_ptr(), m.b[i].value_ptr(), r) ? 0 : 1;
    }
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::printf("product kernel: %s; largest difference from glm: %g\n",
                math::detail::productKernels().empty() ? "extended" : math::detail::productKernels()[0].name,
                static_cast<double>(largestDifference()));
    for (const math::detail::ProductKernel& kernel : math::detail::productKernels()) {
        std::printf("kernel %s: %d of 7 products fall back to the extended loop, %d of %zu of mixed magnitudes\n",
                    kernel.name, fallbacks(kernel), mixedFallbacks(kernel), mixedCount);
        benchmark::RegisterBenchmark(RatioReporter::kernelBenchmarkName(kernel).c_str(), productThrough, kernel)
            ->Repetitions(5);
        benchmark::RegisterBenchmark(RatioReporter::kernelBenchmarkName(kernel, true).c_str(), mixedProductThrough,
                                     kernel)
            ->Repetitions(5);
    }
#if defined(__x86_64__)
    if (floorRuns()) benchmark::RegisterBenchmark("BM_Product_Floor", BM_Product_Floor)->Repetitions(5);
#endif
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
