// The list form of strings: see listform.hpp.
#include "bmfont/listform.hpp"

#include <algorithm>
#include <array>
#include <cstdio>

#include "platform/utf8.hpp"

namespace bmfont {

namespace {

// A span of code points with both ends included.
struct Range {
    char32_t first;
    char32_t last;
};

// The binary search in isGraphical needs these spans sorted by first and not overlapping.
constexpr Range kGraphical[] = {
#include "bmfont/graphicalranges.inc"
};

// Decodes the whole of `s`; false when it is not valid UTF-8 or holds a
// code point that the list form cannot show quoted.
bool decodable(std::string_view s, std::u32string& out) {
    // Appends to out without clearing it; on failure out keeps the code points decoded so far.
    for (std::size_t pos = 0; pos < s.size();) {
        const std::size_t before = pos;
        const char32_t c = platform::decodeUtf8(s, pos);
        if (c == platform::kReplacementCharacter && pos - before == 1) {
            return false;  // a malformed sequence (a genuine U+FFFD takes three bytes)
        }
        if (c == 0xFFFE || c == 0xFFFF) {
            return false;
        }
        out += c;
    }
    return true;
}

void appendHex(std::string& out, const char* format, unsigned long value) {
    std::array<char, 16> buffer{};
    // The longest result, ten characters for the \U form of a 32-bit value, fits the 16-byte
    // buffer with its terminator.
    std::snprintf(buffer.data(), buffer.size(), format, value);
    out += buffer.data();
}

}  // namespace

bool isGraphical(char32_t c) noexcept {
    const Range* end = std::end(kGraphical);
    // Finds the first span that starts above c; c is graphical only if a span comes before that
    // one and reaches c.
    const Range* it = std::upper_bound(std::begin(kGraphical), end, c,
                                       [](char32_t v, const Range& r) { return v < r.first; });
    return it != std::begin(kGraphical) && c <= (it - 1)->last;
}

std::string quotedForm(std::string_view s) {
    std::u32string chars;
    std::string out;
    if (!decodable(s, chars)) {
        // Undecodable text is shown byte by byte: the bytes FF 41 give x"FF 41"c.
        out += "x\"";
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (i > 0) {
                out += ' ';
            }
            appendHex(out, "%02X", static_cast<unsigned char>(s[i]));
        }
        out += "\"c";
        return out;
    }
    static constexpr std::string_view kControls = "\n\r\t\a\b\f\v";
    static constexpr std::string_view kControlLetters = "nrtabfv";
    out += '"';
    for (char32_t c : chars) {
        if (isGraphical(c)) {
            if (c == '"' || c == '\\') {
                out += '\\';
            }
            platform::encodeUtf8(c, out);
        } else if (c == 0) {
            out += "\\0";
        } else if (std::size_t i = kControls.find(static_cast<char>(c)); c < 0x80 && i != std::string_view::npos) {
            out += '\\';
            out += kControlLetters[i];
        } else if (c <= 0xFF) {
            appendHex(out, "\\x%02lX", c);
        } else if (c <= 0xFFFF) {
            appendHex(out, "\\u%04lX", c);
        } else {
            appendHex(out, "\\U%08lX", c);
        }
    }
    out += '"';
    return out;
}

// Items are joined by a comma and a space inside brackets; an empty list gives [].
std::string listForm(std::initializer_list<std::string_view> items) {
    std::string out = "[";
    bool first = true;
    for (std::string_view item : items) {
        if (!first) {
            out += ", ";
        }
        first = false;
        out += quotedForm(item);
    }
    return out + "]";
}

}  // namespace bmfont
