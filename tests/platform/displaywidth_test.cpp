// Display columns of code points: every code point against the Unicode
// Character Database files, the edges of the wide and zero-width ranges, and
// tabs.
#include "platform/displaywidth.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Debian's unicode-data package (tools/packages-tests.txt).
const std::string kUnicodeData = "/usr/share/unicode/";
// The number of code points, U+0000 through U+10FFFF. It sizes the category and width tables,
// which are indexed directly by code point.
constexpr char32_t kCodePoints = 0x110000;

// A general category ("Mn") as one number.
constexpr std::uint16_t categoryCode(const char* name) {
    // Packs the first two characters into 16 bits: "Mn" gives 'M' << 8 | 'n', which is 0x4D6E.
    // Only name[0] and name[1] are read, so two-letter categories compare as plain integers.
    return static_cast<std::uint16_t>(static_cast<unsigned char>(name[0]) << 8 | static_cast<unsigned char>(name[1]));
}

// Writes at least four hex digits, so 0x41 gives "U+0041" and 0x1F600 gives "U+1F600". Sixteen
// bytes are enough for any value up to U+10FFFF.
std::string hexOf(char32_t cp) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(cp));
    return hex;
}

// The semicolon-separated fields of each data line of a UCD file, comments
// and blank lines left out; none when the file cannot be read. `firstLine`
// is set to the file's first line (its name and version).
std::vector<std::vector<std::string>> ucdLines(const std::string& name, std::string& firstLine) {
    // A missing file leaves the stream failed, so the loop never runs and the result is empty. The
    // size checks in the test catch that case.
    std::ifstream in(kUnicodeData + name);
    std::vector<std::vector<std::string>> lines;
    std::string line;
    // The first line is saved before its comment is removed, because EastAsianWidth.txt's version
    // line is itself a comment.
    for (bool first = true; std::getline(in, line); first = false) {
        if (first) firstLine = line;
        // Everything from '#' onward is dropped. A line that was only a comment is then blank and
        // is skipped by the next check.
        line = line.substr(0, line.find('#'));
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::vector<std::string> fields;
        // Splits on ';'. When no semicolon is left, semicolon - at is huge and substr clamps it to
        // the rest of the line. For example, "0041;LATIN CAPITAL LETTER A;Lu" gives the fields
        // "0041", "LATIN CAPITAL LETTER A" and "Lu".
        for (std::size_t at = 0;;) {
            const std::size_t semicolon = line.find(';', at);
            std::string field = line.substr(at, semicolon - at);
            const std::size_t begin = field.find_first_not_of(' ');
            const std::size_t end = field.find_last_not_of(' ');
            // Surrounding spaces are trimmed, and a field of only spaces becomes "".
            fields.push_back(begin == std::string::npos ? "" : field.substr(begin, end - begin + 1));
            if (semicolon == std::string::npos) break;
            at = semicolon + 1;
        }
        lines.push_back(std::move(fields));
    }
    return lines;
}

// "0300" or "0300..036F" as the first and last code points.
std::pair<char32_t, char32_t> codeRange(const std::string& field) {
    // With no "..", substr(0, npos) is the whole field, so "0300" gives the pair (0x300, 0x300).
    const std::size_t dots = field.find("..");
    const auto hex = [](const std::string& digits) { return static_cast<char32_t>(std::stoul(digits, nullptr, 16)); };
    const char32_t first = hex(field.substr(0, dots));
    return {first, dots == std::string::npos ? first : hex(field.substr(dots + 2))};
}

// The widths the data give, by the rules displaywidth.hpp states:
//   0  general category Mn, Me or Cf, except U+00AD SOFT HYPHEN (drawn as a
//      hyphen) and U+FE0F (it widens the symbol before it); the conjoining
//      Hangul vowels and finals U+1160-11FF and U+D7B0-D7FF;
//   2  East Asian Width W or F, with the defaults EastAsianWidth.txt's header
//      gives unlisted code points (W in the CJK ideograph blocks and planes);
//   1  everything else, controls included (a tab's run is columnAfter's).
TEST(DisplayWidth, EveryCodePointTakesTheColumnsTheUnicodeDataGive) {
    // Only EastAsianWidth.txt's first line is checked. UnicodeData.txt's first line is an ordinary
    // data line and goes to unused.
    std::string versionLine;
    std::string unused;
    const auto categoryLines = ucdLines("UnicodeData.txt", unused);
    const auto widthLines = ucdLines("EastAsianWidth.txt", versionLine);
    // The minimum line counts are a rough check that the installed files are complete.
    ASSERT_GT(categoryLines.size(), 30000u)
        << "no " << kUnicodeData << "UnicodeData.txt (apt-get install unicode-data)";
    ASSERT_GT(widthLines.size(), 2000u) << "no " << kUnicodeData << "EastAsianWidth.txt";
    ASSERT_EQ(versionLine, "# EastAsianWidth-15.0.0.txt") << "the table is made from Unicode 15.0";

    // Code points that UnicodeData.txt does not list default to Cn, unassigned.
    std::vector<std::uint16_t> category(kCodePoints, categoryCode("Cn"));
    char32_t rangeFirst = 0;
    for (const auto& fields : categoryLines) {
        ASSERT_GE(fields.size(), 3u);
        ASSERT_EQ(fields[2].size(), 2u) << fields[0];
        const char32_t cp = codeRange(fields[0]).first;
        const std::string& name = fields[1];
        // UnicodeData.txt gives large blocks as a "<..., First>" line and a "<..., Last>" line.
        // The First line's code point is remembered, and the Last line fills the whole span with
        // its category.
        if (name.ends_with(", First>")) {
            rangeFirst = cp;
            continue;
        }
        const std::uint16_t gc = categoryCode(fields[2].c_str());
        // For an ordinary line the loop runs exactly once, over cp alone.
        for (char32_t c = name.ends_with(", Last>") ? rangeFirst : cp; c <= cp; ++c) category[c] = gc;
    }
    std::vector<bool> wide(kCodePoints, false);
    // These are the defaults for unlisted code points. The listed lines are applied afterwards and
    // overwrite them, so a code point given an explicit value inside these blocks keeps that
    // value.
    const std::pair<char32_t, char32_t> wideByDefault[] = {
        {0x3400, 0x4DBF}, {0x4E00, 0x9FFF}, {0xF900, 0xFAFF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD}};
    for (const auto& [first, last] : wideByDefault) {
        for (char32_t c = first; c <= last; ++c) wide[c] = true;
    }
    for (const auto& fields : widthLines) {
        ASSERT_GE(fields.size(), 2u);
        const auto [first, last] = codeRange(fields[0]);
        // Any value other than W or F (A, H, N, Na) counts as narrow.
        for (char32_t c = first; c <= last; ++c) wide[c] = fields[1] == "W" || fields[1] == "F";
    }

    // Every mismatch is counted, but only the first 20 are reported individually, to keep the
    // output short.
    std::size_t wrong = 0;
    for (char32_t cp = 0; cp < kCodePoints; ++cp) {
        const std::uint16_t gc = category[cp];
        int expected = wide[cp] ? 2 : 1;
        const bool zeroCategory = gc == categoryCode("Mn") || gc == categoryCode("Me") || gc == categoryCode("Cf");
        // The zero-width rules are applied after the wide flag, so a mark inside a wide block,
        // such as U+302A, expects 0 rather than 2.
        if ((zeroCategory && cp != 0xAD && cp != 0xFE0F) ||
            (cp >= 0x1160 && cp <= 0x11FF) || (cp >= 0xD7B0 && cp <= 0xD7FF)) {
            expected = 0;
        }
        const int got = platform::displayWidth(cp);
        // The counter is incremented only when the widths differ, because && short-circuits.
        if (got != expected && ++wrong <= 20) {
            // Unpacks the category code back into its two letters for the message.
            const char name[] = {static_cast<char>(gc >> 8), static_cast<char>(gc & 0xFF), '\0'};
            ADD_FAILURE() << hexOf(cp) << " (" << name << (wide[cp] ? ", wide" : "") << ") takes " << got
                          << " columns, not " << expected;
        }
    }
    EXPECT_EQ(wrong, 0u) << "code points of the wrong width (the first 20 shown)";
}

// Spot checks at the edges of the ranges, each with a reason, so that a failure says which rule it
// broke.
TEST(DisplayWidth, CodePointsTakeTheirColumns) {
    struct Case {
        char32_t cp;
        int columns;
        const char* what;
    };
    const Case cases[] = {
        {U'a', 1, "ASCII"},
        {U'\u00e9', 1, "Latin-1"},
        {U'\u20ac', 1, "euro sign"},
        {U'\u0301', 0, "combining acute accent"},
        {U'\u036f', 0, "last combining diacritical mark"},
        {U'\u0370', 1, "first Greek letter after them"},
        {U'\u00ad', 1, "soft hyphen, a format character drawn as a hyphen"},
        {U'\u0483', 0, "combining Cyrillic titlo"},
        {U'\u061c', 0, "Arabic letter mark"},
        {U'\u10ff', 1, "before Hangul Jamo"},
        {U'\u1100', 2, "first Hangul leading consonant"},
        {U'\u115f', 2, "last Hangul leading consonant"},
        {U'\u1160', 0, "Hangul vowel, drawn into the syllable"},
        {U'\u200b', 0, "zero-width space"},
        {U'\u200d', 0, "zero-width joiner"},
        {U'\u2066', 0, "left-to-right isolate"},
        {U'\u2329', 2, "left-pointing angle bracket"},
        {U'\u231a', 2, "watch emoji"},
        {U'\u2764', 1, "heavy black heart, a symbol unless asked for its picture"},
        {U'\u2e9a', 1, "the gap in the CJK radicals"},
        {U'\u3000', 2, "ideographic space"},
        {U'\u3029', 2, "Hangzhou numeral nine"},
        {U'\u302a', 0, "ideographic level tone mark, a mark among wide characters"},
        {U'\u302e', 2, "Hangul single dot tone mark, a spacing mark"},
        {U'\u303f', 1, "half fill space"},
        {U'\u3042', 2, "hiragana a"},
        {U'\u3099', 0, "combining katakana-hiragana voiced sound mark"},
        {U'\u4e00', 2, "first CJK ideograph"},
        {U'\u9fff', 2, "last CJK ideograph of the basic block"},
        {U'\uac00', 2, "first Hangul syllable"},
        {U'\ud7a3', 2, "last Hangul syllable"},
        {U'\ud7b0', 0, "Hangul Jamo extended-B vowel, drawn into the syllable too"},
        {U'\ud7ff', 0, "end of Hangul Jamo extended-B"},
        {U'\ufe0e', 0, "text presentation selector"},
        {U'\ufe0f', 1, "emoji presentation selector"},
        {U'\ufeff', 0, "zero-width no-break space"},
        {U'\uff01', 2, "fullwidth exclamation mark"},
        {U'\uff60', 2, "last fullwidth form"},
        {U'\uff61', 1, "halfwidth ideographic full stop"},
        {U'\uffe6', 2, "fullwidth won sign"},
        {U'\U0001f1e6', 1, "regional indicator A, half of a flag"},
        {U'\U0001f300', 2, "cyclone emoji"},
        {U'\U0001f321', 1, "thermometer, a symbol by default"},
        {U'\U0001f600', 2, "grinning face"},
        {U'\U0001f64f', 2, "folded hands"},
        {U'\U0001f650', 1, "ornamental dingbat after the emoticons"},
        {U'\U0001f9ff', 2, "nazar amulet"},
        {U'\U0001faf8', 2, "rightwards pushing hand"},
        {U'\U00016fe4', 0, "Khitan filler, a mark among wide characters"},
        {U'\U00020000', 2, "CJK extension B"},
        {U'\U0002fffd', 2, "end of the ideograph plane"},
        {U'\U0002fffe', 1, "noncharacter after it"},
        {U'\U000e0101', 0, "variation selector 18"},
        {U'\U0010ffff', 1, "last code point"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::displayWidth(c.cp), c.columns) << hexOf(c.cp) << " " << c.what;
    }
}

// A tab goes to the next multiple of eight, and a tab already at a stop still advances eight: 8
// gives 16 and 13 gives 16. Other code points add their display width, so U+4E00 at 7 gives 9 and
// a combining mark at 5 stays at 5.
TEST(DisplayWidth, TabsRunToTheNextMultipleOfEight) {
    struct Case {
        char32_t cp;
        std::size_t column;
        std::size_t after;
    };
    const Case cases[] = {
        {U'\t', 0, 8}, {U'\t', 1, 8}, {U'\t', 7, 8}, {U'\t', 8, 16}, {U'\t', 13, 16},
        {U'a', 7, 8},  {U'\u4e00', 7, 9}, {U'\u0301', 5, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::columnAfter(c.cp, c.column), c.after)
            << "U+" << std::hex << static_cast<unsigned>(c.cp) << " at " << std::dec << c.column;
    }
}

}  // namespace
