// Descriptor parsing speed: a large font (thousands of glyph lines and
// kerning pairs, as a CJK or full-Unicode generator run gives) read from its
// text form and from its binary twin, reported as bytes per second; and the
// two writers.
#include <benchmark/benchmark.h>

#include <random>

#include "bmfont/parsefnt.hpp"

namespace {

bmfont::Font largeFont(int glyphs, int pairs) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> coord(0, 2047);
    std::uniform_int_distribution<int> offset(-8, 40);
    bmfont::Font font;
    font.info.fontName = "Frost Sans CJK";
    font.info.fontSize = -32;
    font.info.bitField = 0xD0;
    font.info.padding = {1, 1, 1, 1};
    font.common = {36, 29, 2048, 2048, 8, 0, 1, 0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        font.pages.push_back("frost_cjk_" + std::to_string(i) + ".png");
    }
    for (int i = 0; i < glyphs; ++i) {
        font.chars.push_back({static_cast<std::uint32_t>(0x4E00 + i), static_cast<std::uint16_t>(coord(rng)),
                              static_cast<std::uint16_t>(coord(rng)), 30, 31, static_cast<std::int16_t>(offset(rng)),
                              static_cast<std::int16_t>(offset(rng)), 32, static_cast<std::uint8_t>(i % 8), 15});
    }
    for (int i = 0; i < pairs; ++i) {
        font.kernings.push_back({static_cast<std::uint32_t>(0x4E00 + i), static_cast<std::uint32_t>(0x4E01 + i),
                                 static_cast<std::int16_t>(offset(rng) - 16)});
    }
    return font;
}

const bmfont::Font& font() {
    static const bmfont::Font f = largeFont(20000, 5000);
    return f;
}

void BM_ParseText(benchmark::State& state) {
    const std::string text = font().toString();
    for (auto _ : state) {
        benchmark::DoNotOptimize(bmfont::parseFnt(text));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["input_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseText)->Unit(benchmark::kMillisecond);

void BM_ParseBinary(benchmark::State& state) {
    const std::vector<std::uint8_t> binary = font().toBinary();
    for (auto _ : state) {
        benchmark::DoNotOptimize(bmfont::parseFnt(std::span<const std::uint8_t>(binary)));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * binary.size()));
    state.counters["input_bytes"] = static_cast<double>(binary.size());
}
BENCHMARK(BM_ParseBinary)->Unit(benchmark::kMillisecond);

void BM_WriteText(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = font().toString();
        bytes += text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_WriteText)->Unit(benchmark::kMillisecond);

void BM_WriteBinary(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::vector<std::uint8_t> binary = font().toBinary();
        bytes += binary.size();
        benchmark::DoNotOptimize(binary.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_WriteBinary)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
