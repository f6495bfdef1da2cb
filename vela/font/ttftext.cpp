// TTFText: rendering through SDL2_ttf's blended UTF-8 calls, and the draw.
#include "vela/font/ttftext.hpp"

#include <SDL_error.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <utility>

#include "platform/exception.hpp"
#include "vela/core/package.hpp"
#include "vela/font/linefeeds.hpp"
#include "vela/font/matrixscope.hpp"
#include "vela/font/ttffont.hpp"
#include "vela/rendering/bitmap.hpp"
#include "vela/rendering/color.hpp"

namespace vela {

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
        TTF_Font* const font = _font->handle();
        const SDL_Color white = Color::White.sdl_color();
        SDL_Surface* surface = nullptr;
        if (_multiline) {
            int wrap = 0;
            for (const std::string_view line : splitAtLineFeeds(_text)) {
                wrap = std::max(wrap, static_cast<int>(_font->measureText(line, 1.0f).x()));
            }
            surface = TTF_RenderUTF8_Blended_Wrapped(font, _text.c_str(), white, static_cast<Uint32>(wrap));
        } else {
            surface = TTF_RenderUTF8_Blended(font, _text.c_str(), white);
        }
        const Bitmap bitmap = Bitmap::fromSurface(surface);
        if (!bitmap.valid()) throw platform::Exception(SDL_GetError(), FR_HERE);
        _image.recreateFromBitmap(bitmap, "Blended Text: \"" + _text + "\"");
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
