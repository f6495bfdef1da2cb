/*
 * Tests platform::parseNumber and platform::parseBool: integers are accepted right up to each
 * width's limits, every kind of rejection produces its exact message, control characters are
 * escaped when a message names them, overflow throws its own exception type, and floats and bools
 * parse. The helper failure turns a rejection into its message text, so each table row compares
 * two strings.
 */
#include "platform/decimal.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using platform::parseNumber;

// Returns the message of the ConvException that parsing throws, or "(accepted)" when parsing
// succeeds. An input that should fail but is accepted then shows up as a mismatched string in the
// table. The overflow rows also pass through this catch, so they need the overflow exception to be
// catchable as a ConvException.
template <typename T>
std::string failure(std::string_view text) {
    try {
        // The parsed value is thrown away; only whether the call throws matters here.
        parseNumber<T>(text);
    } catch (const platform::ConvException& error) {
        return std::string(error.message());
    }
    return "(accepted)";
}

// Each width's minimum and maximum are accepted exactly. A leading '+' is accepted for a signed
// type, and leading zeros are read as decimal, so "007" gives 7.
TEST(Decimal, IntegersAtTheirRangeEdges) {
    EXPECT_EQ(parseNumber<std::int16_t>("-32768"), -32768);
    EXPECT_EQ(parseNumber<std::int16_t>("+32767"), 32767);
    EXPECT_EQ(parseNumber<std::uint16_t>("65535"), 65535);
    EXPECT_EQ(parseNumber<std::int32_t>("-2147483648"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(parseNumber<std::int32_t>("2147483647"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(parseNumber<std::uint32_t>("4294967295"), 4294967295u);
    EXPECT_EQ(parseNumber<std::uint8_t>("255"), 255);
    EXPECT_EQ(parseNumber<std::int32_t>("007"), 7);
}

// One step past any limit gives the same overflow text whatever the type, even for a value too big
// for 64 bits. Other failures name the offending character as a whole UTF-8 sequence: 'é' keeps
// both of its bytes, and the invalid byte 0xFF is reported as the encoding of U+FFFD. Unsigned
// types reject a sign as an unexpected character. A float with no leading digit gets "no digits
// seen" instead.
TEST(Decimal, FailureMessages) {
    struct Case {
        std::string got;
        std::string want;
    };
    const std::string overflow = "Overflow in integral conversion";
    for (const Case& c : {
             Case{failure<std::int16_t>("-32769"), overflow},
             Case{failure<std::int16_t>("32768"), overflow},
             Case{failure<std::uint16_t>("65536"), overflow},
             Case{failure<std::int32_t>("2147483648"), overflow},
             Case{failure<std::int32_t>("-2147483649"), overflow},
             Case{failure<std::uint32_t>("4294967296"), overflow},
             Case{failure<std::uint32_t>("99999999999999999999"), overflow},
             Case{failure<std::uint8_t>("256"), overflow},
             Case{failure<std::int32_t>(""), "Unexpected end of input when converting from type string to type int"},
             Case{failure<std::int32_t>("-"), "Unexpected end of input when converting from type string to type int"},
             Case{failure<std::uint16_t>(""), "Unexpected end of input when converting from type string to type ushort"},
             Case{failure<std::int32_t>("12a"), "Unexpected 'a' when converting from type string to type int"},
             Case{failure<std::int32_t>(" 1"), "Unexpected ' ' when converting from type string to type int"},
             Case{failure<std::int16_t>("1\xC3\xA9"), "Unexpected '\xC3\xA9' when converting from type string to type short"},
             Case{failure<std::uint8_t>("\xE2\x82\xAC"), "Unexpected '\xE2\x82\xAC' when converting from type string to type ubyte"},
             Case{failure<std::uint32_t>("7\xFF"), "Unexpected '\xEF\xBF\xBD' when converting from type string to type uint"},
             Case{failure<std::int16_t>("1.5"), "Unexpected '.' when converting from type string to type short"},
             Case{failure<std::uint32_t>("+1"), "Unexpected '+' when converting from type string to type uint"},
             Case{failure<std::uint32_t>("-1"), "Unexpected '-' when converting from type string to type uint"},
             Case{failure<float>(""), "no digits seen"},
             Case{failure<float>("abc"), "no digits seen"},
             Case{failure<float>(" 2"), "no digits seen"},
             Case{failure<float>("2.5x"), "Unexpected 'x' when converting from type string to type float"},
             Case{failure<float>("1,5"), "Unexpected ',' when converting from type string to type float"},
         }) {
        // The got column was computed when the table was built, so this line only compares the
        // texts.
        EXPECT_EQ(c.got, c.want);
    }
}

// A control character is named escaped, as a C string literal writes it.
TEST(Decimal, ControlCharactersInMessagesAreEscaped) {
    struct Case {
        std::string got;
        std::string want;
    };
    for (const Case& c : {
             // The string is built with an explicit length because a plain literal would end at
             // the embedded NUL. In the ESC row, only the ESC is reported, because it is the first
             // unexpected character.
             Case{failure<std::uint16_t>(std::string("1\0", 2)),
                  "Unexpected '\\0' when converting from type string to type ushort"},
             Case{failure<std::int32_t>("\x01"), "Unexpected '\\x01' when converting from type string to type int"},
             Case{failure<std::int32_t>("1\t2"), "Unexpected '\\t' when converting from type string to type int"},
             Case{failure<std::uint8_t>("\n"), "Unexpected '\\n' when converting from type string to type ubyte"},
             Case{failure<std::int16_t>("2\x1B[0m"),
                  "Unexpected '\\x1B' when converting from type string to type short"},
             Case{failure<std::uint32_t>("3\x7F"), "Unexpected '\\x7F' when converting from type string to type uint"},
             Case{failure<std::int32_t>("4\xC2\x85"),
                  "Unexpected '\\x85' when converting from type string to type int"},
             Case{failure<float>("2.5\r"), "Unexpected '\\r' when converting from type string to type float"},
         }) {
        EXPECT_EQ(c.got, c.want);
    }
    // parseBool escapes in the same way. The five-byte string keeps the trailing NUL, so the input
    // is "true" plus one more character and must be rejected.
    try {
        platform::parseBool(std::string("true\0", 5));
        ADD_FAILURE() << "accepted";
    } catch (const platform::ConvException& error) {
        EXPECT_EQ(error.message(), "Unexpected '\\0' when converting from type string to type bool");
    }
}

// A value too big for the type gives ConvOverflowException, while a non-digit gives the general
// ConvException.
TEST(Decimal, OverflowIsItsOwnKind) {
    EXPECT_THROW(parseNumber<std::int32_t>("3000000000"), platform::ConvOverflowException);
    EXPECT_THROW(parseNumber<std::int32_t>("x"), platform::ConvException);
}

// The exact comparison of "0.1" with 0.1f passes only if the parse rounds correctly to the nearest
// float. The words nan and inf are accepted.
TEST(Decimal, Floats) {
    EXPECT_EQ(parseNumber<float>("2.5"), 2.5f);
    EXPECT_EQ(parseNumber<float>("-1"), -1.0f);
    EXPECT_EQ(parseNumber<float>("1e3"), 1000.0f);
    EXPECT_EQ(parseNumber<float>("0.1"), 0.1f);  // correctly rounded
    EXPECT_TRUE(std::isnan(parseNumber<float>("nan")));
    EXPECT_TRUE(std::isinf(parseNumber<float>("inf")));
}

// Letter case is ignored, and only the words are accepted: "1" and the empty string throw.
TEST(Decimal, Bools) {
    EXPECT_TRUE(platform::parseBool("TrUe"));
    EXPECT_FALSE(platform::parseBool("FALSE"));
    EXPECT_THROW(platform::parseBool(""), platform::ConvException);
    EXPECT_THROW(platform::parseBool("1"), platform::ConvException);
}

}  // namespace
