// Line splitting at every Unicode line end, and White_Space trimming.
#include "platform/textlines.hpp"

#include <gtest/gtest.h>

#include "platform/utf8.hpp"
#include "tests/support/casename.hpp"

namespace platform {
namespace {

struct SplitCase {
    const char* name;
    std::string text;
    std::vector<std::string_view> lines;
    // PrintTo makes failure lines show the case's name with its text escaped rather than as raw
    // bytes.
    friend void PrintTo(const SplitCase& c, std::ostream* os) {
        *os << c.name << ": " << testing::PrintToString(c.text);
    }
};

class SplitLinesTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitLinesTest, Splits) {
    EXPECT_EQ(splitLines(GetParam().text), GetParam().lines);
}

// A final line end adds no empty line but a second one does; CR LF is one end, LF CR two; a lone
// lead byte or a truncated wide end is kept as text.
INSTANTIATE_TEST_SUITE_P(
    Ends, SplitLinesTest,
    testing::Values(
        SplitCase{"Empty", "", {}},
        SplitCase{"NoEnd", "a", {"a"}},
        SplitCase{"FinalEndAddsNoLine", "a\nb\n", {"a", "b"}},
        SplitCase{"TwoFinalEnds", "a\n\n", {"a", ""}},
        SplitCase{"LoneEnd", "\n", {""}},
        SplitCase{"CrLfIsOneEnd", "a\r\nb\r\n", {"a", "b"}},
        SplitCase{"LfCrIsTwoEnds", "a\n\rb", {"a", "", "b"}},
        SplitCase{"CrAtTheVeryEnd", "a\r", {"a"}},
        SplitCase{"EveryEnd",
                  "1\n2\r3\v4\f5\xC2\x85" "6\xE2\x80\xA8" "7\xE2\x80\xA9" "8",
                  {"1", "2", "3", "4", "5", "6", "7", "8"}},
        SplitCase{"PartsOfWideEndsAreNoEnd", "a\xC2\xA0" "b\xE2\x80\xAA" "c\xC2", {"a\xC2\xA0" "b\xE2\x80\xAA" "c\xC2"}},
        SplitCase{"TruncatedWideEndAtTheEnd", "a\xE2\x80", {"a\xE2\x80"}},
        SplitCase{"TabAndNulAreNoEnds", std::string("a\tb\0c", 5), {std::string_view("a\tb\0c", 5)}}),
    testsupport::ByNameField());

// splitLines returns views into the caller's string, not copies: the second line starts three
// bytes in, just past "ab\n", so the string must outlive the lines.
TEST(SplitLinesTest, LinesAreViewsIntoTheText) {
    const std::string text = "ab\ncd";
    const std::vector<std::string_view> lines = splitLines(text);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].data(), text.data() + 3);
}

struct TrimCase {
    const char* name;
    std::string text;
    std::string trimmed;
    std::string left;
    friend void PrintTo(const TrimCase& c, std::ostream* os) {
        *os << c.name << ": " << testing::PrintToString(c.text);
    }
};

class TrimTest : public testing::TestWithParam<TrimCase> {};

// trim and trimInPlace must agree, while trimLeft strips only the start and keeps trailing white
// space.
TEST_P(TrimTest, Trims) {
    const TrimCase& c = GetParam();
    EXPECT_EQ(trim(c.text), c.trimmed);
    EXPECT_EQ(trimLeft(c.text), c.left);
    std::string inPlace = c.text;
    trimInPlace(inPlace);
    EXPECT_EQ(inPlace, c.trimmed);
}

// Every White_Space character beyond ASCII, in UTF-8.
const std::string kWide =
    "\xC2\x85\xC2\xA0\xE1\x9A\x80\xE2\x80\x80\xE2\x80\x81\xE2\x80\x82\xE2\x80\x83\xE2\x80\x84\xE2\x80\x85"
    "\xE2\x80\x86\xE2\x80\x87\xE2\x80\x88\xE2\x80\x89\xE2\x80\x8A\xE2\x80\xA8\xE2\x80\xA9\xE2\x80\xAF"
    "\xE2\x81\x9F\xE3\x80\x80";

// Malformed bytes after the first character kept do not raise; in the last case the right trim
// drops the space and stops at the stray 0xA0.
INSTANTIATE_TEST_SUITE_P(
    WhiteSpace, TrimTest,
    testing::Values(
        TrimCase{"Empty", "", "", ""},
        TrimCase{"Ascii", " \t\n\v\f\rab c\r\n ", "ab c", "ab c\r\n "},
        TrimCase{"OnlyWhiteSpace", " \t" + kWide + " ", "", ""},
        TrimCase{"EveryWideCharacter", kWide + "x" + kWide, "x", "x" + kWide},
        TrimCase{"NotWhiteSpace", "\xE2\x80\x8B" "a\xE2\x80\x8B", "\xE2\x80\x8B" "a\xE2\x80\x8B",  // U+200B
                 "\xE2\x80\x8B" "a\xE2\x80\x8B"},
        TrimCase{"NulIsNotWhiteSpace", std::string("\0a\0", 3), std::string("\0a\0", 3), std::string("\0a\0", 3)},
        TrimCase{"MalformedBytesAfterTextStay", " a\xFF \xC2", "a\xFF \xC2", "a\xFF \xC2"},
        TrimCase{"MalformedEndStopsTheRightTrim", "a\xA0 ", "a\xA0", "a\xA0 "}),
    testsupport::ByNameField());

// Malformed bytes met while trimming from the start raise UTFException, and the index in the
// message is the byte offset of the bad sequence, 2 after the two spaces.
TEST(TrimTest, MalformedSequenceFromTheStartRaises) {
    for (std::string text : {"\xFF", "  \xC3(", "\xC2", "\xE0\x80\xA0", "\xED\xA0\x80x", "\xF4\x90\x80\x80"}) {
        EXPECT_THROW(trimLeft(text), UTFException) << text;
        EXPECT_THROW(trim(text), UTFException) << text;
    }
    try {
        trim("  \xC3(");
    } catch (const UTFException& e) {
        EXPECT_EQ(e.message(), "Invalid UTF-8 sequence (at index 2)");
    }
}

TEST(TrimTest, WhiteSpaceProperty) {
    for (char32_t c : {U'\t', U'\n', U'\v', U'\f', U'\r', U' ', U'\u0085', U'\u00A0', U'\u1680', U'\u2000',
                       U'\u200A', U'\u2028', U'\u2029', U'\u202F', U'\u205F', U'\u3000'}) {
        EXPECT_TRUE(isWhiteSpace(c)) << static_cast<unsigned>(c);
    }
    // The rejected characters include U+0084 and U+0086, either side of U+0085, and format
    // characters such as U+180E, U+200B, U+2060 and U+FEFF, which are not White_Space.
    for (char32_t c : {U'\0', U'\x08', U'\x0E', U'\x1F', U'a', U'\u0084', U'\u0086', U'\u180E', U'\u200B',
                       U'\u2060', U'\uFEFF', U'\u3001'}) {
        EXPECT_FALSE(isWhiteSpace(c)) << static_cast<unsigned>(c);
    }
}

}  // namespace
}  // namespace platform
