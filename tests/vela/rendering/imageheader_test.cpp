// Header sizes: files written by real encoders, hand-made headers of the
// forms encoders here do not write, and what gives no answer.
#include "vela/rendering/imageheader.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/vela/rendering/imagefiles.hpp"
#include "tests/vela/rendering/zeropng.hpp"
#include "vela/rendering/bitmap.hpp"

namespace {

using vela::ImageHeader;
using vela::ImageSize;
using vela::readImageHeader;
using vela::readImageSize;

// The size `bytes` declare, read from a memory stream positioned at `offset`;
// also checks that the position is put back.
std::optional<ImageSize> sizeOf(const std::vector<std::uint8_t>& bytes, Sint64 offset = 0) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_RWseek(stream, offset, RW_SEEK_SET);
    const std::optional<ImageSize> size = readImageSize(stream);
    EXPECT_EQ(SDL_RWtell(stream), offset);
    SDL_RWclose(stream);
    return size;
}

// The header `bytes` declare to the decoder of `type`.
ImageHeader headerOf(const std::string& bytes, const char* type = "png") {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    const ImageHeader header = readImageHeader(stream, type);
    EXPECT_EQ(SDL_RWtell(stream), 0);
    SDL_RWclose(stream);
    return header;
}

// What an SDL encoder writes for a `width` x `height` image.
std::vector<std::uint8_t> encoded(int width, int height, int (*save)(SDL_Surface*, SDL_RWops*)) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    EXPECT_NE(surface, nullptr);
    std::vector<std::uint8_t> bytes(1 << 16);
    SDL_RWops* stream = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    EXPECT_EQ(save(surface, stream), 0) << SDL_GetError();
    bytes.resize(static_cast<std::size_t>(SDL_RWtell(stream)));
    SDL_RWclose(stream);
    SDL_FreeSurface(surface);
    return bytes;
}

int savePng(SDL_Surface* s, SDL_RWops* d) {
    return IMG_SavePNG_RW(s, d, 0);
}
int saveJpg(SDL_Surface* s, SDL_RWops* d) {
    return IMG_SaveJPG_RW(s, d, 0, 90);
}
int saveBmp(SDL_Surface* s, SDL_RWops* d) {
    return SDL_SaveBMP_RW(s, d, 0);
}

void put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    out[at] = static_cast<std::uint8_t>(v);
    out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    put16(out, at, v & 0xFFFF);
    put16(out, at + 2, v >> 16);
}

// A BMP file and info header of `infoSize` bytes (12: 16-bit sides).
std::vector<std::uint8_t> bmpHeader(std::uint32_t infoSize, std::int32_t width,
                                    std::int32_t height) {
    std::vector<std::uint8_t> out(14 + infoSize, 0);
    out[0] = 'B';
    out[1] = 'M';
    put32(out, 14, infoSize);
    if (infoSize == 12) {
        put16(out, 18, static_cast<std::uint32_t>(width));
        put16(out, 20, static_cast<std::uint32_t>(height));
    } else {
        put32(out, 18, static_cast<std::uint32_t>(width));
        put32(out, 22, static_cast<std::uint32_t>(height));
    }
    return out;
}

// A GIF up to its first frame's descriptor: screen, an optional global
// colour table of 4 entries, one extension of two sub-blocks, the frame.
std::vector<std::uint8_t> gifHeader(std::uint32_t screenW, std::uint32_t screenH, bool colourTable,
                                    std::uint32_t frameW, std::uint32_t frameH) {
    std::string out("GIF89a\0\0\0\0\0\0\0", 13);
    if (colourTable)
        out += std::string(12, '\x7F');
    out += std::string("\x21\xF9\x04\0\0\0\0\x02\xAA\xBB\0", 11);  // an extension of two sub-blocks
    const std::size_t frame = out.size();
    out += std::string(10, '\0');
    out[frame] = '\x2C';
    std::vector<std::uint8_t> bytes(out.begin(), out.end());
    put16(bytes, 6, screenW);
    put16(bytes, 8, screenH);
    bytes[10] = colourTable ? 0x81 : 0x00;
    put16(bytes, frame + 5, frameW);
    put16(bytes, frame + 7, frameH);
    return bytes;
}

std::vector<std::uint8_t> bytesOf(const std::string& s) {
    return {s.begin(), s.end()};
}

TEST(ImageHeader, SizesOfFilesFromRealEncoders) {
    // Not square, so that a width read as the height shows.
    const struct {
        const char* format;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"PNG", encoded(37, 21, savePng)},
        {"JPEG", encoded(37, 21, saveJpg)},  // a JFIF segment stands before the frame header
        {"BMP", encoded(37, 21, saveBmp)},
        {"our own PNG", bytesOf(testsupport::zeroPng(37, 21))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        const std::optional<ImageSize> size = sizeOf(c.bytes);
        ASSERT_TRUE(size.has_value());
        EXPECT_EQ(size->width, 37u);
        EXPECT_EQ(size->height, 21u);
    }
    // The size of a huge image comes from its first bytes.
    const std::optional<ImageSize> huge = sizeOf(bytesOf(testsupport::zeroPng(30000, 20000)));
    ASSERT_TRUE(huge.has_value());
    EXPECT_EQ(huge->width, 30000u);
    EXPECT_EQ(huge->height, 20000u);
}

TEST(ImageHeader, HandMadeHeaders) {
    const std::vector<std::uint8_t> atOffset =
        bytesOf(std::string(5, '\0') + testsupport::zeroPng(3, 9));
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        Sint64 offset;
        std::uint32_t width, height;
    } cases[] = {
        {"BMP, OS/2 header", bmpHeader(12, 300, 7), 0, 300, 7},
        {"BMP, top-down rows", bmpHeader(40, 70000, -9), 0, 70000, 9},
        {"BMP, version 5 header", bmpHeader(124, 5, 65536), 0, 5, 65536},
        {"GIF, frame inside the screen", gifHeader(40, 30, true, 10, 20), 0, 40, 30},
        {"GIF, frame beyond the screen", gifHeader(40, 30, false, 65535, 2), 0, 65535, 30},
        {"PNG after other bytes", atOffset, 5, 3, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<ImageSize> size = sizeOf(c.bytes, c.offset);
        ASSERT_TRUE(size.has_value());
        EXPECT_EQ(size->width, c.width);
        EXPECT_EQ(size->height, c.height);
    }
}

TEST(ImageHeader, EveryFormatTellsTheDecoderAndTheSizeItAllocates) {
    // Not square, so that a width read as the height shows; the small ones
    // are whole images, the large ones headers alone.
    const struct {
        std::uint32_t width, height;
        bool whole;
    } sizes[] = {{37, 21, true}, {30000, 30000, false}, {16385, 16385, false}};
    for (const testsupport::ImageFormat& format : testsupport::imageFormats()) {
        for (const auto& size : sizes) {
            SCOPED_TRACE(std::string(format.name) + " " + std::to_string(size.width) + " x " +
                         std::to_string(size.height));
            const ImageHeader header = headerOf((size.whole ? format.image : format.header)(size.width, size.height),
                                                format.extension);
            ASSERT_NE(header.format, nullptr);
            EXPECT_STREQ(header.format, format.decoder);
            EXPECT_FALSE(header.sizedByDecoding);
            ASSERT_TRUE(header.size.has_value());
            EXPECT_EQ(header.size->width, format.widthInSixteens ? (size.width + 15) / 16 * 16 : size.width);
            EXPECT_EQ(header.size->height, size.height);
        }
    }
}

TEST(ImageHeader, NoAnswerForOtherFormatsAndBrokenHeaders) {
    std::vector<std::uint8_t> tga(18, 0);  // TGA has no signature
    tga[2] = 2;
    put16(tga, 12, 16);
    put16(tga, 14, 16);
    const std::vector<std::uint8_t> png = bytesOf(testsupport::zeroPng(3, 9));
    std::vector<std::uint8_t> zeroWidth = png;
    zeroWidth[16] = zeroWidth[17] = zeroWidth[18] = zeroWidth[19] = 0;
    std::vector<std::uint8_t> jpegWithoutFrame = {0xFF, 0xD8, 0xFF, 0xE0, 0, 4,
                                                  1,    2,    0xFF, 0xDA, 0, 2};
    std::vector<std::uint8_t> jpegCutInASegment = {0xFF, 0xD8, 0xFF, 0xE0, 0x40, 0};
    std::vector<std::uint8_t> gif = gifHeader(40, 30, true, 10, 20);
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"one byte", {0x89}},
        {"TGA", tga},
        {"text", bytesOf("BM this is not an image")},
        {"PNG cut in its header", std::vector<std::uint8_t>(png.begin(), png.begin() + 23)},
        {"PNG of width 0", zeroWidth},
        {"BMP of negative width", bmpHeader(40, -4, 4)},
        {"JPEG without a frame header", jpegWithoutFrame},
        {"JPEG cut in a segment", jpegCutInASegment},
        {"GIF cut before its frame", std::vector<std::uint8_t>(gif.begin(), gif.end() - 6)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(sizeOf(c.bytes).has_value());
    }
}

}  // namespace
