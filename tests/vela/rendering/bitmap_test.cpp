// Bitmap: ownership of the surface, loading and saving, pixel access.
#include "vela/rendering/bitmap.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <type_traits>

#include "platform/exception.hpp"
#include "platform/file.hpp"
#include "tests/vela/rendering/imagefiles.hpp"
#include "tests/vela/rendering/zeropng.hpp"
#include "vela/rendering/imageheader.hpp"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using vela::Bitmap;
using vela::Color;

static_assert(!std::is_copy_constructible_v<Bitmap> && !std::is_copy_assignable_v<Bitmap>);
static_assert(std::is_nothrow_move_constructible_v<Bitmap> && std::is_nothrow_move_assignable_v<Bitmap>);

// A 32-bit RGBA bitmap, 8 bits per channel (bytes R, G, B, A in memory).
Bitmap rgba(int width, int height) {
    return Bitmap(width, height, 32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000);
}

std::string tempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() /
            (name + "-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".bmp"))
        .string();
}

TEST(Bitmap, NullSurfaceIsInvalidAndHarmless) {
    Bitmap bitmap(nullptr);
    EXPECT_FALSE(bitmap.valid());
    EXPECT_EQ(bitmap.surface(), nullptr);
    EXPECT_EQ(bitmap.width(), 0);
    EXPECT_EQ(bitmap.height(), 0);
    bitmap.dispose();
    bitmap.dispose();
    EXPECT_FALSE(bitmap.valid());
    // Operations that need a surface stop with a fatal error, not a crash.
    EXPECT_THROW(bitmap.getPixel(0, 0), platform::AssertError);
    EXPECT_THROW(bitmap.fill(Color::Red), platform::AssertError);
    EXPECT_THROW(bitmap.save(tempPath("null")), platform::AssertError);
    EXPECT_THROW(static_cast<void>(bitmap.mapRGBA(1, 2, 3, 4)), platform::AssertError);
}

TEST(Bitmap, DisposeFreesOnceAndMovesTransferTheSurface) {
    Bitmap bitmap = rgba(3, 2);
    ASSERT_TRUE(bitmap.valid());
    EXPECT_EQ(bitmap.width(), 3);
    EXPECT_EQ(bitmap.height(), 2);
    SDL_Surface* surface = bitmap.surface();

    Bitmap moved(std::move(bitmap));
    EXPECT_FALSE(bitmap.valid());  // a moved-from bitmap holds nothing
    EXPECT_EQ(moved.surface(), surface);

    Bitmap assigned = rgba(1, 1);
    assigned = std::move(moved);  // frees the 1 × 1 surface, takes the 3 × 2 one
    EXPECT_EQ(assigned.surface(), surface);
    assigned.dispose();
    EXPECT_FALSE(assigned.valid());
    EXPECT_EQ(assigned.width(), 0);
    assigned.dispose();  // under the address sanitizer a second free would stop the test
}

TEST(Bitmap, FromSurfaceOwnsIt) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 5, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    const Bitmap bitmap = Bitmap::fromSurface(surface);
    EXPECT_EQ(bitmap.surface(), surface);
    EXPECT_EQ(bitmap.width(), 4);
    EXPECT_EQ(bitmap.height(), 5);
}

TEST(Bitmap, SetAndGetPixelRoundTrip) {
    Bitmap bitmap = rgba(4, 3);
    bitmap.fill(Color::Black);
    const struct {
        int x, y;
        Color color;
    } writes[] = {{0, 0, Color(1, 2, 3)}, {3, 0, Color::Gold}, {0, 2, Color::Teal}, {3, 2, Color(250, 128, 7)}};
    for (const auto& w : writes) bitmap.setPixel(w.x, w.y, w.color);
    for (const auto& w : writes) EXPECT_EQ(bitmap.getPixel(w.x, w.y), w.color);
    EXPECT_EQ(bitmap.getPixel(1, 1), Color::Black);

    // The word at index y × width + x, bytes R, G, B, A for these masks.
    const auto* bytes = static_cast<const std::uint8_t*>(bitmap.surface()->pixels);
    const std::size_t at = (2 * 4 + 3) * 4;
    EXPECT_EQ(bytes[at + 0], 250);
    EXPECT_EQ(bytes[at + 1], 128);
    EXPECT_EQ(bytes[at + 2], 7);
    EXPECT_EQ(bytes[at + 3], 255);  // setPixel maps an opaque colour

    bitmap.setPixelRGBA(2, 1, 9, 8, 7, 6);
    const std::array<std::uint8_t, 4> read = bitmap.getPixelRGBA(2, 1);
    EXPECT_EQ(read, (std::array<std::uint8_t, 4>{9, 8, 7, 6}));
    EXPECT_EQ(bitmap.getPixel(2, 1), Color(9, 8, 7));
    EXPECT_EQ(bitmap.mapRGBA(9, 8, 7, 6), 0x06070809u);
    EXPECT_EQ(bitmap.mapRGB(Color(9, 8, 7)), 0xFF070809u);
}

TEST(Bitmap, PixelAccessOutsideItsContractStops) {
    Bitmap bitmap = rgba(4, 3);
    const struct {
        int x, y;
    } outside[] = {{-1, 0}, {0, -1}, {4, 0}, {0, 3}, {4, 3}};
    for (const auto& p : outside) {
        EXPECT_THROW(bitmap.getPixel(p.x, p.y), platform::AssertError) << p.x << "," << p.y;
        EXPECT_THROW(bitmap.setPixel(p.x, p.y, Color::Red), platform::AssertError) << p.x << "," << p.y;
    }
    Bitmap rgb(4, 3, 24, 0x0000FF, 0x00FF00, 0xFF0000, 0);  // 3 bytes per pixel
    ASSERT_TRUE(rgb.valid());
    EXPECT_THROW(rgb.getPixelRGBA(0, 0), platform::AssertError);
}

TEST(Bitmap, FillRectangle) {
    Bitmap bitmap = rgba(5, 4);
    bitmap.fill(Color::White);
    bitmap.fill(1, 1, 2, 2, Color::Navy);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) {
            const bool inside = x >= 1 && x < 3 && y >= 1 && y < 3;
            EXPECT_EQ(bitmap.getPixel(x, y), inside ? Color::Navy : Color::White) << x << "," << y;
        }
    }
}

TEST(Bitmap, OverCallerMemoryWithoutCopying) {
    std::array<std::uint32_t, 6> pixels{};
    Bitmap bitmap(pixels.data(), 3, 2, 32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000);
    ASSERT_TRUE(bitmap.valid());
    EXPECT_EQ(bitmap.surface()->pixels, pixels.data());
    EXPECT_EQ(bitmap.surface()->pitch, 12);
    bitmap.setPixel(2, 1, Color(0x11, 0x22, 0x33));
    EXPECT_EQ(pixels[5], 0xFF332211u);
    bitmap.dispose();  // frees the surface record, not the caller's memory
    EXPECT_EQ(pixels[5], 0xFF332211u);
}

TEST(Bitmap, SaveAsBmpAndLoadBack) {
    Bitmap bitmap = rgba(6, 5);
    bitmap.fill(Color::Orchid);
    bitmap.setPixel(0, 0, Color::Red);
    bitmap.setPixel(5, 4, Color::Lime);
    bitmap.setPixel(2, 3, Color(1, 2, 3));
    const std::string path = tempPath("bitmap");
    bitmap.save(path);

    Bitmap loaded = Bitmap::load(path);
    std::filesystem::remove(path);
    ASSERT_TRUE(loaded.valid());
    EXPECT_EQ(loaded.width(), 6);
    EXPECT_EQ(loaded.height(), 5);
    // Read through a known 32-bit layout, whatever the file's pixel format.
    SDL_PixelFormat* format = SDL_AllocFormat(SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(format, nullptr);
    const Bitmap converted = loaded.convert(format);
    SDL_FreeFormat(format);
    ASSERT_TRUE(converted.valid());
    EXPECT_TRUE(loaded.valid());  // the source stays
    EXPECT_FALSE(loaded.convert(nullptr).valid());  // a failed conversion gives an empty bitmap
    EXPECT_EQ(converted.getPixel(0, 0), Color::Red);
    EXPECT_EQ(converted.getPixel(5, 4), Color::Lime);
    EXPECT_EQ(converted.getPixel(2, 3), Color(1, 2, 3));
    EXPECT_EQ(converted.getPixel(4, 1), Color::Orchid);
}

TEST(Bitmap, LoadOfAMissingFileRaisesThePlatformText) {
    const std::string path = tempPath("does-not-exist");
    try {
        static_cast<void>(Bitmap::load(path));
        FAIL() << "no exception";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(std::string(e.message()), std::string(SDL_GetError()));
        EXPECT_FALSE(e.message().empty());
        EXPECT_STREQ(e.typeName(), "Exception");
    }
}

TEST(Bitmap, LoadOfAnUnreadableImageRaisesThePlatformText) {
    const std::string path = tempPath("garbage");
    {
        SDL_RWops* file = SDL_RWFromFile(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        const char junk[] = "BM this is not an image";
        SDL_RWwrite(file, junk, 1, sizeof junk);
        SDL_RWclose(file);
    }
    try {
        static_cast<void>(Bitmap::load(path));
        ADD_FAILURE() << "no exception";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(std::string(e.message()), std::string(SDL_GetError()));
    }
    std::filesystem::remove(path);
}

// The message a load raises, or "" when it loads.
std::string loadFailure(const std::string& path) {
    try {
        static_cast<void>(Bitmap::load(path));
        return "";
    } catch (const platform::Exception& e) {
        return std::string(e.message());
    }
}

// The message of loading `bytes` written to `path`, expecting the load to
// take little memory (a refusal before decoding, where decoding would take
// gigabytes): each load runs in a child process of its own, whose address
// space counts what was asked for, touched or not.
std::string failureWithinLittleMemory(const std::string& path, const std::string& bytes) {
    EXPECT_TRUE(testsupport::writeBytes(path, bytes));
#ifndef _WIN32
    const testsupport::ChildOutcome load = testsupport::inAChildOfItsOwn([&path] { return loadFailure(path); });
    EXPECT_TRUE(load.ended);
    EXPECT_LT(load.grownBytes, std::uint64_t{64} << 20);
    const std::string message = load.result;
#else
    const std::string message = loadFailure(path);
#endif
    std::filesystem::remove(path);
    return message;
}

// Writes `bytes` (a file announcing a `dimensions` image beyond the pixel
// bound) to `path`, loads it and expects the size refusal, raised before
// decoding: decoding would need gigabytes, the header alone is a few bytes.

void expectRefusedBeforeDecoding(const std::string& path, const std::string& bytes, const std::string& dimensions) {
    const std::string message = failureWithinLittleMemory(path, bytes);
    EXPECT_EQ(message, path + " is " + dimensions + " pixels, too large for an image: at most " +
                           std::to_string(Bitmap::kMaxPixels) + " pixels (1 GiB at 4 bytes a pixel)");
}

TEST(Bitmap, GeneratedPngsLoadAsTheyAre) {
    // The same writer makes the huge files below: these show its files are
    // whole, valid PNGs that the decoder reads to the end.
    const struct {
        std::uint32_t width, height;
    } sizes[] = {{1, 1}, {40, 24}, {1, 52}, {1, 155}, {700, 3}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        const std::string path = tempPath("zero") + ".png";
        ASSERT_TRUE(testsupport::writeBytes(path, testsupport::zeroPng(size.width, size.height)));
        const Bitmap loaded = Bitmap::load(path);
        std::filesystem::remove(path);
        ASSERT_TRUE(loaded.valid());
        EXPECT_EQ(loaded.width(), static_cast<int>(size.width));
        EXPECT_EQ(loaded.height(), static_cast<int>(size.height));
        const auto last = loaded.getPixelRGBA(loaded.width() - 1, loaded.height() - 1);
        EXPECT_EQ(last, (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
    }
}

TEST(Bitmap, ImagesAboveThePixelBoundAreRefusedBeforeDecoding) {
    // 30000 x 30000 RGBA: a valid 3.5 MB file of 3.6 GB of pixels, which
    // SDL2_image's PNG decoder crashes on after a minute. 16385 x 16384 is
    // the smallest of its width above the bound of 2^28 pixels.
    const struct {
        std::uint32_t width, height;
    } sizes[] = {{30000, 30000}, {16385, 16384}, {1u << 30, 1}};
    for (const auto& size : sizes) {
        const std::string dimensions = std::to_string(size.width) + " x " + std::to_string(size.height);
        SCOPED_TRACE(dimensions);
        expectRefusedBeforeDecoding(tempPath("huge") + ".png", testsupport::zeroPng(size.width, size.height),
                                    dimensions);
    }
}

TEST(Bitmap, SmallImagesOfEveryFormatLoad) {
    constexpr std::uint32_t kWidth = 37, kHeight = 21;
    for (const testsupport::ImageFormat& format : testsupport::imageFormats()) {
        SCOPED_TRACE(format.name);
        if (!testsupport::decoderBuiltIn(format.decoder)) {
            std::printf("%s: this build of the image library has no decoder for it\n", format.name);
            continue;
        }
        const std::string path = tempPath("small") + "." + format.extension;
        ASSERT_TRUE(testsupport::writeBytes(path, format.image(kWidth, kHeight)));
        const std::string failure = loadFailure(path);
        ASSERT_EQ(failure, "");
        Bitmap loaded = Bitmap::load(path);
        std::filesystem::remove(path);
        const std::uint32_t width = format.widthInSixteens ? 48 : kWidth;
        ASSERT_EQ(loaded.width(), static_cast<int>(width));
        ASSERT_EQ(loaded.height(), static_cast<int>(kHeight));
        SDL_PixelFormat* rgba = SDL_AllocFormat(SDL_PIXELFORMAT_RGBA32);
        const Bitmap pixels = loaded.convert(rgba);
        SDL_FreeFormat(rgba);
        ASSERT_TRUE(pixels.valid());
        // The corners tell a flipped or mirrored image; a lossy format only
        // comes near the pattern.
        const int tolerance = format.lossy ? 48 : 0;
        for (const auto& [x, y] : {std::pair{0u, 0u}, {width - 1, 0u}, {0u, kHeight - 1}, {width - 1, kHeight - 1},
                                   {kWidth / 2 - 1, kHeight / 2 - 1}, {kWidth / 2, kHeight / 2 - 1}}) {
            SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
            const auto pixel = pixels.getPixelRGBA(static_cast<int>(x), static_cast<int>(y));
            const int wanted = testsupport::patternWhite(x, y, kWidth, kHeight) ? 255 : 0;
            for (int channel = 0; channel < 3; ++channel) EXPECT_NEAR(pixel[channel], wanted, tolerance);
            EXPECT_EQ(pixel[3], 255);
        }
    }
}

TEST(Bitmap, HeadersOfEveryFormatAboveThePixelBoundAreRefusedBeforeDecoding) {
    // A header alone, cut where the pixels would begin: the decoders would
    // allocate the whole image first (268 MB to 3.6 GB) and only then find
    // the data missing.
    const struct {
        std::uint32_t width, height;
    } sizes[] = {{30000, 30000}, {16385, 16385}};
    for (const testsupport::ImageFormat& format : testsupport::imageFormats()) {
        for (const auto& size : sizes) {
            const std::uint32_t width = format.widthInSixteens ? (size.width + 15) / 16 * 16 : size.width;
            const std::string dimensions = std::to_string(width) + " x " + std::to_string(size.height);
            SCOPED_TRACE(std::string(format.name) + " " + dimensions);
            expectRefusedBeforeDecoding(tempPath("header") + "." + format.extension,
                                        format.header(size.width, size.height), dimensions);
        }
    }
}

TEST(Bitmap, LayoutsEachDecoderReadsItsOwnWayAreRefusedBeforeDecoding) {
    using namespace testsupport;
    const struct {
        const char* what;
        std::string bytes;
        const char* dimensions;
    } cases[] = {
        {"GIF: a stray byte before the frame", gifWithFrame(1, 1, std::string(1, '\0'), 65535, 65535, false),
         "65535 x 65535"},
        {"GIF: a control extension of an empty first sub-block",
         gifWithFrame(1, 1, gifControlHidingAFrame(), 65535, 65535, false), "65535 x 65535"},
        {"GIF: a frame of code size 13 first", gifWithFrame(1, 1, gifSkippedFrame(1, 1, 13), 65535, 65535, false),
         "65535 x 65535"},
        {"GIF: a frame of 0 x 0 first", gifWithFrame(1, 1, gifSkippedFrame(0, 0, 2), 65535, 65535, false),
         "65535 x 65535"},
        {"JPEG: the frame header in a stuffed zero's segment", jpegFrameInAStuffedZero(65500, 65500), "65500 x 65500"},
        {"ICO: the entry cut by the end of the file", icoCutEntry(40000, 40000), "40000 x 40000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expectRefusedBeforeDecoding(tempPath("layout") + ".png", c.bytes, c.dimensions);
    }
    // A lossless WEBP reaches 16384 x 16384 at most, within the pixel bound:
    // its 25-byte header is checked against a texture's side.
    const std::string path = tempPath("lossless") + ".png";
    ASSERT_TRUE(writeBytes(path, webpLosslessHeader(16384, 9000)));
    std::string message;
    try {
        static_cast<void>(Bitmap::load(path, 8192));
    } catch (const platform::Exception& e) {
        message = e.message();
    }
    std::filesystem::remove(path);
    EXPECT_EQ(message, path + " is 16384 x 9000 pixels, too large for a texture: at most 8192 pixels a side "
                              "(GL_MAX_TEXTURE_SIZE)");
}

TEST(Bitmap, GifsLoadAsTheImageLibraryLoadsThem) {
    // The decoder allocates and returns the first frame it does not pass
    // over, at the frame's own size: a huge screen does not matter.
    using namespace testsupport;
    const struct {
        const char* what;
        std::string bytes;
        bool pixelsDefined;
    } cases[] = {
        {"a 20000 x 20000 screen", gifWithFrame(20000, 20000, "", 37, 21, true), true},
        {"a frame smaller than the screen", gifWithFrame(37, 21, "", 20, 10, true), true},
        {"after a frame of code size 13", gifWithFrame(37, 21, gifSkippedFrame(30000, 30000, 13), 37, 21, true), true},
        {"after a frame of 0 x 30000", gifWithFrame(37, 21, gifSkippedFrame(0, 30000, 2), 37, 21, true), true},
        // The decoder takes the transparent colour from the empty sub-block's
        // buffer, which it never filled: only the size is the file's own.
        {"after a control extension of an empty first sub-block",
         gifWithFrame(37, 21, gifControlHidingAFrame(), 37, 21, true), false},
    };
    SDL_PixelFormat* rgba = SDL_AllocFormat(SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(rgba, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = tempPath("frame") + ".png";
        ASSERT_TRUE(writeBytes(path, c.bytes));
        ASSERT_EQ(loadFailure(path), "");
        const Bitmap loaded = Bitmap::load(path).convert(rgba);
        const Bitmap expected = Bitmap::fromSurface(IMG_Load(path.c_str())).convert(rgba);
        std::filesystem::remove(path);
        ASSERT_TRUE(loaded.valid());
        ASSERT_TRUE(expected.valid());
        ASSERT_EQ(loaded.width(), expected.width());
        ASSERT_EQ(loaded.height(), expected.height());
        for (int y = 0; c.pixelsDefined && y < loaded.height(); ++y) {
            for (int x = 0; x < loaded.width(); ++x)
                ASSERT_EQ(loaded.getPixelRGBA(x, y), expected.getPixelRGBA(x, y)) << x << ", " << y;
        }
    }
    SDL_FreeFormat(rgba);
}

// Layouts whose decoder allocates or goes through gigabytes besides the
// image, declared by a header of a few bytes.
std::string tileOf16BitRgba() {  // a 16 x 16 image in one 32768 x 32768 tile: 8 GiB
    return testsupport::tiffOf({{256, 4, {16}},
                                {257, 4, {16}},
                                {258, 3, {16, 16, 16, 16}},
                                {259, 3, {8}},
                                {262, 3, {2}},
                                {277, 3, {4}},
                                {322, 4, {32768}},
                                {323, 4, {32768}},
                                {324, 4, {testsupport::kTiffData}},
                                {325, 4, {16}},
                                {338, 3, {2}}},
                               std::string(16, '\0'));
}
std::string stripOf3000Samples() {  // 1024 x 1024, 3000 16-bit samples a pixel in one strip: 5.86 GiB
    return testsupport::tiffOf({{256, 4, {1024}},
                                {257, 4, {1024}},
                                {258, 3, std::vector<std::uint32_t>(3000, 16)},
                                {259, 3, {5}},
                                {262, 3, {2}},
                                {273, 4, {testsupport::kTiffData}},
                                {277, 3, {3000}},
                                {278, 4, {1024}},
                                {279, 4, {16}}},
                               std::string(16, '\0'));
}
std::string textOf9Chunks() {  // nine zTXt chunks that libpng may inflate to 8 MB each
    std::string chunks;
    for (int i = 0; i < 9; ++i) chunks += testsupport::pngChunk("zTXt", "Comment" + std::string(7745, '\0'));
    return testsupport::zeroPng(1, 1, chunks);
}
std::string be32(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// The JPEGs that took half a minute or gigabytes: progressive 16384 x 16384,
// grey or of `sampling.size()` components at 4:4:4, their scans `scans`
// (Huffman-coded, or arithmetic-coded when `arithmetic`).
std::string jpeg16384(std::size_t components, std::vector<testsupport::JpegScan> scans, bool arithmetic = false) {
    return testsupport::jpegOf({16384, 16384, arithmetic ? 0xCA : 0xC2,
                                std::vector<std::pair<int, int>>(components, {1, 1}), std::move(scans), 0, 0, 0});
}
const testsupport::JpegScan kEmptyDcScan{{0}, 0, 0, 0, 0, ""};
const testsupport::JpegScan kBandEndingBeforeItStarts{{0}, 5, 4, 0, 0, ""};
std::vector<testsupport::JpegScan> thousandEmptyScansThenABadOne() {
    std::vector<testsupport::JpegScan> scans = testsupport::jpegScans(1000, kEmptyDcScan);
    scans.push_back(kBandEndingBeforeItStarts);
    return scans;
}

TEST(Bitmap, DecodesCostlyBesidesTheImageAreRefusedBeforeDecoding) {
    const std::string limit16384 = std::to_string(vela::decodeWorkLimit(16384 * 16384, vela::kJpegPassUnits));
    const struct {
        const char* what;
        std::string bytes;
        std::string refusal;  // after the path
    } cases[] = {
        {"TIFF tile", tileOf16BitRgba(),
         " is a TIF image whose decoder would need 8589934592 bytes for one tile, more than the 1073741824 it may "
         "take"},
        {"TIFF strip", stripOf3000Samples(),
         " is a TIF image whose decoder would need 6291456000 bytes for one strip, more than the 1073741824 it may "
         "take"},
        {"PNG text", textOf9Chunks(),
         " is a PNG image whose decoder would need 72000000 bytes for its text chunks, more than the 67108864 it may "
         "take"},
        {"XCF colour map", testsupport::xcfStart(1, 1, testsupport::xcfProperty(1, 0, be32(0x7FFFFFFF))),
         " is an XCF image whose decoder would need 6442450941 bytes for its colour map, more than the 1073741824 it "
         "may take"},
        {"PCX scan lines", testsupport::pcxHeaderOf(1, 65536, 1, 4, 32767) + std::string("\xC0\0", 2),
         " is a PCX image whose decoder would need 8589672448 bytes for its scan lines, more than the 1073741824 it "
         "may take"},
        {"JPEG of 1000 empty scans and a bad one", jpeg16384(1, thousandEmptyScansThenABadOne()),
         " is a progressive JPEG of 1000 scans over 4194304 blocks, whose decoding would take 41943040000 units of "
         "work (about a nanosecond each), more than the " + limit16384 + " it may take"},
        {"JPEG of 300 empty arithmetic-coded scans", jpeg16384(1, testsupport::jpegScans(300, kEmptyDcScan), true),
         " is an arithmetic-coded progressive JPEG of 300 scans over 4194304 blocks, whose decoding would take "
         "50331648000 units of work (about a nanosecond each), more than the " + limit16384 + " it may take"},
        {"progressive CMYK JPEG", jpeg16384(4, {{{0, 1, 2, 3}, 0, 0, 0, 0, ""}, kBandEndingBeforeItStarts}),
         " is a JPG image whose decoder would need 2147483648 bytes for its coefficients, more than the 1073741824 "
         "it may take"},
        // 352 KB: four transforms, a colour cache of 11 bits, 65536 groups,
        // for which libwebp reserves 1.3 GB; decoded, it took twice the time
        // of a plain image of its size. Larger than a lossless WEBP may be;
        // at the largest it may be, its 63488 groups are refused for their
        // tables.
        {"lossless WEBP of 65536 groups",
         testsupport::webpLosslessOf({.width = 16384, .height = 16384, .subtractGreen = true, .predictorBits = 9,
                                      .crossColourBits = 9, .paletteColours = 256, .cacheBits = 11, .groupBits = 6}),
         " is 16384 x 16384 pixels, too large for a lossless WEBP: at most 260046848 pixels (16384 x 15872, so that "
         "libwebp's own copy of it leaves room in 1 GiB for the prefix-code tables of a photo)"},
        {"lossless WEBP of 63488 groups",
         testsupport::webpLosslessOf({.width = 16384, .height = 15872, .subtractGreen = true, .predictorBits = 9,
                                      .crossColourBits = 9, .paletteColours = 256, .cacheBits = 11, .groupBits = 6}),
         " is a WEBP image whose decoder would need 2348409600 bytes for its own copy of the image and the "
         "prefix-code tables of every group its stream names, more than the 1073741824 it may take"},
        // 830 KB with a real frame: it decoded for 6 s and reserved 3.9 GB.
        {"lossy WEBP whose alpha names 65536 groups",
         testsupport::webpLossyOf(16383, 16383,
                                  testsupport::webpAlphaOf({.width = 16383, .height = 16383, .subtractGreen = true,
                                                            .predictorBits = 9, .crossColourBits = 9,
                                                            .paletteColours = 256, .cacheBits = 11, .groupBits = 6}),
                                  testsupport::vp8FrameHeader(16383, 16383)),
         " is a WEBP image whose decoder would need 2962899906 bytes for its alpha planes and the lossless alpha "
         "stream's copy of the image and prefix-code tables of every group it names, more than the 1073741824 it may "
         "take"},
        {"progressive YCbCr 4:4:4 JPEG", jpeg16384(3, {{{0, 1, 2}, 0, 0, 0, 0, ""}}),
         " is a JPG image whose decoder would need 1610612736 bytes for its coefficients, more than the 1073741824 "
         "it may take"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = tempPath("costly") + ".png";
        EXPECT_EQ(failureWithinLittleMemory(path, c.bytes), path + c.refusal);
    }
}

// Loads `bytes` through Bitmap::load and through IMG_Load, expecting the same
// size and pixels.
void expectLoadedAsTheImageLibraryLoadsIt(const std::string& bytes, int width, int height) {
    const std::string path = tempPath("good") + ".png";
    ASSERT_TRUE(testsupport::writeBytes(path, bytes));
    const std::string failure = loadFailure(path);
    ASSERT_EQ(failure, "");
    const Bitmap loaded = Bitmap::load(path);
    const Bitmap reference(IMG_Load(path.c_str()));
    std::filesystem::remove(path);
    ASSERT_TRUE(reference.valid()) << IMG_GetError();
    ASSERT_EQ(loaded.width(), width);
    ASSERT_EQ(loaded.height(), height);
    ASSERT_EQ(reference.width(), width);
    ASSERT_EQ(reference.height(), height);
    SDL_PixelFormat* rgba = SDL_AllocFormat(SDL_PIXELFORMAT_RGBA32);
    const Bitmap ours = loaded.convert(rgba), theirs = reference.convert(rgba);
    SDL_FreeFormat(rgba);
    ASSERT_TRUE(ours.valid() && theirs.valid());
    int differing = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) differing += ours.getPixelRGBA(x, y) != theirs.getPixelRGBA(x, y);
    EXPECT_EQ(differing, 0);
}

TEST(Bitmap, ACostAtItsLimitIsTakenAndOneByteMoreIsNot) {
    // A 37 x 21 PNG whose text libpng may keep and inflate comes to `bytes`:
    // eight zTXt chunks counted at libpng's most, 8000000 bytes each, and a
    // tEXt chunk of the rest (its keyword, its 0 and plain text).
    const auto textOf = [](std::uint64_t bytes) {
        std::string chunks;
        for (int i = 0; i < 8; ++i) chunks += testsupport::pngChunk("zTXt", "Comment" + std::string(7745, '\0'));
        chunks += testsupport::pngChunk("tEXt", std::string("Comment\0", 8) +
                                                    std::string(static_cast<std::size_t>(bytes - 64000000 - 8), 't'));
        return testsupport::zeroPng(37, 21, chunks);
    };
    {
        SCOPED_TRACE("at the limit");
        expectLoadedAsTheImageLibraryLoadsIt(textOf(vela::kMaxPngTextBytes), 37, 21);
    }
    const std::string path = tempPath("limit") + ".png";
    ASSERT_TRUE(testsupport::writeBytes(path, textOf(vela::kMaxPngTextBytes + 1)));
    EXPECT_EQ(loadFailure(path), path + " is a PNG image whose decoder would need 67108865 bytes for its text chunks, "
                                        "more than the 67108864 it may take");
    std::filesystem::remove(path);
}

// A progressive 2040 x 2040 JPEG whose header walk comes to exactly `units`
// of work: Y sampled 2 x 2 has 255 x 255 blocks, Cb 128 x 128, numbers with
// no common factor, so that Y's blocks times what Y's scans cost a block and
// Cb's times Cb's can make any large sum. Every scan is a Huffman-coded
// refinement (12 units a block and one for each coefficient of its band, 13
// to 75), whose data, two bytes, ends at once: libjpeg then passes over the
// rest, so the file decodes in a second although the walk weighs the most a
// refinement can cost.
std::string jpegOfWork(std::uint64_t units) {
    constexpr std::uint64_t kYBlocks = 255 * 255, kCbBlocks = 128 * 128;
    constexpr std::uint64_t kLeast = 88;  // a block's cost from which any sum of scans is reachable
    std::uint64_t cb = kLeast;
    while ((units - kCbBlocks * cb) % kYBlocks != 0) ++cb;
    const std::uint64_t y = (units - kCbBlocks * cb) / kYBlocks;
    std::vector<testsupport::JpegScan> scans;
    // Scans of `component` costing `cost` a block together: bands of 63
    // (75 units), then the rest in one band, or two when it is under 13.
    const auto refinements = [&scans](int component, std::uint64_t cost) {
        const auto band = [&](std::uint64_t unitsOfIt) {
            scans.push_back({{component}, 1, static_cast<int>(unitsOfIt - 12), 1, 0, std::string(2, '\0')});
        };
        std::uint64_t full = cost / 75, rest = cost % 75;
        if (rest != 0 && rest < 13) {
            --full;
            band(40);
            rest += 35;
        }
        for (std::uint64_t i = 0; i < full; ++i) band(75);
        if (rest != 0) band(rest);
    };
    refinements(0, y);
    refinements(1, cb);
    return testsupport::jpegOf({2040, 2040, 0xC2, {{2, 2}, {1, 1}, {1, 1}}, std::move(scans), 0, 0, 0});
}

TEST(Bitmap, WorkAtItsLimitIsTakenAndOneUnitMoreIsNot) {
    const std::uint64_t limit = vela::decodeWorkLimit(2040 * 2040, vela::kJpegPassUnits);
    {
        SCOPED_TRACE("at the limit");
        const std::string bytes = jpegOfWork(limit);
        SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        const vela::ImageHeader header = vela::readImageHeader(stream);
        SDL_RWclose(stream);
        ASSERT_TRUE(header.work.has_value());
        ASSERT_EQ(header.work->units, limit) << "the file is made at the limit";
        expectLoadedAsTheImageLibraryLoadsIt(bytes, 2040, 2040);
    }
    const std::string path = tempPath("work") + ".png";
    const std::string over = jpegOfWork(limit + 1);
    const std::string refusal = failureWithinLittleMemory(path, over);
    EXPECT_EQ(refusal.rfind(path + " is a progressive JPEG of ", 0), 0u) << refusal;
    const std::string tail = " scans over 97793 blocks, whose decoding would take " + std::to_string(limit + 1) +
                             " units of work (about a nanosecond each), more than the " + std::to_string(limit) +
                             " it may take";
    EXPECT_EQ(refusal.size() >= tail.size() ? refusal.substr(refusal.size() - tail.size()) : refusal, tail);
}

// 8-bit grey bytes of the pattern, row by row, over `width` x `height` of a
// `fullWidth` x `fullHeight` image (0 outside it).
std::string greyBytes(std::uint32_t x0, std::uint32_t y0, std::uint32_t width, std::uint32_t height,
                      std::uint32_t fullWidth, std::uint32_t fullHeight) {
    std::string out;
    for (std::uint32_t y = y0; y < y0 + height; ++y)
        for (std::uint32_t x = x0; x < x0 + width; ++x)
            out.push_back(x < fullWidth && y < fullHeight && testsupport::patternWhite(x, y, fullWidth, fullHeight)
                              ? '\xFF'
                              : '\0');
    return out;
}

TEST(Bitmap, ImagesWithinTheCostBoundsLoadAsTheImageLibraryLoadsThem) {
    using testsupport::kTiffData;
    constexpr std::uint32_t kWidth = 37, kHeight = 21;
    const std::string pixels = greyBytes(0, 0, kWidth, kHeight, kWidth, kHeight);
    // Two 32 x 32 tiles (libtiff 4.5.0 wants an uncompressed tile of 1 KB at
    // least: it compares the tile's size with its read buffer's, rounded up).
    const std::string tiles = greyBytes(0, 0, 32, 32, kWidth, kHeight) + greyBytes(32, 0, 32, 32, kWidth, kHeight);
    const std::uint32_t plane = kWidth * kHeight;
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        // libtiff takes the first of repeated tags, which the size check follows
        {"TIFF with its sides repeated (37 x 21, then 30000 x 30000)",
         testsupport::tiffOf({{256, 4, {kWidth}},
                              {256, 4, {30000}},
                              {257, 4, {kHeight}},
                              {257, 4, {30000}},
                              {258, 3, {8}},
                              {262, 3, {1}},
                              {273, 4, {kTiffData}},
                              {277, 3, {1}},
                              {279, 4, {plane}}},
                             pixels)},
        {"TIFF in tiles", testsupport::tiffOf({{256, 4, {kWidth}},
                                               {257, 4, {kHeight}},
                                               {258, 3, {8}},
                                               {262, 3, {1}},
                                               {322, 4, {32}},
                                               {323, 4, {32}},
                                               {324, 4, {kTiffData, kTiffData + 1024}},
                                               {325, 4, {1024, 1024}}},
                                              tiles)},
        {"TIFF of separate RGB planes", testsupport::tiffOf({{256, 4, {kWidth}},
                                                             {257, 4, {kHeight}},
                                                             {258, 3, {8, 8, 8}},
                                                             {262, 3, {2}},
                                                             {273, 4, {kTiffData, kTiffData + plane, kTiffData + 2 * plane}},
                                                             {277, 3, {3}},
                                                             {279, 4, {plane, plane, plane}},
                                                             {284, 3, {2}}},
                                                            pixels + pixels + pixels)},
        {"PNG with text chunks of every kind",
         testsupport::zeroPng(kWidth, kHeight,
                              testsupport::pngChunk("tEXt", std::string("Title\0Atlas", 11)) +
                                  testsupport::pngChunk("zTXt", std::string("Comment\0\0", 9) +
                                                                    testsupport::zlibStored("made by a test")) +
                                  testsupport::pngChunk("iTXt", std::string("Author\0\0\0\0\0", 11) + "someone"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.bytes.rfind("II*", 0) == 0 && !testsupport::decoderBuiltIn("TIF")) {
            std::printf("%s: this build of the image library has no decoder for it\n", c.what);
            continue;
        }
        expectLoadedAsTheImageLibraryLoadsIt(c.bytes, kWidth, kHeight);
    }
}

// The XCF decoder decodes and blends a layer each time the layer list names
// it: 100 mentions of a layer of 65536 tiles take it 98 s. Refused from the
// header, naming the work; 16 mentions of a layer of 4096 tiles still load
// (the header tests hold the largest single layer within the limit).
TEST(Bitmap, XcfsPastTheTimeLimitAreRefusedBeforeDecoding) {
    const std::string path = tempPath("layers") + ".png";
    const std::string refusal = failureWithinLittleMemory(
        path, testsupport::xcfOfRepeatedLayers({.layers = 100, .layerWidth = 16384, .layerHeight = 16384,
                                                .tiles = 65536}));
    EXPECT_EQ(refusal.rfind(path + " is an XCF image of 64 x 64 pixels with 100 layers (", 0), 0u) << refusal;
    EXPECT_NE(refusal.find(" whose decoding would take "), std::string::npos) << refusal;
    EXPECT_NE(refusal.find(" units of work (about a nanosecond each), more than the " +
                           std::to_string(vela::decodeWorkLimit(64 * 64, vela::kXcfPassUnits)) + " it may take"),
              std::string::npos)
        << refusal;
    expectLoadedAsTheImageLibraryLoadsIt(
        testsupport::xcfOfRepeatedLayers({.layers = 16, .layerWidth = 4096, .layerHeight = 4096, .tiles = 4096}), 64,
        64);
}

// The XPM decoder walks the chain of a pixel's hash bucket for every pixel:
// colours made to share one took 13.8 s for these 981 KB. Refused from the
// file, naming the work; one of fewer such colours still loads.
TEST(Bitmap, XpmsPastTheTimeLimitAreRefusedBeforeDecoding) {
    const std::string path = tempPath("colours") + ".png";
    const std::string refusal = failureWithinLittleMemory(path, testsupport::xpmOfCollidingColours(20000, 400, 300));
    EXPECT_EQ(refusal.rfind(path + " is an XPM image of 400 x 300 pixels and 20000 colours of 5 characters, its "
                                   "pixels' colour look-ups comparing ",
                            0),
              0u)
        << refusal;
    EXPECT_NE(refusal.find(" keys or more, whose decoding would take "), std::string::npos) << refusal;
    EXPECT_NE(refusal.find(" units of work (about a nanosecond each), more than the " +
                           std::to_string(vela::decodeWorkLimit(400 * 300, vela::kXpmPassUnits)) + " it may take"),
              std::string::npos)
        << refusal;
    expectLoadedAsTheImageLibraryLoadsIt(testsupport::xpmOfCollidingColours(2000, 100, 100), 100, 100);
}

// Files the XPM decoder would crash on (a pixel of no colour read through an
// empty slot of its table: SIGSEGV) or never finish (sizing a table past
// 2^30): refused for what they are, with no amount of work named.
TEST(Bitmap, XpmsTheDecoderWouldCrashOnOrNeverFinishAreRefusedSayingSo) {
    const std::string values = "/* XPM */\nstatic char *atlas[] = {\n\"";
    std::string colours256 = values + "2 1 256 1\",\n";
    for (int i = 0; i < 256; ++i) colours256 += "\"a c #102030\",\n";
    const struct {
        const char* what;
        std::string bytes;
        const char* refusal;  // after the path
    } cases[] = {
        {"256 colours of the character 'a', a pixel 'b'", colours256 + "\"ab\"\n};\n",
         " is an XPM image of 2 x 1 pixels and 256 colours of 1 character with a pixel of a character no colour "
         "has: its decoder would crash"},
        {"2^30 + 1 colours", values + "1 1 1073741825 1\",\n",
         " is an XPM image of 1 x 1 pixels and 1073741825 colours of 1 character, more than its colour table can "
         "be sized for: its decoder would never finish"},
    };
    const std::string path = tempPath("fault") + ".png";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(failureWithinLittleMemory(path, c.bytes), path + c.refusal);
    }
}

// Whether this build of the image library has no WEBP decoder (the Windows
// build's), saying so.
bool withoutWebp() {
    if (testsupport::decoderBuiltIn("WEBP")) return false;
    std::printf("this build of the image library has no WEBP decoder\n");
    return true;
}

// The largest lossless WEBP, 16384 x 15872, loads: libwebp's copy of the
// image and its 17 rows more leave 32 MiB of the 1 GiB beside it for the
// prefix-code tables, 1.6 times the most a photo's need. One row more is refused
// before decoding, for its size, though its copy alone would fit.
TEST(Bitmap, TheLargestLosslessWebpLoads) {
    if (withoutWebp()) return;
    const std::string path = tempPath("lossless") + ".png";
    ASSERT_TRUE(testsupport::writeBytes(path, testsupport::webpLosslessOfNoBits(16384, 15872)));
    const Bitmap loaded = Bitmap::load(path);
    std::filesystem::remove(path);
    EXPECT_EQ(loaded.width(), 16384);
    EXPECT_EQ(loaded.height(), 15872);
    EXPECT_EQ(failureWithinLittleMemory(path, testsupport::webpLosslessOfNoBits(16384, 15873)),
              path + " is 16384 x 15873 pixels, too large for a lossless WEBP: at most 260046848 pixels (16384 x "
                     "15872, so that libwebp's own copy of it leaves room in 1 GiB for the prefix-code tables of a "
                     "photo)");
}

#ifndef _WIN32
// Loads `bytes` in a child of its own and expects the process to grow by the
// cost its header states, within the image (`imageBytes`) and a little more.
void expectGrownByItsCost(const std::string& bytes, std::uint64_t imageBytes) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    const vela::ImageHeader header = vela::readImageHeader(stream);
    SDL_RWclose(stream);
    ASSERT_TRUE(header.cost);
    const std::string path = tempPath("grown") + ".png";
    ASSERT_TRUE(testsupport::writeBytes(path, bytes));
    const testsupport::ChildOutcome load = testsupport::inAChildOfItsOwn([&path] { return loadFailure(path); });
    std::filesystem::remove(path);
    EXPECT_TRUE(load.ended);
    EXPECT_EQ(load.result, "");
    EXPECT_GE(load.grownBytes, header.cost->bytes - header.cost->bytes / 20);
    EXPECT_LE(load.grownBytes, header.cost->bytes + imageBytes + (std::uint64_t{64} << 20));
}
#endif

// What a lossless WEBP is weighed at is what libwebp asks for: the layouts
// of the header tests load as the image library loads them, and one of
// 65536 groups (800 MB of tables from a 700 KB file) grows the process by
// its cost, within the image and a little more.
TEST(Bitmap, LosslessWebpsWeighedAsTheLibraryAllocates) {
    if (withoutWebp()) return;
    using testsupport::WebpLossless;
    const struct {
        const char* what;
        WebpLossless layout;
    } cases[] = {
        {"every transform, data in codes of every kind",
         {.width = 300, .height = 200, .subtractGreen = true, .predictorBits = 3, .crossColourBits = 4,
          .paletteColours = 3, .cacheBits = 10, .groupBits = 5, .codedData = true}},
        {"a palette of 17 colours in a canvas",
         {.width = 300, .height = 200, .paletteColours = 17, .codedData = true, .inACanvas = true}},
        {"a simple code's symbol past its alphabet",
         {.width = 300, .height = 200, .predictorBits = 2, .paletteColours = 17, .strayDistance = true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expectLoadedAsTheImageLibraryLoadsIt(testsupport::webpLosslessOf(c.layout), 300, 200);
    }
#ifndef _WIN32
    expectGrownByItsCost(testsupport::webpLosslessOf({.width = 2048, .height = 2048, .groupBits = 2}), 2048 * 2048 * 4);
#endif
}

// A lossy WEBP's lossless alpha is weighed at what libwebp asks for: files
// of a real lossy frame load as the image library loads them, and one whose
// alpha names 3750 groups (77 MB of tables from a 12 KB file) grows the
// process by its cost, within the image and a little more.
TEST(Bitmap, LossyWebpAlphasWeighedAsTheLibraryAllocates) {
    if (withoutWebp()) return;
    using testsupport::WebpLossless;
    const struct {
        const char* what;
        WebpLossless alpha;
    } cases[] = {
        {"no transform", {.width = 300, .height = 200}},
        {"a palette alone", {.width = 300, .height = 200, .paletteColours = 16, .codedData = true}},
        {"three transforms, data in codes of every kind, a colour cache, a group a block",
         {.width = 300, .height = 200, .subtractGreen = true, .predictorBits = 3, .crossColourBits = 4,
          .cacheBits = 11, .groupBits = 2, .codedData = true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string bytes =
            testsupport::webpLossyOf(300, 200, testsupport::webpAlphaOf(c.alpha), testsupport::vp8FlatFrame300x200());
        expectLoadedAsTheImageLibraryLoadsIt(bytes, 300, 200);
#ifndef _WIN32
        if (c.alpha.groupBits != 0) expectGrownByItsCost(bytes, 300 * 200 * 4);
#endif
    }
}

// The largest JPEGs the loader takes, as libjpeg's own encoder lays them
// out, load as the image library loads them: one baseline scan keeps no
// coefficients, a grey progressive image keeps 512 MiB of them, and an
// ordinary photograph's ten scans are far from the work limit. (No data:
// libjpeg decodes the rest of a scan whose data has ended as flat grey.)
TEST(Bitmap, TheLargestJpegsLoadAsTheImageLibraryLoadsThem) {
    using testsupport::JpegScan;
    const std::vector<std::pair<int, int>> colour420 = {{2, 2}, {1, 1}, {1, 1}};
    const JpegScan baseline{{0, 1, 2}, 0, 63, 0, 0, ""};
    const struct {
        const char* what;
        testsupport::JpegLayout layout;
        bool compared;  // pixel by pixel with IMG_Load's (the small ones)
    } cases[] = {
        {"photograph of 4000 x 3000 in 10 scans", {4000, 3000, 0xC2, colour420, testsupport::jpegProgression(3), 0, 0, 0},
         true},
        {"baseline colour 16384 x 16384", {16384, 16384, 0xC0, {{1, 1}, {1, 1}, {1, 1}}, {baseline}, 0, 0, 0}, false},
        {"progressive grey 16384 x 16384 in 6 scans", {16384, 16384, 0xC2, {{1, 1}}, testsupport::jpegProgression(1), 0, 0, 0},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string bytes = testsupport::jpegOf(c.layout);
        const int width = static_cast<int>(c.layout.width), height = static_cast<int>(c.layout.height);
        if (c.compared) {
            expectLoadedAsTheImageLibraryLoadsIt(bytes, width, height);
            continue;
        }
        const std::string path = tempPath("large") + ".png";
        ASSERT_TRUE(testsupport::writeBytes(path, bytes));
        try {
            const Bitmap loaded = Bitmap::load(path);
            EXPECT_EQ(loaded.width(), width);
            EXPECT_EQ(loaded.height(), height);
        } catch (const platform::Exception& e) {
            ADD_FAILURE() << e.message();
        }
        std::filesystem::remove(path);
    }
}

TEST(Bitmap, SvgIsRefusedByName) {
    // nanosvg draws at the size the elements work out to (width, height,
    // viewBox, or the shapes' bounds), known only once all is parsed.
    const std::string cases[] = {
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="30000" height="30000"></svg>)",
        R"(<?xml version="1.0"?><svg viewBox="0 0 4 4"><rect width="4" height="4"/></svg>)",
        // A JPEG start whose marker walk fails: the image library goes on to
        // its later tests, and the SVG one takes it.
        "\xFF\xD8\xFF" R"(<svg xmlns="http://www.w3.org/2000/svg" width="17000" height="17000"></svg>)",
    };
    for (const std::string& svg : cases) {
        SCOPED_TRACE(svg);
        const std::string path = tempPath("drawing") + ".png";
        ASSERT_TRUE(testsupport::writeBytes(path, svg));
        EXPECT_EQ(loadFailure(path),
                  path + " is an SVG image, which is not loaded: its size is known only once it is drawn");
        std::filesystem::remove(path);
    }
}

TEST(Bitmap, PathsThatAreNotRegularFilesAreRefused) {
    const std::filesystem::path folder = tempPath("folder");
    std::filesystem::create_directory(folder);
    std::vector<std::pair<std::string, std::string>> cases = {{(folder / "textures.png").string(), "a directory"}};
    std::filesystem::create_directory(cases[0].first);
#ifndef _WIN32
    const std::string fifo = (folder / "fifo.png").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    cases.emplace_back(fifo, "a FIFO");
    cases.emplace_back("/dev/null", "a character device");
#endif
    for (const auto& [path, kind] : cases) {
        SCOPED_TRACE(path);
        // Opening a FIFO blocks until a writer comes: the load runs aside, and
        // a load still blocked after a long wait is a failure, released by
        // opening the FIFO's other end so that the suite goes on.
        auto load = std::async(std::launch::async, [&path = path] { return loadFailure(path); });
        if (load.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
            ADD_FAILURE() << "the load blocked";
#ifndef _WIN32
            ::close(::open(path.c_str(), O_WRONLY | O_NONBLOCK));
#endif
        }
        EXPECT_EQ(load.get(), path + " is not a regular file (it is " + kind + ")");
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
