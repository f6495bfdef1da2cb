// TTFFont: a TrueType font opened at a point size through SDL2_ttf.
//
// It owns the open platform font (move-only; closed in `dispose()` and the
// destructor). SDL2_ttf must be initialised first (the window does it when
// made with DynLibs::ttf). Text goes to the UTF-8 calls of the library.
// Everything runs on the thread that owns the GL context.
#pragma once

#include <SDL_ttf.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "math/vector.hpp"
#include "vela/font/ifont.hpp"

namespace vela {

class TTFFont : public IFont {
public:
    TTFFont() = default;
    TTFFont(const TTFFont&) = delete;
    TTFFont& operator=(const TTFFont&) = delete;
    TTFFont(TTFFont&& other) noexcept;
    TTFFont& operator=(TTFFont&& other) noexcept;
    ~TTFFont() override;

    /// The open font, lent (null when not valid).
    virtual TTF_Font* handle() const noexcept { return _handle; }
    /// Opens `file` at `sizeInPt`. A font already open is closed first. When
    /// the file cannot be opened, raises platform::Exception whose whole
    /// message is SDL's error text (what failed, if SDL gives none), and the
    /// font is not valid.
    void load(const std::string& file, std::int32_t sizeInPt) override;
    bool valid() const override { return _handle != nullptr; }
    /// Closes the font; a second call does nothing.
    void dispose() override;
    /// A new TTFText of `text` (rendered once) at `scale`.
    std::unique_ptr<IText> render(std::string_view text, float scale) override;
    /// As `render`, then switched to multi-line mode (rendered again).
    std::unique_ptr<IText> renderMultiline(std::string_view text, float scale) override;
    /// The font's height in pixels. A font that is not open is a fatal error.
    virtual float lineHeight() const;
    /// The size SDL2_ttf gives `text` (0 × 0 when it gives none), times `scale`.
    math::vec2 measureText(std::string_view text, float scale) const override;
    /// The widest line by the sum of the line heights, times `scale`; no
    /// spacing is added between lines.
    math::vec2 measureTextMultiline(std::string_view text, float scale) const override;

private:
    TTF_Font* _handle = nullptr;  // owned
};

}  // namespace vela
