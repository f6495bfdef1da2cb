/*
 * Decodes one UTF-8 sequence through a shared helper that reports malformed input as a value above
 * U+10FFFF. The lenient decoder turns that into U+FFFD and skips one byte, and the strict one
 * raises instead. The encoder does the reverse, picking the length from the size of the code
 * point.
 */
#include "platform/utf8.hpp"

#include <string>

namespace platform {

namespace {

// Returns the code point, or a value above 0x10FFFF when the sequence at
// `pos` is malformed; `length` receives the bytes the sequence took.
char32_t decode(std::string_view text, std::size_t pos, std::size_t& length) noexcept {
    // Callers detect failure only by testing for a value above 0x10FFFF.
    constexpr char32_t kBad = 0xFFFFFFFF;
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(pos);
    // Stays 1 on every failure path.
    length = 1;
    if (lead < 0x80) {
        return lead;
    }
    std::size_t extra;
    char32_t cp;
    char32_t minimum;
    // For example, lead 0xE2 matches 1110xxxx, giving two continuation bytes and the payload bits
    // 0x2.
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, minimum = 0x10000;
    } else {
        return kBad;
    }
    // `pos + extra` is the sequence's last byte. A two-byte lead at index 4 of five bytes gives 5
    // >= 5, so it is rejected.
    if (pos + extra >= text.size()) {  // the sequence runs past the end
        return kBad;
    }
    for (std::size_t i = 1; i <= extra; ++i) {
        unsigned char c = byte(pos + i);
        if ((c & 0xC0) != 0x80) {
            return kBad;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    // This rejects overlong forms (C0 80 decodes to 0, below 0x80), surrogates, and leads F5 to
    // F7, whose values pass the mask but exceed 0x10FFFF.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return kBad;
    }
    length = extra + 1;
    return cp;
}

}  // namespace

char32_t decodeUtf8(std::string_view text, std::size_t& pos) noexcept {
    std::size_t length = 1;
    char32_t cp = decode(text, pos, length);
    if (cp > 0x10FFFF) {
        pos += 1;
        return kReplacementCharacter;
    }
    pos += length;
    return cp;
}

char32_t decodeUtf8Strict(std::string_view text, std::size_t& pos) {
    std::size_t length = 1;
    char32_t cp = decode(text, pos, length);
    if (cp > 0x10FFFF) {
        // `pos` still names the start of the bad sequence, because it moves only after a
        // successful decode.
        throw UTFException("Invalid UTF-8 sequence (at index " + std::to_string(pos) + ")", FR_HERE);
    }
    pos += length;
    return cp;
}

void encodeUtf8(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace platform
