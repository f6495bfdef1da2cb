// getArguments: the tokenizer's states (key, quoted value, plain value) and
// its trimming.
#include "bmfont/arguments.hpp"

#include <gtest/gtest.h>

#include "platform/utf8.hpp"
#include "tests/support/casename.hpp"

namespace bmfont {
namespace {

// One row of the parameterized table: the raw line given to getArguments and the exact key/value
// list it must return, in order, with empty values for words that have no '='.
struct TokenCase {
    const char* name;
    std::string line;
    std::vector<Argument> expected;
    // Lets gtest print the case's name and its line as a quoted, escaped string when a case fails,
    // so the bytes of the Unicode cases can be read in the output.
    friend void PrintTo(const TokenCase& c, std::ostream* os) {
        *os << c.name << ": " << testing::PrintToString(c.line);
    }
};

class ArgumentsTest : public testing::TestWithParam<TokenCase> {};

TEST_P(ArgumentsTest, Splits) {
    // The whole vector is compared, so a dropped pair, an extra pair or a change of order fails
    // the case.
    EXPECT_EQ(getArguments(GetParam().line), GetParam().expected);
}

// Worked example from the table: "v=ab\"c d\"ef\"\"g" joins the pieces ab, c d, ef, the empty
// quoted piece and g into "abc defg". Also, "v =1 w=2" gives only {"v", ""}: a blank before '='
// ends the key with an empty value and drops the rest of the line.
INSTANTIATE_TEST_SUITE_P(
    Lines, ArgumentsTest,
    testing::Values(
        TokenCase{"Empty", "", {}},
        TokenCase{"OnlyBlanks", " \t ", {}},
        TokenCase{"Pairs", "id=1 x=22\ty=3", {{"id", "1"}, {"x", "22"}, {"y", "3"}}},
        TokenCase{"RepeatedBlanks", "  id=1   x=2  ", {{"id", "1"}, {"x", "2"}}},
        TokenCase{"WordWithoutEqualsSign", "bold id=1 last", {{"bold", ""}, {"id", "1"}, {"last", ""}}},
        TokenCase{"QuotedValueKeepsBlanksAndEquals", "face=\"a b=c\" size=1", {{"face", "a b=c"}, {"size", "1"}}},
        TokenCase{"QuotedAndPlainPiecesJoin", "v=ab\"c d\"ef\"\"g", {{"v", "abc defg"}}},
        TokenCase{"BackslashInsideQuotesTakesTheNextByte", R"(v="a\"b\\c\d")", {{"v", "a\"b\\cd"}}},
        TokenCase{"BackslashOutsideQuotesIsOrdinary", R"(v=a\b\"c d")", {{"v", "a\\b\\c d"}}},
        TokenCase{"OpenQuoteRunsToTheEnd", "v=\"a b=c d", {{"v", "a b=c d"}}},
        TokenCase{"PendingEscapeVanishes", "v=\"ab\\", {{"v", "ab"}}},
        TokenCase{"QuotedWhiteSpaceIsTrimmed", "v=\"  a b \t\" w=1", {{"v", "a b"}, {"w", "1"}}},
        TokenCase{"SecondEqualsSignIsPartOfTheValue", "v=a=b", {{"v", "a=b"}}},
        TokenCase{"BlankAfterEqualsGivesAnEmptyValue", "v= w=1", {{"v", ""}, {"w", "1"}}},
        TokenCase{"BlankBeforeEqualsDropsTheRest", "v =1 w=2", {{"v", ""}}},
        TokenCase{"LeadingEqualsSignDropsTheLine", "=1 w=2 x", {}},
        TokenCase{"QuotesInAKeyStay", "\"k\"=1 a\\b=2", {{"\"k\"", "1"}, {"a\\b", "2"}}},
        TokenCase{"UnicodeWhiteSpaceInsideAKey", "\xC2\xA0k\xE2\x80\x83=1", {{"k", "1"}}},
        TokenCase{"UnicodeWhiteSpaceAloneIsNoKey", "\xE3\x80\x80 a=1", {{"a", "1"}}},
        TokenCase{"NonAsciiValue", "face=\"Fr\xC3\xB8st\"", {{"face", "Fr\xC3\xB8st"}}},
        TokenCase{"MalformedBytesLaterInAValueStay", "v=a\xFF", {{"v", "a\xFF"}}}),
    testsupport::ByNameField());

// Only malformed UTF-8 where a key or value begins raises; the table's last case shows a bad byte
// later in a value is kept as is.
TEST(ArgumentsTest, MalformedStartOfAKeyOrValueRaises) {
    // The four lines put the bad sequence at a key start, at a value start (a lone lead byte),
    // inside an opening quote (an overlong sequence), and at a key start followed by a blank.
    // Streaming the line names which one failed to raise.
    for (std::string line : {"\xFF=1", "v=\xC3", "v=\"\xE0\x80\x80\"", "\xC3 x"}) {
        EXPECT_THROW(getArguments(line), platform::UTFException) << line;
    }
}

}  // namespace
}  // namespace bmfont
