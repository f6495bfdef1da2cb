// Font: the in-memory bitmap-font descriptor (a plain value).
//
// It owns its strings and lists: the page file names, the glyphs and the
// kerning pairs, each in descriptor order. Glyph and kerning lookups scan
// their list from the start and take the first match, so duplicates resolve to
// the earliest record. The id 0xFFFF marks "no glyph" (and "no character").
// The two writers live with their forms: `toBinary` in binaryform.cpp,
// `toString` in textform.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "bmfont/fonttype.hpp"

namespace bmfont {

/// The code point that means "no glyph here" (and "no previous character").
inline constexpr std::uint32_t kNoGlyph = 0xFFFF;

struct Font {
    /// How the glyphs were generated.
    struct Info {
        std::int16_t fontSize = 0;
        /// 0x10 bold, 0x20 italic, 0x40 unicode, 0x80 smooth; the other bits are
        /// kept as a binary descriptor gave them.
        std::uint8_t bitField = 0;
        /// Character-set number (carried by the binary form only).
        std::uint8_t charSet = 0;
        std::uint16_t stretchH = 0;
        std::uint8_t aa = 0;
        /// Up, right, down, left.
        std::array<std::uint8_t, 4> padding{};
        /// Horizontal, vertical.
        std::array<std::uint8_t, 2> spacing{};
        std::string fontName;
        std::uint8_t outline = 0;

        bool operator==(const Info&) const = default;
    };

    /// Values shared by all glyphs.
    struct Common {
        std::uint16_t lineHeight = 0;
        std::uint16_t base = 0;
        std::uint16_t scaleW = 0;
        std::uint16_t scaleH = 0;
        /// The number of page images as the descriptor states it.
        std::uint16_t pages = 0;
        /// 0x01 packed; the other bits are kept as a binary descriptor gave them.
        std::uint8_t bitField = 0;
        std::uint8_t alphaChnl = 0;
        std::uint8_t redChnl = 0;
        std::uint8_t greenChnl = 0;
        std::uint8_t blueChnl = 0;

        bool operator==(const Common&) const = default;
    };

    /// One glyph.
    struct Char {
        std::uint32_t id = kNoGlyph;
        std::uint16_t x = 0;
        std::uint16_t y = 0;
        std::uint16_t width = 0;
        std::uint16_t height = 0;
        std::int16_t xoffset = 0;
        std::int16_t yoffset = 0;
        std::int16_t xadvance = 0;
        std::uint8_t page = 0;
        std::uint8_t chnl = 1;

        bool operator==(const Char&) const = default;
    };

    /// One kerning pair: `amount` applies to `second` drawn after `first`.
    struct Kerning {
        std::uint32_t first = kNoGlyph;
        std::uint32_t second = kNoGlyph;
        std::int16_t amount = 0;

        bool operator==(const Kerning&) const = default;
    };

    /// The version byte of a binary descriptor; 0 for the text form.
    std::uint8_t fileVersion = 0;
    Info info;
    Common common;
    /// Page image file names; the index is the page id.
    std::vector<std::string> pages;
    std::vector<Char> chars;
    std::vector<Kerning> kernings;
    FontType type = FontType::none;

    /// A copy of the first glyph with this id, or a default Char (id 0xFFFF).
    Char getChar(std::uint32_t id) const noexcept;
    /// The amount of the first pair (first, second), in that order; 0 if none.
    std::int16_t getKerning(std::uint32_t first, std::uint32_t second) const noexcept;

    /// The binary form (version 3, all five blocks).
    std::vector<std::uint8_t> toBinary() const;
    /// The text form, one LF-terminated line per record.
    std::string toString() const;

    bool operator==(const Font&) const = default;
};

}  // namespace bmfont
