// Cutting text into lines at line feeds.
#include "vela/font/linefeeds.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/casename.hpp"
#include "tests/vela/font/fonttestsupport.hpp"

namespace {

// One text and the lines it should split into; PrintTo shows the name and the quoted text, so a
// failure reports control bytes such as line feeds as \xNN escapes.
struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
    friend void PrintTo(const Case& c, std::ostream* os) {
        *os << c.name << ": " << fonttest::quoted(c.text);
    }
};

class SplitAtLineFeeds : public ::testing::TestWithParam<Case> {};

TEST_P(SplitAtLineFeeds, Lines) {
    const Case& c = GetParam();
    std::vector<std::string> lines;
    // Each piece is copied into a std::string so that the result can be compared with the expected
    // vector of strings.
    for (const std::string_view line : vela::splitAtLineFeeds(c.text)) lines.emplace_back(line);
    EXPECT_EQ(lines, c.lines) << c.text;
}

// A text with n line feeds gives n + 1 lines, even when empty: "a\n\nb" gives "a", "" and "b". The
// only exception is the empty text, which gives no lines at all.
INSTANTIATE_TEST_SUITE_P(Cases, SplitAtLineFeeds,
                         ::testing::Values(Case{"Empty", "", {}}, Case{"OneLine", "ab", {"ab"}},
                                           Case{"LoneLineFeed", "\n", {"", ""}},
                                           Case{"FinalLineFeed", "ab\n", {"ab", ""}},
                                           Case{"LeadingLineFeed", "\nab", {"", "ab"}},
                                           Case{"EmptyLineBetween", "a\n\nb", {"a", "", "b"}},
                                           // Only LF ends a line; CR and U+2028 stay in it.
                                           Case{"OnlyLineFeedEndsALine", "a\r\nb\u2028c", {"a\r", "b\u2028c"}}),
                         testsupport::ByNameField());

}  // namespace
