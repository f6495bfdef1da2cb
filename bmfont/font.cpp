// Font: the glyph and kerning lookups.
#include "bmfont/font.hpp"

namespace bmfont {

// Each lookup scans the glyphs in order, so a miss costs one pass over every glyph.
Font::Char Font::getChar(std::uint32_t id) const noexcept {
    for (const Char& c : chars) {
        if (c.id == id) {
            return c;
        }
    }
    return Char{};
}

// The order of the pair matters: a stored (second, first) pair does not match (first, second).
std::int16_t Font::getKerning(std::uint32_t first, std::uint32_t second) const noexcept {
    for (const Kerning& k : kernings) {
        if (k.first == first && k.second == second) {
            return k.amount;
        }
    }
    return 0;
}

}  // namespace bmfont
