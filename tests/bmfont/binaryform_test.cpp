// The binary form: the writer's layout, and the reader's byte-at-a-time
// rules on well-formed, odd and broken descriptors.
#include "bmfont/binaryform.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "bmfont/invalidformatexception.hpp"
#include "bmfont/parsefnt.hpp"
#include "testsupport.hpp"
#include "tests/support/casename.hpp"

namespace bmfont {
namespace {

using test::Bytes;
using test::charRecord;
using test::kerningRecord;
using test::outcome;

// Info payload: 14 fixed bytes (i16 size, bitfield, charset, u16 stretch, aa, four padding, two
// spacing, outline), then the name and its terminator. "Frost" gives 14 + 6 = 20 bytes, the size
// checked at written[5].
Bytes infoPayload(std::string_view name) {
    Bytes b;
    // The cast stores -12 in two's complement, so the reader must turn it back into a signed font
    // size of -12.
    b.u16(static_cast<std::uint16_t>(-12)).u8(0xC1).u8(2).u16(100).u8(4);
    b.u8(1).u8(2).u8(3).u8(4).u8(5).u8(6).u8(7);
    return b.cstr(name);
}

// Common payload: five u16 fields then five bytes, 15 bytes in all. The pages argument is the
// fifth field, the stated page count that sizes the page list on reading.
Bytes commonPayload(std::uint16_t pages) {
    Bytes b;
    return b.u16(20).u16(16).u16(256).u16(128).u16(pages).u8(0x81).u8(1).u8(2).u8(3).u8(4);
}

// Wraps the builder's bytes in a span so parseFnt takes the binary path; flags default to reading
// every block.
Font parse(const Bytes& b, ParseFlags flags = ParseFlags::none) {
    return parseFnt(std::span<const std::uint8_t>(b.data()), flags);
}

// Byte count: 4-byte file header, then five blocks, each with a 5-byte header. Info and common
// carry 15 zero bytes each; pages, chars and kernings are empty. 4 + 20 + 20 + 5 + 5 + 5 = 59.
TEST(BinaryWriterTest, DefaultFontIsFiftyNineBytes) {
    Bytes expected = Bytes::file();
    // Fourteen zero fixed fields plus the lone terminator of the empty font name.
    Bytes info;
    for (int i = 0; i < 15; ++i) {
        info.u8(0);
    }
    Bytes common;
    for (int i = 0; i < 15; ++i) {
        common.u8(0);
    }
    // An empty font still writes the pages, chars and kernings blocks, each as a header with size
    // zero.
    expected.block(1, info).block(2, common).block(3, {}).block(4, {}).block(5, {});
    ASSERT_EQ(expected.size(), 59u);
    EXPECT_EQ(Font{}.toBinary(), expected.data());
}

TEST(BinaryWriterTest, FieldsGoWhereTheLayoutPutsThem) {
    Font font;
    font.fileVersion = 9;  // not written: the version byte is always 3
    font.info = {.fontSize = -12, .bitField = 0xC1, .charSet = 2, .stretchH = 100, .aa = 4,
                 .padding = {1, 2, 3, 4}, .spacing = {5, 6}, .fontName = "Frost", .outline = 7};
    // Positional: lineHeight-style fields 20, 16, scaleW 256, scaleH 128, then a stated page count
    // of 3 while only two names are given.
    font.common = {20, 16, 256, 128, 3, 0x81, 1, 2, 3, 4};
    font.pages = {"a.png", ""};
    // The glyph id lies above 0xFFFF, so the record must carry it whole, not just its low 16 bits.
    font.chars = {{0x1F600, 1, 2, 3, 4, -5, -6, 7, 1, 15}};
    font.kernings = {{65, 86, -2}};
    Bytes expected = Bytes::file();
    expected.block(1, infoPayload("Frost"));
    expected.block(2, commonPayload(3));  // the stated count, not the two names
    // The empty second name is still written, as a lone terminator byte.
    expected.block(3, Bytes().cstr("a.png").cstr(""));
    expected.block(4, charRecord(0x1F600, 1, 2, 3, 4, -5, -6, 7, 1, 15));
    expected.block(5, kerningRecord(65, 86, -2));
    const std::vector<std::uint8_t> written = font.toBinary();
    EXPECT_EQ(written, expected.data());
    // Byte 4 is the info block's type and byte 5 the first byte of its size, after the 4-byte file
    // header.
    EXPECT_EQ(written[5], 20) << "a five-letter name gives an info block of size 20";
}

TEST(BinaryWriterTest, PageNameOfFiveBytesGivesAPagesBlockOfSix) {
    Font font;
    font.pages = {"a.png"};
    const std::vector<std::uint8_t> written = font.toBinary();
    // 4 + (5 + 15) + (5 + 15) = 44, so byte 44 is the pages block's type and byte 45 the first
    // byte of its size: "a.png" plus its terminator is 6.
    constexpr std::size_t kPagesHeader = 4 + 5 + 15 + 5 + 15;  // file header, info, common
    // Guards the two indexed reads below against a shorter output.
    ASSERT_GT(written.size(), kPagesHeader + 1);
    EXPECT_EQ(written[kPagesHeader], 3);
    EXPECT_EQ(written[kPagesHeader + 1], 6);
}

// Reading sets the type to binary and the file version from the header's version byte. Every other
// field must come back at its default.
TEST(BinaryReaderTest, DefaultFontReadsBack) {
    Font expected;
    expected.type = FontType::binary;
    expected.fileVersion = 3;
    EXPECT_EQ(parseFnt(std::span<const std::uint8_t>(Font{}.toBinary())), expected);
}

// The writer emits one name. The reader sizes the list from common.pages = 2 and leaves the second
// entry empty.
TEST(BinaryReaderTest, StatedPageCountWinsOverTheNames) {
    Font font;
    font.common.pages = 2;
    font.pages = {"only.png"};
    const Font back = parseFnt(std::span<const std::uint8_t>(font.toBinary()));
    EXPECT_EQ(back.pages, (std::vector<std::string>{"only.png", ""}));
}

// A descriptor and what reading it must give.
struct ReadCase {
    const char* name;
    Bytes data;
    ParseFlags flags;
    // Either "ok" or the exception's type and message, in the form the table spells out.
    std::string expected;                      // outcome of the read
    // Null for cases that must fail, since there is no font to look at.
    std::function<void(const Font&)> check;    // for reads that succeed
    friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }
};

class BinaryReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(BinaryReadTest, Reads) {
    const ReadCase& c = GetParam();
    Font font;
    // The assignment happens inside the lambda so that a throw leaves font at its default and is
    // reported through outcome.
    EXPECT_EQ(outcome([&] { font = parse(c.data, c.flags); }), c.expected);
    // Both conditions are needed: failing cases carry a null check, and a check must not run
    // against a font that was never read.
    if (c.check && c.expected == "ok") {
        c.check(font);
    }
}

// These mirror recordA to recordC argument for argument, so a glyph read from a 20-byte record
// compares equal to its constant. The 30-byte block case shows the size: 30 minus 10 trailing
// bytes.
const Font::Char kGlyphA{65, 1, 2, 3, 4, -1, -2, 5, 0, 15};
const Font::Char kGlyphB{66, 6, 7, 8, 9, 1, 2, 6, 1, 4};
const Font::Char kGlyphC{67, 0, 0, 0, 0, 0, 0, 0, 0, 0};
Bytes recordA() { return charRecord(65, 1, 2, 3, 4, -1, -2, 5, 0, 15); }
Bytes recordB() { return charRecord(66, 6, 7, 8, 9, 1, 2, 6, 1, 4); }
Bytes recordC() { return charRecord(67, 0, 0, 0, 0, 0, 0, 0, 0, 0); }

// Sizes in these cases: a glyph record is 20 bytes and a kerning pair 10. A pages block may
// overrun its stated size. If more bytes follow, the read fails with the generic parse error. If
// the data ends there, the overrunning name is kept.
INSTANTIATE_TEST_SUITE_P(
    Blocks, BinaryReadTest,
    testing::Values(
        ReadCase{"AllFiveBlocks",
                 Bytes::file().block(1, infoPayload("Frost Sans")).block(2, commonPayload(2))
                     .block(3, Bytes().cstr("p0.png").cstr("p1.png")).block(4, recordA().append(recordB()))
                     .block(5, kerningRecord(65, 66, -3)),
                 ParseFlags::none, "ok",
                 [](const Font& f) {
                     // The payload writes outline before the name, but Info lists fontName before
                     // outline. A field placed wrongly shows up here.
                     EXPECT_EQ(f.info, (Font::Info{-12, 0xC1, 2, 100, 4, {1, 2, 3, 4}, {5, 6}, "Frost Sans", 7}));
                     EXPECT_EQ(f.common, (Font::Common{20, 16, 256, 128, 2, 0x81, 1, 2, 3, 4}));
                     EXPECT_EQ(f.pages, (std::vector<std::string>{"p0.png", "p1.png"}));
                     EXPECT_EQ(f.chars, (std::vector<Font::Char>{kGlyphA, kGlyphB}));
                     EXPECT_EQ(f.kernings, (std::vector<Font::Kerning>{{65, 66, -3}}));
                 }},
        ReadCase{"BlocksInAnyOrder",
                 Bytes::file().block(5, kerningRecord(1, 2, 3)).block(4, recordA()).block(2, commonPayload(1))
                     .block(3, Bytes().cstr("x")),
                 ParseFlags::none, "ok",
                 [](const Font& f) {
                     // The blocks come in the order 5, 4, 2, 3 with no info block, and each is
                     // still read into its own field.
                     EXPECT_EQ(f.kernings.size(), 1u);
                     EXPECT_EQ(f.chars.size(), 1u);
                     EXPECT_EQ(f.pages, (std::vector<std::string>{"x"}));
                 }},
        ReadCase{"EmptyPagesAndCharsEndAtTheirHeader",
                 Bytes::file().block(3, {}).block(4, {}).block(5, kerningRecord(1, 2, 3).append(kerningRecord(4, 5, -6))),
                 ParseFlags::none, "ok",
                 [](const Font& f) { EXPECT_EQ(f.kernings, (std::vector<Font::Kerning>{{1, 2, 3}, {4, 5, -6}})); }},
        ReadCase{"CharsBlockOfThirtyBytesEndsAfterOneGlyph",
                 // The last 10 bytes of the block are the next block header and half a pair.
                 Bytes::file().header(4, 30).append(recordA()).header(5, 10).append(kerningRecord(7, 8, -9)),
                 ParseFlags::none, "ok",
                 [](const Font& f) {
                     // Thirty bytes hold one 20-byte record. The reader stops there instead of
                     // consuming all 30, so the kerning header that follows is found.
                     EXPECT_EQ(f.chars, (std::vector<Font::Char>{kGlyphA}));
                     EXPECT_EQ(f.kernings, (std::vector<Font::Kerning>{{7, 8, -9}}));
                 }},
        ReadCase{"FirstShortCharsBlockDropsItsFirstByte",
                 Bytes::file().header(4, 5).u8(0xEE).block(5, kerningRecord(1, 2, 3)), ParseFlags::none, "ok",
                 [](const Font& f) {
                     // Five bytes hold no whole record. The reader consumes only the 0xEE byte and
                     // goes on with the kerning header.
                     EXPECT_TRUE(f.chars.empty());
                     EXPECT_EQ(f.kernings.size(), 1u);
                 }},
        ReadCase{"GlyphCountSpansBlocks",
                 // The second block's size says three glyphs, counted with the two read before:
                 // it ends after one, and its other bytes are the next block.
                 Bytes::file().block(4, recordA().append(recordB())).header(4, 60).append(recordC())
                     .block(5, kerningRecord(1, 2, 3)),
                 ParseFlags::none, "ok",
                 [](const Font& f) {
                     // The third glyph comes from the second block. The 40 bytes the size claims
                     // beyond it are not consumed, so the kerning block is still found.
                     EXPECT_EQ(f.chars, (std::vector<Font::Char>{kGlyphA, kGlyphB, kGlyphC}));
                     EXPECT_EQ(f.kernings.size(), 1u);
                 }},
        ReadCase{"SecondCharsBlockWithTheCountReachedEndsAtItsFirstByte",
                 // One glyph read and a size of one glyph: the block ends at once; the
                 // record's other bytes are the next header (type 0 here, from the id).
                 Bytes::file().block(4, recordA()).block(4, recordB()), ParseFlags::none,
                 "InvalidFormatException: Unknown block: 0", nullptr},
        ReadCase{"DataEndingSevenBytesIntoAGlyph",
                 Bytes::file().header(4, 40).append(recordA()).append(recordB().truncated(7)), ParseFlags::none, "ok",
                 [](const Font& f) { EXPECT_EQ(f.chars, (std::vector<Font::Char>{kGlyphA})); }},
        ReadCase{"InfoLargerThanItsLayout",
                 Bytes::file().header(1, 100).append(infoPayload("ab")).block(4, recordA()), ParseFlags::none, "ok",
                 [](const Font& f) {
                     // The stated size of 100 is not skipped. Reading stops at the name's
                     // terminator, which is why the glyph block after it is still reached.
                     EXPECT_EQ(f.info.fontName, "ab");
                     EXPECT_EQ(f.chars.size(), 1u);
                 }},
        ReadCase{"CommonSmallerThanItsLayout",
                 Bytes::file().header(2, 3).append(commonPayload(1)).block(3, Bytes().cstr("p")), ParseFlags::none,
                 "ok",
                 [](const Font& f) {
                     // scaleH is the fourth u16, past the stated size of 3. All 15 fixed bytes are
                     // read regardless, and the pages block after them is still found.
                     EXPECT_EQ(f.common.scaleH, 128);
                     EXPECT_EQ(f.pages, (std::vector<std::string>{"p"}));
                 }},
        ReadCase{"RepeatedInfoAppendsItsName",
                 Bytes::file().block(1, infoPayload("ab")).block(1, infoPayload("cd")), ParseFlags::none, "ok",
                 [](const Font& f) { EXPECT_EQ(f.info.fontName, "abcd"); }},
        ReadCase{"PageNamesRunToTheBlockSize",
                 Bytes::file().block(2, commonPayload(3)).header(3, 8).cstr("ab").cstr("cd").cstr("e")
                     .block(4, recordA()),
                 ParseFlags::none, "ok",
                 [](const Font& f) {
                     // Sizes: "ab\0" 3 + "cd\0" 3 + "e\0" 2 = 8, matching the header, and common
                     // says 3 pages.
                     EXPECT_EQ(f.pages, (std::vector<std::string>{"ab", "cd", "e"}));
                     EXPECT_EQ(f.chars.size(), 1u);
                 }},
        ReadCase{"IncompleteRecordsAndNamesAreDropped",
                 Bytes::file().block(2, commonPayload(1)).header(3, 5).str("ab"), ParseFlags::none, "ok",
                 [](const Font& f) { EXPECT_EQ(f.pages, (std::vector<std::string>{""})); }},
        ReadCase{"PartOfTheFontNameStays",
                 Bytes::file().header(1, 20).append(infoPayload("Frost").truncated(17)), ParseFlags::none, "ok",
                 [](const Font& f) { EXPECT_EQ(f.info.fontName, "Fro"); }},
        ReadCase{"FixedInfoFieldsNeedAllFourteenBytes",
                 Bytes::file().header(1, 20).append(infoPayload("").truncated(13)), ParseFlags::none, "ok",
                 [](const Font& f) { EXPECT_EQ(f.info, Font::Info{}); }},
        ReadCase{"IncompleteBlockHeaderEndsTheRead", Bytes::file().block(4, recordA()).u8(4).u8(20).u8(0),
                 ParseFlags::none, "ok", [](const Font& f) { EXPECT_EQ(f.chars.size(), 1u); }},
        ReadCase{"UnknownBlockFailsAtItsFirstByte", Bytes::file().header(6, 1).u8(0), ParseFlags::none,
                 "InvalidFormatException: Unknown block: 6", nullptr},
        ReadCase{"UnknownBlockHeaderAtTheEnd", Bytes::file().block(4, recordA()).header(6, 1), ParseFlags::none, "ok",
                 [](const Font& f) { EXPECT_EQ(f.chars.size(), 1u); }},
        ReadCase{"BlockTypeZeroIsUnknown", Bytes::file().header(0, 0).append(Bytes::file()), ParseFlags::none,
                 "InvalidFormatException: Unknown block: 0", nullptr},
        ReadCase{"BlockTypeTwoFiftyFiveIsUnknown", Bytes::file().header(255, 0).block(4, recordA()), ParseFlags::none,
                 "InvalidFormatException: Unknown block: 255", nullptr},
        ReadCase{"PageNamesPassingTheBlockSize",
                 Bytes::file().block(2, commonPayload(2)).header(3, 2).cstr("abc").u8(0), ParseFlags::none,
                 "Exception: Parse error. Please report!", nullptr},
        ReadCase{"PageNamesPassingTheSizeAtTheEnd",
                 Bytes::file().block(2, commonPayload(2)).header(3, 2).cstr("abc"), ParseFlags::none, "ok",
                 [](const Font& f) { EXPECT_EQ(f.pages, (std::vector<std::string>{"abc", ""})); }},
        ReadCase{"SecondPagesBlockEndingInsideAName",
                 Bytes::file().block(2, commonPayload(3)).block(3, Bytes().cstr("abcde")).header(3, 6).str("xy"),
                 ParseFlags::none, "InvalidFormatException: String ended wrong! Still in buffer: [120]", nullptr},
        ReadCase{"PageNameBeyondThePageList",
                 Bytes::file().block(2, commonPayload(1)).block(3, Bytes().cstr("a").cstr("b")), ParseFlags::none,
                 "InvalidFormatException: Page name 1 lies outside the page list, which the common block sized to 1 "
                 "pages",
                 nullptr},
        ReadCase{"PageNamesBeforeAnyCommonBlock", Bytes::file().block(3, Bytes().cstr("a")).block(2, commonPayload(1)),
                 ParseFlags::none,
                 "InvalidFormatException: Page name 0 lies outside the page list, which the common block sized to 0 "
                 "pages",
                 nullptr},
        ReadCase{"PageNamesWithTheCommonBlockSkipped",
                 Bytes::file().block(2, commonPayload(1)).block(3, Bytes().cstr("a")), ParseFlags::skipCommon,
                 "InvalidFormatException: Page name 0 lies outside the page list, which the common block sized to 0 "
                 "pages",
                 nullptr}),
    testsupport::ByNameField());

// A complete descriptor with all five blocks, used by the flag cases to see which fields each skip
// leaves at their defaults.
Bytes fullFont() {
    return Bytes::file().block(1, infoPayload("Frost")).block(2, commonPayload(2))
        .block(3, Bytes().cstr("p0").cstr("p1")).block(4, recordA()).block(5, kerningRecord(1, 2, 3));
}

// The same fixture run on ParseFlags: a skipped block is passed over by its stated size, so the
// next header is still read.
INSTANTIATE_TEST_SUITE_P(
    Flags, BinaryReadTest,
    testing::Values(
        ReadCase{"SkipInfo", fullFont(), ParseFlags::skipInfo, "ok",
                 [](const Font& f) {
                     // Info stays default while the pages and kernings that follow it are still
                     // read.
                     EXPECT_EQ(f.info, Font::Info{});
                     EXPECT_EQ(f.pages.size(), 2u);
                     EXPECT_EQ(f.kernings.size(), 1u);
                 }},
        ReadCase{"SkipCommonLeavesPagesUnsized",
                 Bytes::file().block(2, commonPayload(2)).block(4, recordA()), ParseFlags::skipCommon, "ok",
                 [](const Font& f) {
                     // Common stays default, and with no common block read, nothing sizes the page
                     // list, so pages stays empty.
                     EXPECT_EQ(f.common, Font::Common{});
                     EXPECT_TRUE(f.pages.empty());
                     EXPECT_EQ(f.chars.size(), 1u);
                 }},
        ReadCase{"SkipPagesKeepsTheStatedCount", fullFont(), ParseFlags::skipPages, "ok",
                 [](const Font& f) {
                     // The names are skipped but the stated count from the common block is kept.
                     EXPECT_TRUE(f.pages.empty());
                     EXPECT_EQ(f.common.pages, 2);
                     EXPECT_EQ(f.chars.size(), 1u);
                 }},
        ReadCase{"SkipKerningsGoesOnWithTheNextHeader",
                 Bytes::file().block(5, kerningRecord(1, 2, 3).append(kerningRecord(4, 5, 6))).block(4, recordA()),
                 ParseFlags::skipKernings, "ok",
                 [](const Font& f) {
                     // The 20-byte kerning block is passed over by its size, and the chars header
                     // after it is read.
                     EXPECT_TRUE(f.kernings.empty());
                     EXPECT_EQ(f.chars.size(), 1u);
                 }},
        ReadCase{"SkippedBlockMayHoldAnything",
                 Bytes::file().header(1, 7).str("\x01\x02\x03\x04\x05\x06\x07").block(4, recordA()),
                 ParseFlags::skipInfo | ParseFlags::skipKernings, "ok",
                 [](const Font& f) { EXPECT_EQ(f.chars.size(), 1u); }},
        ReadCase{"GlyphsAreNeverSkipped", fullFont(),
                 static_cast<ParseFlags>(0xFF), "ok",
                 [](const Font& f) {
                     // 0xFF sets every flag bit, yet the glyph still comes back while kernings and
                     // info stay at their defaults.
                     EXPECT_EQ(f.chars, (std::vector<Font::Char>{kGlyphA}));
                     EXPECT_TRUE(f.kernings.empty());
                     EXPECT_EQ(f.info, Font::Info{});
                 }}),
    testsupport::ByNameField());

}  // namespace
}  // namespace bmfont
