// Cutting text into lines at line feeds.
#include "vela/font/linefeeds.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/vela/font/fonttestsupport.hpp"

namespace {

struct Case {
    std::string text;
    std::vector<std::string> lines;
    friend void PrintTo(const Case& c, std::ostream* os) { *os << fonttest::quoted(c.text); }
};

class SplitAtLineFeeds : public ::testing::TestWithParam<Case> {};

TEST_P(SplitAtLineFeeds, Lines) {
    const Case& c = GetParam();
    std::vector<std::string> lines;
    for (const std::string_view line : vela::splitAtLineFeeds(c.text)) lines.emplace_back(line);
    EXPECT_EQ(lines, c.lines) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Cases, SplitAtLineFeeds,
                         ::testing::Values(Case{"", {}}, Case{"ab", {"ab"}}, Case{"\n", {"", ""}},
                                           Case{"ab\n", {"ab", ""}}, Case{"\nab", {"", "ab"}},
                                           Case{"a\n\nb", {"a", "", "b"}},
                                           // Only LF ends a line; CR and U+2028 stay in it.
                                           Case{"a\r\nb\u2028c", {"a\r", "b\u2028c"}}));

}  // namespace
