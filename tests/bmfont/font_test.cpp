// Font: defaults, lookups, and how parseFnt tells the forms apart.
#include "bmfont/font.hpp"

#include <gtest/gtest.h>

#include <string>

#include "bmfont/invalidformatexception.hpp"
#include "bmfont/parsefnt.hpp"
#include "testsupport.hpp"
#include "tests/support/casename.hpp"

namespace bmfont {
namespace {

using test::Bytes;
using test::outcome;

// A miss in either lookup falls back to a default record. The glyph fallback is exactly a default
// Char (id 0xFFFF, chnl 1, all else zero), and a missing pair gives amount 0, the same as a
// default Kerning's.
TEST(FontTest, DefaultGlyphAndPairUseTheNoGlyphMarker) {
    const Font font;
    EXPECT_EQ(font.type, FontType::none);
    const Font::Char c = font.getChar(65);
    EXPECT_EQ(c.id, 0xFFFFu);
    EXPECT_EQ(c.chnl, 1);
    EXPECT_EQ(c, (Font::Char{0xFFFF, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(Font::Kerning{}, (Font::Kerning{0xFFFF, 0xFFFF, 0}));
    EXPECT_EQ(font.getKerning(65, 66), 0);
}

// Duplicate ids are not merged. getChar stops at the first match in vector order, so the later id
// 65 with x=3 is never returned, and an absent id gives the 0xFFFF fallback.
TEST(FontTest, GetCharReturnsTheFirstGlyphWithTheId) {
    Font font;
    font.chars = {{.id = 66, .x = 1}, {.id = 65, .x = 2}, {.id = 65, .x = 3}};
    EXPECT_EQ(font.getChar(65).x, 2);
    EXPECT_EQ(font.getChar(66).x, 1);
    EXPECT_EQ(font.getChar(67).id, 0xFFFFu);
}

// Pairs are matched in order, first then second. With a duplicate pair the earlier entry wins (-3,
// not 7), and the reversed pair finds nothing, so it gives 0.
TEST(FontTest, GetKerningMatchesTheOrderedPairFirst) {
    Font font;
    font.kernings = {{.first = 65, .second = 86, .amount = -3}, {.first = 65, .second = 86, .amount = 7},
                     {.first = 86, .second = 87, .amount = 2}};
    EXPECT_EQ(font.getKerning(65, 86), -3);
    EXPECT_EQ(font.getKerning(86, 65), 0) << "(b, a) is not (a, b)";
    EXPECT_EQ(font.getKerning(86, 87), 2);
    EXPECT_EQ(font.getKerning(87, 86), 0);
}

// expected is the string test::outcome builds: "ok", or the raised type's name, ": " and its
// message. PrintTo shows the case name and its data when a case fails.
struct RecognitionCase {
    const char* name;
    std::string data;
    std::string expected;  // outcome of parseFnt
    friend void PrintTo(const RecognitionCase& c, std::ostream* os) {
        *os << c.name << ": " << testing::PrintToString(c.data);
    }
};

class RecognitionTest : public testing::TestWithParam<RecognitionCase> {};

// Comparing the outcome string checks both the exception class and its exact message.
TEST_P(RecognitionTest, OutcomeOfTheFirstBytes) {
    const RecognitionCase& c = GetParam();
    EXPECT_EQ(outcome([&] { parseFnt(c.data); }), c.expected);
}

// The form is chosen from the first four bytes. "BMF" with a version byte other than 3 is refused
// with that byte's value, so the character '3' reports 51. "<?xm" alone counts as xml, and the
// match is case-sensitive. Fewer than four bytes are refused before any form is chosen. Other
// starts go to the text reader, which accepts "info" but refuses "<?XML" and "bmf\x03".
INSTANTIATE_TEST_SUITE_P(
    Forms, RecognitionTest,
    testing::Values(
        RecognitionCase{"VersionCharacterThree", "BMF3", "InvalidFormatException: Font version is not supported: 51"},
        RecognitionCase{"VersionTwo", std::string("BMF\x02", 4), "InvalidFormatException: Font version is not supported: 2"},
        RecognitionCase{"VersionZero", std::string("BMF\0", 4), "InvalidFormatException: Font version is not supported: 0"},
        RecognitionCase{"XmlDeclaration", "<?xml version=\"1.0\"?>\n<font>\n</font>\n",
                        "Exception: xml parsing is not yet implemented"},
        RecognitionCase{"BareXmlStart", "<?xm", "Exception: xml parsing is not yet implemented"},
        RecognitionCase{"UpperCaseXmlIsText", "<?XML", "InvalidFormatException: Font is in an invalid format"},
        RecognitionCase{"LowerCaseMagicIsText", "bmf\x03", "InvalidFormatException: Font is in an invalid format"},
        RecognitionCase{"AnyOtherFourBytesAreText", "info", "ok"},
        RecognitionCase{"Empty", "", "InvalidFormatException: Font descriptor is too short: 0 bytes, at least 4 are needed"},
        RecognitionCase{"ThreeBytesOfMagic", "BMF", "InvalidFormatException: Font descriptor is too short: 3 bytes, at least 4 are needed"},
        RecognitionCase{"ThreeBytesOfXml", "<?x", "InvalidFormatException: Font descriptor is too short: 3 bytes, at least 4 are needed"}),
    testsupport::ByNameField());

// The handlers run in order. If the xml refusal were an InvalidFormatException, the first handler
// would catch it and fail, so reaching the second shows it is only a platform::Exception.
TEST(RecognitionTest, XmlRefusalIsNotAnInvalidFormatException) {
    try {
        parseFnt("<?xml?>");
        FAIL() << "no exception";
    } catch (const InvalidFormatException&) {
        FAIL() << "a caller catching only InvalidFormatException must not catch the xml refusal";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.message(), "xml parsing is not yet implemented");
    }
}

// The bare header with no blocks is accepted: type binary, version 3, and every other field left
// at its default.
TEST(RecognitionTest, HeaderAloneIsAnEmptyBinaryFont) {
    const Font font = parseFnt(std::string("BMF\x03", 4));
    Font expected;
    expected.type = FontType::binary;
    expected.fileVersion = 3;
    EXPECT_EQ(font, expected);
}

// In the text form fileVersion keeps its default 0, while type still records the form.
TEST(RecognitionTest, TextFormKeepsFileVersionZero) {
    const Font font = parseFnt(std::string_view("char id=65\n"));
    EXPECT_EQ(font.type, FontType::text);
    EXPECT_EQ(font.fileVersion, 0);
    ASSERT_EQ(font.chars.size(), 1u);
}

TEST(RecognitionTest, ShortDataIsNeverReadPastItsEnd) {
    // A buffer of exactly the given length: AddressSanitizer would see a read past it.
    for (std::size_t n = 0; n < 4; ++n) {
        // At least one byte is allocated so n == 0 still has a real pointer, while the span length
        // stays n. Every byte is 'B', so each short prefix looks like the start of the magic and
        // must still be refused by its length alone.
        auto data = std::make_unique<std::uint8_t[]>(n == 0 ? 1 : n);
        std::fill_n(data.get(), n, std::uint8_t{'B'});
        EXPECT_THROW(parseFnt(std::span<const std::uint8_t>(data.get(), n)), InvalidFormatException) << n;
    }
}

}  // namespace
}  // namespace bmfont
