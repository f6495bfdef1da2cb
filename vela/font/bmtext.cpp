// BMText: the glyph-by-glyph layout and draw.
#include "vela/font/bmtext.hpp"

#include <cstdint>
#include <vector>

#include "bmfont/font.hpp"
#include "platform/exception.hpp"
#include "platform/utf8.hpp"
#include "vela/core/package.hpp"
#include "vela/font/bmfont.hpp"
#include "vela/font/matrixscope.hpp"
#include "vela/rendering/shaderprogram.hpp"

namespace vela {

// The reciprocals turn page texels into normalised coordinates: with scaleW 256, texel x 64
// becomes 0.25.
BMText::BMText(BMFont& font)
    : _font(&font),
      unitRect(RectangleShape::create(math::vec2(0.0f, 0.0f), math::vec2(1.0f, 1.0f))),
      iWidth(1.0f / static_cast<float>(font.handle().common.scaleW)),
      iHeight(1.0f / static_cast<float>(font.handle().common.scaleH)) {}

void BMText::draw(IRenderTarget& target, ShaderProgram* shader) {
    if (shader == nullptr) {
        throw platform::Exception(
            "A bitmap-font text is drawn with a program that sets \"tex\", \"texRect\" and \"sizeRect\"; "
            "the default program cannot draw glyphs",
            FR_HERE);
    }
    // The scope puts the matrix stack back when draw ends, also when a set throws, so the two
    // products below do not reach later draws.
    const MatrixScope scope;
    // The drawing scale sits to the left of the transform, so it scales the position too.
    matrixStack.top = matrixStack.top * math::mat4::scaling(_scale, _scale, 1.0f);
    matrixStack.top = matrixStack.top * transform();

    // Once per draw, not per glyph: the unit rectangle has no texture of its
    // own, so these bindings stay for every glyph.
    std::vector<Texture>& pages = _font->textures();
    // Page i is bound to unit i, so a glyph's page number serves directly as the "tex" unit.
    for (std::size_t i = 0; i < pages.size(); ++i) pages[i].bind(static_cast<std::uint32_t>(i));
    shader->bind();

    const bmfont::Font& font = _font->handle();
    const std::int32_t lineHeight = font.common.lineHeight;
    std::int32_t penX = 0;
    std::int32_t penY = 0;
    std::uint32_t previous = bmfont::kNoGlyph;
    const auto drawGlyph = [&](const bmfont::Font::Char& glyph) {
        shader->set("tex", static_cast<std::int32_t>(glyph.page));
        shader->set("texRect", math::vec4(static_cast<float>(glyph.x) * iWidth, static_cast<float>(glyph.y) * iHeight,
                                          static_cast<float>(glyph.width) * iWidth,
                                          static_cast<float>(glyph.height) * iHeight));
        // The glyph's place in text pixels: with pen 30, xoffset 2 and width 10 it spans x 32 to
        // 42.
        shader->set("sizeRect",
                    math::vec4(static_cast<float>(penX + glyph.xoffset), static_cast<float>(penY + glyph.yoffset),
                               static_cast<float>(glyph.width), static_cast<float>(glyph.height)));
        unitRect.draw(target, shader);
    };
    const auto newLine = [&] {
        penX = 0;
        penY += lineHeight;
        previous = bmfont::kNoGlyph;
    };

    for (std::size_t pos = 0; pos < _text.size();) {
        const std::uint32_t c = platform::decodeUtf8(_text, pos);
        const bmfont::Font::Char glyph = font.getChar(c);
        // A line feed breaks the line only in multi-line mode; otherwise it is laid out like any
        // other code point.
        const bool lineBreak = _multiline && c == U'\n';
        // Unlike measureText, a code point without a glyph is left out of the kerning pairs here.
        if (glyph.id == bmfont::kNoGlyph) {
            // Skipped entirely: it neither moves the pen nor ends a kerning pair.
            if (lineBreak) newLine();
            continue;
        }
        if (lineBreak) {
            // A line feed that has a glyph is drawn at the pen, and the line then ends without an
            // advance or kerning.
            drawGlyph(glyph);
            newLine();
            continue;
        }
        // Kerning applies only between glyphs on one line, since newLine resets the previous code
        // point.
        if (previous != bmfont::kNoGlyph) penX += font.getKerning(previous, c);
        drawGlyph(glyph);
        penX += glyph.xadvance;
        previous = c;
    }
}

}  // namespace vela
