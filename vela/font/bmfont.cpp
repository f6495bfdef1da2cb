// BMFont: loading the descriptor and its pages, and measuring text.
#include "vela/font/bmfont.hpp"

#include <algorithm>
#include <utility>

#include "bmfont/parseflags.hpp"
#include "bmfont/parsefnt.hpp"
#include "platform/file.hpp"
#include "platform/utf8.hpp"
#include "vela/font/bmtext.hpp"
#include "vela/font/linefeeds.hpp"

namespace vela {

BMFont::BMFont(std::string textureFolder) : _textureFolder(std::move(textureFolder)) {}

void BMFont::load(const std::string& file, std::int32_t /*sizeInPt*/) {
    // Read and parse before touching the font, so that a failure of either
    // leaves it as it was.
    const std::string bytes = platform::readFile(file);
    _handle = bmfont::parseFnt(std::string_view(bytes), bmfont::ParseFlags::none);
    for (const std::string& page : _handle.pages) {
        _textures.emplace_back(platform::joinPath(_textureFolder, page), TextureFilterMode::Linear,
                               TextureFilterMode::Linear, TextureClampMode::Repeat, TextureClampMode::Repeat);
    }
}

bool BMFont::valid() const { return _handle.type != bmfont::FontType::none; }

std::unique_ptr<IText> BMFont::render(std::string_view text, float scale) {
    auto shown = std::make_unique<BMText>(*this);
    shown->text(text);
    shown->scale(scale);
    return shown;
}

std::unique_ptr<IText> BMFont::renderMultiline(std::string_view text, float scale) {
    auto shown = std::make_unique<BMText>(*this);
    shown->text(text);
    shown->scale(scale);
    shown->multiline(true);
    return shown;
}

float BMFont::lineHeight() const { return static_cast<float>(_handle.common.lineHeight); }

math::vec2 BMFont::measureText(std::string_view text, float scale) const {
    if (text.empty()) return math::vec2(0.0f, 0.0f);
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint32_t previous = bmfont::kNoGlyph;
    bmfont::Font::Char last;
    // Every code point takes part in the kerning pairs, also one without a
    // glyph (whose sizes, offsets and advance are all 0).
    for (std::size_t pos = 0; pos < text.size();) {
        const std::uint32_t c = platform::decodeUtf8(text, pos);
        last = _handle.getChar(c);
        width += last.xadvance;
        height = std::max<std::int32_t>(height, last.yoffset + last.height);
        if (previous != bmfont::kNoGlyph) width += _handle.getKerning(previous, c);
        previous = c;
    }
    // The width ends at the right edge of the last glyph, not at its advance.
    width = width - last.xadvance + last.xoffset + last.width;
    return math::vec2(static_cast<float>(width) * scale, static_cast<float>(height) * scale);
}

math::vec2 BMFont::measureTextMultiline(std::string_view text, float scale) const {
    const std::vector<std::string_view> lines = splitAtLineFeeds(text);
    if (lines.empty()) return math::vec2(0.0f, 0.0f);
    std::int32_t width = static_cast<std::int32_t>(measureText(lines.front(), 1.0f).x());
    for (const std::string_view line : lines) {
        width = std::max(width, static_cast<std::int32_t>(measureText(line, 1.0f).x()));
    }
    // Only the last line adds its own height; each earlier one counts one
    // line height.
    const std::uint32_t earlier = static_cast<std::uint32_t>(lines.size() - 1) * _handle.common.lineHeight;
    const std::uint32_t height = earlier + static_cast<std::uint32_t>(measureText(lines.back(), 1.0f).y());
    return math::vec2(static_cast<float>(width) * scale, static_cast<float>(height) * scale);
}

}  // namespace vela
