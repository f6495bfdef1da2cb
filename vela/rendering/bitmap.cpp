// Bitmap over SDL surfaces: construction, loading, saving and pixel access.
#include "vela/rendering/bitmap.hpp"

#include <SDL_error.h>
#include <SDL_rwops.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/exception.hpp"
#include "platform/regularfile.hpp"
#include "vela/rendering/imagedecoder.hpp"
#include "vela/rendering/imageheader.hpp"

namespace vela {

Bitmap::Bitmap(std::int32_t width, std::int32_t height, std::int32_t depth, std::uint32_t redChannel,
               std::uint32_t greenChannel, std::uint32_t blueChannel, std::uint32_t alphaChannel) noexcept
    : _handle(SDL_CreateRGBSurface(0, width, height, depth, redChannel, greenChannel, blueChannel, alphaChannel)) {}

Bitmap::Bitmap(void* pixels, std::int32_t width, std::int32_t height, std::int32_t depth,
               std::uint32_t redChannel, std::uint32_t greenChannel, std::uint32_t blueChannel,
               std::uint32_t alphaChannel) noexcept
    : _handle(SDL_CreateRGBSurfaceFrom(pixels, width, height, depth, width * (depth >> 3), redChannel,
                                       greenChannel, blueChannel, alphaChannel)) {}

Bitmap::Bitmap(Bitmap&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
    if (this != &other) {
        dispose();
        _handle = std::exchange(other._handle, nullptr);
    }
    return *this;
}

Bitmap::~Bitmap() { dispose(); }

namespace {

struct CloseStream {
    void operator()(SDL_RWops* stream) const noexcept { SDL_RWclose(stream); }
};

std::string sizeText(std::uint64_t width, std::uint64_t height) {
    return std::to_string(width) + " x " + std::to_string(height) + " pixels";
}

// Refuses what `Bitmap::refusedSize` names.
void requireLoadableSize(const std::string& file, std::uint64_t width, std::uint64_t height,
                         std::uint32_t maxTextureSide) {
    if (std::optional<std::string> refusal = Bitmap::refusedSize(file, width, height, maxTextureSide)) {
        throw platform::Exception(std::move(*refusal), FR_HERE);
    }
}

// Every decode keeps one rule: beside its image and the file itself (which
// the image library reads whole, as the user gave it), it holds at most
// `kMaxDecodeBytes` (1 GiB), whichever library allocates, and it is done or
// refused within 10 s (`kDecodeTimeUnits`): what it may do beside its
// image's own pass is what the 10 s leave after that pass, measured per
// format and per pixel (`decodeWorkLimit`), so a smaller image may take more
// scans, layers or look-ups than a larger one. The bytes are those asked
// for, touched or not: address space, which is what a user under `ulimit -v`
// meets (libwebp reserves the prefix-code tables of every group a lossless
// WEBP, or a lossy WEBP's lossless alpha, names, 1.3 GB for a 352 KB file,
// and touches a quarter of them; they count whole). A format whose buffers
// beside the image grow with it has a largest image of its own, below the
// loader's, that leaves them room (a lossless WEBP:
// `kMaxLosslessWebpPixels`). A file whose header declares more is refused
// here, before decoding, naming what and how much; SDL's memory functions
// (decodememory.hpp) and libjpeg's own ceiling (`JPEGMEM`, set in
// platform/process.cpp) hold what the header walk cannot see.
//
// Over its kind's largest image: "<file> is 16384 x 15873 pixels, too large
// for a lossless WEBP: at most 260046848 pixels (16384 x 15872, so that ...)".
void requireWithinPixelLimit(const std::string& file, const ImageHeader& header) {
    if (!header.size || !header.pixelLimit) return;
    const std::uint64_t width = header.size->width, height = header.size->height;
    if (width * height <= header.pixelLimit->pixels) return;
    throw platform::Exception(file + " is " + sizeText(width, height) + ", too large for " + header.pixelLimit->kind +
                                  ": at most " + std::to_string(header.pixelLimit->pixels) + " pixels (" +
                                  header.pixelLimit->why + ")",
                              FR_HERE);
}

// Over bytes: "<file> is a TIF image whose decoder would need N bytes for
// one tile, more than the M it may take".
void requireDecodableCost(const std::string& file, const ImageHeader& header) {
    if (!header.cost || header.cost->bytes <= header.cost->limit) return;
    // "an" before the letters whose names start with a vowel sound (XCF)
    const char* article = std::strchr("AEFHILMNORSX", header.format[0]) != nullptr ? "an " : "a ";
    throw platform::Exception(file + " is " + article + header.format + " image whose decoder would need " +
                                  std::to_string(header.cost->bytes) + " bytes for " + header.cost->what +
                                  ", more than the " + std::to_string(header.cost->limit) + " it may take",
                              FR_HERE);
}

// Over time: "<file> is a progressive JPEG of 1000 scans over 4194304
// blocks, whose decoding would take N units of work (about a nanosecond
// each), more than the M it may take".
void requireDecodableWork(const std::string& file, const ImageHeader& header) {
    if (!header.work || header.work->units <= header.work->limit) return;
    throw platform::Exception(file + " is " + header.work->what + ", whose decoding would take " +
                                  std::to_string(header.work->units) +
                                  " units of work (about a nanosecond each), more than the " +
                                  std::to_string(header.work->limit) + " it may take",
                              FR_HERE);
}

// Beyond any limit: "<file> is an XPM image of 2 x 1 pixels and 1 colours
// of 1 characters with a pixel of a character no colour has: its decoder
// would crash".
void requireNoDecoderFault(const std::string& file, const ImageHeader& header) {
    if (!header.fault) return;
    throw platform::Exception(file + " is " + header.fault->what + ": its decoder would " + header.fault->outcome,
                              FR_HERE);
}

}  // namespace

std::optional<std::string> Bitmap::refusedSize(std::string_view name, std::uint64_t width, std::uint64_t height,
                                               std::uint32_t maxTextureSide) {
    if (maxTextureSide != kAnySide && (width > maxTextureSide || height > maxTextureSide)) {
        return std::string(name) + " is " + sizeText(width, height) + ", too large for a texture: at most " +
               std::to_string(maxTextureSide) + " pixels a side (GL_MAX_TEXTURE_SIZE)";
    }
    if (width * height > kMaxPixels) {
        return std::string(name) + " is " + sizeText(width, height) + ", too large for an image: at most " +
               std::to_string(kMaxPixels) + " pixels (1 GiB at 4 bytes a pixel)";
    }
    return std::nullopt;
}

Bitmap Bitmap::load(const std::string& file) { return load(file, kAnySide); }

// What IMG_Load does (the file's extension tells the formats without a
// signature, such as TGA), with the size checked between the header and the
// decoder. A path that does not open keeps SDL's own text as the message.
Bitmap Bitmap::load(const std::string& file, std::uint32_t maxTextureSide) {
    platform::requireRegularFile(file);
    const std::unique_ptr<SDL_RWops, CloseStream> source(SDL_RWFromFile(file.c_str(), "rb"));
    if (!source) throw platform::Exception(SDL_GetError(), FR_HERE);
    const char* extension = std::strrchr(file.c_str(), '.');
    const char* type = extension == nullptr ? nullptr : extension + 1;
    const ImageHeader header = readImageHeader(source.get(), type);
    if (header.sizedByDecoding) {
        throw platform::Exception(file + " is an " + header.format +
                                      " image, which is not loaded: its size is known only once it is drawn",
                                  FR_HERE);
    }
    if (header.size) requireLoadableSize(file, header.size->width, header.size->height, maxTextureSide);
    requireWithinPixelLimit(file, header);
    requireNoDecoderFault(file, header);
    requireDecodableCost(file, header);
    requireDecodableWork(file, header);
    Bitmap bitmap(decodeImage(source.get(), type, file));
    requireLoadableSize(file, static_cast<std::uint64_t>(bitmap.width()), static_cast<std::uint64_t>(bitmap.height()),
                        maxTextureSide);
    return bitmap;
}

void Bitmap::dispose() {
    if (_handle != nullptr) {
        SDL_FreeSurface(_handle);
        _handle = nullptr;
    }
}

void Bitmap::save(const std::string& file) const {
    FR_ASSERT(_handle != nullptr, "Bitmap::save needs a valid bitmap");
    SDL_SaveBMP_RW(_handle, SDL_RWFromFile(file.c_str(), "wb"), 1);
}

Bitmap Bitmap::convert(const SDL_PixelFormat* format) const {
    FR_ASSERT(_handle != nullptr, "Bitmap::convert needs a valid bitmap");
    return Bitmap(SDL_ConvertSurface(_handle, format, 0));
}

std::uint32_t Bitmap::mapRGB(Color color) const {
    FR_ASSERT(_handle != nullptr, "Bitmap::mapRGB needs a valid bitmap");
    return SDL_MapRGB(_handle->format, color.R(), color.G(), color.B());
}

std::uint32_t Bitmap::mapRGBA(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) const {
    FR_ASSERT(_handle != nullptr, "Bitmap::mapRGBA needs a valid bitmap");
    return SDL_MapRGBA(_handle->format, r, g, b, a);
}

void Bitmap::fill(Color color) { SDL_FillRect(_handle, nullptr, mapRGB(color)); }

void Bitmap::fill(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, Color color) {
    const SDL_Rect rect{x, y, width, height};
    SDL_FillRect(_handle, &rect, mapRGB(color));
}

std::uint32_t* Bitmap::pixelWord(std::int32_t x, std::int32_t y) const {
    FR_ASSERT(_handle != nullptr, "pixel access needs a valid bitmap");
    FR_ASSERT(_handle->format->BytesPerPixel == 4 && _handle->pitch == _handle->w * 4,
              "pixel access needs 4 bytes per pixel and rows without gaps");
    FR_ASSERT(x >= 0 && y >= 0 && x < width() && y < height(), "pixel outside the bitmap");
    const auto index = static_cast<std::size_t>(y) * static_cast<std::size_t>(width()) + static_cast<std::size_t>(x);
    return static_cast<std::uint32_t*>(_handle->pixels) + index;
}

Color Bitmap::getPixel(std::int32_t x, std::int32_t y) const {
    const std::uint32_t word = *pixelWord(x, y);
    Color color;
    SDL_GetRGB(word, _handle->format, &color.R(), &color.G(), &color.B());
    return color;
}

std::array<std::uint8_t, 4> Bitmap::getPixelRGBA(std::int32_t x, std::int32_t y) const {
    const std::uint32_t word = *pixelWord(x, y);
    std::array<std::uint8_t, 4> rgba{};
    SDL_GetRGBA(word, _handle->format, &rgba[0], &rgba[1], &rgba[2], &rgba[3]);
    return rgba;
}

void Bitmap::setPixel(std::int32_t x, std::int32_t y, Color color) { *pixelWord(x, y) = mapRGB(color); }

void Bitmap::setPixelRGBA(std::int32_t x, std::int32_t y, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                          std::uint8_t a) {
    *pixelWord(x, y) = mapRGBA(r, g, b, a);
}

}  // namespace vela
