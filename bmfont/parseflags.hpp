// ParseFlags: the parts of a descriptor that `parseFnt` passes over.
//
// Bits may be combined; bits beyond these four have no effect. The glyphs are
// never passed over.
#pragma once

#include <cstdint>

namespace bmfont {

enum class ParseFlags : std::uint8_t {
    none = 0,
    skipInfo = 1,      ///< the info block / "info" lines
    skipCommon = 2,    ///< the common block / "common" lines; the page list is then not sized
    skipKernings = 4,  ///< the kerning-pairs block / "kernings" and "kerning" lines
    skipPages = 8,     ///< the pages block / "page" lines
};

constexpr ParseFlags operator|(ParseFlags a, ParseFlags b) noexcept {
    return static_cast<ParseFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}

/// Whether every bit of `bit` is set in `flags`.
constexpr bool has(ParseFlags flags, ParseFlags bit) noexcept {
    return (static_cast<std::uint8_t>(flags) & static_cast<std::uint8_t>(bit)) == static_cast<std::uint8_t>(bit);
}

}  // namespace bmfont
