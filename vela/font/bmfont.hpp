// BMFont: a bitmap font: a descriptor file read with bmfont::parseFnt and
// the page images it names, each loaded as a texture.
//
// The font owns its descriptor (by value) and its page textures, one per
// page in page order. Page names are relative to the folder given when the
// font is made. Texts made by the font refer to it without owning it.
// Everything runs on the thread that owns the GL context.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bmfont/font.hpp"
#include "math/vector.hpp"
#include "vela/font/ifont.hpp"
#include "vela/rendering/texture.hpp"

namespace vela {

class BMFont : public IFont {
public:
    /// A font whose page images are looked up in `textureFolder`; not valid
    /// until `load`.
    explicit BMFont(std::string textureFolder);
    BMFont(const BMFont&) = delete;
    BMFont& operator=(const BMFont&) = delete;
    BMFont(BMFont&&) noexcept = default;
    BMFont& operator=(BMFont&&) noexcept = default;
    ~BMFont() override = default;

    /// The descriptor.
    virtual bmfont::Font& handle() noexcept { return _handle; }
    virtual const bmfont::Font& handle() const noexcept { return _handle; }
    /// The page textures, in page order.
    virtual std::vector<Texture>& textures() noexcept { return _textures; }
    virtual const std::vector<Texture>& textures() const noexcept { return _textures; }

    /// Reads the descriptor `file` whole, parses it (everything read) into
    /// the descriptor, then loads each page image from the folder, linear
    /// filtering and repeat wrapping, appending it to the page textures.
    /// `sizeInPt` is ignored. Read and parse errors propagate and leave the
    /// font unchanged; a page image that cannot be loaded raises the
    /// texture's error after the descriptor was replaced, the earlier pages
    /// staying in the list. A second load appends its pages after those of
    /// the first.
    void load(const std::string& file, std::int32_t sizeInPt) override;
    /// A descriptor has been loaded.
    bool valid() const override;
    /// Releases nothing: the page textures live as long as the font.
    void dispose() override {}
    /// A new BMText of `text` at `scale`; nothing is drawn or measured here.
    std::unique_ptr<IText> render(std::string_view text, float scale) override;
    /// As `render`, in multi-line mode.
    std::unique_ptr<IText> renderMultiline(std::string_view text, float scale) override;
    /// The descriptor's line height in pixels.
    virtual float lineHeight() const;
    /// From the start of the line to the right edge of the last glyph,
    /// kerning included, by the largest glyph bottom; times `scale`.
    math::vec2 measureText(std::string_view text, float scale) const override;
    /// The widest line by (lines − 1) line heights plus the last line's own
    /// height; times `scale`.
    math::vec2 measureTextMultiline(std::string_view text, float scale) const override;

private:
    bmfont::Font _handle;
    std::vector<Texture> _textures;  // owned
    std::string _textureFolder;
};

}  // namespace vela
