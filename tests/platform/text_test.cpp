// UTF-8 decoding and percent-encoding.
#include <gtest/gtest.h>

#include "platform/percent.hpp"
#include "platform/utf8.hpp"

namespace {

// The loop ends only because decodeUtf8 moves pos forward on each call, malformed bytes included.
std::u32string decodeAll(std::string_view text) {
    std::u32string out;
    for (std::size_t pos = 0; pos < text.size();) {
        out += platform::decodeUtf8(text, pos);
    }
    return out;
}

TEST(Utf8, DecodesWellFormedText) {
    EXPECT_EQ(decodeAll("A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\x81"), U"A\u00E9\u20AC\U0001F381");
}

TEST(Utf8, MalformedSequencesBecomeReplacementCharacters) {
    struct Case {
        std::string text;
        std::u32string want;
    };
    // An invalid lead or an overlong, surrogate or out-of-range sequence yields one U+FFFD per
    // byte, while a lead followed by a bad continuation yields one and leaves the next byte to
    // decode on its own, as the A and b survive.
    for (const Case& c : {
             Case{"\x80", U"\uFFFD"},                          // lone continuation byte
             Case{"\xC3", U"\uFFFD"},                          // truncated at the end
             Case{"\xC3" "A", U"\uFFFDA"},                     // bad continuation: A survives
             Case{"\xC0\xAF", U"\uFFFD\uFFFD"},                // overlong '/'
             Case{"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},      // surrogate
             Case{"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
             Case{"\xFF" "b", U"\uFFFDb"},
         }) {
        EXPECT_EQ(decodeAll(c.text), c.want);
    }
}

TEST(Utf8, StrictDecoderRaises) {
    // pos 1 starts at the lead byte 0xC3, with no continuation byte after it.
    std::size_t pos = 1;
    EXPECT_THROW(platform::decodeUtf8Strict("a\xC3", pos), platform::UTFException);
    pos = 0;
    EXPECT_EQ(platform::decodeUtf8Strict("\xE2\x80\xA8", pos), U'\u2028');
    EXPECT_EQ(pos, 3u);
}

TEST(Utf8, EncodeRoundTrips) {
    // The code points sit on either side of the two- and three-byte limits, at the four-byte start
    // and at the largest one, and include NUL; pos must land exactly at the end of what was
    // encoded.
    for (char32_t cp : {U'\0', U'A', U'\u07FF', U'\u0800', U'\uFFFD', U'\U00010000', U'\U0010FFFF'}) {
        std::string text;
        platform::encodeUtf8(cp, text);
        std::size_t pos = 0;
        EXPECT_EQ(platform::decodeUtf8Strict(text, pos), cp);
        EXPECT_EQ(pos, text.size());
    }
}

// Letters, digits and -_.!~*'() pass unchanged; every other byte, including space, the query
// delimiters, '%' itself, each UTF-8 byte and NUL, becomes %XX with upper-case hex digits.
TEST(PercentEncode, QueryComponents) {
    EXPECT_EQ(platform::percentEncode("I just scored 1234 points in Frostrun! "),
              "I%20just%20scored%201234%20points%20in%20Frostrun!%20");
    EXPECT_EQ(platform::percentEncode("-_.!~*'()azAZ09"), "-_.!~*'()azAZ09");
    EXPECT_EQ(platform::percentEncode("a/b?c=d&e#f+g%"), "a%2Fb%3Fc%3Dd%26e%23f%2Bg%25");
    EXPECT_EQ(platform::percentEncode("\xC3\xA9"), "%C3%A9");
    EXPECT_EQ(platform::percentEncode(std::string_view("\0", 1)), "%00");
}

}  // namespace
