// escapeControls: every control character escaped, everything else kept.
#include "platform/controlescape.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::escapeControls;

TEST(ControlEscape, ControlCharactersAreEscaped) {
    struct Case {
        std::string text;
        std::string want;
    };
    for (const Case& c : {
             Case{std::string("\0", 1), "\\0"},
             Case{"\a\b\t\n\v\f\r", "\\a\\b\\t\\n\\v\\f\\r"},
             Case{"\x01", "\\x01"},
             Case{"\x06", "\\x06"},
             Case{"\x0E", "\\x0E"},
             Case{"\x1B[2J", "\\x1B[2J"},
             Case{"\x1F", "\\x1F"},
             Case{"\x7F", "\\x7F"},
             Case{"\xC2\x80", "\\x80"},
             Case{"\xC2\x85", "\\x85"},
             Case{"\xC2\x9F", "\\x9F"},
             Case{std::string("a\0b\0", 4), "a\\0b\\0"},
         }) {
        EXPECT_EQ(escapeControls(c.text), c.want);
    }
}

TEST(ControlEscape, OtherTextIsKept) {
    for (const std::string text : {
             "",
             " !\"'09AZaz~",         // printable ASCII, the quotes included
             "a\\0b\\x01",           // escapes already written stay as they are
             "\xC2\xA0\xC3\xA9",     // U+00A0 and U+00E9, right after the C1 range
             "\xE2\x80\xA8\xE2\x82\xAC",  // U+2028 and the euro sign
             "\xFF\x80\xC2",         // malformed bytes, a lone lead byte at the end
             "\xC2" "A",             // a lead byte before ASCII
         }) {
        EXPECT_EQ(escapeControls(text), text);
    }
}

}  // namespace
