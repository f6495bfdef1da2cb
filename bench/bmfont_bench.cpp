// Descriptor parsing speed and memory: a large font (thousands of glyph lines
// and kerning pairs, as a CJK or full-Unicode generator run gives) read from
// its text form and from its binary twin, each beside a naive reader of the
// same bytes; and the two writers.
//
// The naive readers are the yardstick: what the simplest reader of exactly
// the writer's output does. The text one matches each line against its
// writer's format, sscanf-like (fixed key order, plain quoted names, no
// checks); the binary one copies packed structs out of the blocks. Before
// timing, the program checks that both readers give the same Font, so that
// the comparison is of equal work, and prints the peak heap of one parse over
// the in-memory size of the Font it gives (sizeof(Font) and the heap it
// holds), both counted by the counting operator new of the test support. It ends with our
// time over the naive reader's, the two reading in turns.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <string_view>

#include "bmfont/parsefnt.hpp"
#include "tests/support/countingnew.hpp"

namespace {

// [SECTION] The generated descriptor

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
const std::string& textForm() {
    static const std::string text = font().toString();
    return text;
}
const std::vector<std::uint8_t>& binaryForm() {
    static const std::vector<std::uint8_t> binary = font().toBinary();
    return binary;
}

// [SECTION] The naive text reader

// One field of a line: a number (std::from_chars into the field's type) or,
// for a string, the text up to the next double quote.
template <typename T>
bool scanField(std::string_view& s, T& field) {
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), field);
    s.remove_prefix(static_cast<std::size_t>(end - s.data()));
    return error == std::errc();
}
bool scanField(std::string_view& s, std::string& field) {
    const std::size_t quote = s.find('"');
    field.assign(s.substr(0, quote));
    s.remove_prefix(std::min(quote, s.size()));
    return quote != std::string_view::npos;
}

// sscanf for string views: each "%" of `format` reads the next field, the
// other bytes must stand in `line` as they are.
template <typename... Fields>
bool scan(std::string_view line, std::string_view format, Fields&... fields) {
    bool ok = true;
    const auto next = [&](auto& field) {
        const std::size_t percent = format.find('%');
        ok = ok && percent != std::string_view::npos && line.substr(0, percent) == format.substr(0, percent);
        if (ok) {
            line.remove_prefix(percent);
            format.remove_prefix(percent + 1);
            ok = scanField(line, field);
        }
    };
    (next(fields), ...);
    return ok && line == format;
}

void setBit(std::uint8_t& bits, std::uint8_t bit, int flag) {
    if (flag == 1) {
        bits |= bit;
    }
}

bmfont::Font naiveText(std::string_view text) {
    bmfont::Font f;
    f.type = bmfont::FontType::text;
    int bold = 0, italic = 0, unicode = 0, smooth = 0, packed = 0;
    std::size_t count = 0;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        bmfont::Font::Char c;
        bmfont::Font::Kerning k;
        std::uint16_t id = 0;
        std::string name;
        if (scan(line, "char id=% x=% y=% width=% height=% xoffset=% yoffset=% xadvance=% page=% chnl=%", c.id, c.x,
                 c.y, c.width, c.height, c.xoffset, c.yoffset, c.xadvance, c.page, c.chnl)) {
            f.chars.push_back(c);
        } else if (scan(line, "kerning first=% second=% amount=%", k.first, k.second, k.amount)) {
            f.kernings.push_back(k);
        } else if (scan(line, "chars count=%", count)) {
            f.chars.reserve(count);
        } else if (scan(line, "kernings count=%", count)) {
            f.kernings.reserve(count);
        } else if (scan(line, "page id=% file=\"%\"", id, name)) {
            f.pages.at(id) = name;
        } else if (bmfont::Font::Info& i = f.info;
                   scan(line,
                        "info face=\"%\" size=% bold=% italic=% charset=\"\" unicode=% stretchH=% smooth=% aa=% "
                        "padding=%,%,%,% spacing=%,% outline=%",
                        i.fontName, i.fontSize, bold, italic, unicode, i.stretchH, smooth, i.aa, i.padding[0],
                        i.padding[1], i.padding[2], i.padding[3], i.spacing[0], i.spacing[1], i.outline)) {
            setBit(i.bitField, 0x10, bold);
            setBit(i.bitField, 0x20, italic);
            setBit(i.bitField, 0x40, unicode);
            setBit(i.bitField, 0x80, smooth);
        } else if (bmfont::Font::Common& m = f.common;
                   scan(line,
                        "common lineHeight=% base=% scaleW=% scaleH=% pages=% packed=% alphaChnl=% redChnl=% "
                        "greenChnl=% blueChnl=%",
                        m.lineHeight, m.base, m.scaleW, m.scaleH, m.pages, packed, m.alphaChnl, m.redChnl,
                        m.greenChnl, m.blueChnl)) {
            setBit(m.bitField, 0x01, packed);
            f.pages.resize(m.pages);
        }
    }
    return f;
}

// [SECTION] The naive binary reader

#pragma pack(push, 1)
struct InfoFixed {
    std::int16_t fontSize;
    std::uint8_t bitField, charSet;
    std::uint16_t stretchH;
    std::uint8_t aa, padding[4], spacing[2], outline;
};
struct CommonBlock {
    std::uint16_t lineHeight, base, scaleW, scaleH, pages;
    std::uint8_t bitField, alphaChnl, redChnl, greenChnl, blueChnl;
};
struct CharRecord {
    std::uint32_t id;
    std::uint16_t x, y, width, height;
    std::int16_t xoffset, yoffset, xadvance;
    std::uint8_t page, chnl;
};
struct KerningRecord {
    std::uint32_t first, second;
    std::int16_t amount;
};
#pragma pack(pop)
static_assert(sizeof(InfoFixed) == 14 && sizeof(CommonBlock) == 15 && sizeof(CharRecord) == 20 &&
              sizeof(KerningRecord) == 10);

template <typename T>
T load(const std::uint8_t* p) {
    T value;
    std::memcpy(&value, p, sizeof value);  // the file is little-endian, like the machines this runs on
    return value;
}

bmfont::Font naiveBinary(std::span<const std::uint8_t> data) {
    bmfont::Font f;
    f.type = bmfont::FontType::binary;
    f.fileVersion = data[3];
    for (std::size_t pos = 4; pos + 5 <= data.size();) {
        const std::uint8_t type = data[pos];
        const auto size = load<std::uint32_t>(&data[pos + 1]);
        const std::uint8_t* p = &data[pos + 5];
        pos += 5 + size;
        if (type == 1) {
            const auto in = load<InfoFixed>(p);
            f.info = {in.fontSize, in.bitField, in.charSet, in.stretchH, in.aa,
                      {in.padding[0], in.padding[1], in.padding[2], in.padding[3]},
                      {in.spacing[0], in.spacing[1]}, reinterpret_cast<const char*>(p + 14), in.outline};
        } else if (type == 2) {
            const auto c = load<CommonBlock>(p);
            f.common = {c.lineHeight, c.base,      c.scaleW,  c.scaleH,    c.pages,
                        c.bitField,   c.alphaChnl, c.redChnl, c.greenChnl, c.blueChnl};
            f.pages.resize(c.pages);
        } else if (type == 3) {
            for (std::size_t at = 0, page = 0; at < size; ++page) {
                f.pages[page] = reinterpret_cast<const char*>(p + at);
                at += f.pages[page].size() + 1;
            }
        } else if (type == 4) {
            f.chars.resize(size / sizeof(CharRecord));
            for (bmfont::Font::Char& c : f.chars) {
                const auto r = load<CharRecord>(p);
                p += sizeof r;
                c = {r.id, r.x, r.y, r.width, r.height, r.xoffset, r.yoffset, r.xadvance, r.page, r.chnl};
            }
        } else if (type == 5) {
            f.kernings.resize(size / sizeof(KerningRecord));
            for (bmfont::Font::Kerning& k : f.kernings) {
                const auto r = load<KerningRecord>(p);
                p += sizeof r;
                k = {r.first, r.second, r.amount};
            }
        }
    }
    return f;
}

// [SECTION] Benchmarks

bmfont::Font oursText() { return bmfont::parseFnt(textForm()); }
bmfont::Font oursBinary() { return bmfont::parseFnt(std::span<const std::uint8_t>(binaryForm())); }
bmfont::Font yardstickText() { return naiveText(textForm()); }
bmfont::Font yardstickBinary() { return naiveBinary(binaryForm()); }

template <bmfont::Font (*parse)(), std::size_t (*bytes)()>
void BM_Parse(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(parse());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes()));
}
std::size_t textBytes() { return textForm().size(); }
std::size_t binaryBytes() { return binaryForm().size(); }

BENCHMARK(BM_Parse<oursText, textBytes>)->Name("BM_ParseText_Ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Parse<yardstickText, textBytes>)->Name("BM_ParseText_Naive")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Parse<oursBinary, binaryBytes>)->Name("BM_ParseBinary_Ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Parse<yardstickBinary, binaryBytes>)->Name("BM_ParseBinary_Naive")->Unit(benchmark::kMillisecond);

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

// [SECTION] Ratios and memory

/// Our time over the naive reader's: the two read the same bytes in turns,
/// a few reads each (so that each meets the heap as its own reads leave it),
/// and for each the least wall time of a read over all rounds counts (the
/// read least disturbed by the rest of the machine).
void printRatio(const char* form, bmfont::Font (*ours)(), bmfont::Font (*naive)(), int rounds) {
    using Clock = std::chrono::steady_clock;
    constexpr int kReadsInTurn = 5;
    const auto leastOf = [](bmfont::Font (*parse)(), double least) {
        for (int i = 0; i < kReadsInTurn; ++i) {
            const Clock::time_point start = Clock::now();
            benchmark::DoNotOptimize(parse());
            least = std::min(least, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        return least;
    };
    double bestOurs = std::numeric_limits<double>::infinity();
    double bestNaive = bestOurs;
    for (int i = 0; i < rounds; ++i) {
        bestOurs = leastOf(ours, bestOurs);
        bestNaive = leastOf(naive, bestNaive);
    }
    std::printf("%s form, our time / naive reader's time: %.2f (%.3f ms vs %.3f ms, least of %d reads each, %d at a "
                "time in turns)\n",
                form, bestOurs / bestNaive, bestOurs, bestNaive, rounds * kReadsInTurn, kReadsInTurn);
}

/// The heap bytes at the peak of one parse (what was live before it not
/// counted) over the in-memory size of the Font it returns.
double peakOverSize(bmfont::Font (*parse)()) {
    const std::size_t before = testsupport::liveHeapBytes();
    testsupport::resetPeakHeapBytes();
    const bmfont::Font result = parse();
    const std::size_t held = testsupport::liveHeapBytes() - before;
    return static_cast<double>(testsupport::peakHeapBytes() - before) /
           static_cast<double>(sizeof(bmfont::Font) + held);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // Equal to each other, and holding every glyph and pair that was written.
    const auto same = [](const bmfont::Font& ours, const bmfont::Font& naive) {
        return ours == naive && ours.chars == font().chars && ours.kernings == font().kernings;
    };
    const bool textSame = same(oursText(), yardstickText());
    const bool binarySame = same(oursBinary(), yardstickBinary());
    std::printf("descriptors: text %zu bytes, binary %zu bytes; naive readers give the same Font: text %s, binary %s\n",
                textBytes(), binaryBytes(), textSame ? "yes" : "NO", binarySame ? "yes" : "NO");
    if (!textSame || !binarySame) {
        return 1;
    }
    std::printf("peak heap of a parse / in-memory size of its Font: text %.2f (naive %.2f), binary %.2f (naive %.2f)\n",
                peakOverSize(oursText), peakOverSize(yardstickText), peakOverSize(oursBinary),
                peakOverSize(yardstickBinary));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printRatio("Text", oursText, yardstickText, 60);
    printRatio("Binary", oursBinary, yardstickBinary, 600);
    return 0;
}
