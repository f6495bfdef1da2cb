// The list form of strings in messages: quoting, escapes and the byte form.
#include "bmfont/listform.hpp"
#include "tests/support/casename.hpp"

#include <gtest/gtest.h>

namespace bmfont {
namespace {

// in goes to quotedForm, and out is the exact string it must return.
struct QuoteCase {
    const char* name;
    std::string in;
    std::string out;
    friend void PrintTo(const QuoteCase& c, std::ostream* os) {
        *os << c.name << ": " << testing::PrintToString(c.in);
    }
};

class QuotedFormTest : public testing::TestWithParam<QuoteCase> {};

TEST_P(QuotedFormTest, Quotes) {
    EXPECT_EQ(quotedForm(GetParam().in), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Strings, QuotedFormTest,
    testing::Values(
        QuoteCase{"Empty", "", "\"\""},
        QuoteCase{"Printable", "foo bar=1", "\"foo bar=1\""},
        QuoteCase{"QuoteAndBackslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
        QuoteCase{"NamedControls", std::string("\n\r\t\a\b\f\v\0", 8), "\"\\n\\r\\t\\a\\b\\f\\v\\0\""},
        QuoteCase{"OtherControls", "\x01\x1F\x7F", "\"\\x01\\x1F\\x7F\""},
        QuoteCase{"LatinOneNonGraphical", "\xC2\x85\xC2\xAD", "\"\\x85\\xAD\""},  // U+0085 Cc, U+00AD Cf
        QuoteCase{"SpaceSeparatorsStand", "\xC2\xA0\xE3\x80\x80", "\"\xC2\xA0\xE3\x80\x80\""},
        QuoteCase{"OtherSeparatorsEscaped", "\xE2\x80\xA8\xE2\x80\xA9", "\"\\u2028\\u2029\""},  // Zl, Zp
        QuoteCase{"LettersMarksSymbols", "\xC3\xB8\xCC\x81\xE2\x82\xAC\xF0\x9F\x98\x80",
                  "\"\xC3\xB8\xCC\x81\xE2\x82\xAC\xF0\x9F\x98\x80\""},
        QuoteCase{"Unassigned", "\xCD\xB8\xF3\xA0\x80\x81", "\"\\u0378\\U000E0001\""},
        QuoteCase{"PrivateUse", "\xEE\x80\x80", "\"\\uE000\""},
        QuoteCase{"ReplacementCharacterIsGraphical", "\xEF\xBF\xBD", "\"\xEF\xBF\xBD\""},
        QuoteCase{"InvalidUtf8", "a\xFF", "x\"61 FF\"c"},
        QuoteCase{"TruncatedSequence", "\xE2\x82", "x\"E2 82\"c"},
        QuoteCase{"NonCharacterFFFE", "\xEF\xBF\xBE", "x\"EF BF BE\"c"},
        QuoteCase{"NonCharacterFFFF", "z\xEF\xBF\xBF", "x\"7A EF BF BF\"c"}),
    testsupport::ByNameField());

// Each element is quoted on its own, so one element in byte form leaves the others quoted.
// Elements are joined by ", ", and an empty list gives "[]".
TEST(ListFormTest, BracketedAndCommaSeparated) {
    EXPECT_EQ(listForm({"foo", "1"}), "[\"foo\", \"1\"]");
    EXPECT_EQ(listForm({"k", "\xFF"}), "[\"k\", x\"FF\"c]");
    EXPECT_EQ(listForm({}), "[]");
}

// 0x20 through 0x7E are graphical, but controls below the space and 0x7F are not. The surrogate
// 0xD800 and the last code point 0x10FFFF are not graphical either.
TEST(ListFormTest, GraphicalRangeEdges) {
    EXPECT_FALSE(isGraphical(0x1F));
    EXPECT_TRUE(isGraphical(0x20));
    EXPECT_TRUE(isGraphical(0x7E));
    EXPECT_FALSE(isGraphical(0x7F));
    EXPECT_TRUE(isGraphical(0x4E00));  // CJK ideograph
    EXPECT_FALSE(isGraphical(0x10FFFF));
    EXPECT_FALSE(isGraphical(0xD800));
}

}  // namespace
}  // namespace bmfont
