// Texture: one OpenGL 2D texture with the filter and wrap settings applied
// whenever its image is (re)uploaded, and the per-thread 1 × 1 white texture.
//
// Textures come from image files (through Bitmap), from bitmaps, or empty at
// a given size (the window's off-screen image). A texture owns its GL name:
// it is move-only and deletes the name in `dispose()` and its destructor.
// Every operation runs on the thread that owns the GL context.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "vela/core/idisposable.hpp"
#include "vela/core/iverifiable.hpp"

namespace vela {

class Bitmap;

/// Filters; each value is the OpenGL constant.
enum class TextureFilterMode : std::int32_t {
    Linear = 9729,
    Nearest = 9728,
    NearestMipmapNearest = 9984,
    LinearMipmapNearest = 9985,
    NearestMipmapLinear = 9986,
    LinearMipmapLinear = 9987,
};

/// Wrap modes; each value is the OpenGL constant.
enum class TextureClampMode : std::int32_t {
    ClampToBorder = 33069,
    ClampToEdge = 33071,
    Repeat = 10497,
    Mirror = 33648,
};

class Texture : public virtual IDisposable, public virtual IVerifiable {
public:
    /// Raw pixel bytes: empty means "no data" (storage without contents);
    /// otherwise the whole image, rows starting at multiples of 4 bytes.
    using Bytes = std::span<const std::byte>;

    /// An empty texture (no GL name) with the start settings.
    Texture() = default;
    /// Loads the image file through `Bitmap::load` and uploads it; an image
    /// with a side above GL_MAX_TEXTURE_SIZE is refused, before decoding when
    /// its header tells the size. Only the two linear-mipmap `min` filters
    /// turn mipmaps on.
    Texture(const std::string& file, TextureFilterMode min, TextureFilterMode mag, TextureClampMode wrapX,
            TextureClampMode wrapY);

    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    Texture(Texture&& other) noexcept;
    Texture& operator=(Texture&& other) noexcept;
    virtual ~Texture();

    virtual std::uint32_t id() const noexcept { return _id; }
    virtual std::uint32_t width() const noexcept { return _width; }
    virtual std::uint32_t height() const noexcept { return _height; }

    // Uploads. `create` makes a new GL name (bound on the active unit);
    // `recreate` reuses the current one (bound on unit 0). The short forms
    // use GL_RGBA, and `mode` as internal format with unsigned bytes. A
    // non-empty `pixels` smaller than the image stops with a fatal assertion.
    // An upload OpenGL refuses raises "OpenGL ErrorCode N" (as do `resize`
    // and the bitmap uploads) and leaves the texture's image as it was; a
    // failed `create` keeps no name.
    virtual void create(std::uint32_t width, std::uint32_t height, Bytes pixels);
    virtual void recreate(std::uint32_t width, std::uint32_t height, Bytes pixels);
    virtual void create(std::uint32_t width, std::uint32_t height, std::int32_t mode, Bytes pixels);
    virtual void recreate(std::uint32_t width, std::uint32_t height, std::int32_t mode, Bytes pixels);
    virtual void create(std::uint32_t width, std::uint32_t height, std::int32_t inMode, std::int32_t mode,
                        Bytes pixels, std::int32_t type);
    virtual void recreate(std::uint32_t width, std::uint32_t height, std::int32_t inMode, std::int32_t mode,
                          Bytes pixels, std::int32_t type);

    /// Uploads the filter and wrap settings (and mipmaps with anisotropy 16
    /// when enabled); leaves unit 0 active.
    virtual void applyParameters();
    /// Makes unit GL_TEXTURE0 + `unit` active and binds the texture there;
    /// the unit stays active.
    virtual void bind(std::uint32_t unit);
    /// `create` from the bitmap's pixels, as RGBA for 4 bytes per pixel and
    /// RGB otherwise. Raises "<name> is invalid!" for a bitmap without a surface.
    virtual void fromBitmap(const Bitmap& bitmap, std::string_view name);
    /// The same through `recreate`: the texture keeps its name.
    virtual void recreateFromBitmap(const Bitmap& bitmap, std::string_view name);
    /// Replaces the image by one of a new size with the stored formats (and
    /// unsigned bytes); the name and its parameters stay.
    virtual void resize(std::uint32_t width, std::uint32_t height, Bytes pixels);
    /// Deletes the GL name if one is held; a second call does nothing.
    void dispose() override;
    bool valid() const override { return _id != 0; }

    /// The widest and tallest image the current context's textures may hold
    /// (GL_MAX_TEXTURE_SIZE); `Bitmap::kAnySide`, no limit, when no context
    /// is current on the calling thread (OpenGL is not asked then) or it does
    /// not tell. Pass it on to `Bitmap::load` and `Bitmap::refusedSize`.
    static std::uint32_t maxSide();

    /// The calling thread's 1 × 1 opaque white texture; null before `load()`.
    static Texture* white() noexcept;
    /// Makes the calling thread's white texture.
    static void load();

    // Settings, applied by the next create, recreate or applyParameters.
    bool enableMipMaps = false;
    std::int32_t minFilter = static_cast<std::int32_t>(TextureFilterMode::Linear);
    std::int32_t magFilter = static_cast<std::int32_t>(TextureFilterMode::Linear);
    std::int32_t wrapX = static_cast<std::int32_t>(TextureClampMode::Repeat);
    std::int32_t wrapY = static_cast<std::int32_t>(TextureClampMode::Repeat);
    /// Internal format and pixel format of the last upload.
    std::int32_t inMode = 0;
    std::int32_t mode = 0;

private:
    void upload(bool newName, std::uint32_t width, std::uint32_t height, std::int32_t inMode, std::int32_t mode,
                Bytes pixels, std::int32_t type);
    void uploadBitmap(bool newName, const Bitmap& bitmap, std::string_view name);
    friend struct WhiteTextureSlot;

    std::uint32_t _id = 0;
    std::uint32_t _width = 0;
    std::uint32_t _height = 0;
};

}  // namespace vela
