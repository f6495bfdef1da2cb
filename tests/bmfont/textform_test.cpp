// The text form's reader: line splitting, line types, every key table, the
// value kinds and their errors, the flags, the page list, and the writer's
// exact lines.
#include "bmfont/textform.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "bmfont/escape.hpp"
#include "bmfont/parsefnt.hpp"
#include "testsupport.hpp"
#include "tests/support/casename.hpp"

namespace bmfont {
namespace {

using test::outcome;

// The message every structural rejection in these cases shares: extra or blank lines, a leading
// byte-order mark, indented lines, unknown or wrongly cased types, and count lines with no
// argument or with two arguments. Cases that fail on a value expect a message naming the
// conversion or the rule instead.
constexpr const char* kInvalid = "InvalidFormatException: Font is in an invalid format";

struct TextCase {
    const char* name;
    std::string text;
    // Either "ok" or the text `outcome` reports for the error the read raised, compared exactly.
    std::string expected;                    // outcome of the read
    // Null for failing cases; it is run only when the expected outcome is "ok".
    std::function<void(const Font&)> check;  // for reads that succeed
    // Most cases read with no flags; the skip cases set one, and two cases pass a byte with every
    // bit set to show the flags cannot rescue a bad line.
    ParseFlags flags = ParseFlags::none;
    // Lets gtest print a failing case as its name and the quoted text, so control bytes in the
    // input show up readably.
    friend void PrintTo(const TextCase& c, std::ostream* os) {
        *os << c.name << ": " << testing::PrintToString(c.text);
    }
};

class TextReadTest : public testing::TestWithParam<TextCase> {};

TEST_P(TextReadTest, Reads) {
    const TextCase& c = GetParam();
    Font font;
    // `font` is assigned only if `parseFnt` returns, so on a failing case it stays
    // default-constructed and is never checked.
    EXPECT_EQ(outcome([&] { font = parseFnt(c.text, c.flags); }), c.expected);
    // The check runs only when the read was meant to succeed. A read that succeeded against
    // expectation has already failed the comparison above.
    if (c.check && c.expected == "ok") {
        EXPECT_EQ(font.type, FontType::text);
        c.check(font);
    }
}

// Passed as the fourth argument of each INSTANTIATE_TEST_SUITE_P below, the suite's name
// generator, so each generated test is told apart by its case rather than by its index.
const testsupport::ByNameField caseName;

// Two glyphs, whatever the line ends.
void twoGlyphs(const Font& f) {
    // ASSERT rather than EXPECT, so that a short vector stops the check before `chars[1]` is read.
    ASSERT_EQ(f.chars.size(), 2u);
    EXPECT_EQ(f.chars[0].id, 1u);
    EXPECT_EQ(f.chars[1].id, 2u);
}

// A single line end after the last record adds nothing, but a second one makes an empty line,
// which is rejected. A lone CR is a line end by itself, so "\r\r" leaves a blank line between the
// records.
INSTANTIATE_TEST_SUITE_P(
    Lines, TextReadTest,
    testing::Values(
        TextCase{"FinalLineEndAddsNoLine", "char id=1\nchar id=2\n", "ok", twoGlyphs},
        TextCase{"NoFinalLineEnd", "char id=1\nchar id=2", "ok", twoGlyphs},
        TextCase{"TwoFinalLineEnds", "char id=1\nchar id=2\n\n", kInvalid, nullptr},
        TextCase{"CrLf", "char id=1\r\nchar id=2\r\n", "ok", twoGlyphs},
        TextCase{"LoneCr", "char id=1\rchar id=2", "ok", twoGlyphs},
        TextCase{"VerticalTab", "char id=1\vchar id=2", "ok", twoGlyphs},
        TextCase{"FormFeed", "char id=1\fchar id=2", "ok", twoGlyphs},
        TextCase{"NextLine", "char id=1\xC2\x85" "char id=2", "ok", twoGlyphs},
        TextCase{"LineSeparator", "char id=1\xE2\x80\xA8" "char id=2", "ok", twoGlyphs},
        TextCase{"ParagraphSeparator", "char id=1\xE2\x80\xA9" "char id=2", "ok", twoGlyphs},
        TextCase{"BlankLineBetweenRecords", "char id=1\n\nchar id=2\n", kInvalid, nullptr},
        TextCase{"CrCrIsTwoLineEnds", "char id=1\r\rchar id=2", kInvalid, nullptr},
        TextCase{"ByteOrderMark", "\xEF\xBB\xBFinfo face=x\n", kInvalid, nullptr},
        TextCase{"IndentedLine", "  char id=1\n", kInvalid, nullptr},
        TextCase{"TabAfterTheType", "char\tid=1\tx=2\n", "ok",
                 [](const Font& f) { EXPECT_EQ(f.chars, (std::vector<Font::Char>{{.id = 1, .x = 2}})); }},
        TextCase{"UnknownType", "glyph id=1\n", kInvalid, nullptr},
        TextCase{"TypesAreCaseSensitive", "Char id=1\n", kInvalid, nullptr},
        TextCase{"UnknownTypeWhateverTheFlags", "foo\n", kInvalid, nullptr, static_cast<ParseFlags>(0xFF)},
        TextCase{"InfoWithoutArguments", "info\n", "ok", [](const Font& f) { EXPECT_EQ(f.info, Font::Info{}); }},
        TextCase{"MalformedUtf8AfterTheType", "info \xFF\n", "UTFException: Invalid UTF-8 sequence (at index 1)",
                 nullptr},
        TextCase{"MalformedUtf8InASkippedLine", "info \xC3(\n", "UTFException: Invalid UTF-8 sequence (at index 1)",
                 nullptr, ParseFlags::skipInfo},
        TextCase{"FailureLosesEarlierLines", "char id=1\nchar id=x\n",
                 "ConvException: Unexpected 'x' when converting from type string to type uint", nullptr}),
    caseName);

// Each key of the info line, how each value kind converts and overflows, the flag bits, and the
// list-valued padding and spacing keys.
INSTANTIATE_TEST_SUITE_P(
    Info, TextReadTest,
    testing::Values(
        TextCase{"AllKeys",
                 "info face=\"Frost Sans\" size=-16 bold=1 italic=1 charset=\"ANSI\" unicode=1 stretchH=90 smooth=1 "
                 "aa=2 padding=1,2,3,4 spacing=5,6 outline=3\n",
                 "ok",
                 [](const Font& f) {
                     // The bit field 0xF0 is bold 0x10, italic 0x20, unicode 0x40 and smooth 0x80.
                     // The writer test's 0xAF confirms the last two: it prints unicode=0 and
                     // smooth=1. The charset key leaves the third member at 0.
                     EXPECT_EQ(f.info, (Font::Info{-16, 0xF0, 0, 90, 2, {1, 2, 3, 4}, {5, 6}, "Frost Sans", 3}));
                 }},
        TextCase{"FlagValuesOtherThanOneLeaveTheBit", "info bold=0 italic=01 unicode=true smooth=\n", "ok",
                 [](const Font& f) { EXPECT_EQ(f.info.bitField, 0); }},
        TextCase{"BareFlagWordLeavesTheBit", "info bold\n", "ok", [](const Font& f) { EXPECT_EQ(f.info.bitField, 0); }},
        TextCase{"NoValueClearsAFlag", "info italic=1 italic=0\ncommon packed=1 packed=0\n", "ok",
                 [](const Font& f) {
                     // Only "=1" sets a bit, and a later "=0" does not take it back. After
                     // italic=1 italic=0 the italic bit 0x20 is still set, and packed likewise
                     // keeps 0x01.
                     EXPECT_EQ(f.info.bitField, 0x20);
                     EXPECT_EQ(f.common.bitField, 0x01);
                 }},
        TextCase{"CharsetChangesNothing", "info charset=186 charset=\"\"\n", "ok",
                 [](const Font& f) { EXPECT_EQ(f.info, Font::Info{}); }},
        TextCase{"ByteValuesKeepTheirLowBits", "info aa=255 outline=256\ncommon alphaChnl=300 blueChnl=4294967295\n",
                 "ok",
                 [](const Font& f) {
                     // Byte fields take the low eight bits of a 32-bit unsigned read: 255 stays
                     // 255, 256 becomes 0, 300 becomes 300 − 256 = 44, and 4294967295 becomes 255.
                     // Only values past 32 bits overflow, as the next cases show.
                     EXPECT_EQ(f.info.aa, 255);
                     EXPECT_EQ(f.info.outline, 0);
                     EXPECT_EQ(f.common.alphaChnl, 44);
                     EXPECT_EQ(f.common.blueChnl, 255);
                 }},
        TextCase{"NegativeByte", "info aa=-1\n", "ConvException: Unexpected '-' when converting from type string to type uint",
                 nullptr},
        TextCase{"ByteBeyondThirtyTwoBits", "info outline=4294967296\n",
                 "ConvOverflowException: Overflow in integral conversion", nullptr},
        TextCase{"SmallestSize", "info size=-32768\n", "ok", [](const Font& f) { EXPECT_EQ(f.info.fontSize, -32768); }},
        TextCase{"SizeBelowShort", "info size=-32769\n", "ConvOverflowException: Overflow in integral conversion",
                 nullptr},
        TextCase{"PlusSignOnSigned", "info size=+12\n", "ok", [](const Font& f) { EXPECT_EQ(f.info.fontSize, 12); }},
        TextCase{"PlusSignOnUnsigned", "info stretchH=+100\n",
                 "ConvException: Unexpected '+' when converting from type string to type ushort", nullptr},
        TextCase{"EmptyNumber", "info size=\n",
                 "ConvException: Unexpected end of input when converting from type string to type short", nullptr},
        TextCase{"PaddingWithBlanksAndTrailingComma", "info padding=\" 1 , 2,3 ,4 ,\" spacing=\"7 ,8\"\n", "ok",
                 [](const Font& f) {
                     // Blanks around the numbers and one trailing comma are accepted, but an empty
                     // number between commas, or a second trailing comma, fails the byte
                     // conversion.
                     EXPECT_EQ(f.info.padding, (std::array<std::uint8_t, 4>{1, 2, 3, 4}));
                     EXPECT_EQ(f.info.spacing, (std::array<std::uint8_t, 2>{7, 8}));
                 }},
        TextCase{"PaddingInBrackets", "info padding=[1,2,3,4]\n",
                 "ConvException: Unexpected '[' when converting from type string to type ubyte", nullptr},
        TextCase{"PaddingNumberAboveAByte", "info padding=1,256,3,4\n",
                 "ConvOverflowException: Overflow in integral conversion", nullptr},
        TextCase{"PaddingWithAnEmptyNumber", "info padding=1,,3,4\n",
                 "ConvException: Unexpected end of input when converting from type string to type ubyte", nullptr},
        TextCase{"PaddingWithTwoTrailingCommas", "info padding=1,2,3,4,,\n",
                 "ConvException: Unexpected end of input when converting from type string to type ubyte", nullptr},
        TextCase{"PaddingOfThree", "info padding=1,2,3\n",
                 "InvalidFormatException: The padding value must hold exactly 4 numbers, not 3", nullptr},
        TextCase{"PaddingOfFive", "info padding=1,2,3,4,5\n",
                 "InvalidFormatException: The padding value must hold exactly 4 numbers, not 5", nullptr},
        TextCase{"SpacingOfOne", "info spacing=1,\n",
                 "InvalidFormatException: The spacing value must hold exactly 2 numbers, not 1", nullptr},
        TextCase{"UnknownInfoKey", "info face=x weight=3\n", "InvalidFormatException: Unkown info argument: weight",
                 nullptr},
        TextCase{"QuotedKeyKeepsItsQuotes", "info \"face\"=x\n",
                 "InvalidFormatException: Unkown info argument: \"face\"", nullptr},
        TextCase{"SkipInfoIgnoresEverything", "info weight=3 size=x\n", "ok",
                 [](const Font& f) { EXPECT_EQ(f.info, Font::Info{}); }, ParseFlags::skipInfo},
        TextCase{"RepeatedInfoLinesApplyToTheSameRecord", "info size=5 face=a\ninfo face=b bold=1\n", "ok",
                 [](const Font& f) {
                     // A second info line updates the same record key by key. size=5 survives from
                     // the first line, face is replaced by "b", and bold adds 0x10.
                     EXPECT_EQ(f.info.fontSize, 5);
                     EXPECT_EQ(f.info.fontName, "b");
                     EXPECT_EQ(f.info.bitField, 0x10);
                 }}),
    caseName);

INSTANTIATE_TEST_SUITE_P(
    Quoting, TextReadTest,
    testing::Values(
        TextCase{"QuotedFaceWithBlanks", "info face=\"Frost  Sans Bold\" size=3\n", "ok",
                 [](const Font& f) {
                     // Inside quotes the blanks belong to the value, doubled ones included, and
                     // the closing quote ends it so size is still read.
                     EXPECT_EQ(f.info.fontName, "Frost  Sans Bold");
                     EXPECT_EQ(f.info.fontSize, 3);
                 }},
        TextCase{"EscapedQuoteAndBackslash", R"(info face="a\"b\\c" size=1)" "\n", "ok",
                 [](const Font& f) { EXPECT_EQ(f.info.fontName, "a\"b\\c"); }},
        TextCase{"OpenQuoteRunsToTheEnd", "info face=\"Frost size=3\n", "ok",
                 [](const Font& f) {
                     // With no closing quote the value runs to the end of the line, swallowing
                     // "size=3", so the size stays 0.
                     EXPECT_EQ(f.info.fontName, "Frost size=3");
                     EXPECT_EQ(f.info.fontSize, 0);
                 }},
        TextCase{"BackslashEndingAnOpenQuoteIsDropped", "info face=\"ab\\\n", "ok",
                 [](const Font& f) { EXPECT_EQ(f.info.fontName, "ab"); }},
        TextCase{"BackslashOutsideQuotesStays", "info face=a\\b\n", "ok",
                 [](const Font& f) { EXPECT_EQ(f.info.fontName, "a\\b"); }},
        TextCase{"UnicodeWhiteSpaceIsTrimmed", "info face=\"\xC2\xA0 Frost\xE3\x80\x80\"\n", "ok",
                 [](const Font& f) { EXPECT_EQ(f.info.fontName, "Frost"); }},
        TextCase{"BlankBeforeTheEqualsSignDropsTheRest", "info face =x size=5\n", "ok",
                 [](const Font& f) {
                     // A blank between the key and '=' makes the whole rest of the line have no
                     // effect. The read still succeeds, with both the name and the size left at
                     // their defaults.
                     EXPECT_EQ(f.info.fontName, "");
                     EXPECT_EQ(f.info.fontSize, 0);
                 }},
        TextCase{"BlankAfterTheEqualsSign", "info face= size=5\n", "ok",
                 [](const Font& f) {
                     // An empty value still counts as a key=value pair: the name becomes empty and
                     // the next key is read normally.
                     EXPECT_EQ(f.info.fontName, "");
                     EXPECT_EQ(f.info.fontSize, 5);
                 }},
        TextCase{"MalformedValue", "info face=\"\xE2\x82\"\n", "UTFException: Invalid UTF-8 sequence (at index 0)",
                 nullptr}),
    caseName);

INSTANTIATE_TEST_SUITE_P(
    CommonAndPages, TextReadTest,
    testing::Values(
        TextCase{"AllCommonKeys",
                 "common lineHeight=18 base=14 scaleW=256 scaleH=65535 pages=2 packed=1 alphaChnl=1 redChnl=2 "
                 "greenChnl=3 blueChnl=4\n",
                 "ok",
                 [](const Font& f) {
                     // Fields in order: lineHeight, base, scaleW, scaleH, pages, the bit field
                     // (packed is 0x01), then the four channels. pages=2 also sizes the page list
                     // to two empty names.
                     EXPECT_EQ(f.common, (Font::Common{18, 14, 256, 65535, 2, 0x01, 1, 2, 3, 4}));
                     EXPECT_EQ(f.pages, (std::vector<std::string>{"", ""}));
                 }},
        TextCase{"UnsignedShortOverflow", "common scaleW=65536\n",
                 "ConvOverflowException: Overflow in integral conversion", nullptr},
        TextCase{"UnknownCommonKey", "common pages=1 lineheight=3\n",
                 "InvalidFormatException: Unkown common argument: lineheight", nullptr},
        TextCase{"PagesThreeThenOne",
                 "common pages=3\npage id=0 file=a.png\npage id=2 file=c.png\ncommon pages=1\n", "ok",
                 [](const Font& f) {
                     // pages=3 makes three slots, and page lines fill slots 0 and 2. The later
                     // pages=1 cuts the list to one, keeping "a.png" and dropping "c.png".
                     EXPECT_EQ(f.pages, (std::vector<std::string>{"a.png"}));
                     EXPECT_EQ(f.common.pages, 1);
                 }},
        TextCase{"SkipPagesStillSizesTheList", "common pages=2\npage id=0 file=a.png\npage bogus\n", "ok",
                 [](const Font& f) { EXPECT_EQ(f.pages, (std::vector<std::string>{"", ""})); }, ParseFlags::skipPages},
        TextCase{"SkipCommonLeavesTheListEmpty", "common pages=2 scaleW=5\n", "ok",
                 [](const Font& f) {
                     // With common lines skipped, the pages key is never seen, so the list stays
                     // empty as well as the record.
                     EXPECT_EQ(f.common, Font::Common{});
                     EXPECT_TRUE(f.pages.empty());
                 },
                 ParseFlags::skipCommon},
        TextCase{"FileBeforeIdStoresAtZero", "common pages=2\npage file=a.png id=1\n", "ok",
                 [](const Font& f) { EXPECT_EQ(f.pages, (std::vector<std::string>{"a.png", ""})); }},
        TextCase{"TwoNamesOnOneLine", "common pages=2\npage id=0 file=a.png id=1 file=\"b c.png\"\n", "ok",
                 [](const Font& f) { EXPECT_EQ(f.pages, (std::vector<std::string>{"a.png", "b c.png"})); }},
        TextCase{"IdWithoutFileStoresNothing", "common pages=2\npage id=1\n", "ok",
                 [](const Font& f) { EXPECT_EQ(f.pages, (std::vector<std::string>{"", ""})); }},
        TextCase{"IdIsForgottenAtTheEndOfTheLine", "common pages=2\npage id=1 file=b\npage file=a\n", "ok",
                 [](const Font& f) { EXPECT_EQ(f.pages, (std::vector<std::string>{"a", "b"})); }},
        TextCase{"PageIdBeyondTheList", "common pages=2\npage id=2 file=c.png\n",
                 "InvalidFormatException: Page id 2 lies outside the page list, which holds 2 pages (a common "
                 "line's pages key sets its length)",
                 nullptr},
        TextCase{"PageBeforeAnyCommonLine", "page id=0 file=a.png\ncommon pages=1\n",
                 "InvalidFormatException: Page id 0 lies outside the page list, which holds 0 pages (a common "
                 "line's pages key sets its length)",
                 nullptr},
        TextCase{"UnknownPageKey", "common pages=1\npage id=0 name=a\n",
                 "InvalidFormatException: Unkown page argument: name", nullptr}),
    caseName);

INSTANTIATE_TEST_SUITE_P(
    CharsAndKernings, TextReadTest,
    testing::Values(
        TextCase{"AllCharKeys",
                 "char id=4294967295 x=1 y=2 width=3 height=4 xoffset=-5 yoffset=+6 xadvance=-32768 page=257 chnl=15\n",
                 "ok",
                 [](const Font& f) {
                     // id spans the full 32 bits, and yoffset takes a plus sign because it is
                     // signed. page=257 keeps its low byte, 257 − 256 = 1.
                     EXPECT_EQ(f.chars, (std::vector<Font::Char>{{0xFFFFFFFF, 1, 2, 3, 4, -5, 6, -32768, 1, 15}}));
                 }},
        TextCase{"CharWithIdOnly", "char id=65\n", "ok",
                 [](const Font& f) { EXPECT_EQ(f.chars, (std::vector<Font::Char>{{.id = 65}})); }},
        TextCase{"CharWithoutArgumentsIsTheDefaultGlyph", "char\n", "ok",
                 [](const Font& f) { EXPECT_EQ(f.chars, (std::vector<Font::Char>{Font::Char{}})); }},
        TextCase{"RepeatedIdsAddTwoGlyphs", "char id=65 x=1\nchar id=65 x=2\n", "ok",
                 [](const Font& f) {
                     ASSERT_EQ(f.chars.size(), 2u);
                     // Both duplicates are kept, and lookup by id returns the first one read
                     // (x=1).
                     EXPECT_EQ(f.getChar(65).x, 1);
                 }},
        TextCase{"UnknownCharKeyInListForm", "char id=65 foo=1\n",
                 "InvalidFormatException: Unkown char argument: [\"foo\", \"1\"]", nullptr},
        TextCase{"UnknownCharKeyWithEscapes", "char \"k\"=\"a\\\\b\tc\"\n",
                 "InvalidFormatException: Unkown char argument: [\"\\\"k\\\"\", \"a\\\\b\\tc\"]", nullptr},
        TextCase{"UnknownCharKeyWithInvalidUtf8", "char k=a\xFF\n",
                 "InvalidFormatException: Unkown char argument: [\"k\", x\"61 FF\"c]", nullptr},
        TextCase{"CharsCountWithAnyKey", "chars n=2\nchar id=1\nchar id=2\n", "ok", twoGlyphs},
        TextCase{"CharsCountZeroThenGlyphs", "chars count=0\nchar id=1\nchar id=2\n", "ok", twoGlyphs},
        TextCase{"CharsCountWithoutArgument", "chars\nchar id=1\n", kInvalid, nullptr},
        TextCase{"CharsCountWithTwoArguments", "chars count=1 more=2\n", kInvalid, nullptr},
        TextCase{"CharsCountNotANumber", "chars count=many\n",
                 "ConvException: Unexpected 'm' when converting from type string to type int", nullptr},
        TextCase{"CharsCountNegative", "chars count=-1\n",
                 "InvalidFormatException: The chars count must not be negative: -1", nullptr},
        TextCase{"HugeCountsReserveOnlyWhatTheLinesCanFill",
                 "chars count=2147483647\nkernings count=+2147483647\nchar id=1\nchar id=2\n", "ok", twoGlyphs},
        TextCase{"KerningKeys", "kernings count=1\nkerning first=65 second=86 amount=-2\nkerning\n", "ok",
                 [](const Font& f) {
                     // A bare "kerning" line appends a default pair. Lookup is ordered, so (86,
                     // 65) finds nothing and yields 0 although (65, 86) is stored.
                     EXPECT_EQ(f.kernings, (std::vector<Font::Kerning>{{65, 86, -2}, Font::Kerning{}}));
                     EXPECT_EQ(f.getKerning(86, 65), 0);
                 }},
        TextCase{"UnknownKerningKey", "kerning first=1 size=2\n",
                 "InvalidFormatException: Unkown kerning argument: size", nullptr},
        TextCase{"KerningsCountWithoutArgument", "kernings\n", kInvalid, nullptr},
        TextCase{"SkipKerningsAcceptsAnything", "kernings\nkerning foo=1\nkernings a=1 b=2\nchar id=1\nchar id=2\n",
                 "ok",
                 [](const Font& f) {
                     // With kernings skipped, malformed kernings and kerning lines are accepted
                     // and ignored, while char lines are still read.
                     EXPECT_TRUE(f.kernings.empty());
                     twoGlyphs(f);
                 },
                 ParseFlags::skipKernings},
        TextCase{"CharsAreNeverSkipped", "chars\n", kInvalid, nullptr, static_cast<ParseFlags>(0xFF)}),
    caseName);

TEST(TextWriterTest, EmptyFontIsFourLines) {
    // A default font writes exactly four lines: no page lines because the list is empty, and
    // pages=0 taken from that list.
    EXPECT_EQ(Font{}.toString(),
              "info face=\"\" size=0 bold=0 italic=0 charset=\"\" unicode=0 stretchH=0 smooth=0 aa=0 "
              "padding=0,0,0,0 spacing=0,0 outline=0\n"
              "common lineHeight=0 base=0 scaleW=0 scaleH=0 pages=0 packed=0 alphaChnl=0 redChnl=0 greenChnl=0 "
              "blueChnl=0\n"
              "chars count=0\n"
              "kernings count=0\n");
}

TEST(TextWriterTest, EveryLineFromItsFields) {
    Font font;
    // bitField 0xAF prints bold=0 italic=1 unicode=0 smooth=1, and charSet 186 is not written at
    // all: charset is always "". Quotes and backslashes in the face are escaped.
    font.info = {.fontSize = -16, .bitField = 0xAF, .charSet = 186, .stretchH = 100, .aa = 2,
                 .padding = {1, 2, 3, 4}, .spacing = {5, 6}, .fontName = "Frost \"Q\" \\ Sans", .outline = 7};
    // pages=5 here is not what is written. The common line prints pages=2, the size of
    // `font.pages`.
    font.common = {18, 14, 256, 128, 5, 0xFF, 1, 2, 3, 4};
    font.pages = {"a.png", "sub\\b \"2\".png"};
    font.chars = {{0xFFFFFFFF, 1, 2, 3, 4, -5, -6, -7, 1, 15}};
    // second and amount are printed as their full unsigned and signed values, 4000000000 and
    // −32768.
    font.kernings = {{65, 4000000000u, -32768}};
    EXPECT_EQ(font.toString(),
              "info face=\"Frost \\\"Q\\\" \\\\ Sans\" size=-16 bold=0 italic=1 charset=\"\" unicode=0 stretchH=100 "
              "smooth=1 aa=2 padding=1,2,3,4 spacing=5,6 outline=7\n"
              "common lineHeight=18 base=14 scaleW=256 scaleH=128 pages=2 packed=1 alphaChnl=1 redChnl=2 greenChnl=3 "
              "blueChnl=4\n"
              "page id=0 file=\"a.png\"\n"
              "page id=1 file=\"sub\\\\b \\\"2\\\".png\"\n"
              "chars count=1\n"
              "char id=4294967295 x=1 y=2 width=3 height=4 xoffset=-5 yoffset=-6 xadvance=-7 page=1 chnl=15\n"
              "kernings count=1\n"
              "kerning first=65 second=4000000000 amount=-32768\n");
}

TEST(TextWriterTest, StatedPageCountIsReplacedByTheNames) {
    Font font;
    font.common.pages = 5;
    font.pages = {"a", "b"};
    // Reading the written text back gives pages=2, because the writer takes the count from the
    // names, not from `common.pages`.
    const Font back = parseFnt(font.toString());
    EXPECT_EQ(back.common.pages, 2);
    EXPECT_EQ(back.pages, font.pages);
}

struct EscapeCase {
    std::string in;
    std::string out;
};

TEST(EscapeTest, BackslashesAndQuotesOnly) {
    // Only backslash and double quote get a backslash in front. Line feeds, tabs and other
    // characters pass through unchanged.
    const EscapeCase cases[] = {
        {"", ""},
        {"plain name.png", "plain name.png"},
        {"\\\"", "\\\\\\\""},  // a backslash and a quote become four characters
        {"\"\"", "\\\"\\\""},
        {"a\nb\tc\xE2\x80\xA8", "a\nb\tc\xE2\x80\xA8"},
    };
    for (const EscapeCase& c : cases) {
        EXPECT_EQ(escape(c.in), c.out) << c.in;
    }
}

TEST(EscapeTest, EscapedNameReadsBackInsideQuotes) {
    // Escaping followed by reading inside quotes restores the original backslash and quote.
    const Font font = parseFnt("info face=\"" + escape("\\\"") + "\"\n");
    EXPECT_EQ(font.info.fontName, "\\\"");
}


// A control character in a key or value that a message names is shown
// escaped there, as the char message's list form shows it, never raw.
TEST(TextMessageTest, ControlCharactersAreEscaped) {
    struct Control {
        std::string raw;
        const char* shown;
        bool endsKeys;  // white space, which ends a key even between quotes
    };
    // Each pair gives the raw character and the form messages show it in. The bytes above 0x7E are
    // shown as their hex escape.
    const Control controls[] = {
        {std::string("\0", 1), "\\0", false}, {"\x01", "\\x01", false}, {"\a", "\\a", false},
        {"\t", "\\t", true},                  {"\x1B", "\\x1B", false}, {"\x7F", "\\x7F", false},
        {"\xC2\x9B", "\\x9B", false},
    };
    // '@' stands for the control character, in the text and in the outcome.
    struct Place {
        const char* text;
        const char* expected;
        bool inKey;
    };
    // Places in keys come from the "Unkown … argument" messages, and places in values come from
    // the conversion messages, which name the offending character.
    const Place places[] = {
        {"info k\"@\"=1\n", "InvalidFormatException: Unkown info argument: k\"@\"", true},
        {"common \"@\"k=1\n", "InvalidFormatException: Unkown common argument: \"@\"k", true},
        {"page \"k@\"\n", "InvalidFormatException: Unkown page argument: \"k@\"", true},
        {"kerning first=1 \"@\"\n", "InvalidFormatException: Unkown kerning argument: \"@\"", true},
        {"info size=\"1@2\"\n", "ConvException: Unexpected '@' when converting from type string to type short", false},
        {"char id=\"7@7\" x=1\n", "ConvException: Unexpected '@' when converting from type string to type uint", false},
        {"common base=\"2@3\"\n", "ConvException: Unexpected '@' when converting from type string to type ushort",
         false},
        {"info padding=\"1,2,3@4,5\"\n",
         "ConvException: Unexpected '@' when converting from type string to type ubyte", false},
        {"chars count=\"1@1\"\n", "ConvException: Unexpected '@' when converting from type string to type int",
         false},
    };
    // Replaces only the first '@', which is the single placeholder in each text and each expected
    // message.
    const auto put = [](std::string s, std::string_view at) {
        s.replace(s.find('@'), 1, at);
        return s;
    };
    for (const Control& control : controls) {
        for (const Place& place : places) {
            // A white-space control ends the key even inside quotes, which would change how the
            // key is split, so those pairs are skipped.
            if (place.inKey && control.endsKeys) {
                continue;
            }
            const std::string text = put(place.text, control.raw);
            // The input text is streamed with a failure, so the failing control character and
            // place can be told apart.
            EXPECT_EQ(outcome([&] { parseFnt(text); }), put(place.expected, control.shown)) << text;
        }
    }
}
}  // namespace
}  // namespace bmfont
