// Texture: uploads, parameters, bitmaps and the per-thread white texture.
//
// Sections: [SECTION] PIXEL SIZES, [SECTION] LIFETIME, [SECTION] UPLOADS,
// [SECTION] BITMAPS, [SECTION] WHITE TEXTURE
#include "vela/rendering/texture.hpp"

#include <SDL_error.h>
#include <SDL_video.h>
#include <glad/gl.h>

#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "platform/exception.hpp"
#include "platform/perthread.hpp"
#include "vela/rendering/bitmap.hpp"

namespace vela {

namespace {

// [SECTION] PIXEL SIZES

// Bytes of one pixel of `format` in component `type`; 0 for a combination
// this table does not know (OpenGL then rejects it and reads nothing).
std::size_t bytesPerPixel(std::int32_t format, std::int32_t type) noexcept {
    switch (type) {
        case GL_UNSIGNED_BYTE_3_3_2:
        case GL_UNSIGNED_BYTE_2_3_3_REV: return 1;
        case GL_UNSIGNED_SHORT_5_6_5:
        case GL_UNSIGNED_SHORT_5_6_5_REV:
        case GL_UNSIGNED_SHORT_4_4_4_4:
        case GL_UNSIGNED_SHORT_4_4_4_4_REV:
        case GL_UNSIGNED_SHORT_5_5_5_1:
        case GL_UNSIGNED_SHORT_1_5_5_5_REV: return 2;
        case GL_UNSIGNED_INT_8_8_8_8:
        case GL_UNSIGNED_INT_8_8_8_8_REV:
        case GL_UNSIGNED_INT_10_10_10_2:
        case GL_UNSIGNED_INT_2_10_10_10_REV:
        case GL_UNSIGNED_INT_24_8:
        case GL_UNSIGNED_INT_10F_11F_11F_REV:
        case GL_UNSIGNED_INT_5_9_9_9_REV: return 4;
        case GL_FLOAT_32_UNSIGNED_INT_24_8_REV: return 8;
        default: break;
    }
    std::size_t component = 0;
    switch (type) {
        case GL_UNSIGNED_BYTE:
        case GL_BYTE: component = 1; break;
        case GL_UNSIGNED_SHORT:
        case GL_SHORT:
        case GL_HALF_FLOAT: component = 2; break;
        case GL_UNSIGNED_INT:
        case GL_INT:
        case GL_FLOAT: component = 4; break;
        default: return 0;
    }
    switch (format) {
        case GL_RED:
        case GL_RED_INTEGER:
        case GL_DEPTH_COMPONENT:
        case GL_STENCIL_INDEX: return component;
        case GL_RG:
        case GL_RG_INTEGER:
        case GL_DEPTH_STENCIL: return 2 * component;
        case GL_RGB:
        case GL_BGR:
        case GL_RGB_INTEGER:
        case GL_BGR_INTEGER: return 3 * component;
        case GL_RGBA:
        case GL_BGRA:
        case GL_RGBA_INTEGER:
        case GL_BGRA_INTEGER: return 4 * component;
        default: return 0;
    }
}

constexpr std::size_t alignedRow(std::size_t bytes) noexcept { return (bytes + 3) / 4 * 4; }

// OpenGL reads stride × (height − 1) + width × pixel bytes from the pixel
// pointer; a shorter span would be read past its end.
void requireWholeImage(std::uint32_t width, std::uint32_t height, std::int32_t format, std::int32_t type,
                       std::size_t stride, Texture::Bytes pixels) {
    if (pixels.empty() || width == 0 || height == 0) return;
    constexpr auto kMaxSize = static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max());
    if (width > kMaxSize || height > kMaxSize) return;  // a negative GLsizei: rejected, nothing read
    const std::size_t pixel = bytesPerPixel(format, type);
    if (pixel == 0) return;
    const std::size_t row = width * pixel;
    if (stride == 0) stride = alignedRow(row);
    const std::size_t rows = height - 1;
    const bool fits = stride <= (std::numeric_limits<std::size_t>::max() - row) / (rows == 0 ? 1 : rows) &&
                      stride * rows + row <= pixels.size();
    FR_ASSERT(fits, "the pixel bytes are smaller than the image they are uploaded as");
}

// Reads the rows of one upload at a stride of `rowPixels` whole pixels,
// restoring OpenGL's default unpacking afterwards.
class UnpackRows {
public:
    UnpackRows(bool active, std::size_t rowPixels) noexcept : _active(active) {
        if (_active) {
            glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(rowPixels));
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        }
    }
    UnpackRows(const UnpackRows&) = delete;
    UnpackRows& operator=(const UnpackRows&) = delete;
    ~UnpackRows() {
        if (_active) {
            glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        }
    }

private:
    bool _active;
};

const void* dataOf(Texture::Bytes pixels) noexcept { return pixels.empty() ? nullptr : pixels.data(); }

// glTexImage2D on the bound texture, raising "OpenGL ErrorCode N" when
// OpenGL refuses it (a side above GL_MAX_TEXTURE_SIZE, no memory, a bad
// format): the texture would otherwise sample as black. Flags left by
// earlier calls are cleared first so that they are not blamed on this one.
// `onFailure` runs before the raise; the texture's image is then unchanged.
template <typename OnFailure>
void texImage(std::int32_t inMode, std::uint32_t width, std::uint32_t height, std::int32_t mode,
              std::int32_t type, Texture::Bytes pixels, OnFailure onFailure) {
    for (int flags = 0; flags < 16 && glGetError() != GL_NO_ERROR; ++flags) {
    }
    glTexImage2D(GL_TEXTURE_2D, 0, inMode, static_cast<GLsizei>(width), static_cast<GLsizei>(height), 0,
                 static_cast<GLenum>(mode), static_cast<GLenum>(type), dataOf(pixels));
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        onFailure();
        throw platform::Exception("OpenGL ErrorCode " + std::to_string(error), FR_HERE);
    }
}

}  // namespace

// [SECTION] LIFETIME

Texture::Texture(const std::string& file, TextureFilterMode min, TextureFilterMode mag, TextureClampMode wrapX,
                 TextureClampMode wrapY) {
    if (min == TextureFilterMode::LinearMipmapLinear || min == TextureFilterMode::LinearMipmapNearest) {
        enableMipMaps = true;
    }
    minFilter = static_cast<std::int32_t>(min);
    magFilter = static_cast<std::int32_t>(mag);
    this->wrapX = static_cast<std::int32_t>(wrapX);
    this->wrapY = static_cast<std::int32_t>(wrapY);
    // Known before decoding, so that an image no texture can hold is refused
    // before its pixels are allocated.
    const Bitmap bitmap = Bitmap::load(file, maxSide());
    fromBitmap(bitmap, "Bitmap");
}

Texture::Texture(Texture&& other) noexcept
    : enableMipMaps(other.enableMipMaps),
      minFilter(other.minFilter),
      magFilter(other.magFilter),
      wrapX(other.wrapX),
      wrapY(other.wrapY),
      inMode(other.inMode),
      mode(other.mode),
      _id(std::exchange(other._id, 0)),
      _width(std::exchange(other._width, 0)),
      _height(std::exchange(other._height, 0)) {}

Texture& Texture::operator=(Texture&& other) noexcept {
    if (this != &other) {
        dispose();
        enableMipMaps = other.enableMipMaps;
        minFilter = other.minFilter;
        magFilter = other.magFilter;
        wrapX = other.wrapX;
        wrapY = other.wrapY;
        inMode = other.inMode;
        mode = other.mode;
        _id = std::exchange(other._id, 0);
        _width = std::exchange(other._width, 0);
        _height = std::exchange(other._height, 0);
    }
    return *this;
}

Texture::~Texture() { dispose(); }

void Texture::dispose() {
    if (valid()) {
        glDeleteTextures(1, &_id);
        _id = 0;
    }
}

std::uint32_t Texture::maxSide() {
    if (SDL_GL_GetCurrentContext() == nullptr) return Bitmap::kAnySide;
    GLint side = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
    return side > 0 ? static_cast<std::uint32_t>(side) : Bitmap::kAnySide;
}

// [SECTION] UPLOADS

void Texture::create(std::uint32_t width, std::uint32_t height, Bytes pixels) {
    create(width, height, GL_RGBA, pixels);
}

void Texture::recreate(std::uint32_t width, std::uint32_t height, Bytes pixels) {
    recreate(width, height, GL_RGBA, pixels);
}

void Texture::create(std::uint32_t width, std::uint32_t height, std::int32_t mode, Bytes pixels) {
    requireWholeImage(width, height, mode, GL_UNSIGNED_BYTE, 0, pixels);
    upload(true, width, height, mode, mode, pixels, GL_UNSIGNED_BYTE);
}

void Texture::recreate(std::uint32_t width, std::uint32_t height, std::int32_t mode, Bytes pixels) {
    requireWholeImage(width, height, mode, GL_UNSIGNED_BYTE, 0, pixels);
    upload(false, width, height, mode, mode, pixels, GL_UNSIGNED_BYTE);
}

void Texture::create(std::uint32_t width, std::uint32_t height, std::int32_t inMode, std::int32_t mode,
                     Bytes pixels, std::int32_t type) {
    requireWholeImage(width, height, mode, type, 0, pixels);
    upload(true, width, height, inMode, mode, pixels, type);
}

void Texture::recreate(std::uint32_t width, std::uint32_t height, std::int32_t inMode, std::int32_t mode,
                       Bytes pixels, std::int32_t type) {
    requireWholeImage(width, height, mode, type, 0, pixels);
    upload(false, width, height, inMode, mode, pixels, type);
}

void Texture::upload(bool newName, std::uint32_t width, std::uint32_t height, std::int32_t inMode,
                     std::int32_t mode, Bytes pixels, std::int32_t type) {
    if (newName) {
        // A name still held would be lost; nothing in the engine creates
        // twice, so release it rather than leak it.
        dispose();
        glGenTextures(1, &_id);
        glBindTexture(GL_TEXTURE_2D, _id);
    } else {
        bind(0);
    }
    texImage(inMode, width, height, mode, type, pixels, [&] {
        // A failed first upload leaves a name without an image: release it.
        if (newName) dispose();
    });
    applyParameters();
    this->inMode = inMode;
    this->mode = mode;
    _width = width;
    _height = height;
    if (!valid()) {
        throw platform::Exception("OpenGL ErrorCode " + std::to_string(glGetError()), FR_HERE);
    }
}

void Texture::applyParameters() {
    bind(0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapX);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapY);
    if (enableMipMaps) {
        constexpr GLenum kMaxAnisotropy = 0x84FE;  // GL_TEXTURE_MAX_ANISOTROPY_EXT
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, kMaxAnisotropy, 16);
    }
}

void Texture::bind(std::uint32_t unit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, _id);
}

void Texture::resize(std::uint32_t width, std::uint32_t height, Bytes pixels) {
    requireWholeImage(width, height, mode, GL_UNSIGNED_BYTE, 0, pixels);
    bind(0);
    texImage(inMode, width, height, mode, GL_UNSIGNED_BYTE, pixels, [] {});
    _width = width;
    _height = height;
}

// [SECTION] BITMAPS

void Texture::fromBitmap(const Bitmap& bitmap, std::string_view name) { uploadBitmap(true, bitmap, name); }

void Texture::recreateFromBitmap(const Bitmap& bitmap, std::string_view name) {
    uploadBitmap(false, bitmap, name);
}

// The surface's memory is uploaded as it lies: RGBA for 4 bytes per pixel,
// RGB for 3, bytes in their stored order. Rows are read at the surface's own
// pitch (OpenGL's default stride is the row rounded up to 4 bytes, which is
// what SDL makes, but a surface over caller memory may differ). Surfaces of
// 1 or 2 bytes per pixel, or with a pitch that is not whole pixels, are
// converted to RGBA bytes first.
void Texture::uploadBitmap(bool newName, const Bitmap& bitmap, std::string_view name) {
    if (!bitmap.valid()) throw platform::Exception(std::string(name) + " is invalid!", FR_HERE);
    const SDL_Surface* surface = bitmap.surface();
    const std::size_t pixel = surface->format->BytesPerPixel;
    const auto pitch = static_cast<std::size_t>(surface->pitch);
    if ((pixel != 3 && pixel != 4) || pitch % pixel != 0) {
        const Bitmap converted(SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(surface), SDL_PIXELFORMAT_RGBA32, 0));
        if (!converted.valid()) throw platform::Exception(SDL_GetError(), FR_HERE);
        uploadBitmap(newName, converted, name);
        return;
    }
    const std::int32_t format = pixel == 4 ? GL_RGBA : GL_RGB;
    const auto width = static_cast<std::uint32_t>(bitmap.width());
    const auto height = static_cast<std::uint32_t>(bitmap.height());
    const Bytes pixels(static_cast<const std::byte*>(surface->pixels),
                       surface->pixels == nullptr ? 0 : pitch * height);
    requireWholeImage(width, height, format, GL_UNSIGNED_BYTE, pitch, pixels);
    const UnpackRows rows(pitch != alignedRow(width * pixel), pitch / pixel);
    upload(newName, width, height, format, format, pixels, GL_UNSIGNED_BYTE);
}

// [SECTION] WHITE TEXTURE

// The per-thread white texture lives until its thread ends. A GL name can
// only be deleted while a context is current; when the thread's context is
// already gone the name went with it, so the slot just forgets it.
struct WhiteTextureSlot {
    std::unique_ptr<Texture> texture;
    WhiteTextureSlot() = default;
    WhiteTextureSlot(const WhiteTextureSlot&) = delete;
    WhiteTextureSlot& operator=(const WhiteTextureSlot&) = delete;
    ~WhiteTextureSlot() {
        if (texture && SDL_GL_GetCurrentContext() == nullptr) texture->_id = 0;
    }
};

namespace {
WhiteTextureSlot emptySlot() { return {}; }
thread_local WhiteTextureSlot& whiteSlot = platform::perThread<WhiteTextureSlot, emptySlot>();
}  // namespace

Texture* Texture::white() noexcept { return whiteSlot.texture.get(); }

void Texture::load() {
    static constexpr std::byte kWhite[4] = {std::byte{255}, std::byte{255}, std::byte{255}, std::byte{255}};
    whiteSlot.texture = std::make_unique<Texture>();
    whiteSlot.texture->create(1, 1, Bytes(kWhite));
}

}  // namespace vela
