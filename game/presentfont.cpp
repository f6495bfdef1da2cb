// The digit fonts.
#include "game/presentfont.hpp"

#include "game/canvas.hpp"
#include "platform/exception.hpp"

namespace frostrun {

namespace {

// Fills every field of the font, so a loaded font no longer has a NaN advance. Digit n (0 … 9) is
// the sprite nthSprite(zero, n), which `draw` and `drawScore` index by the digit's value.
void loadGlyphs(PresentFont& font, SpriteId x, SpriteId zero, float offset) {
    font.x = x;
    for (std::int32_t n = 0; n < 10; ++n) {
        font.numbers[static_cast<std::size_t>(n)] = nthSprite(zero, n);
    }
    font.offset = offset;
}

}  // namespace

void PresentFont::loadBig() { loadGlyphs(*this, SpriteId::BigX, SpriteId::BigDigit0, 12.0f); }

void PresentFont::loadSmall() { loadGlyphs(*this, SpriteId::SmallX, SpriteId::SmallDigit0, 5.0f); }

void PresentFont::draw(Canvas& canvas, std::string_view text) const {
    canvas.push();
    for (const char c : text) {
        if (c == 'x' || c == '+') {
            canvas.draw(x);
        } else if (c >= '0' && c <= '9') {
            canvas.draw(numbers[static_cast<std::size_t>(c - '0')]);
        }
        // Every character advances, drawn or not, so an unknown character leaves a one-advance
        // gap. The push and pop around the loop restore the caller's origin afterwards.
        canvas.translate(offset, 0.0f);
    }
    canvas.pop();
}

void PresentFont::drawScore(Canvas& canvas, std::int32_t n) const {
    FR_ASSERT(n >= 0, "drawScore draws counts of zero or more; pass the points, never a difference");
    canvas.push();
    canvas.draw(x);
    std::int32_t digits = 1;
    // Counts the decimal digits, with n = 0 counting as one. Example: n = 407 gives 3 digits.
    // Place 3 then draws 7 at three advances, place 2 draws 0, and place 1 draws 4 one advance
    // right of the extra glyph.
    for (std::int32_t rest = n / 10; rest > 0; rest /= 10) {
        ++digits;
    }
    // Least significant digit first, at k advances, then leftwards.
    for (std::int32_t place = digits; place >= 1; --place) {
        // Each digit's translation starts from the extra glyph's origin rather than adding up,
        // because the earlier digit's translation is popped.
        canvas.push();
        canvas.translate(static_cast<float>(place) * offset, 0.0f);
        canvas.draw(numbers[static_cast<std::size_t>(n % 10)]);
        canvas.pop();
        n /= 10;
    }
    canvas.pop();
}

}  // namespace frostrun
