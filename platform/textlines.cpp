// Lines and white space of UTF-8 text: see textlines.hpp.
#include "platform/textlines.hpp"

#include <array>

#include "platform/utf8.hpp"

namespace platform {

namespace {

// The length of the line end starting at `pos`, or 0 when none starts there.
std::size_t lineEndAt(std::string_view text, std::size_t pos) noexcept {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    switch (byte(pos)) {
        case '\n':
        case '\v':
        case '\f':
            return 1;
        case '\r':
            return pos + 1 < text.size() && text[pos + 1] == '\n' ? 2 : 1;
        case 0xC2:  // U+0085
            return pos + 1 < text.size() && byte(pos + 1) == 0x85 ? 2 : 0;
        case 0xE2:  // U+2028, U+2029
            return pos + 2 < text.size() && byte(pos + 1) == 0x80 &&
                           (byte(pos + 2) == 0xA8 || byte(pos + 2) == 0xA9)
                       ? 3
                       : 0;
        default:
            return 0;
    }
}

// The bytes that can begin a line end: most bytes of a line are none of them.
constexpr std::array<bool, 256> kMayEndLine = [] {
    std::array<bool, 256> table{};
    for (std::size_t c : {0x0Au, 0x0Bu, 0x0Cu, 0x0Du, 0xC2u, 0xE2u}) {  // LF VT FF CR, U+0085, U+2028/9
        table[c] = true;
    }
    return table;
}();

// The exact UTF-8 encodings of the White_Space characters beyond ASCII.
constexpr std::array<std::string_view, 19> kWideWhiteSpace = {
    "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82",
    "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88",
    "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F",
    "\xE3\x80\x80",
};

// The length of the White_Space character that ends `text`, or 0.
std::size_t whiteSpaceSuffix(std::string_view text) noexcept {
    if (text.empty()) {
        return 0;
    }
    if (static_cast<unsigned char>(text.back()) < 0x80) {
        return isAsciiWhiteSpace(text.back()) ? 1 : 0;
    }
    for (std::string_view ws : kWideWhiteSpace) {
        if (text.ends_with(ws)) {
            return ws.size();
        }
    }
    return 0;
}

}  // namespace

LineEnd findLineEnd(std::string_view text, std::size_t start) noexcept {
    for (std::size_t pos = start; pos < text.size(); ++pos) {
        if (!kMayEndLine[static_cast<unsigned char>(text[pos])]) {
            continue;
        }
        if (const std::size_t length = lineEndAt(text, pos)) {
            return {pos, pos + length};
        }
    }
    return {text.size(), text.size()};
}

std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start < text.size();) {
        const LineEnd end = findLineEnd(text, start);
        lines.push_back(text.substr(start, end.end - start));
        start = end.next;
    }
    return lines;
}

std::string_view trimLeft(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (static_cast<unsigned char>(text[pos]) < 0x80) {  // the common case, without decoding
            if (!isAsciiWhiteSpace(text[pos])) {
                break;
            }
            ++pos;
            continue;
        }
        std::size_t next = pos;
        if (!isWhiteSpace(decodeUtf8Strict(text, next))) {
            break;
        }
        pos = next;
    }
    return text.substr(pos);
}

std::string_view trimRight(std::string_view text) noexcept {
    while (std::size_t n = whiteSpaceSuffix(text)) {
        text.remove_suffix(n);
    }
    return text;
}

std::string_view trim(std::string_view text) {
    return trimRight(trimLeft(text));
}

void trimInPlace(std::string& text) {
    std::string_view trimmed = trim(text);
    if (trimmed.size() == text.size()) {
        return;
    }
    const std::size_t start = static_cast<std::size_t>(trimmed.data() - text.data());
    const std::size_t length = trimmed.size();
    text.erase(start + length);
    text.erase(0, start);
}

}  // namespace platform
