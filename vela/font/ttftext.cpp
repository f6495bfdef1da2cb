// TTFText: rendering through SDL2_ttf's blended UTF-8 calls, and the draw.
#include "vela/font/ttftext.hpp"

#include <SDL_error.h>
#include <SDL_surface.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <string>
#include <utility>

#include "platform/exception.hpp"
#include "vela/core/package.hpp"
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

// With a wrap width of 0 the wrapped renderer breaks at line feeds only, so
// each of the text's lines is one line of the image, however wide it is.
// (Given the widest line's own width instead, SDL2_ttf 2.20 breaks that line
// again whenever another line follows it.) The library drops the empty lines
// that end a text and makes no image at all of a text of line feeds alone;
// those lines are added here as transparent rows of the height the font
// measures for an empty line, so the image holds exactly the text's lines.
Bitmap renderLines(TTFFont& font, const std::string& text) {
    const std::size_t kept = text.find_last_not_of('\n') + 1;  // 0 for line feeds alone
    Bitmap drawn;
    if (kept > 0) {
        SDL_ClearError();
        drawn = Bitmap::fromSurface(
            TTF_RenderUTF8_Blended_Wrapped(font.handle(), text.substr(0, kept).c_str(), kWhite, 0));
        if (!drawn.valid()) {
            throw platform::Exception(
                ttfError("TTF_RenderUTF8_Blended_Wrapped made no image of \"" + text + "\""), FR_HERE);
        }
        if (kept == text.size()) return drawn;
    }
    const std::size_t emptyLines = kept > 0 ? text.size() - kept : text.size() + 1;
    const auto emptyLine = static_cast<std::size_t>(font.measureText("", 1.0f).y());
    const int height = drawn.height() + static_cast<int>(emptyLines * emptyLine);
    SDL_ClearError();
    Bitmap image = Bitmap::fromSurface(
        SDL_CreateRGBSurfaceWithFormat(0, drawn.width(), height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!image.valid()) throw platform::Exception(ttfError("SDL_CreateRGBSurfaceWithFormat failed"), FR_HERE);
    if (drawn.valid()) {
        // The added rows take the library's own background: white, no alpha.
        SDL_Surface* const to = image.surface();
        if (SDL_FillRect(to, nullptr, SDL_MapRGBA(to->format, 255, 255, 255, 0)) != 0 ||
            SDL_SetSurfaceBlendMode(drawn.surface(), SDL_BLENDMODE_NONE) != 0 ||
            SDL_BlitSurface(drawn.surface(), nullptr, to, nullptr) != 0) {
            throw platform::Exception(ttfError("copying the rendered lines failed"), FR_HERE);
        }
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
        const Bitmap bitmap = _multiline ? renderLines(*_font, _text) : renderLine(*_font, _text);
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
