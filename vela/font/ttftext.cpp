// TTFText: rendering through SDL2_ttf's blended UTF-8 calls, and the draw.
#include "vela/font/ttftext.hpp"

#include <SDL_error.h>
#include <SDL_surface.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/exception.hpp"
#include "vela/core/package.hpp"
#include "vela/font/linefeeds.hpp"
#include "vela/font/matrixscope.hpp"
#include "vela/font/ttferror.hpp"
#include "vela/font/ttffont.hpp"
#include "vela/rendering/bitmap.hpp"
#include "vela/rendering/color.hpp"

namespace vela {

namespace {

const SDL_Color kWhite = Color::White.sdl_color();

Bitmap renderLine(TTFFont& font, const std::string& text) {
    SDL_ClearError();
    Bitmap image = Bitmap::fromSurface(TTF_RenderUTF8_Blended(font.handle(), text.c_str(), kWhite));
    if (!image.valid()) {
        throw platform::Exception(ttfError("TTF_RenderUTF8_Blended made no image of \"" + text + "\""), FR_HERE);
    }
    return image;
}

// Each line is rendered on its own and placed right below the one before, at
// the height the font measures for it, so the image is the size
// measureTextMultiline gives, with every line at the same spacing, whatever
// line gap the font has. (SDL2_ttf's wrapped renderer spaces its lines by the
// font's line skip, which adds the gap, and drops the empty lines that end a
// text.) Lines without width, empty ones included, are transparent rows.
Bitmap renderLines(TTFFont& font, const std::string& text, math::vec2 size) {
    SDL_ClearError();
    Bitmap image = Bitmap::fromSurface(SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(size.x()), static_cast<int>(size.y()), 32, SDL_PIXELFORMAT_ARGB8888));
    if (!image.valid()) throw platform::Exception(ttfError("SDL_CreateRGBSurfaceWithFormat failed"), FR_HERE);
    SDL_Surface* const to = image.surface();
    // The rows between the lines take the library's own background: white, no alpha.
    if (SDL_FillRect(to, nullptr, SDL_MapRGBA(to->format, 255, 255, 255, 0)) != 0) {
        throw platform::Exception(ttfError("clearing the image of the lines failed"), FR_HERE);
    }
    int top = 0;
    for (const std::string_view line : splitAtLineFeeds(text)) {
        const math::vec2 measured = font.measureText(line, 1.0f);
        if (measured.x() > 0) {
            const Bitmap drawn = renderLine(font, std::string(line));
            SDL_Rect place{0, top, 0, 0};
            if (SDL_SetSurfaceBlendMode(drawn.surface(), SDL_BLENDMODE_NONE) != 0 ||
                SDL_BlitSurface(drawn.surface(), nullptr, to, &place) != 0) {
                throw platform::Exception(ttfError("copying a rendered line failed"), FR_HERE);
            }
        }
        top += static_cast<int>(measured.y());
    }
    return image;
}

}  // namespace

TTFText::TTFText(TTFFont& font) : _font(&font) {
    _texture = &_image;
    _image.create(0, 0, Texture::Bytes{});
}

TTFText::TTFText(TTFText&& other) noexcept
    : RectangleShape(std::move(other)),
      IText(other),
      _scale(other._scale),
      _text(std::move(other._text)),
      _font(other._font),
      _multiline(other._multiline),
      _image(std::move(other._image)) {
    _texture = &_image;
}

TTFText& TTFText::operator=(TTFText&& other) noexcept {
    if (this != &other) {
        RectangleShape::operator=(std::move(other));
        _scale = other._scale;
        _text = std::move(other._text);
        _font = other._font;
        _multiline = other._multiline;
        _image = std::move(other._image);
        _texture = &_image;
        other._texture = &other._image;
    }
    return *this;
}

void TTFText::text(std::string_view value) {
    if (value == _text) return;
    _text = value;
    redraw();
}

void TTFText::multiline(bool value) {
    if (value == _multiline) return;
    _multiline = value;
    redraw();
}

void TTFText::redraw() {
    if (_text.empty()) {
        _image.recreate(0, 0, Texture::Bytes{});
    } else {
        // Refused before rendering: a side above the limit would be rendered
        // in full only for OpenGL to reject the upload.
        const std::string name = "Blended Text: \"" + _text + "\"";
        const math::vec2 size = _multiline ? _font->measureTextMultiline(_text, 1.0f) : _font->measureText(_text, 1.0f);
        if (std::optional<std::string> refusal = Bitmap::refusedSize(
                name, static_cast<std::uint64_t>(size.x()), static_cast<std::uint64_t>(size.y()), Texture::maxSide())) {
            throw platform::Exception(std::move(*refusal), FR_HERE);
        }
        const Bitmap bitmap = _multiline ? renderLines(*_font, _text, size) : renderLine(*_font, _text);
        _image.recreateFromBitmap(bitmap, name);
    }
    _size = math::vec2(static_cast<float>(_image.width()), static_cast<float>(_image.height()));
    RectangleShape::create();
}

void TTFText::draw(IRenderTarget& target, ShaderProgram* shader) {
    const MatrixScope scope;
    matrixStack.top = matrixStack.top * math::mat4::scaling(_scale, _scale, 1.0f);
    RectangleShape::draw(target, shader);
}

}  // namespace vela
