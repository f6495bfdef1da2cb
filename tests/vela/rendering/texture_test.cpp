// Texture on a real context: uploads, the mipmap rule, bitmaps, units,
// resizing, release and the white texture.
#include "vela/rendering/texture.hpp"

#include <SDL_image.h>
#include <glad/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "platform/exception.hpp"
#include "tests/support/glcontext.hpp"
#include "tests/vela/rendering/zeropng.hpp"
#include "vela/rendering/bitmap.hpp"

namespace {

using testsupport::GlTest;
using vela::Bitmap;
using vela::Color;
using vela::Texture;
using vela::TextureClampMode;
using vela::TextureFilterMode;

// Tests Texture against a live OpenGL context. Pixel data is uploaded through create, recreate,
// resize and the bitmap paths, then read back with glGetTexImage and glGet* queries. The cases
// cover the settings fields (filters, wraps, mipmaps) that are applied on upload and the checks on
// input length. They also cover pixel formats and row pitch for bitmaps, which texture unit is
// active afterwards, and how the GL name behaves when an upload fails. They further cover the
// texture-size limit, which depends on the current context and is checked before decoding where
// the file header allows, and the per-thread white texture. Temporary image files are named per
// test and removed in TearDown.
static_assert(!std::is_copy_constructible_v<Texture> && !std::is_copy_assignable_v<Texture>);
static_assert(std::is_nothrow_move_constructible_v<Texture> && std::is_nothrow_move_assignable_v<Texture>);

// The enumerators equal their GL constants, so a mode can be cast straight into minFilter, wrapX
// and the other fields, and the checks below compare them with the GL values.
static_assert(static_cast<int>(TextureFilterMode::Linear) == GL_LINEAR);
static_assert(static_cast<int>(TextureFilterMode::Nearest) == GL_NEAREST);
static_assert(static_cast<int>(TextureFilterMode::NearestMipmapNearest) == GL_NEAREST_MIPMAP_NEAREST);
static_assert(static_cast<int>(TextureFilterMode::LinearMipmapNearest) == GL_LINEAR_MIPMAP_NEAREST);
static_assert(static_cast<int>(TextureFilterMode::NearestMipmapLinear) == GL_NEAREST_MIPMAP_LINEAR);
static_assert(static_cast<int>(TextureFilterMode::LinearMipmapLinear) == GL_LINEAR_MIPMAP_LINEAR);
static_assert(static_cast<int>(TextureClampMode::ClampToBorder) == GL_CLAMP_TO_BORDER);
static_assert(static_cast<int>(TextureClampMode::ClampToEdge) == GL_CLAMP_TO_EDGE);
static_assert(static_cast<int>(TextureClampMode::Repeat) == GL_REPEAT);
static_assert(static_cast<int>(TextureClampMode::Mirror) == GL_MIRRORED_REPEAT);

// Used only as the parameter name read back with glGetTexParameterfv in the mipmap test.
constexpr GLenum kMaxAnisotropy = 0x84FE;

class TextureTest : public GlTest {
protected:
    // The bound texture's parameter and level sizes, through unit 0.
    static GLint parameter(const Texture& texture, GLenum name) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture.id());
        GLint value = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
        return value;
    }
    static GLint levelWidth(const Texture& texture, GLint level) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture.id());
        GLint value = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &value);
        return value;
    }
    // The texels of level 0 as RGBA bytes, row 0 first.
    static std::vector<std::uint8_t> texels(const Texture& texture) {
        // width × height × 4 bytes: glGetTexImage is asked for RGBA bytes whatever the stored
        // format, so a 2 × 2 texture needs 16.
        std::vector<std::uint8_t> out(static_cast<std::size_t>(texture.width()) * texture.height() * 4);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture.id());
        // With pack alignment 1, rows are written with no padding, so the buffer size above is
        // exact for any width.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
        return out;
    }
    // The name combines the run's seed and the current test's name, so the same base name in
    // different tests gives different files. Every path is recorded so that TearDown deletes it
    // even when an assertion aborts the test.
    std::string imageFile(const std::string& name, const std::string& extension = ".bmp") {
        const auto path = std::filesystem::temp_directory_path() /
                          (name + "-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name() + extension);
        _files.push_back(path);
        return path.string();
    }
    // The files are removed before the base TearDown runs.
    void TearDown() override {
        for (const auto& f : _files) std::filesystem::remove(f);
        GlTest::TearDown();
    }

private:
    std::vector<std::filesystem::path> _files;
};

// The masks give the layout the test comments call RGBA in memory order, 4 bytes a pixel with no
// padding.
Bitmap rgbaBitmap(int width, int height) {
    return Bitmap(width, height, 32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000);
}

// A default Texture has no GL name, and dispose on it does nothing.
TEST_F(TextureTest, NewTextureHasTheStartSettingsAndNoName) {
    Texture texture;
    EXPECT_FALSE(texture.valid());
    EXPECT_EQ(texture.id(), 0u);
    EXPECT_FALSE(texture.enableMipMaps);
    EXPECT_EQ(texture.minFilter, GL_LINEAR);
    EXPECT_EQ(texture.magFilter, GL_LINEAR);
    EXPECT_EQ(texture.wrapX, GL_REPEAT);
    EXPECT_EQ(texture.wrapY, GL_REPEAT);
    texture.dispose();  // never created: nothing
    EXPECT_FALSE(texture.valid());
}

TEST_F(TextureTest, CreateUploadsAndAppliesTheSettings) {
    const std::array<std::uint8_t, 2 * 2 * 4> pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    Texture texture;
    texture.minFilter = GL_NEAREST;
    texture.magFilter = GL_NEAREST;
    texture.wrapX = GL_CLAMP_TO_EDGE;
    texture.wrapY = GL_MIRRORED_REPEAT;
    // Sixteen bytes for 2 × 2 RGBA. The settings assigned above are applied during the upload, and
    // the texels come back exactly as given.
    texture.create(2, 2, std::as_bytes(std::span(pixels)));
    ASSERT_TRUE(texture.valid());
    EXPECT_EQ(texture.width(), 2u);
    EXPECT_EQ(texture.height(), 2u);
    EXPECT_EQ(texture.inMode, GL_RGBA);
    EXPECT_EQ(texture.mode, GL_RGBA);
    EXPECT_EQ(parameter(texture, GL_TEXTURE_MIN_FILTER), GL_NEAREST);
    EXPECT_EQ(parameter(texture, GL_TEXTURE_MAG_FILTER), GL_NEAREST);
    EXPECT_EQ(parameter(texture, GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
    EXPECT_EQ(parameter(texture, GL_TEXTURE_WRAP_T), GL_MIRRORED_REPEAT);
    const std::vector<std::uint8_t> read = texels(texture);
    EXPECT_EQ(read, std::vector<std::uint8_t>(pixels.begin(), pixels.end()));
}

// A zero size or an empty span still produces a GL name. With GL_RGB and no data, storage for 8 ×
// 4 texels is allocated.
TEST_F(TextureTest, EmptyCreateOfSizeZeroIsValid) {
    Texture texture;
    texture.create(0, 0, {});
    EXPECT_TRUE(texture.valid());
    EXPECT_EQ(texture.width(), 0u);
    EXPECT_EQ(texture.height(), 0u);
    Texture storage;
    storage.create(8, 4, GL_RGB, {});  // storage without contents
    EXPECT_TRUE(storage.valid());
    EXPECT_EQ(levelWidth(storage, 0), 8);
    EXPECT_EQ(storage.mode, GL_RGB);
}

// The span's length is checked against the image size before upload, with platform::AssertError on
// a shortfall. RGBA 2 × 2 needs 4 × 4 = 16 bytes, so 15 fails.
TEST_F(TextureTest, PixelsShorterThanTheImageStop) {
    const std::array<std::byte, 15> few{};
    Texture texture;
    EXPECT_THROW(texture.create(2, 2, few), platform::AssertError);  // needs 16
    // RGB rows start at multiples of 4: 2 × 2 RGB needs 8 + 6 bytes.
    const std::array<std::byte, 13> rgb{};
    EXPECT_THROW(texture.create(2, 2, GL_RGB, rgb), platform::AssertError);
    const std::array<std::byte, 14> enough{};
    // 14 bytes is exactly enough: row 0 padded to 8 bytes, plus the 6 bytes of the last row.
    EXPECT_NO_THROW(texture.create(2, 2, GL_RGB, enough));
    // One byte short of four 4-byte floats.
    const std::array<std::byte, 4 * 2 * 2 - 1> floats{};
    EXPECT_THROW(texture.create(2, 2, GL_R32F, GL_RED, floats, GL_FLOAT), platform::AssertError);
    const std::array<std::byte, 4 * 2 * 2> fourFloats{};
    // recreate accepts a separate internal format (GL_R32F), pixel format (GL_RED) and data type,
    // and stores both formats.
    EXPECT_NO_THROW(texture.recreate(2, 2, GL_R32F, GL_RED, fourFloats, GL_FLOAT));
    EXPECT_EQ(texture.inMode, GL_R32F);
    EXPECT_EQ(texture.mode, GL_RED);
    // The same 16 bytes that held 2 × 2 floats are too few for a 5 × 4 image.
    EXPECT_THROW(texture.resize(5, 4, fourFloats), platform::AssertError);  // rows of 8 bytes
}

// Only the two Linear…Mipmap… minifying filters turn on mipmaps. Both Nearest…Mipmap… filters and
// the plain ones do not. An 8 × 8 image then has level 1 at width 4 and level 3 at width 1, and
// anisotropy is set to 16 clamped to the driver maximum. Without mipmaps, level 1 does not exist
// (width 0) and anisotropy stays at 1.
TEST_F(TextureTest, MipmapRuleForAllSixFilters) {
    Bitmap bitmap = rgbaBitmap(8, 8);
    bitmap.fill(Color::Peru);
    const std::string path = imageFile("mips");
    bitmap.save(path);

    GLfloat maxAnisotropy = 0;
    glGetFloatv(0x84FF, &maxAnisotropy);  // GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT
    const struct {
        TextureFilterMode min;
        bool mipmaps;
    } cases[] = {
        {TextureFilterMode::Linear, false},
        {TextureFilterMode::Nearest, false},
        {TextureFilterMode::NearestMipmapNearest, false},
        {TextureFilterMode::NearestMipmapLinear, false},
        {TextureFilterMode::LinearMipmapNearest, true},
        {TextureFilterMode::LinearMipmapLinear, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.min));
        const Texture texture(path, c.min, TextureFilterMode::Nearest, TextureClampMode::ClampToEdge,
                              TextureClampMode::Repeat);
        EXPECT_EQ(texture.enableMipMaps, c.mipmaps);
        EXPECT_EQ(texture.minFilter, static_cast<int>(c.min));
        EXPECT_EQ(parameter(texture, GL_TEXTURE_MIN_FILTER), static_cast<int>(c.min));
        EXPECT_EQ(parameter(texture, GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
        EXPECT_EQ(levelWidth(texture, 1), c.mipmaps ? 4 : 0);  // level 1 exists only with mipmaps
        EXPECT_EQ(levelWidth(texture, 3), c.mipmaps ? 1 : 0);
        GLfloat anisotropy = 0;
        glGetTexParameterfv(GL_TEXTURE_2D, kMaxAnisotropy, &anisotropy);
        EXPECT_EQ(anisotropy, c.mipmaps ? std::min(16.0f, maxAnisotropy) : 1.0f);
    }
}

// A PNG with an alpha channel arrives as RGBA, with pixel (0, 0) opaque red and pixel (2, 1) at
// index 1 × 3 + 2 = 5, so its alpha is byte 5 × 4 + 3.
TEST_F(TextureTest, PngFileWithAlphaUploadsAsRgba) {
    Bitmap bitmap = rgbaBitmap(3, 2);
    bitmap.fill(Color::Black);
    bitmap.setPixelRGBA(0, 0, 255, 0, 0, 255);
    bitmap.setPixelRGBA(2, 1, 10, 20, 30, 0);  // fully transparent
    // Only the name without ".png" is recorded for TearDown, so the test deletes the .png itself
    // once it is loaded.
    const std::string path = imageFile("atlas") + ".png";
    ASSERT_EQ(IMG_SavePNG(bitmap.surface(), path.c_str()), 0) << SDL_GetError();
    const Texture texture(path, TextureFilterMode::Nearest, TextureFilterMode::Nearest, TextureClampMode::Repeat,
                          TextureClampMode::Repeat);
    std::filesystem::remove(path);
    EXPECT_EQ(texture.mode, GL_RGBA);
    EXPECT_EQ(texture.width(), 3u);
    EXPECT_EQ(texture.height(), 2u);
    const std::vector<std::uint8_t> read = texels(texture);
    EXPECT_EQ((std::vector<std::uint8_t>(read.begin(), read.begin() + 4)), (std::vector<std::uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ(read[5 * 4 + 3], 0);
}

// A missing file throws with SDL's own error text as the message.
TEST_F(TextureTest, FileConstructorErrors) {
    try {
        const Texture texture(imageFile("missing"), TextureFilterMode::Nearest, TextureFilterMode::Nearest,
                              TextureClampMode::Repeat, TextureClampMode::Repeat);
        FAIL() << "no exception";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(std::string(e.message()), std::string(SDL_GetError()));
    }
}

// The bytes are uploaded in the order they lie in memory. The 24-bit bitmap is sent as GL_RGB
// without swapping, so color (1, 2, 3) reads back as 3, 2, 1, and glGetTexImage supplies alpha 255
// for an RGB texture. 3 × 2 texels read as RGBA give 24 bytes.
TEST_F(TextureTest, BitmapsUploadAsTheirBytesLie) {
    // 32 bits: RGBA in memory order.
    Bitmap rgba = rgbaBitmap(2, 1);
    rgba.setPixelRGBA(0, 0, 10, 20, 30, 40);
    rgba.setPixelRGBA(1, 0, 50, 60, 70, 80);
    Texture fromRgba;
    fromRgba.fromBitmap(rgba, "Bitmap");
    EXPECT_EQ(fromRgba.mode, GL_RGBA);
    EXPECT_EQ(fromRgba.inMode, GL_RGBA);
    EXPECT_EQ(texels(fromRgba), (std::vector<std::uint8_t>{10, 20, 30, 40, 50, 60, 70, 80}));

    // 24 bits, bytes B, G, R in memory: uploaded as RGB unswapped, so red and
    // blue trade places. Width 3 gives SDL's padded pitch of 12 bytes.
    Bitmap bgr(3, 2, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0);
    ASSERT_TRUE(bgr.valid());
    ASSERT_EQ(bgr.surface()->pitch, 12);
    bgr.fill(Color(1, 2, 3));
    bgr.fill(2, 1, 1, 1, Color(200, 100, 50));
    Texture fromBgr;
    fromBgr.fromBitmap(bgr, "Bitmap");
    EXPECT_EQ(fromBgr.mode, GL_RGB);
    const std::vector<std::uint8_t> read = texels(fromBgr);
    ASSERT_EQ(read.size(), 24u);
    EXPECT_EQ((std::vector<std::uint8_t>(read.begin(), read.begin() + 4)), (std::vector<std::uint8_t>{3, 2, 1, 255}));
    EXPECT_EQ((std::vector<std::uint8_t>(read.end() - 4, read.end())), (std::vector<std::uint8_t>{50, 100, 200, 255}));
}

// SDL keeps the caller's 9-byte pitch, so the upload must set the unpack row length or alignment
// to match it and restore the defaults afterwards. The bytes hold 1 to 18, so texel 3 (row 1,
// column 0) starts with byte 9, value 10, and texel 5 ends with byte 17, value 18.
TEST_F(TextureTest, BitmapOverCallerMemoryWithItsOwnPitch) {
    // Three RGB pixels a row with no padding: rows of 9 bytes, not 12.
    std::array<std::uint8_t, 18> pixels{};
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i + 1);
    const Bitmap bitmap(pixels.data(), 3, 2, 24, 0x0000FF, 0x00FF00, 0xFF0000, 0);
    ASSERT_TRUE(bitmap.valid());
    ASSERT_EQ(bitmap.surface()->pitch, 9);
    Texture texture;
    texture.fromBitmap(bitmap, "Bitmap");
    const std::vector<std::uint8_t> read = texels(texture);
    ASSERT_EQ(read.size(), 24u);
    EXPECT_EQ(read[3 * 4 + 0], 10);  // row 1 starts at byte 9 of the caller's memory
    EXPECT_EQ(read[5 * 4 + 2], 18);
    GLint rowLength = -1;
    GLint alignment = -1;
    glGetIntegerv(GL_UNPACK_ROW_LENGTH, &rowLength);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(rowLength, 0);  // the defaults are back
    EXPECT_EQ(alignment, 4);
}

// A 16-bit RGB565 surface is converted to RGBA before upload, and magenta reads back as 255, 0,
// 255, 255.
TEST_F(TextureTest, SmallPixelFormatsAreConvertedToRgba) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 16, SDL_PIXELFORMAT_RGB565);
    ASSERT_NE(surface, nullptr);
    Bitmap bitmap = Bitmap::fromSurface(surface);
    bitmap.fill(Color(255, 0, 255));
    Texture texture;
    texture.fromBitmap(bitmap, "Bitmap");
    EXPECT_EQ(texture.mode, GL_RGBA);
    const std::vector<std::uint8_t> read = texels(texture);
    EXPECT_EQ((std::vector<std::uint8_t>(read.begin(), read.begin() + 4)), (std::vector<std::uint8_t>{255, 0, 255, 255}));
}

// Each null bitmap throws "<name> is invalid!", using the caller's label, from both fromBitmap and
// recreateFromBitmap, and no GL name is created.
TEST_F(TextureTest, InvalidBitmapRaisesItsName) {
    const Bitmap none(nullptr);
    Texture texture;
    const struct {
        const char* name;
        bool recreate;
    } cases[] = {{"Bitmap", false}, {"Glyph page 3", false}, {"Text", true}};
    for (const auto& c : cases) {
        try {
            c.recreate ? texture.recreateFromBitmap(none, c.name) : texture.fromBitmap(none, c.name);
            ADD_FAILURE() << "no exception";
        } catch (const platform::Exception& e) {
            EXPECT_EQ(e.message(), std::string(c.name) + " is invalid!");
        }
    }
    EXPECT_FALSE(texture.valid());
}

// recreateFromBitmap re-specifies the image under the existing GL name, whereas fromBitmap on a
// fresh Texture creates a new one.
TEST_F(TextureTest, RecreateFromBitmapKeepsTheName) {
    Texture texture;
    texture.create(0, 0, {});
    const std::uint32_t name = texture.id();
    Bitmap bitmap = rgbaBitmap(3, 2);
    bitmap.fill(Color::Coral);
    texture.recreateFromBitmap(bitmap, "Text");
    EXPECT_EQ(texture.id(), name);
    EXPECT_EQ(texture.width(), 3u);
    EXPECT_EQ(texture.height(), 2u);
    EXPECT_EQ(texels(texture)[0], Color::Coral.R());
    Texture fresh;
    fresh.fromBitmap(bitmap, "Text");
    EXPECT_TRUE(fresh.valid());
    EXPECT_NE(fresh.id(), name);
}

// recreate on a texture with no name makes OpenGL report an error, which surfaces as "OpenGL
// ErrorCode …".
TEST_F(TextureTest, RecreateWithoutANameRaisesTheGlError) {
    Texture texture;
    try {
        texture.recreate(1, 1, {});
        FAIL() << "no exception";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(std::string(e.message()).rfind("OpenGL ErrorCode ", 0), 0u) << e.message();
    }
    // Drains every pending GL error so that none is left for the next test.
    while (glGetError() != GL_NO_ERROR) {
    }
}

TEST_F(TextureTest, CreateOnAHeldNameReleasesTheEarlierOne) {
    Texture texture;
    texture.create(1, 1, {});
    const GLuint first = texture.id();
    texture.create(2, 2, {});
    EXPECT_TRUE(texture.valid());
    // Passes if the first name was deleted, or if the driver handed the same name out again for
    // the second create.
    EXPECT_FALSE(glIsTexture(first) && first != texture.id());
}

// bind(n) makes unit n active. applyParameters and recreate both leave unit 0 active afterwards,
// whichever unit was active before.
TEST_F(TextureTest, BindSelectsTheUnitAndParametersReturnToUnitZero) {
    Texture texture;
    texture.create(1, 1, {});
    texture.bind(3);
    GLint active = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    EXPECT_EQ(active, GL_TEXTURE0 + 3);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), texture.id());

    texture.applyParameters();
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    EXPECT_EQ(active, GL_TEXTURE0);

    texture.bind(2);
    texture.recreate(1, 1, {});
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    EXPECT_EQ(active, GL_TEXTURE0);
}

// resize re-specifies level 0 under the same name, keeps the stored format (GL_RGB) and re-applies
// the settings fields. The 48 bytes fill 8 × 2 RGB exactly, since rows of 24 bytes need no
// padding.
TEST_F(TextureTest, ResizeKeepsNameAndParameters) {
    Texture texture;
    texture.minFilter = GL_NEAREST;
    texture.wrapY = GL_CLAMP_TO_EDGE;
    texture.create(4, 4, GL_RGB, {});
    const std::uint32_t name = texture.id();
    const std::array<std::uint8_t, 8 * 2 * 3> pixels{};
    texture.resize(8, 2, std::as_bytes(std::span(pixels)));
    EXPECT_EQ(texture.id(), name);
    EXPECT_EQ(texture.width(), 8u);
    EXPECT_EQ(texture.height(), 2u);
    EXPECT_EQ(levelWidth(texture, 0), 8);
    EXPECT_EQ(parameter(texture, GL_TEXTURE_MIN_FILTER), GL_NEAREST);
    EXPECT_EQ(parameter(texture, GL_TEXTURE_WRAP_T), GL_CLAMP_TO_EDGE);
    GLint format = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    EXPECT_EQ(format, GL_RGB);
}

// After the move the source holds no name. Dispose deletes the GL name and a second dispose does
// nothing. In the scoped block, move assignment hands the name to other, which releases it at the
// end of the scope.
TEST_F(TextureTest, DisposeTwiceAndMoves) {
    Texture texture;
    texture.create(1, 1, {});
    const GLuint name = texture.id();
    Texture moved(std::move(texture));
    EXPECT_FALSE(texture.valid());  // a moved-from texture holds nothing
    EXPECT_EQ(moved.id(), name);
    moved.dispose();
    EXPECT_FALSE(moved.valid());
    EXPECT_EQ(glIsTexture(name), GL_FALSE);
    moved.dispose();
    EXPECT_FALSE(moved.valid());
    {
        Texture scoped;
        scoped.create(1, 1, {});
        const GLuint held = scoped.id();
        Texture other;
        other = std::move(scoped);
        EXPECT_EQ(other.id(), held);
    }
}

// After load, this thread has a 1 × 1 opaque white texture with default settings. Another thread,
// without its own load, sees null.
TEST_F(TextureTest, WhiteTextureIsPerThread) {
    Texture::load();
    Texture* white = Texture::white();
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->width(), 1u);
    EXPECT_EQ(white->height(), 1u);
    EXPECT_EQ(texels(*white), (std::vector<std::uint8_t>{255, 255, 255, 255}));
    EXPECT_EQ(white->minFilter, GL_LINEAR);
    EXPECT_FALSE(white->enableMipMaps);
    Texture* other = white;
    std::thread([&] { other = Texture::white(); }).join();
    EXPECT_EQ(other, nullptr);
}

GLint maxTextureSide() {
    GLint side = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
    return side;
}

// The message of the exception `make` raises, or "" when it raises none.
template <typename Make>
std::string failureOf(Make make) {
    try {
        make();
        return "";
    } catch (const platform::Exception& e) {
        return std::string(e.message());
    }
}

// Builds the exact refusal text expected for a too-large file, with the limit read from the
// current context.
std::string tooLargeForATexture(const std::string& path, std::uint32_t width, std::uint32_t height) {
    return path + " is " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels, too large for a texture: at most " + std::to_string(maxTextureSide()) +
           " pixels a side (GL_MAX_TEXTURE_SIZE)";
}

// Each side is checked on its own: one side over the limit is enough. 30000 × 30000 is also
// refused by the side rule.
TEST_F(TextureTest, FilesWithASideAboveTheLargestTextureAreRefused) {
    const auto above = static_cast<std::uint32_t>(maxTextureSide()) + 1;
    // A file cut after its header shows the refusal comes before decoding:
    // the decoder would fail on the missing image data.
    const struct {
        std::uint32_t width, height;
        bool headerOnly;
    } sizes[] = {{above, 16, false}, {16, above, false}, {above, 16, true}, {30000, 30000, false}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        const std::string path = imageFile("wide", ".png");
        const std::string png = testsupport::zeroPng(size.width, size.height);
        // The header-only case keeps just the first 8 + 25 bytes, so the refusal must come from
        // the header alone.
        ASSERT_TRUE(testsupport::writeBytes(path, size.headerOnly ? png.substr(0, 8 + 25) : png));
        EXPECT_EQ(failureOf([&] {
                      const Texture texture(path, TextureFilterMode::Nearest, TextureFilterMode::Nearest,
                                            TextureClampMode::Repeat, TextureClampMode::Repeat);
                  }),
                  tooLargeForATexture(path, size.width, size.height));
    }
    // A bitmap lives in main memory: it has no such limit.
    const std::string path = imageFile("bitmap", ".png");
    ASSERT_TRUE(testsupport::writeBytes(path, testsupport::zeroPng(above, 16)));
    EXPECT_EQ(Bitmap::load(path).width(), static_cast<int>(above));
}

TEST_F(TextureTest, FormatsWithoutASizeInTheHeaderAreCheckedOnceDecoded) {
    // An uncompressed, top-down 32-bit TGA (told by its extension): one row
    // wider than the largest texture.
    const auto above = static_cast<std::uint32_t>(maxTextureSide()) + 1;
    // The header is built by hand: the width is stored as two bytes, low first, which needs the
    // width to fit in 16 bits, and the height is 1. The pixel data follows as width × 4 bytes.
    std::string tga(18, '\0');
    tga[2] = 2;
    tga[12] = static_cast<char>(above & 0xFF);
    tga[13] = static_cast<char>(above >> 8);
    tga[14] = 1;
    tga[16] = 32;
    tga[17] = 0x28;
    tga.append(std::size_t{above} * 4, '\x7F');
    const std::string path = imageFile("row", ".tga");
    ASSERT_TRUE(testsupport::writeBytes(path, tga));
    // The decoder accepts the file, so the refusal below comes from Texture's check after
    // decoding.
    ASSERT_EQ(Bitmap::load(path).width(), static_cast<int>(above));  // the decoder takes it
    EXPECT_EQ(failureOf([&] {
                  const Texture texture(path, TextureFilterMode::Nearest, TextureFilterMode::Nearest,
                                        TextureClampMode::Repeat, TextureClampMode::Repeat);
              }),
              tooLargeForATexture(path, above, 1));
}

// A thread without a current context has no texture limit to go by: its
// images are held only to the pixel count, never refused as "at most 0 pixels
// a side"; with the context current the limit is the context's own.
TEST_F(TextureTest, WithoutACurrentContextNoSideIsTooLarge) {
    const auto limit = static_cast<std::uint32_t>(maxTextureSide());
    ASSERT_GT(limit, 0u);
    EXPECT_EQ(Texture::maxSide(), limit);
    // refusedSize returns the refusal message, or no value when the size is accepted; value_or
    // maps acceptance to "".
    const auto refusal = [](std::uint64_t width, std::uint64_t height) {
        return Bitmap::refusedSize("image", width, height, Texture::maxSide()).value_or("");
    };
    EXPECT_EQ(refusal(limit + 1, 1), "image is " + std::to_string(limit + 1) +
                                         " x 1 pixels, too large for a texture: at most " + std::to_string(limit) +
                                         " pixels a side (GL_MAX_TEXTURE_SIZE)");
    std::uint32_t side = 0;
    std::vector<std::string> refusals;
    std::thread([&] {
        side = Texture::maxSide();
        // On the thread with no context, maxSide gives kAnySide, so 16 × 16 and limit + 1 × 1 both
        // pass. Only the pixel-count rule remains, and it refuses kMaxPixels + 1.
        refusals = {refusal(16, 16), refusal(limit + 1, 1), refusal(Bitmap::kMaxPixels + 1, 1)};
    }).join();
    EXPECT_EQ(side, Bitmap::kAnySide);
    EXPECT_EQ(refusals, (std::vector<std::string>{
                            "", "",
                            "image is " + std::to_string(Bitmap::kMaxPixels + 1) +
                                " x 1 pixels, too large for an image: at most " + std::to_string(Bitmap::kMaxPixels) +
                                " pixels (1 GiB at 4 bytes a pixel)"}));
}

// GL errors raised by the upload itself throw with their code. A side above the limit gives
// GL_INVALID_VALUE. With 0x1234 as the format, the test expects GL_INVALID_ENUM.
TEST_F(TextureTest, UploadsOpenGLRefusesRaiseItsErrorCode) {
    const auto above = static_cast<std::uint32_t>(maxTextureSide()) + 1;
    const std::string invalidValue = "OpenGL ErrorCode " + std::to_string(GL_INVALID_VALUE);

    // A first upload that fails keeps no name.
    Texture fresh;
    // A failed first upload leaves no GL name behind.
    EXPECT_EQ(failureOf([&] { fresh.create(above, 1, {}); }), invalidValue);
    EXPECT_FALSE(fresh.valid());
    EXPECT_EQ(failureOf([&] { fresh.create(2, 2, 0x1234, {}); }),
              "OpenGL ErrorCode " + std::to_string(GL_INVALID_ENUM));
    Bitmap wide = rgbaBitmap(static_cast<int>(above), 1);
    ASSERT_TRUE(wide.valid());
    EXPECT_EQ(failureOf([&] { fresh.fromBitmap(wide, "Bitmap"); }), invalidValue);
    EXPECT_FALSE(fresh.valid());

    // Later uploads that fail keep the name and the image it holds.
    Texture texture;
    texture.create(3, 2, {});
    const std::uint32_t name = texture.id();
    const struct {
        const char* what;
        std::function<void()> upload;
    } cases[] = {
        {"recreate", [&] { texture.recreate(above, 1, {}); }},
        {"recreateFromBitmap", [&] { texture.recreateFromBitmap(wide, "Text"); }},
        {"resize", [&] { texture.resize(1, above, {}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(failureOf(c.upload), invalidValue);
        EXPECT_EQ(texture.id(), name);
        EXPECT_EQ(texture.width(), 3u);
        EXPECT_EQ(texture.height(), 2u);
        EXPECT_EQ(levelWidth(texture, 0), 3);
    }
}

TEST_F(TextureTest, AnErrorLeftByAnEarlierCallIsNotBlamedOnAnUpload) {
    // The error this leaves pending must not make the following create throw.
    glEnable(0x1234);  // GL_INVALID_ENUM, left unread
    Texture texture;
    EXPECT_NO_THROW(texture.create(2, 2, {}));
    EXPECT_TRUE(texture.valid());
}

}  // namespace
