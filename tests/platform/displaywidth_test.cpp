// Display columns of code points: the edges of the wide and zero-width
// ranges, and tabs.
#include "platform/displaywidth.hpp"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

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
        {U'\u10ff', 1, "before Hangul Jamo"},
        {U'\u1100', 2, "first Hangul leading consonant"},
        {U'\u115f', 2, "last Hangul leading consonant"},
        {U'\u1160', 0, "Hangul vowel, drawn into the syllable"},
        {U'\u200b', 0, "zero-width space"},
        {U'\u200d', 0, "zero-width joiner"},
        {U'\u2329', 2, "left-pointing angle bracket"},
        {U'\u231a', 2, "watch emoji"},
        {U'\u2764', 1, "heavy black heart, a symbol unless asked for its picture"},
        {U'\u2e9a', 1, "the gap in the CJK radicals"},
        {U'\u3000', 2, "ideographic space"},
        {U'\u303f', 1, "half fill space"},
        {U'\u3042', 2, "hiragana a"},
        {U'\u4e00', 2, "first CJK ideograph"},
        {U'\u9fff', 2, "last CJK ideograph of the basic block"},
        {U'\uac00', 2, "first Hangul syllable"},
        {U'\ud7a3', 2, "last Hangul syllable"},
        {U'\ud7b0', 1, "Hangul Jamo extended-B"},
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
        {U'\U00020000', 2, "CJK extension B"},
        {U'\U0002fffd', 2, "end of the ideograph plane"},
        {U'\U0002fffe', 1, "noncharacter after it"},
        {U'\U000e0101', 0, "variation selector 18"},
        {U'\U0010ffff', 1, "last code point"},
    };
    for (const Case& c : cases) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(c.cp));
        EXPECT_EQ(platform::displayWidth(c.cp), c.columns) << hex << " " << c.what;
    }
}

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
