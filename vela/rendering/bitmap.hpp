// Bitmap: the engine's image in main memory, owning one SDL surface.
//
// Loads image files through SDL2_image, saves BMP files, converts, fills and
// reads or writes single pixels. Textures upload a bitmap's pixel memory as it
// lies (vela/rendering/texture.hpp). A bitmap built over caller memory does
// not own that memory: it must stay alive and in place while the bitmap
// holds its surface.
#pragma once

#include <SDL_surface.h>

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "vela/core/idisposable.hpp"
#include "vela/core/iverifiable.hpp"
#include "vela/rendering/color.hpp"

namespace vela {

class Bitmap : public virtual IVerifiable, public virtual IDisposable {
public:
    /// Takes over `surface` (may be null: the bitmap is then not valid).
    explicit Bitmap(SDL_Surface* surface = nullptr) noexcept : _handle(surface) {}
    /// A new surface of the size, depth and channel masks; not valid when
    /// SDL cannot make it.
    Bitmap(std::int32_t width, std::int32_t height, std::int32_t depth, std::uint32_t redChannel,
           std::uint32_t greenChannel, std::uint32_t blueChannel, std::uint32_t alphaChannel) noexcept;
    /// A surface over `pixels` (not copied, not owned), rows of
    /// width × depth / 8 bytes; not valid when SDL cannot make it.
    Bitmap(void* pixels, std::int32_t width, std::int32_t height, std::int32_t depth, std::uint32_t redChannel,
           std::uint32_t greenChannel, std::uint32_t blueChannel, std::uint32_t alphaChannel) noexcept;

    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;
    Bitmap(Bitmap&& other) noexcept;
    Bitmap& operator=(Bitmap&& other) noexcept;
    virtual ~Bitmap();

    /// A bitmap owning `surface`.
    static Bitmap fromSurface(SDL_Surface* surface) noexcept { return Bitmap(surface); }
    /// Reads an image file with SDL2_image; what its decoders write to
    /// standard error is kept off the console (imagedecoder.hpp). Raises
    /// `platform::Exception` whose message is SDL's error text when it cannot
    /// be read (with the decoder's words, or naming the file when SDL gives
    /// no text, see imagedecoder.hpp);
    /// `platform::FileException` naming a path that is not a regular file;
    /// `platform::Exception` naming the file, its size and the limit for an
    /// image of more than `kMaxPixels` pixels (refused before decoding when
    /// the header tells the size, see imageheader.hpp), naming the file and
    /// what its decoder would allocate or go through besides the image, or
    /// how long it would take, when the header declares more than that may
    /// be (refused before decoding, see `DecodeCost` and `DecodeWork` in
    /// imageheader.hpp), and naming an SVG file, whose
    /// size is known only once drawn.
    static Bitmap load(const std::string& file);
    /// The same, refusing also an image wider or taller than
    /// `maxTextureSide` (the context's GL_MAX_TEXTURE_SIZE), before decoding
    /// when the header tells the size.
    static Bitmap load(const std::string& file, std::uint32_t maxTextureSide);

    /// The `maxTextureSide` that sets no texture limit: what `load(file)`
    /// passes, and what `Texture::maxSide()` gives without a context.
    static constexpr std::uint32_t kAnySide = std::numeric_limits<std::uint32_t>::max();
    /// The most pixels a loaded image may have: 1 GiB at 4 bytes a pixel.
    static constexpr std::uint64_t kMaxPixels = std::uint64_t{1} << 28;
    /// Why an image `name` of `width` × `height` pixels may not be made, or
    /// nothing when it may: a side above `maxTextureSide` ("<name> is W x H
    /// pixels, too large for a texture: at most N pixels a side
    /// (GL_MAX_TEXTURE_SIZE)") or more than `kMaxPixels` pixels; `kAnySide`
    /// sets no texture limit (and 0 allows no pixel at all). Callers raise
    /// the text where they refuse, before anything is allocated.
    static std::optional<std::string> refusedSize(std::string_view name, std::uint64_t width, std::uint64_t height,
                                                  std::uint32_t maxTextureSide);

    /// The surface, lent: the bitmap keeps owning it. May be null.
    virtual SDL_Surface* surface() const noexcept { return _handle; }
    bool valid() const override { return _handle != nullptr; }
    /// Size in pixels; 0 when not valid.
    virtual std::int32_t width() const noexcept { return _handle ? _handle->w : 0; }
    virtual std::int32_t height() const noexcept { return _handle ? _handle->h : 0; }
    /// Frees the surface; a second call does nothing.
    void dispose() override;

    // Everything below needs a surface; on a bitmap that is not valid each
    // stops with a fatal assertion instead of touching a null surface.

    /// Writes the surface as a BMP file; failures are not reported.
    virtual void save(const std::string& file) const;
    /// A new bitmap of the surface converted to `format`; not valid when the
    /// conversion fails. This bitmap is unchanged.
    virtual Bitmap convert(const SDL_PixelFormat* format) const;
    virtual std::uint32_t mapRGB(Color color) const;
    virtual std::uint32_t mapRGBA(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) const;
    /// Fills the whole surface with `color`; failures are not reported.
    virtual void fill(Color color);
    /// Fills the rectangle (left x, top y, width, height), clipped by SDL.
    virtual void fill(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, Color color);

    // Single pixels, x to the right and y downwards from the top-left pixel.
    // The pixel is the 32-bit word at index y × width + x, so these need a
    // surface of 4 bytes per pixel with rows of exactly width × 4 bytes and
    // a point inside it; anything else stops with a fatal assertion.
    virtual Color getPixel(std::int32_t x, std::int32_t y) const;
    virtual std::array<std::uint8_t, 4> getPixelRGBA(std::int32_t x, std::int32_t y) const;
    virtual void setPixel(std::int32_t x, std::int32_t y, Color color);
    virtual void setPixelRGBA(std::int32_t x, std::int32_t y, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                              std::uint8_t a);

private:
    std::uint32_t* pixelWord(std::int32_t x, std::int32_t y) const;

    SDL_Surface* _handle = nullptr;
};

}  // namespace vela
