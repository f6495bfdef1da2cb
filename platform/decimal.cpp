/*
 * Converts whole strings to integers, float and bool, raising ConvException with messages that
 * name the target type by the labels users see. parseNumber sends float to strtof and integers to
 * a digit loop. The loop builds the value in the unsigned type of the same width and checks for
 * overflow before each step. parseBool matches the two words without regard to letter case. The
 * explicit instantiations at the end provide the types the header declares extern.
 */
#include "platform/decimal.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <type_traits>

#include "platform/controlescape.hpp"
#include "platform/utf8.hpp"

namespace platform {

namespace {

template <typename T>
constexpr const char* typeLabel() {
    // A type not in this list yields "?".
    if constexpr (std::is_same_v<T, std::int8_t>) return "byte";
    if constexpr (std::is_same_v<T, std::uint8_t>) return "ubyte";
    if constexpr (std::is_same_v<T, std::int16_t>) return "short";
    if constexpr (std::is_same_v<T, std::uint16_t>) return "ushort";
    if constexpr (std::is_same_v<T, std::int32_t>) return "int";
    if constexpr (std::is_same_v<T, std::uint32_t>) return "uint";
    if constexpr (std::is_same_v<T, std::int64_t>) return "long";
    if constexpr (std::is_same_v<T, std::uint64_t>) return "ulong";
    if constexpr (std::is_same_v<T, float>) return "float";
    return "?";
}

// Names the character at `pos`: a whole UTF-8 sequence (never a lone byte of
// one, which would break the message's own encoding), U+FFFD when malformed,
// a control character escaped.
[[noreturn]] void unexpected(std::string_view text, std::size_t pos, const char* type) {
    std::string character;
    encodeUtf8(decodeUtf8(text, pos), character);
    throw ConvException(
        "Unexpected '" + escapeControls(character) + "' when converting from type string to type " + type, FR_HERE);
}

[[noreturn]] void endOfInput(const char* type) {
    throw ConvException(std::string("Unexpected end of input when converting from type string to type ") + type,
                        FR_HERE);
}

template <typename T>
T parseIntegral(std::string_view text) {
    constexpr const char* type = typeLabel<T>();
    std::size_t pos = 0;
    bool negative = false;
    // Only one leading sign is read; for an unsigned type either sign is reported as an unexpected
    // character.
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
        if (!std::is_signed_v<T>) {
            unexpected(text, pos, type);
        }
        negative = text[pos] == '-';
        ++pos;
    }
    // Empty text, or a lone sign, ends here; for example, "-" for int gives the end-of-input
    // error.
    if (pos == text.size()) {
        endOfInput(type);
    }
    // Accumulate the magnitude in the unsigned type of the same width, with a
    // bound that lets the most negative value through.
    using U = std::make_unsigned_t<T>;
    // For int8_t the positive limit is 127 and the negative limit is 128, so "-128" converts while
    // "128" overflows.
    const U limit = negative ? static_cast<U>(U(std::numeric_limits<T>::max()) + 1U)
                             : static_cast<U>(std::numeric_limits<T>::max());
    U value = 0;
    for (; pos < text.size(); ++pos) {
        char c = text[pos];
        // Any non-digit, including a second sign or a blank, is reported by its character.
        if (c < '0' || c > '9') {
            unexpected(text, pos, type);
        }
        U digit = static_cast<U>(c - '0');
        // The test comes before the multiplication, so the unsigned value never wraps. With limit
        // 127 and value 12, digit 8 gives (127-8)/10 = 11 < 12, which overflows; digit 7 gives
        // 120/10 = 12, which passes and yields 127.
        if (value > (limit - digit) / 10U) {
            throw ConvOverflowException("Overflow in integral conversion", FR_HERE);
        }
        value = static_cast<U>(value * 10U + digit);
    }
    if (negative) {
        // Negates in unsigned arithmetic: for int8_t, 128 becomes 0x80, which converts to -128
        // without signed overflow.
        return static_cast<T>(U(0) - value);
    }
    return static_cast<T>(value);
}

float parseFloat(std::string_view text) {
    // strtof reads the longest valid prefix (decimal or hexadecimal digits,
    // an exponent, "inf", "nan"); what it leaves over is an error.
    if (!text.empty() && (text[0] == ' ' || (text[0] >= '\t' && text[0] <= '\r'))) {
        throw ConvException("no digits seen", FR_HERE);  // strtof would skip the blanks
    }
    // strtof needs a NUL-terminated string, which a string_view does not promise.
    std::string copy(text);
    const char* begin = copy.c_str();
    char* end = nullptr;
    errno = 0;
    float value = std::strtof(begin, &end);
    if (end == begin) {
        throw ConvException("no digits seen", FR_HERE);
    }
    // Anything after the parsed prefix is named as the unexpected character; for example, "1.5f"
    // reports 'f'.
    if (*end != '\0') {
        unexpected(copy, static_cast<std::size_t>(end - begin), "float");
    }
    return value;
}

}  // namespace

template <typename T>
T parseNumber(std::string_view text) {
    // if constexpr keeps parseIntegral from being instantiated for float, where make_unsigned_t
    // would not compile.
    if constexpr (std::is_same_v<T, float>) {
        return parseFloat(text);
    } else {
        return parseIntegral<T>(text);
    }
}

bool parseBool(std::string_view text) {
    // Lower-cases only ASCII A to Z, so the match does not depend on the locale; it is true when
    // the text begins with the word.
    auto startsWithWord = [&](std::string_view word) {
        if (text.size() < word.size()) {
            return false;
        }
        for (std::size_t i = 0; i < word.size(); ++i) {
            char c = text[i];
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
            if (c != word[i]) {
                return false;
            }
        }
        return true;
    };
    for (std::string_view word : {std::string_view("true"), std::string_view("false")}) {
        if (startsWithWord(word)) {
            // A matched word with more text after it reports the first extra character; for
            // example, "True1" names '1'.
            if (text.size() > word.size()) {
                unexpected(text, word.size(), "bool");
            }
            return word == "true";
        }
    }
    // Reached by any text that starts with neither word, empty text included.
    throw ConvException("Can't parse string: bool should be case-insensitive 'true' or 'false'", FR_HERE);
}

template std::int8_t parseNumber<std::int8_t>(std::string_view);
template std::uint8_t parseNumber<std::uint8_t>(std::string_view);
template std::int16_t parseNumber<std::int16_t>(std::string_view);
template std::uint16_t parseNumber<std::uint16_t>(std::string_view);
template std::int32_t parseNumber<std::int32_t>(std::string_view);
template std::uint32_t parseNumber<std::uint32_t>(std::string_view);
template std::int64_t parseNumber<std::int64_t>(std::string_view);
template std::uint64_t parseNumber<std::uint64_t>(std::string_view);
template float parseNumber<float>(std::string_view);

}  // namespace platform
