// TTFFont: opening, closing and measuring, and the texts it makes.
#include "vela/font/ttffont.hpp"

#include <algorithm>
#include <utility>

#include "platform/exception.hpp"
#include "vela/font/linefeeds.hpp"
#include "vela/font/ttferror.hpp"
#include "vela/font/ttftext.hpp"

namespace vela {

namespace {

// Both fields start at 0, so a measure that fails reads as 0 × 0 rather than as garbage.
struct Size {
    int width = 0;
    int height = 0;
};

// What SDL2_ttf reports for one line; its failures are not reported and
// leave 0 × 0 (the library may have written nothing).
Size sizeOf(TTF_Font* font, std::string_view text) {
    Size size;
    // Copied because TTF_SizeUTF8 needs a null-terminated string, which a string_view need not be.
    const std::string line(text);
    // Reset on failure because the library may have written one side and not the other.
    if (TTF_SizeUTF8(font, line.c_str(), &size.width, &size.height) != 0) size = Size{};
    return size;
}

}  // namespace

// The moved-from font is left null, so its destructor closes nothing.
TTFFont::TTFFont(TTFFont&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}

TTFFont& TTFFont::operator=(TTFFont&& other) noexcept {
    if (this != &other) {
        // Closes this font's own handle first so it is not leaked when the other's is taken over.
        dispose();
        _handle = std::exchange(other._handle, nullptr);
    }
    return *this;
}

TTFFont::~TTFFont() { TTFFont::dispose(); }

void TTFFont::load(const std::string& file, std::int32_t sizeInPt) {
    SDL_ClearError();
    TTF_Font* const opened = TTF_OpenFont(file.c_str(), sizeInPt);
    // The old font is closed whether or not the new one opened, so after a failed open `_handle`
    // is null and the throw below leaves the font not valid.
    dispose();
    _handle = opened;
    if (!valid()) throw platform::Exception(ttfError("TTF_OpenFont could not open \"" + file + "\""), FR_HERE);
}

void TTFFont::dispose() {
    if (valid()) {
        TTF_CloseFont(_handle);
        _handle = nullptr;
    }
}

std::unique_ptr<IText> TTFFont::render(std::string_view text, float scale) {
    // The text keeps a pointer to this font; `text()` renders it, while `scale()` only stores.
    auto shown = std::make_unique<TTFText>(*this);
    shown->text(text);
    shown->scale(scale);
    return shown;
}

std::unique_ptr<IText> TTFFont::renderMultiline(std::string_view text, float scale) {
    auto shown = std::make_unique<TTFText>(*this);
    shown->text(text);
    shown->scale(scale);
    shown->multiline(true);
    return shown;
}

float TTFFont::lineHeight() const {
    // SDL2_ttf reads the height straight from the font record, null or not.
    FR_ASSERT(valid(), "TTFFont::lineHeight needs an open font: load one first");
    return static_cast<float>(TTF_FontHeight(_handle));
}

math::vec2 TTFFont::measureText(std::string_view text, float scale) const {
    const Size size = sizeOf(_handle, text);
    return math::vec2(static_cast<float>(size.width) * scale, static_cast<float>(size.height) * scale);
}

math::vec2 TTFFont::measureTextMultiline(std::string_view text, float scale) const {
    int width = 0;
    int height = 0;
    // Each line is measured on its own, for example lines of 40 × 20 and 60 × 20 at scale 2 give
    // 120 × 80.
    for (const std::string_view line : splitAtLineFeeds(text)) {
        const Size size = sizeOf(_handle, line);
        width = std::max(width, size.width);
        height += size.height;
    }
    return math::vec2(static_cast<float>(width) * scale, static_cast<float>(height) * scale);
}

}  // namespace vela
