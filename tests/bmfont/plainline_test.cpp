// readPlainLine: which char and kerning lines it takes, the records it
// builds (every value kind at the edges of its range, numbers of every length
// across the eight-byte words it reads), where it says the next line starts,
// and that on any mix of lines the text reader gives what its general path
// gives.
#include "bmfont/plainline.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "bmfont/parsefnt.hpp"
#include "testsupport.hpp"
#include "tests/support/casename.hpp"

namespace bmfont {
namespace {

struct CharCase {
    const char* name;
    std::string line;                 // the text after the line type "char"
    std::optional<Font::Char> glyph;  // none: not a plain line
    std::size_t next = 0;             // where the next line starts, for a plain line
    friend void PrintTo(const CharCase& c, std::ostream* os) {
        *os << c.name << ": " << testing::PrintToString(c.line);
    }
};

class PlainCharTest : public testing::TestWithParam<CharCase> {};

TEST_P(PlainCharTest, Reads) {
    const CharCase& c = GetParam();
    Font::Char glyph;
    const std::size_t next = readPlainLine(c.line, 0, glyph);
    if (!c.glyph) {
        EXPECT_EQ(next, kNotPlain);
        return;
    }
    EXPECT_EQ(next, c.next);
    EXPECT_EQ(glyph, *c.glyph);
}

const std::string kAll = " id=65 x=1 y=22 width=333 height=4444 xoffset=-5 yoffset=66 xadvance=-777 page=8 chnl=15";

INSTANTIATE_TEST_SUITE_P(
    Lines, PlainCharTest,
    testing::Values(
        CharCase{"EveryKey", kAll, Font::Char{65, 1, 22, 333, 4444, -5, 66, -777, 8, 15}, kAll.size()},
        CharCase{"NoArguments", "", Font::Char{}, 0},
        CharCase{"KeysInAnyOrderLastWins", " chnl=2 id=7 id=8 x=3", Font::Char{.id = 8, .x = 3, .chnl = 2}, 21},
        CharCase{"TabsAndTrailingBlanks", "\tid=1\t\tx=2 \t", Font::Char{.id = 1, .x = 2}, 12},
        CharCase{"LineFeedEndsTheLine", " id=1\nchar id=2", Font::Char{.id = 1}, 6},
        CharCase{"CrLfIsOneEnd", " id=1\r\nchar", Font::Char{.id = 1}, 7},
        CharCase{"LoneCr", " id=1\rchar", Font::Char{.id = 1}, 6},
        CharCase{"VerticalTabAndFormFeed", " id=1\vx", Font::Char{.id = 1}, 6},
        CharCase{"BlankBeforeTheLineEnd", " id=1 \f", Font::Char{.id = 1}, 7},
        CharCase{"LargestValues", " id=4294967295 x=65535 xoffset=32767 yoffset=-32768 page=4294967295",
                 Font::Char{.id = 4294967295, .x = 65535, .xoffset = 32767, .yoffset = -32768, .page = 255}, 67},
        CharCase{"ByteKeepsItsLowBits", " page=256 chnl=300", Font::Char{.page = 0, .chnl = 44}, 18},
        CharCase{"LeadingZeros", " id=000000000000042 xoffset=-000", Font::Char{.id = 42}, 32},
        CharCase{"EightDigitsThenMore", " id=12345678 x=00001234", Font::Char{.id = 12345678, .x = 1234}, 23},
        CharCase{"NineDigits", " id=123456789", Font::Char{.id = 123456789}, 13},
        // Each refused line goes to the general reader, which reads or refuses it itself.
        CharCase{"SixteenDigits", " id=0000000000000001", std::nullopt},
        CharCase{"UnsignedOverflow", " id=4294967296", std::nullopt},
        CharCase{"SixteenBitOverflow", " x=65536", std::nullopt},
        CharCase{"SignedOverflow", " xoffset=32768", std::nullopt},
        CharCase{"SignedUnderflow", " xoffset=-32769", std::nullopt},
        CharCase{"ByteBeyondThirtyTwoBits", " page=4294967296", std::nullopt},
        CharCase{"MinusOnUnsigned", " x=-0", std::nullopt},
        CharCase{"PlusSign", " xoffset=+1", std::nullopt},
        CharCase{"SignAlone", " xoffset=-", std::nullopt},
        CharCase{"EmptyValue", " id= x=1", std::nullopt},
        CharCase{"ValueAtTheEndOfTheText", " id=", std::nullopt},
        CharCase{"LetterAfterTheDigits", " id=1a", std::nullopt},
        CharCase{"BytesNextToTheDigits", " id=9: x=/0", std::nullopt},  // ':' follows '9', '/' precedes '0'
        CharCase{"ColonAfterEightDigits", " id=12345678:", std::nullopt},
        CharCase{"QuotedValue", " id=\"1\"", std::nullopt},
        CharCase{"UnknownKey", " id=1 foo=1", std::nullopt},
        CharCase{"KeyOfTheOtherLineType", " amount=1", std::nullopt},
        CharCase{"LongerKey", " ids=1", std::nullopt},
        CharCase{"KeysAreCaseSensitive", " ID=1", std::nullopt},
        CharCase{"ZeroByteBeforeTheEqualsSign", std::string(" x\0=1", 5), std::nullopt},
        CharCase{"BlankBeforeTheEqualsSign", " id =1", std::nullopt},
        CharCase{"WordWithoutValue", " id", std::nullopt},
        CharCase{"WideLineEnd", " id=1\xC2\x85", std::nullopt},
        CharCase{"WideWhiteSpace", " \xC2\xA0id=1", std::nullopt}),
    testsupport::ByNameField());

TEST(PlainKerningTest, ReadsItsThreeKeysAndNoOthers) {
    Font::Kerning k;
    const std::string line = " first=4294967295 second=0 amount=-32768";
    EXPECT_EQ(readPlainLine(line, 0, k), line.size());
    EXPECT_EQ(k, (Font::Kerning{4294967295, 0, -32768}));
    for (const char* other : {" first=1 id=2", " amount=32768", " second=-1"}) {
        EXPECT_EQ(readPlainLine(other, 0, k), kNotPlain) << other;
    }
}

// Random char and kerning lines (keys in any order, unknown keys, numbers of
// any length and sign, in and out of range, blanks and tabs) read as the
// general path reads the same lines with each value in double quotes, which
// keep them out of readPlainLine: the same records, or the same failure.
TEST(PlainLineTest, AgreesWithTheGeneralReader) {
    std::mt19937 rng(2026);
    const std::vector<std::string> charKeys = {"id",      "x",       "y",        "width", "height",
                                               "xoffset", "yoffset", "xadvance", "page",  "chnl"};
    const std::vector<std::string> kerningKeys = {"first", "second", "amount"};
    const auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    const auto number = [&] {
        std::string digits;
        const std::size_t length = 1 + pick(pick(16) == 0 ? 17 : 4);  // now and then beyond any range
        for (std::size_t i = 0; i < length; ++i) {
            digits += static_cast<char>('0' + pick(10));
        }
        const std::size_t sign = pick(64);
        return (sign < 4 ? "-" : sign == 4 ? "+" : "") + digits;
    };
    int failures = 0;
    for (int round = 0; round < 400; ++round) {
        std::string plain;
        std::string quoted;
        for (int line = 0; line < 3; ++line) {
            const bool kerning = pick(3) == 0;
            const std::vector<std::string>& keys = kerning ? kerningKeys : charKeys;
            plain += kerning ? "kerning" : "char";
            quoted += kerning ? "kerning" : "char";
            for (std::size_t pairs = pick(5); pairs > 0; --pairs) {
                const std::string separator = pick(5) == 0 ? "\t " : " ";
                const std::string key = pick(40) == 0 ? "amount" : keys[pick(keys.size())];
                const std::string value = number();
                plain += separator + key + "=" + value;
                quoted += separator + key + "=\"" + value + "\"";
            }
            plain += line == 1 ? "\r\n" : "\n";
            quoted += line == 1 ? "\r\n" : "\n";
        }
        Font fromPlain;
        Font fromQuoted;
        const std::string plainOutcome = test::outcome([&] { fromPlain = parseFnt(plain); });
        const std::string quotedOutcome = test::outcome([&] { fromQuoted = parseFnt(quoted); });
        ASSERT_EQ(plainOutcome, quotedOutcome) << plain;
        EXPECT_EQ(fromPlain, fromQuoted) << plain;
        failures += plainOutcome == "ok" ? 0 : 1;
    }
    // Both kinds of outcome were compared, not only one of them.
    EXPECT_GT(failures, 40);
    EXPECT_LT(failures, 360);
}

}  // namespace
}  // namespace bmfont
