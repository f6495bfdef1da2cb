// PresentFont: a sprite font of the ten digits and one extra glyph (drawn
// for 'x' and '+' and in front of every number). The game has two: the big
// font of the hit counter and the panel, and the small one of score labels.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string_view>

#include "game/atlas.hpp"

namespace frostrun {

class Canvas;

struct PresentFont {
    SpriteId x = SpriteId::BigX;
    std::array<SpriteId, 10> numbers{};
    /// Advance per character; not a number until a loader has run.
    float offset = std::numeric_limits<float>::quiet_NaN();

    /// The big font: 16 × 16 glyphs, advance 12.
    void loadBig();
    /// The small font: glyphs from the 32-grid, advance 5.
    void loadSmall();

    /// Draws `text` from the current origin, one advance per character:
    /// 'x' and '+' as the extra glyph, digits as digits, anything else as a gap.
    void draw(Canvas& canvas, std::string_view text) const;

    /// Draws the extra glyph at the origin and the decimal digits of `n`
    /// (n ≥ 0) one advance apart after it. Allocates nothing.
    void drawScore(Canvas& canvas, std::int32_t n) const;
};

}  // namespace frostrun
