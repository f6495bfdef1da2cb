// Lines and white space of UTF-8 text.
//
// Splitting text into lines at every line end that Unicode names (LF, CR,
// CR LF, VT, FF, U+0085, U+2028, U+2029), the six ASCII white-space bytes,
// and trimming by the Unicode White_Space property. Trimming decodes UTF-8
// from the start strictly (a malformed sequence there raises `UTFException`)
// and from the end by matching the exact encodings of white-space characters
// (anything else, malformed bytes included, ends the trimming there).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// Blank, tab, LF, VT, FF or CR.
constexpr bool isAsciiWhiteSpace(char c) noexcept {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

/// Whether `c` has the Unicode White_Space property.
constexpr bool isWhiteSpace(char32_t c) noexcept {
    if (c < 0x80) {
        return isAsciiWhiteSpace(static_cast<char>(c));
    }
    return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
           c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

/// Where the line that starts at `start` (at most `text.size()`) ends: `end`
/// is the index of its line end, or `text.size()` when none follows, and
/// `next` the index after that line end, where the next line starts.
struct LineEnd {
    std::size_t end;
    std::size_t next;
};
LineEnd findLineEnd(std::string_view text, std::size_t start) noexcept;

/// The lines of `text`, as views into it. The line ends belong to no line; a
/// CR followed by LF is one end. The piece between two ends is a line even
/// when empty; text after the last end is a line only when it is not empty.
std::vector<std::string_view> splitLines(std::string_view text);

/// `text` without its leading White_Space characters. Raises `UTFException`
/// on a malformed sequence met before the first other character.
std::string_view trimLeft(std::string_view text);

/// `text` without its trailing White_Space characters. Never raises.
std::string_view trimRight(std::string_view text) noexcept;

/// trimRight(trimLeft(text)).
std::string_view trim(std::string_view text);

/// Trims `text` in place (as `trim`).
void trimInPlace(std::string& text);

}  // namespace platform
