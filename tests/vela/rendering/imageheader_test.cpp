// Header sizes: files written by real encoders, hand-made headers of the
// forms encoders here do not write, and what gives no answer.
#include "vela/rendering/imageheader.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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
        {"GIF, the frame's size, inside the screen", gifHeader(40, 30, true, 10, 20), 0, 10, 20},
        {"GIF, the frame's size, beyond the screen", gifHeader(40, 30, false, 65535, 2), 0, 65535, 2},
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

// Big-endian and little-endian fields for hand-made headers.
std::string be(std::uint32_t v, int bytes) {
    std::string out;
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return out;
}
std::string le(std::uint32_t v, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return out;
}

// An icon directory of entries (colour count, offset) and DIB headers at
// those offsets, each of a width and a height (the decoder halves it).
std::string icon(const std::vector<std::pair<int, std::uint32_t>>& entries,
                 const std::vector<std::pair<std::uint32_t, std::uint32_t>>& dibs) {
    std::string out = le(0, 2) + le(1, 2) + le(static_cast<std::uint32_t>(entries.size()), 2);
    for (const auto& [colours, offset] : entries)
        out += std::string{0, 0, static_cast<char>(colours), 0} + le(1, 2) + le(32, 2) + le(40, 4) + le(offset, 4);
    for (const auto& [width, height] : dibs)
        out += le(40, 4) + le(width, 4) + le(height, 4) + le(1, 2) + le(32, 2) + std::string(24, '\0');
    return out;
}

std::string bmhd(std::uint32_t width, std::uint32_t height) {
    return "BMHD" + be(20, 4) + be(width, 2) + be(height, 2) + std::string(4, '\0') + "\x18" + std::string(11, '\0');
}

std::string tiff(bool little, const std::vector<std::array<std::uint32_t, 3>>& entries) {
    const auto n = [little](std::uint32_t v, int bytes) { return little ? le(v, bytes) : be(v, bytes); };
    std::string out = little ? std::string("II\x2A\0", 4) : std::string("MM\0\x2A", 4);
    out += n(8, 4) + n(static_cast<std::uint32_t>(entries.size()), 2);
    for (const auto& [tag, type, value] : entries) {
        out += n(tag, 2) + n(type, 2) + n(1, 4);
        out += type == 3 ? n(value, 2) + std::string(2, '\0') : n(value, 4);
    }
    return out + n(0, 4);
}

TEST(ImageHeader, TheDecodersOwnWaysOfReadingAreFollowed) {
    const std::string gifScreen = testsupport::gifWithFrame(1, 1, "", 1, 1, false).substr(0, 19);
    const std::string vp8 = std::string("\x10\x02\0\x9D\x01\x2A", 6) + le(0xC000 | 300, 2) + le(0x4000 | 7, 2);
    const struct {
        const char* what;
        std::string bytes;
        const char* type;
        const char* format;  // null: no decoder takes it
        std::uint32_t width, height;  // 0: no size
    } cases[] = {
        {"ICO: the entry of the most colours, 0 counting as 256",
         icon({{16, 38}, {0, 78}}, {{4, 8}, {30000, 60000}}), "png", "ICO", 30000, 30000},
        {"ICO: the first of equal counts", icon({{0, 38}, {0, 78}}, {{4, 8}, {30000, 60000}}), "png", "ICO", 4, 4},
        {"ICO: a PNG inside (not a DIB header)",
         le(0, 2) + le(1, 2) + le(1, 2) + std::string(12, '\0') + le(22, 4) + testsupport::zeroPng(1, 1), "png",
         "ICO", 0, 0},
        {"LBM: the last BMHD before BODY", "FORM" + be(0, 4) + "ILBM" + bmhd(30000, 30000) + bmhd(17, 4) + "BODY" + be(0, 4),
         "png", "LBM", 32, 4},
        {"LBM: after CAMG's 4 bytes the next chunk starts, whatever its length",
         "FORM" + be(0, 4) + "ILBM" + "CAMG" + be(8, 4) + be(0, 4) + bmhd(30000, 30000) + "BODY" + be(0, 4), "png", "LBM",
         30000, 30000},
        {"LBM: no BODY", "FORM" + be(0, 4) + "PBM " + bmhd(30000, 30000), "png", "LBM", 0, 0},
        {"TIFF, big-endian SHORT sides", tiff(false, {{256, 3, 300}, {257, 3, 7}}), "png", "TIF", 300, 7},
        {"TIFF, the first of repeated sides, as libtiff takes it",
         tiff(true, {{256, 4, 10}, {256, 4, 30000}, {257, 1, 200}, {257, 4, 30000}}), "png", "TIF", 10, 200},
        {"TIFF without ImageLength", tiff(true, {{256, 4, 30000}}), "png", "TIF", 0, 0},
        {"TIFF with a negative SSHORT side", tiff(true, {{256, 8, 0xFFFF}, {257, 3, 9}}), "png", "TIF", 0, 0},
        {"PNM: comments and white space between numbers", "P5 #a comment\n 40 #\r\n30\t255\n", "png", "PNM", 40, 30},
        {"PNM: a maximum value of 0", "P6 4 4 0\n", "png", "PNM", 0, 0},
        {"PNM: a number of ten digits", "P5 4000000000 1 255\n", "png", "PNM", 0, 0},
        {"PAM (P7) is no PNM", "P7\nWIDTH 4\n", "png", nullptr, 0, 0},
        {"PCX: bounds below zero", std::string("\x0A\x05\x01\x08", 4) + le(0xFFF6, 2) + le(0, 2) + le(9, 2) +
                                       le(4, 2) + std::string(116, '\0'),
         "png", "PCX", 20, 5},
        {"XPM: values after a comment", "/* XPM */\nstatic char *x[] = {\n/* w h colours chars */\n\"12 34 2 1 0 0\",\n",
         "png", "XPM", 12, 34},
        {"XPM: no closing quote", "/* XPM */\n\"30000 30000 2 1", "png", "XPM", 0, 0},
        {"XV: carriage returns and comments", "P7 332\r\n#IMGINFO:4x4 RGB\r\n#END_OF_COMMENTS\r\n48 40 255\r\n", "png",
         "XV", 48, 40},
        {"XV: a line of 1024 characters", "P7 332\n#" + std::string(1023, 'x') + "\n#END_OF_COMMENTS\n4 4 255\n",
         "png", nullptr, 0, 0},
        {"XV: a built-in image", "P7 332\n#BUILTIN:x\n#END_OF_COMMENTS\n4 4 255\n", "png", nullptr, 0, 0},
        {"WEBP: a lossy key frame's 14-bit sides", "RIFF" + le(22, 4) + "WEBPVP8 " + le(10, 4) + vp8, "png", "WEBP",
         300, 7},
        {"WEBP: a lossy frame that is no key frame", "RIFF" + le(22, 4) + "WEBPVP8 " + le(10, 4) + "\x11" + vp8.substr(1),
         "png", "WEBP", 0, 0},
        {"SVG anywhere in the first 4095 bytes", std::string(4000, ' ') + "<svg width='1' height='1'/>", "png", "SVG",
         0, 0},
        {"no SVG after a zero byte", std::string("text\0<svg width='1' height='1'/>", 32), "png", nullptr, 0, 0},
        {"GIF: a stray byte before a frame is passed over",
         testsupport::gifWithFrame(1, 1, std::string(1, '\0'), 65535, 65535, false), "png", "GIF", 65535, 65535},
        {"GIF: after an empty first sub-block the control extension takes the next byte as a count",
         testsupport::gifWithFrame(1, 1, testsupport::gifControlHidingAFrame(), 65535, 65535, false), "png", "GIF",
         65535, 65535},
        {"GIF: a frame of LZW code size 13 is passed over",
         testsupport::gifWithFrame(1, 1, testsupport::gifSkippedFrame(1, 1, 13), 65535, 65535, false), "png", "GIF",
         65535, 65535},
        {"GIF: a frame of 0 x 0 is passed over",
         testsupport::gifWithFrame(1, 1, testsupport::gifSkippedFrame(0, 0, 2), 65535, 65535, false), "png", "GIF",
         65535, 65535},
        {"GIF: the frame's size, not the screen's", testsupport::gifWithFrame(37, 21, "", 20, 10, true), "png", "GIF",
         20, 10},
        {"GIF: no frame before the trailer", testsupport::gifSkippedFrame(0, 0, 2).insert(0, gifScreen) + ";", "png",
         "GIF", 0, 0},
        {"JPEG: libjpeg's frame header inside what the library's test skips",
         testsupport::jpegFrameInAStuffedZero(65500, 65500), "png", "JPG", 65500, 65500},
        {"JPEG: a frame header alone, with no start of scan, is no JPEG to the library",
         std::string("\xFF\xD8\xFF\xC0\0\x11\x08", 7) + be(7, 2) + be(300, 2) +
             std::string("\x03\x01\x11\0\x02\x11\0\x03\x11\0", 10),
         "png", nullptr, 0, 0},
        {"SVG after a JPEG start that fails the marker walk",
         "\xFF\xD8\xFF<svg xmlns='http://www.w3.org/2000/svg' width='17000' height='17000'/>", "png", "SVG", 0, 0},
        {"ICO: an entry cut by the end of the file is read, its offset from the bytes there are",
         testsupport::icoCutEntry(40000, 40000), "png", "ICO", 40000, 40000},
        {"WEBP: a lossless header of 25 bytes", testsupport::webpLosslessHeader(16384, 9000), "png", "WEBP", 16384,
         9000},
        {"WEBP: a lossless header of 24 bytes", testsupport::webpLosslessHeader(16384, 9000).substr(0, 24), "png",
         "WEBP", 0, 0},
        {"TGA by name only", std::string(12, '\0') + le(30000, 2) + le(30000, 2) + std::string("\x20\0", 2), "TGA", "TGA", 30000,
         30000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ImageHeader header = headerOf(c.bytes, c.type);
        EXPECT_STREQ(header.format, c.format);
        EXPECT_EQ(header.sizedByDecoding, c.format != nullptr && std::string(c.format) == "SVG");
        ASSERT_EQ(header.size.has_value(), c.width != 0);
        if (header.size) {
            EXPECT_EQ(header.size->width, c.width);
            EXPECT_EQ(header.size->height, c.height);
        }
    }
}

using testsupport::kTiffData;
using testsupport::pngChunk;
using testsupport::TiffTag;
using testsupport::xcfProperty;
using testsupport::xcfStart;

// A TIFF directory of `width` x `height` and `samples` samples of `bits`
// bits each, its data at the end, and `more` tags.
std::string tiffOfSamples(std::uint32_t width, std::uint32_t height, std::uint32_t samples, std::uint32_t bits,
                          std::vector<TiffTag> more) {
    std::vector<TiffTag> tags = {{256, 4, {width}},
                                 {257, 4, {height}},
                                 {258, 3, std::vector<std::uint32_t>(samples, bits)},
                                 {262, 3, {samples >= 3 ? 2u : 1u}},
                                 {277, 3, {samples}}};
    tags.insert(tags.end(), more.begin(), more.end());
    return testsupport::tiffOf(tags, std::string(16, '\0'));
}

// A zTXt chunk of `length` bytes of data.
std::string zTxt(std::uint32_t length) {
    return pngChunk("zTXt", "Comment" + std::string(1, '\0') + std::string(length - 8, '\0'));
}

// A whole image of the test writer of `format`.
std::string imageOf(const std::string& format, std::uint32_t width, std::uint32_t height) {
    for (const testsupport::ImageFormat& f : testsupport::imageFormats()) {
        if (f.name == format)
            return f.image(width, height);
    }
    ADD_FAILURE() << "no writer for " << format;
    return "";
}

std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

TEST(ImageHeader, CostsOutsideTheImage) {
    const std::string onePixel = testsupport::zeroPng(1, 1);
    const std::string iTxtPlain = "Comment" + std::string(5, '\0') + std::string(38, 'x');  // 50 bytes
    const std::string iTxtDeflated = "Comment" + std::string("\0\x01\0\0\0", 5) + std::string(8, 'x');  // 20
    const std::string withText = testsupport::zeroPng(1, 1, zTxt(7752));
    const std::size_t iend = onePixel.size() - 12;
    const struct {
        const char* what;
        std::string bytes;
        const char* format;
        const char* costOf;  // null: no cost
        std::uint64_t cost, limit;
    } cases[] = {
        // libtiff's buffer for one tile or strip, from the first directory's tags
        {"TIFF: a 16 x 16 image in one 32768 x 32768 tile of 16-bit RGBA",
         tiffOfSamples(16, 16, 4, 16, {{259, 3, {8}}, {322, 4, {32768}}, {323, 4, {32768}}, {324, 4, {kTiffData}},
                                       {325, 4, {16}}, {338, 3, {2}}}),
         "TIF", "one tile", 8589934592, vela::kMaxDecodeBytes},
        {"TIFF: 3000 16-bit samples a pixel in one LZW strip",
         tiffOfSamples(1024, 1024, 3000, 16, {{259, 3, {5}}, {273, 4, {kTiffData}}, {278, 4, {1024}}, {279, 4, {16}}}),
         "TIF", "one strip", 6291456000, vela::kMaxDecodeBytes},
        {"TIFF: one uncompressed strip is cut into strips of a row (at least 8 KB)",
         tiffOfSamples(16384, 16384, 4, 16, {{259, 3, {1}}, {273, 4, {kTiffData}}}), "TIF", "one strip", 131072,
         vela::kMaxDecodeBytes},
        {"TIFF: ... and of 8 KB of rows", tiffOfSamples(1000, 100, 1, 8, {{273, 4, {kTiffData}}}), "TIF", "one strip",
         8000, vela::kMaxDecodeBytes},
        // libtiff cuts one strip into at most a million of them without
        // looking at the file's length; past that only a file long enough
        // for them all is cut (this one is not).
        {"TIFF: an uncompressed strip of 999999 rows of 12000 bytes is cut into rows",
         tiffOfSamples(2, 999999, 3000, 16, {{273, 4, {kTiffData}}}), "TIF", "one strip", 12000, vela::kMaxDecodeBytes},
        {"TIFF: ... and of 1000000 rows", tiffOfSamples(2, 1000000, 3000, 16, {{273, 4, {kTiffData}}}), "TIF",
         "one strip", 12000, vela::kMaxDecodeBytes},
        {"TIFF: ... but one of 1000001 rows stays whole",
         tiffOfSamples(2, 1000001, 3000, 16, {{273, 4, {kTiffData}}}), "TIF", "one strip", 12000012000,
         vela::kMaxDecodeBytes},
        {"TIFF: a tile's depth does not enlarge libtiff's buffer",
         tiffOfSamples(16, 16, 4, 16, {{259, 3, {8}}, {322, 4, {32768}}, {323, 4, {32768}}, {32998, 4, {4}}}), "TIF",
         "one tile", 8589934592, vela::kMaxDecodeBytes},
        {"TIFF: one deflated strip is not cut",
         tiffOfSamples(16384, 16384, 4, 16, {{259, 3, {8}}, {273, 4, {kTiffData}}}), "TIF", "one strip", 2147483648,
         vela::kMaxDecodeBytes},
        {"TIFF: separate planes, four buffers of a plane's strip",
         tiffOfSamples(100, 100, 3, 8, {{259, 3, {5}}, {278, 4, {10}}, {284, 3, {2}}}), "TIF", "one strip", 4000,
         vela::kMaxDecodeBytes},
        {"TIFF: of repeated tags the first counts",
         testsupport::tiffOf({{256, 4, {300}}, {257, 4, {300}}, {258, 3, {8}}, {258, 3, {16}}, {322, 4, {256}},
                              {323, 4, {256}}, {322, 4, {1024}}},
                             ""),
         "TIF", "one tile", 65536, vela::kMaxDecodeBytes},
        {"TIFF from the test writer", imageOf("TIFF", 37, 21), "TIF", "one strip", 777,
         vela::kMaxDecodeBytes},
        // libpng's text, kept from the chunks before the image data
        {"PNG without text", onePixel, "PNG", "its text chunks", 0, vela::kMaxPngTextBytes},
        {"PNG: tEXt and plain iTXt as long as their data, zTXt and deflated iTXt up to 1032 times",
         testsupport::zeroPng(1, 1,
                              pngChunk("tEXt", std::string(100, 'a')) + pngChunk("iTXt", iTxtPlain) +
                                  pngChunk("iTXt", iTxtDeflated) + zTxt(10)),
         "PNG", "its text chunks", 150 + 30 * 1032, vela::kMaxPngTextBytes},
        {"PNG: nine zTXt of libpng's most, 8000000 bytes each", testsupport::zeroPng(1, 1, repeated(zTxt(7752), 9)),
         "PNG", "its text chunks", 72000000, vela::kMaxPngTextBytes},
        {"PNG: of 1000 text chunks libpng takes 998", testsupport::zeroPng(1, 1, repeated(zTxt(10), 1000)), "PNG",
         "its text chunks", 998 * 10320, vela::kMaxPngTextBytes},
        {"PNG: text after the image data is not read",
         onePixel.substr(0, iend) + zTxt(7752) + onePixel.substr(iend), "PNG", "its text chunks", 0,
         vela::kMaxPngTextBytes},
        {"PNG: a chunk cut by the end of the file", withText.substr(0, withText.size() - 100), "PNG",
         "its text chunks", 0, vela::kMaxPngTextBytes},
        // the XCF decoder's colour map, allocated from the count it gives
        {"XCF: 38 bytes claiming 2^31 - 1 colours", xcfStart(1, 1, xcfProperty(1, 0, be(0x7FFFFFFF, 4))), "XCF",
         "its colour map", 6442450941, vela::kMaxDecodeBytes},
        {"XCF: the decoder moves 8 bytes over offsets, whatever their length",
         xcfStart(1, 1, xcfProperty(15, 1000, be(0, 4) + be(0, 4)) + xcfProperty(1, 0, be(1u << 30, 4))), "XCF",
         "its colour map", 3221225472, vela::kMaxDecodeBytes},
        {"XCF: ... and by its length over a linked flag (9)",
         xcfStart(1, 1, xcfProperty(9, 12, be(0, 4) + be(0, 4) + be(0, 4)) + xcfProperty(1, 0, be(1u << 30, 4))),
         "XCF", "its colour map", 3221225472, vela::kMaxDecodeBytes},
        {"XCF: 256 colours, then the end", xcfStart(1, 1, xcfProperty(1, 772, be(256, 4) + std::string(768, 'c')) +
                                                          xcfProperty(0, 0, "")),
         "XCF", "its colour map", 768, vela::kMaxDecodeBytes},
        {"XCF from the test writer", imageOf("XCF", 37, 21), "XCF", "its colour map", 0,
         vela::kMaxDecodeBytes},
        // the PCX decoder's scan lines, decoded whatever the file holds
        {"PCX: 1 x 65536 of 4 planes of 32767 bytes a line",
         testsupport::pcxHeaderOf(1, 65536, 1, 4, 32767) + std::string("\xC0\0", 2), "PCX", "its scan lines",
         8589672448, vela::kMaxDecodeBytes},
        {"PCX from the test writer", imageOf("PCX", 37, 21), "PCX", "its scan lines", 3 * 37 * 21,
         vela::kMaxDecodeBytes},
        {"PCX of a depth the decoder refuses", testsupport::pcxHeaderOf(37, 21, 4, 1, 20), "PCX", nullptr, 0, 0},
        {"PCX of lines of more than 32767 bytes, which the decoder fails to allocate",
         testsupport::pcxHeaderOf(1, 16384, 1, 4, 65535) + std::string("\xC0\0", 2), "PCX", nullptr, 0, 0},
        {"BMP has none", imageOf("BMP", 37, 21), "BMP", nullptr, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ImageHeader header = headerOf(c.bytes);
        EXPECT_STREQ(header.format, c.format);
        ASSERT_EQ(header.cost.has_value(), c.costOf != nullptr);
        if (header.cost) {
            EXPECT_STREQ(header.cost->what, c.costOf);
            EXPECT_EQ(header.cost->bytes, c.cost);
            EXPECT_EQ(header.cost->limit, c.limit);
        }
    }
}

// A WEBP file and what libwebp allocates for it, not counting the file.
struct WebpCost {
    const char* what;
    std::string bytes;
    std::uint64_t cost;  // 0 for none
};

// Expects each file weighed at its cost, for `what`, against 1 GiB, and
// held to the largest lossless image where it is `lossless`.
template <std::size_t N>
void expectWebpCosts(const WebpCost (&cases)[N], const char* what, bool lossless) {
    for (const WebpCost& c : cases) {
        SCOPED_TRACE(c.what);
        const ImageHeader header = headerOf(c.bytes);
        EXPECT_STREQ(header.format, "WEBP");
        ASSERT_EQ(header.cost.has_value(), c.cost != 0);
        if (header.cost) {
            EXPECT_STREQ(header.cost->what, what);
            EXPECT_EQ(header.cost->bytes, c.cost);
            EXPECT_EQ(header.cost->limit, vela::kMaxDecodeBytes);
            ASSERT_EQ(header.pixelLimit.has_value(), lossless);
            if (header.pixelLimit) {
                EXPECT_STREQ(header.pixelLimit->kind, "a lossless WEBP");
                EXPECT_EQ(header.pixelLimit->pixels, std::uint64_t{16384} * 15872);
            }
        }
    }
}

// What libwebp allocates for a lossless image, read from its stream up to
// the first pixel, not counting the file (read whole): its copy of the image, 4
// bytes a pixel at the packed width with 17 rows more; 4 bytes a pixel of the
// transforms' data (a palette counted at 256 colours) and of the group image;
// and each group's tables, 4 x 2954 bytes without a colour cache, 4 x 5004
// with one of 11 bits (4 x 3978 at 10 bits), and its record of 568 bytes.
TEST(ImageHeader, LosslessWebpCostsFollowItsStream) {
    using testsupport::WebpLossless;
    constexpr std::uint64_t kNoCache = 4 * 2954 + 568, kCache10 = 4 * 3978 + 568, kCache11 = 4 * 5004 + 568;
    const WebpLossless transformedAndCoded = {.width = 1000, .height = 600, .subtractGreen = true, .predictorBits = 3,
                                              .crossColourBits = 4, .cacheBits = 10, .groupBits = 5, .codedData = true};
    // 125 x 75 predictors, 63 x 38 colour transforms, 32 x 19 groups
    const std::uint64_t transformedAndCodedCost =
        4 * (1000 * 600 + 17 * 1000) + 4 * (125 * 75 + 63 * 38) + 4 * 608 + 608 * kCache10 + (4 << 10);
    WebpLossless inACanvas = transformedAndCoded;
    inACanvas.inACanvas = true;
    std::string animated = testsupport::webpLosslessOf(inACanvas);
    animated[20] |= 0x02;
    std::string pastItsChunk = testsupport::webpLosslessOf(transformedAndCoded);
    pastItsChunk[16] = 6;  // the chunk's size: the 5 bytes of its header and one
    pastItsChunk[17] = pastItsChunk[18] = pastItsChunk[19] = 0;
    const WebpCost cases[] = {
        {"the largest lossless image: 16384 x 15872", testsupport::webpLosslessOfNoBits(16384, 15872),
         4 * 16384 * (15872 + 17) + kNoCache},
        // The file that took twice the plain one's time and reserved 1.3 GB
        // for its tables: 32 x 32 predictors and colour transforms, 256
        // colours, 256 x 256 groups.
        {"16384 x 16384 of every transform, a colour cache of 11 bits and 65536 groups",
         testsupport::webpLosslessOf({.width = 16384, .height = 16384, .subtractGreen = true, .predictorBits = 9,
                                      .crossColourBits = 9, .paletteColours = 256, .cacheBits = 11, .groupBits = 6}),
         4 * 16384 * (16384 + 17) + 4 * (2 * 32 * 32 + 256) + 4 * 65536 + 65536 * kCache11 + (4 << 11)},
        {"a group image of more than 65536 blocks names 65536 groups at most",
         testsupport::webpLosslessOf({.width = 2048, .height = 2048, .groupBits = 2}),
         4 * (2048 * 2048 + 17 * 2048) + 4 * 512 * 512 + 65536 * kNoCache},
        {"transforms' data in codes of every kind", testsupport::webpLosslessOf(transformedAndCoded),
         transformedAndCodedCost},
        {"the stream read on past its chunk's end", pastItsChunk, transformedAndCodedCost},
        {"in a VP8X canvas, after a chunk of another kind", testsupport::webpLosslessOf(inACanvas),
         transformedAndCodedCost},
        {"no cost for an animation, which the library does not decode", animated, 0},
        // A palette of 3 colours packs 4 pixels into one, of 16 two, of 17 none.
        {"3 colours", testsupport::webpLosslessOf({.width = 1000, .height = 10, .paletteColours = 3, .codedData = true}),
         4 * (250 * 10 + 17 * 1000) + 4 * 256 + kNoCache},
        {"16 colours", testsupport::webpLosslessOf({.width = 1000, .height = 10, .paletteColours = 16}),
         4 * (500 * 10 + 17 * 1000) + 4 * 256 + kNoCache},
        {"17 colours", testsupport::webpLosslessOf({.width = 1000, .height = 10, .paletteColours = 17}),
         4 * (1000 * 10 + 17 * 1000) + 4 * 256 + kNoCache},
        {"a simple code's symbol past its alphabet is left out",
         testsupport::webpLosslessOf({.width = 1000, .height = 10, .paletteColours = 17, .strayDistance = true}),
         4 * (1000 * 10 + 17 * 1000) + 4 * 256 + kNoCache},
        {"the test writer's image, of two-symbol codes", imageOf("WEBP", 37, 21), 4 * (37 * 21 + 17 * 37) + kNoCache},
        {"a header alone: the decoder fails before allocating", testsupport::webpLosslessHeader(16384, 16384), 0},
    };
    expectWebpCosts(cases, "its own copy of the image and the prefix-code tables of every group its stream names", true);
}

// A lossy image's alpha in a lossless stream costs what that stream does
// (its copy of the image at 4 bytes a pixel, or 1 where libwebp allows it,
// the transforms' data, the groups' tables) beside two alpha planes of a
// byte a pixel and 2048 bytes a column of 16 pixels for the lossy decoder.
// libwebp takes 1 byte a pixel only for a palette alone, without a colour
// cache, whose groups' red, blue and alpha are codes of one symbol; a group
// image is taken at 4 bytes, as how many groups it names is not read.
TEST(ImageHeader, LossyWebpAlphaCostsFollowItsStream) {
    using testsupport::WebpLossless;
    using testsupport::webpAlphaOf;
    const auto lossy = [](std::uint32_t w, std::uint32_t h, const std::string& alpha) {
        return testsupport::webpLossyOf(w, h, alpha, testsupport::vp8FrameHeader(w, h));
    };
    constexpr std::uint64_t kNoCache = 4 * 2954 + 568, kCache2 = 4 * 2958 + 568, kCache11 = 4 * 5004 + 568;
    constexpr std::uint64_t kPlain = 2 * 1000 * 600 + 2048 * 63;  // the alpha planes, the lossy decoder's columns
    std::string uncompressed = webpAlphaOf({.width = 1000, .height = 600});
    uncompressed[0] = 0;
    std::string reserved = webpAlphaOf({.width = 1000, .height = 600});
    reserved[0] |= 0x40;
    // libwebp takes the last ALPH chunk before the frame: one of no
    // transform after one of a palette alone.
    std::string twoAlphas = lossy(1000, 600, webpAlphaOf({.width = 1000, .height = 600}));
    const std::string first = lossy(1000, 600, webpAlphaOf({.width = 1000, .height = 600, .paletteColours = 16}));
    twoAlphas.insert(30, first.substr(30, first.find("VP8 ") - 30));
    for (std::size_t i = 0; i < 4; ++i) twoAlphas[4 + i] = static_cast<char>((twoAlphas.size() - 8) >> (8 * i));
    const WebpCost cases[] = {
        // 830 KB: what decoded for 6 s and reserved 3.9 GB of address space.
        {"16383 x 16383 of every transform, a colour cache of 11 bits and 65536 groups",
         lossy(16383, 16383, webpAlphaOf({.width = 16383, .height = 16383, .subtractGreen = true, .predictorBits = 9,
                                  .crossColourBits = 9, .paletteColours = 256, .cacheBits = 11, .groupBits = 6})),
         2 * 16383ull * 16383 + 2048 * 1024 + 4 * 16383ull * (16383 + 17) + 4 * (2 * 32 * 32 + 256) + 4 * 65536 +
             65536 * kCache11 + (4 << 11)},
        {"no transform: 4 bytes a pixel", lossy(1000, 600, webpAlphaOf({.width = 1000, .height = 600})),
         kPlain + 4 * (1000 * 600 + 17 * 1000) + kNoCache},
        {"the last of two alphas", twoAlphas, kPlain + 4 * (1000 * 600 + 17 * 1000) + kNoCache},
        {"a palette alone: 1 byte a packed pixel",
         lossy(1000, 600, webpAlphaOf({.width = 1000, .height = 600, .paletteColours = 16})),
         kPlain + 500 * 600 + 4 * 256 + kNoCache},
        {"a palette and a red code of two symbols",
         lossy(1000, 600, webpAlphaOf({.width = 1000, .height = 600, .paletteColours = 16, .redOfTwoSymbols = true})),
         kPlain + 4 * (500 * 600 + 17 * 1000) + 4 * 256 + kNoCache},
        {"a palette and a colour cache",
         lossy(1000, 600, webpAlphaOf({.width = 1000, .height = 600, .paletteColours = 16, .cacheBits = 2})),
         kPlain + 4 * (500 * 600 + 17 * 1000) + 4 * 256 + kCache2 + (4 << 2)},
        {"a palette and predictors",
         lossy(1000, 600, webpAlphaOf({.width = 1000, .height = 600, .predictorBits = 5, .paletteColours = 16})),
         kPlain + 4 * (500 * 600 + 17 * 1000) + 4 * (32 * 19 + 256) + kNoCache},
        {"a palette and a group image of 16 x 19 groups",
         lossy(1000, 600, webpAlphaOf({.width = 1000, .height = 600, .paletteColours = 16, .groupBits = 5})),
         kPlain + 4 * (500 * 600 + 17 * 1000) + 4 * 256 + 4 * 16 * 19 + 16 * 19 * kNoCache},
        // The group image's own codes, red, blue and alpha of one symbol,
        // are no group's.
        {"a palette and a group image of 8 x 10 groups",
         lossy(1000, 600, webpAlphaOf({.width = 1000, .height = 600, .paletteColours = 16, .groupBits = 6})),
         kPlain + 4 * (500 * 600 + 17 * 1000) + 4 * 256 + 4 * 8 * 10 + 8 * 10 * kNoCache},
        {"no alpha", lossy(16383, 16383, ""), 0},
        {"an uncompressed alpha", lossy(1000, 600, uncompressed), 0},
        {"an alpha header the decoder rejects", lossy(1000, 600, reserved), 0},
    };
    expectWebpCosts(cases,
                    "its alpha planes and the lossless alpha stream's copy of the image and prefix-code tables of "
                    "every group it names",
                    false);
}

// JPEG layouts: a frame of these components' sampling factors, and scans.
testsupport::JpegLayout jpeg(std::uint32_t width, std::uint32_t height, int frame,
                             std::vector<std::pair<int, int>> sampling, std::vector<testsupport::JpegScan> scans) {
    return {width, height, frame, std::move(sampling), std::move(scans), 0, 0, 0};
}
testsupport::JpegLayout greyJpeg(std::uint32_t side, int frame, std::vector<testsupport::JpegScan> scans) {
    return jpeg(side, side, frame, {{1, 1}}, std::move(scans));
}
testsupport::JpegScan dcScan(std::string data = "") {
    return {{0}, 0, 0, 0, 0, std::move(data)};
}
testsupport::JpegScan dcOf(std::vector<int> components) {
    return {std::move(components), 0, 0, 0, 0, ""};
}
// A sequential scan.
testsupport::JpegScan scanOf(std::vector<int> components) {
    return {std::move(components), 0, 63, 0, 0, ""};
}

TEST(ImageHeader, JpegScansAsLibjpegFindsThemAndTheirCosts) {
    using testsupport::jpegOf;
    using testsupport::JpegLayout;
    using testsupport::jpegScans;
    using testsupport::JpegScan;
    constexpr std::uint64_t kBlocks16384 = 4194304;  // 16384 x 16384 in blocks of 8 x 8
    constexpr std::uint64_t kPlane16384 = kBlocks16384 * 128;
    const std::vector<JpegScan> thousand = jpegScans(1000, dcScan());
    std::vector<JpegScan> thousandThenBad = thousand;
    thousandThenBad.push_back({{0}, 5, 4, 0, 0, ""});  // a band that ends before it starts
    const JpegScan bad{{0}, 5, 4, 0, 0, ""};
    const std::vector<std::pair<int, int>> colour420 = {{2, 2}, {1, 1}, {1, 1}};
    const std::string busyData("\x12\xFF\x00\x34\xFF\xD0\x56\xFF\xFF\xFF\xD7\x00\xFF\x01\x9A", 15);
    const std::string thousandDc = jpegOf(greyJpeg(16384, 0xC2, thousand));
    const std::size_t firstScan = thousandDc.find("\xFF\xDA");
    constexpr std::uint64_t kLimit8000 = vela::decodeWorkLimit(8000 * 8000, vela::kJpegPassUnits);
    static_assert(kLimit8000 % (1000000 * 10) == 0, "whole DC scans of 1000 x 1000 blocks at 10 units");
    constexpr std::size_t kScansAtLimit = kLimit8000 / (1000000 * 10);
    const struct {
        const char* what;
        std::string bytes;
        std::string scans;               // what the work names
        std::uint64_t units;             // of work
        std::uint64_t coefficientBytes;  // 0: none kept (a single scan)
    } cases[] = {
        // one interleaved scan: the decoder keeps a row of blocks at a time
        {"baseline 4:2:0 of 33 x 17: units of 2 x 2 luma blocks and two chroma",
         jpegOf(jpeg(33, 17, 0xC0, colour420, {scanOf({0, 1, 2})})), "a JPEG of 1 scan over 27 blocks",
         3 * 2 * 6 * 10, 0},
        {"baseline 16384 x 16384 colour", jpegOf(jpeg(16384, 16384, 0xC0, {{1, 1}, {1, 1}, {1, 1}}, {scanOf({0, 1, 2})})),
         "a JPEG of 1 scan over 12582912 blocks", 3 * kBlocks16384 * 10, 0},
        // a first scan of fewer components than the frame: every coefficient kept
        {"baseline 4:2:0 in a scan for each component, blocks rounded up to the sampling factors",
         jpegOf(jpeg(33, 17, 0xC0, colour420, {scanOf({0}), scanOf({1}), scanOf({2})})), "a JPEG of 3 scans over 27 blocks",
         (15 + 6 + 6) * 10, (6 * 4 + 6 + 6) * 128},
        {"progressive grey of 17 x 17 in libjpeg's own 6 scans",
         jpegOf(greyJpeg(17, 0xC2, testsupport::jpegProgression(1))), "a progressive JPEG of 6 scans over 9 blocks",
         9 * (10 + 10 + 10 + 75 + 10 + 75), 9 * 128},
        {"progressive 4:2:0 4000 x 3000 in libjpeg's own 10 scans",
         jpegOf(jpeg(4000, 3000, 0xC2, colour420, testsupport::jpegProgression(3))),
         "a progressive JPEG of 10 scans over 281500 blocks",
         // interleaved DC scans: 250 x 188 units of 6 blocks; each chroma plane 250 x 188
         2 * 250 * 188 * 6 * 10 + 187500 * (10 + 10 + 75 + 75) + 2 * 250 * 188 * (10 + 75),
         (500 * 376 + 2 * 250 * 188) * 128},
        // the files that took half a minute or gigabytes before
        {"progressive grey 16384 x 16384: 1000 empty scans, then one the decoder refuses",
         jpegOf(greyJpeg(16384, 0xC2, thousandThenBad)), "a progressive JPEG of 1000 scans over 4194304 blocks",
         1000 * kBlocks16384 * 10, kPlane16384},
        {"... the same, arithmetic-coded, 300 scans", jpegOf(greyJpeg(16384, 0xCA, jpegScans(300, dcScan()))),
         "an arithmetic-coded progressive JPEG of 300 scans over 4194304 blocks", 300 * kBlocks16384 * 40,
         kPlane16384},
        {"progressive CMYK 4:4:4 16384 x 16384, one scan, then a refused one",
         jpegOf(jpeg(16384, 16384, 0xC2, {{1, 1}, {1, 1}, {1, 1}, {1, 1}}, {dcOf({0, 1, 2, 3}), bad})),
         "a progressive JPEG of 1 scan over 16777216 blocks", 4 * kBlocks16384 * 10, 4 * kPlane16384},
        {"progressive YCbCr 4:4:4 16384 x 16384, one scan",
         jpegOf(jpeg(16384, 16384, 0xC2, {{1, 1}, {1, 1}, {1, 1}}, {dcOf({0, 1, 2})})),
         "a progressive JPEG of 1 scan over 12582912 blocks", 3 * kBlocks16384 * 10, 3 * kPlane16384},
        // the work limit of an 8000 x 8000 image: DC scans over its 1000 x 1000 blocks that make exactly it
        {"at the work limit", jpegOf(greyJpeg(8000, 0xC2, jpegScans(kScansAtLimit, dcScan()))),
         "a progressive JPEG of " + std::to_string(kScansAtLimit) + " scans over 1000000 blocks", kLimit8000,
         128000000},
        {"just over it", jpegOf(greyJpeg(8000, 0xC2, jpegScans(kScansAtLimit + 1, dcScan()))),
         "a progressive JPEG of " + std::to_string(kScansAtLimit + 1) + " scans over 1000000 blocks",
         kLimit8000 + 10000000, 128000000},
        // libjpeg's own encoder, arithmetic-coded (cjpeg -arithmetic), as its photographs are laid out
        {"progressive 4:4:4 8192 x 8192 in the encoder's 10 scans",
         jpegOf(jpeg(8192, 8192, 0xCA, {{1, 1}, {1, 1}, {1, 1}}, testsupport::jpegProgression(3))),
         "an arithmetic-coded progressive JPEG of 10 scans over 3145728 blocks", 3160408064, 3 * 1048576 * 128},
        {"progressive 4:2:0 10240 x 10240 in the encoder's 10 scans",
         jpegOf(jpeg(10240, 10240, 0xCA, colour420, testsupport::jpegProgression(3))),
         "an arithmetic-coded progressive JPEG of 10 scans over 2457600 blocks", 2804940800, 2457600 * 128},
        {"sequential 4:4:4 10240 x 10240",
         jpegOf(jpeg(10240, 10240, 0xC9, {{1, 1}, {1, 1}, {1, 1}}, {scanOf({0, 1, 2})})),
         "an arithmetic-coded JPEG of 1 scan over 4915200 blocks", 2054553600, 0},
        // what ends a scan's data: a marker that is no restart, no stuffed zero
        {"data with stuffed zeros, restarts, fill bytes and a TEM marker",
         jpegOf(greyJpeg(64, 0xC2, jpegScans(3, dcScan(busyData)))), "a progressive JPEG of 3 scans over 64 blocks",
         3 * 64 * 10, 64 * 128},
        {"a segment between scans holding FF DA is passed over",
         jpegOf(greyJpeg(64, 0xC2, {dcScan(std::string("\xFF\xFE\0\x06\xFF\xDA\x01\x02", 8)), dcScan()})),
         "a progressive JPEG of 2 scans over 64 blocks", 2 * 64 * 10, 64 * 128},
        {"scans after the end of image are not decoded",
         thousandDc.substr(0, firstScan + 10) + "\xFF\xD9" + thousandDc.substr(firstScan + 10),
         "a progressive JPEG of 1 scan over 4194304 blocks", kBlocks16384 * 10, kPlane16384},
        {"a file cut inside its scans", thousandDc.substr(0, firstScan + 10 * 7 + 5),
         "a progressive JPEG of 7 scans over 4194304 blocks", 7 * kBlocks16384 * 10, kPlane16384},
        {"a scan of a component the frame lacks ends the decode",
         jpegOf(greyJpeg(64, 0xC2, {dcScan(), dcScan(), {{3}, 0, 0, 0, 0, ""}, dcScan()})),
         "a progressive JPEG of 2 scans over 64 blocks", 2 * 64 * 10, 64 * 128},
        {"arithmetic-coded refinements cost by their band",
         jpegOf(greyJpeg(64, 0xCA, {dcScan(), {{0}, 1, 63, 0, 1, ""}, {{0}, 1, 63, 1, 0, ""}, {{0}, 1, 1, 1, 0, ""}})),
         "an arithmetic-coded progressive JPEG of 4 scans over 64 blocks", 64 * (40 + 2 * (16 + 6 * 63) + 22),
         64 * 128},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ImageHeader header = headerOf(c.bytes);
        EXPECT_STREQ(header.format, "JPG");
        ASSERT_TRUE(header.work.has_value());
        EXPECT_EQ(header.work->what, c.scans);
        EXPECT_EQ(header.work->units, c.units);
        ASSERT_TRUE(header.size.has_value());
        EXPECT_EQ(header.work->limit,
                  vela::decodeWorkLimit(std::uint64_t{header.size->width} * header.size->height, vela::kJpegPassUnits));
        ASSERT_EQ(header.cost.has_value(), c.coefficientBytes != 0);
        if (header.cost) {
            EXPECT_STREQ(header.cost->what, "its coefficients");
            EXPECT_EQ(header.cost->bytes, c.coefficientBytes);
            EXPECT_EQ(header.cost->limit, vela::kMaxDecodeBytes);
        }
    }
    // Frames libjpeg refuses before any scan (of a type it does not decode,
    // or a sampling factor above 4): their size alone.
    for (const JpegLayout& refused : {greyJpeg(64, 0xC3, thousand), greyJpeg(64, 0xC5, thousand),
                                      greyJpeg(64, 0xCB, thousand), jpeg(64, 64, 0xC2, {{5, 1}}, thousand),
                                      jpeg(64, 64, 0xC2, {{1, 5}}, thousand)}) {
        const ImageHeader header = headerOf(jpegOf(refused));
        ASSERT_TRUE(header.size.has_value());
        EXPECT_EQ(header.size->width, 64u);
        EXPECT_FALSE(header.work.has_value());
        EXPECT_FALSE(header.cost.has_value());
    }
}

// Each decision of the walk shown by a file beside a sibling that differs
// from it in one feature alone, so that the rows hold whatever one block of
// each kind of scan is weighed: whether the first scan makes the image
// multi-scan, which blocks a scan walks, what each kind of scan costs
// against another, which segments the walk passes over, which frames it
// reads.
TEST(ImageHeader, JpegWalkDecisionsFollowTheFeatureThatDecidesThem) {
    using testsupport::jpegOf;
    using testsupport::jpegScans;
    using testsupport::JpegLayout;
    const std::vector<std::pair<int, int>> colour444 = {{1, 1}, {1, 1}, {1, 1}};
    const std::vector<std::pair<int, int>> colour420 = {{2, 2}, {1, 1}, {1, 1}};
    const std::vector<std::pair<int, int>> luma3x3 = {{3, 3}, {1, 1}, {1, 1}};
    const auto restartEvery = [](JpegLayout layout, std::uint32_t units) {
        layout.restartInterval = units;
        return layout;
    };
    const std::vector<testsupport::JpegScan> thousand = jpegScans(1000, dcScan());
    const JpegLayout grey = greyJpeg(16384, 0xC2, thousand);
    // A restart interval of one unit after the first scan, a segment before
    // the next scan's header; and one of a length libjpeg refuses.
    const auto afterTheFirstScan = [&](const std::string& segment) {
        std::vector<testsupport::JpegScan> scans = thousand;
        scans[0].data = segment;
        return greyJpeg(16384, 0xC2, scans);
    };
    enum Work { kSame, kMore, kFourTimes };  // the file's work against its sibling's
    const struct {
        const char* what;
        JpegLayout file, sibling;
        bool fileKeepsTooMuch, siblingKeepsTooMuch;  // coefficients over the byte limit
        Work work;
        bool sameScans;  // the walk finds the same scans over the same blocks
        bool refused;    // the file's work is over the work limit
    } cases[] = {
        {"a first scan of luma alone makes a baseline image multi-scan, though the next holds all three",
         jpeg(16384, 16384, 0xC0, colour444, {scanOf({0}), scanOf({0, 1, 2})}),
         jpeg(16384, 16384, 0xC0, colour444, {scanOf({0, 1, 2}), scanOf({0})}), true, false, kSame, true, false},
        {"a sequential arithmetic-coded scan decodes every block on from zero bits; a Huffman one passes over them",
         restartEvery(jpeg(16384, 16384, 0xC9, colour420, jpegScans(47, scanOf({0}))), 1),
         restartEvery(jpeg(16384, 16384, 0xC1, colour420, jpegScans(47, scanOf({0}))), 1), false, false,
         kFourTimes, false, true},
        // a restart at every unit: libjpeg looks for its marker in each
        {"a restart interval before the frame is passed over, and its restarts cost", restartEvery(grey, 1), grey,
         false, false, kMore, true, true},
        {"... and one between scans", afterTheFirstScan(std::string("\xFF\xDD\0\x04\0\x01", 6)), grey, false,
         false, kMore, true, true},
        {"a restart-interval segment of another length ends the decode",
         afterTheFirstScan(std::string("\xFF\xDD\0\x05\0\x01\0", 7)), greyJpeg(16384, 0xC2, {dcScan()}), false,
         false, kSame, true, false},
        {"a scan of luma and one chroma walks the blocks of both, more than luma alone",
         jpeg(16384, 16384, 0xC2, luma3x3, jpegScans(400, dcOf({0, 1}))),
         jpeg(16384, 16384, 0xC2, luma3x3, jpegScans(400, dcOf({0}))), false, false, kMore, false, true},
        {"a horizontal sampling factor of 4 is read", jpeg(16384, 16384, 0xC2, {{4, 1}}, thousand), grey, false,
         false, kSame, true, true},
        {"... and a vertical one", jpeg(16384, 16384, 0xC2, {{1, 4}}, thousand), grey, false, false, kSame, true,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ImageHeader file = headerOf(jpegOf(c.file));
        const ImageHeader sibling = headerOf(jpegOf(c.sibling));
        EXPECT_TRUE(file.work.has_value());
        EXPECT_TRUE(sibling.work.has_value());
        if (!file.work || !sibling.work)
            continue;
        EXPECT_EQ(file.cost && file.cost->bytes > file.cost->limit, c.fileKeepsTooMuch);
        EXPECT_EQ(sibling.cost && sibling.cost->bytes > sibling.cost->limit, c.siblingKeepsTooMuch);
        const std::uint64_t units = file.work->units, siblings = sibling.work->units;
        if (c.work == kSame) {
            EXPECT_EQ(units, siblings);
        } else {
            EXPECT_GT(units / (c.work == kFourTimes ? 4 : 1), siblings);
        }
        if (c.sameScans) {
            EXPECT_EQ(file.work->what, sibling.work->what);
        }
        EXPECT_EQ(units > file.work->limit, c.refused) << units;
    }
}

// The XCF decoder decodes a layer's tiles and blends it each time the layer
// list names it, and fills and blends the image for each shown channel.
TEST(ImageHeader, XcfWorkCountsEveryLayerAndChannelTheListsName) {
    using testsupport::XcfLayers;
    const auto file = [](XcfLayers f) { return testsupport::xcfOfRepeatedLayers(f); };
    const struct {
        const char* what;
        std::string bytes;
        const char* counts;  // in the work's description
        bool overLimit;
    } cases[] = {
        {"one layer of one tile", file({}), "64 x 64 pixels with 1 layers (1 tiles, 4096 pixels blended) and 0 channels",
         false},
        {"a layer of 16384 x 16384 in 65536 tiles, blended where it covers the image",
         file({.layerWidth = 16384, .layerHeight = 16384, .tiles = 65536}),
         "with 1 layers (65536 tiles, 4096 pixels blended)", false},
        {"a tile list longer than its level's rows", file({.tiles = 100}), "with 1 layers (1 tiles, 4096 pixels", false},
        {"one layer named 100 times, each decoding 65536 tiles",
         file({.layers = 100, .layerWidth = 16384, .layerHeight = 16384, .tiles = 65536}),
         ", counted until past the limit", true},
        {"a hidden layer is decoded, not blended",
         file({.layers = 3, .layerWidth = 128, .layerHeight = 64, .tiles = 2, .shown = false}),
         "with 3 layers (6 tiles, 0 pixels blended)", false},
        {"a hierarchy above 20000 pixels a side has no tiles decoded",
         file({.layers = 3, .tiles = 1, .hierarchySide = 20001}), "with 3 layers (0 tiles, 12288 pixels blended)",
         false},
        {"each shown channel fills and blends the image", file({.width = 100, .height = 50, .channels = 4}),
         "with 1 layers (1 tiles, 23200 pixels blended) and 4 channels", false},
        {"a selection channel is not blended", file({.channels = 4, .selection = true}),
         "(1 tiles, 4096 pixels blended) and 4 channels", false},
        {"an image of 0 x 0 is decoded all the same", file({.width = 0, .height = 0, .layers = 2}),
         "0 x 0 pixels with 2 layers (2 tiles, 0 pixels blended)", false},
        // 200000 and 8000 of these decode in 4.9 and 6.4 s, within the time their images leave
        {"250000 layers of one tile each",
         file({.width = 4096, .height = 4096, .layers = 250000}), ", counted until past the limit", true},
        {"a 1024 x 1024 layer named 10000 times, blended into a 16384 x 16384 image each time",
         file({.width = 16384, .height = 16384, .layers = 10000, .layerWidth = 1024, .layerHeight = 1024}),
         ", counted until past the limit", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ImageHeader header = headerOf(c.bytes);
        EXPECT_STREQ(header.format, "XCF");
        ASSERT_TRUE(header.work.has_value());
        EXPECT_NE(header.work->what.find(c.counts), std::string::npos) << header.work->what;
        EXPECT_EQ(header.work->units > header.work->limit, c.overLimit) << header.work->units;
        const std::uint64_t pixels = header.size ? std::uint64_t{header.size->width} * header.size->height : 0;
        EXPECT_EQ(header.work->limit, vela::decodeWorkLimit(pixels, vela::kXcfPassUnits));
    }
    // The work follows the number of times a layer is named.
    const auto units = [&](std::uint32_t layers) {
        return headerOf(file({.layers = layers, .layerWidth = 1024, .layerHeight = 1024, .tiles = 256})).work->units;
    };
    EXPECT_GT(units(10), 9 * units(1));
    EXPECT_LT(units(10), 11 * units(1));
}

// The XPM decoder walks, for every pixel, the chain of colours sharing its
// key's hash bucket; some files it would crash on or never finish.
TEST(ImageHeader, XpmWorkCountsTheChainsThePixelsWalk) {
    using testsupport::xpmOfCollidingColours;
    const std::string values = "/* XPM */\nstatic char *atlas[] = {\n\"";
    // `colours` colour lines of the one character 'a', and a row "ab".
    const auto ofColoursA = [&values](int colours) {
        std::string out = values + "2 1 " + std::to_string(colours) + " 1\",\n";
        for (int i = 0; i < colours; ++i) out += "\"a c #102030\",\n";
        return out + "\"ab\"\n};\n";
    };
    const struct {
        const char* what;
        std::string bytes;
        const char* counts;   // in the work's description, or the fault's
        std::uint64_t units;  // 0: any
        bool overLimit;
        const char* fault = nullptr;  // what the decoder would do instead
    } cases[] = {
        {"the test writer's", imageOf("XPM", 37, 21), "37 x 21 pixels and 2 colours of 1 character, its pixels' "
                                                     "colour look-ups comparing 0 keys", 0, false},
        {"2000 colours in one bucket, each pixel walking them all", xpmOfCollidingColours(2000, 100, 100),
         "comparing 20000000 keys", 100000000, false},
        {"20000 colours in one bucket over 400 x 300 pixels, counted until past the limit",
         xpmOfCollidingColours(20000, 400, 300), " keys or more", 0, true},
        {"the rows are walked: pixels of another bucket compare none",
         xpmOfCollidingColours(20000, 400, 300, true), "comparing 0 keys", 0, false},
        {"1 x 1 of 2^30 + 1 colours, a table the decoder never finishes sizing", values + "1 1 1073741825 1\",\n",
         "an XPM image of 1 x 1 pixels and 1073741825 colours of 1 character, more than its colour table can be "
         "sized for", 0, false, "never finish"},
        {"a file ending before its colours", values + "1 1 5 2\",\n\"aa c #000000\",\n", "5 colours of 2 characters",
         0, false},
        // Up to 256 colours of one character are looked up by the character.
        {"a character no colour has, which the decoder reads through an empty slot",
         values + "2 1 1 1\",\n\"a c #102030\",\n\"ab\"\n};\n", "an XPM image of 2 x 1 pixels and 1 colour of 1 "
         "character with a pixel of a character no colour has", 0, false, "crash"},
        {"... and in a later row",
         values + "1 3 2 1\",\n\"a c #102030\",\n\"\xB0 c #000000\",\n\"a\",\n\"\xB0\",\n\"c\"\n};\n", "with a pixel of a character no colour has", 0, false, "crash"},
        {"... and with 256 colours, the most looked up so", ofColoursA(256),
         "2 x 1 pixels and 256 colours of 1 character with a pixel of a character no colour has", 0, false, "crash"},
        {"257 colours: each pixel walks its bucket's chain, no slot read", ofColoursA(257),
         "257 colours of 1 character, its pixels' colour look-ups comparing 514 keys", 5 * 514, false},
        {"every pixel's character coloured, one of them above 127",
         values + "1 3 2 1\",\n\"a c #102030\",\n\"\xB0 c #000000\",\n\"a\",\n\"\xB0\",\n\"a\"\n};\n",
         "comparing 0 keys", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ImageHeader header = headerOf(c.bytes);
        EXPECT_STREQ(header.format, "XPM");
        if (c.fault != nullptr) {
            ASSERT_TRUE(header.fault.has_value());
            EXPECT_NE(header.fault->what.find(c.counts), std::string::npos) << header.fault->what;
            EXPECT_STREQ(header.fault->outcome, c.fault);
            EXPECT_FALSE(header.work.has_value()) << "a fault is no amount of work";
            continue;
        }
        EXPECT_FALSE(header.fault.has_value()) << header.fault->what;
        ASSERT_TRUE(header.work.has_value());
        EXPECT_NE(header.work->what.find(c.counts), std::string::npos) << header.work->what;
        if (c.units != 0) {
            EXPECT_EQ(header.work->units, c.units);
        }
        EXPECT_EQ(header.work->units > header.work->limit, c.overLimit) << header.work->units;
        ASSERT_TRUE(header.size.has_value());
        EXPECT_EQ(header.work->limit,
                  vela::decodeWorkLimit(std::uint64_t{header.size->width} * header.size->height, vela::kXpmPassUnits));
    }
    const std::string fewColours = values + "1 1 1 1\",\n";
    EXPECT_FALSE(headerOf(values + "0 1 1 1\",\n").work.has_value()) << "values the decoder refuses";
    EXPECT_TRUE(headerOf(fewColours).work.has_value());
}

// The size IMG_Load gives `bytes`, or nothing when it decodes no image.
std::optional<ImageSize> librarySize(const std::string& bytes) {
    SDL_Surface* const surface = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (surface == nullptr)
        return std::nullopt;
    const ImageSize size{static_cast<std::uint32_t>(surface->w), static_cast<std::uint32_t>(surface->h)};
    SDL_FreeSurface(surface);
    return size;
}

// A 37 x 21 grey TIFF in 32 x 32 tiles of the pattern, with `more` tags.
std::string tiledTiffWith(std::vector<TiffTag> more) {
    std::string tiles;
    for (std::uint32_t x0 : {0u, 32u}) {
        for (std::uint32_t y = 0; y < 32; ++y) {
            for (std::uint32_t x = x0; x < x0 + 32; ++x)
                tiles.push_back(x < 37 && y < 21 && testsupport::patternWhite(x, y, 37, 21) ? '\xFF' : '\0');
        }
    }
    std::vector<TiffTag> tags = {{256, 4, {37}}, {257, 4, {21}}, {258, 3, {8}}, {262, 3, {1}},
                                 {324, 4, {kTiffData, kTiffData + 1024}}, {325, 4, {1024, 1024}}};
    tags.insert(tags.end(), more.begin(), more.end());
    std::stable_sort(tags.begin(), tags.end(), [](const TiffTag& a, const TiffTag& b) { return a.tag < b.tag; });
    return testsupport::tiffOf(tags, tiles);
}

TEST(ImageHeader, AtTheEdgesOfTheDecodersRulesTheLibraryAgrees) {
    // Small files, so that the library may decode each: it gives an image
    // of the size the header tells, or none where the header says it
    // decodes none. Rows below, at and above each edge.
    const std::vector<std::uint8_t> jpegBytes = encoded(37, 21, saveJpg);
    const std::string jpeg(jpegBytes.begin(), jpegBytes.end());
    const std::size_t frame = jpeg.find("\xFF\xC0");
    ASSERT_NE(frame, std::string::npos);
    using testsupport::gifSkippedFrame;
    using testsupport::gifWithFrame;
    const struct {
        const char* what;
        std::string bytes;
        const char* format;
        std::uint32_t width, height;
        bool decoded;         // the library gives an image of that size
        const char* costOf;   // null: no cost checked
        std::uint64_t cost;
    } cases[] = {
        // The GIF decoder passes over a frame of an LZW code size above 12.
        {"GIF: a first frame of LZW code size 11 is decoded", gifWithFrame(37, 21, gifSkippedFrame(5, 3, 11), 37, 21, true),
         "GIF", 5, 3, true, nullptr, 0},
        {"GIF: ... and of 12, the most", gifWithFrame(37, 21, gifSkippedFrame(5, 3, 12), 37, 21, true), "GIF", 5, 3,
         true, nullptr, 0},
        {"GIF: ... but one of 13 is passed over", gifWithFrame(37, 21, gifSkippedFrame(5, 3, 13), 37, 21, true), "GIF",
         37, 21, true, nullptr, 0},
        // FF fill bytes may stand before any marker, for the library's test
        // and for libjpeg.
        {"JPEG as encoded", jpeg, "JPG", 37, 21, true, nullptr, 0},
        {"JPEG: a fill byte before the first marker", jpeg.substr(0, 2) + "\xFF" + jpeg.substr(2), "JPG", 37, 21,
         true, nullptr, 0},
        {"JPEG: three fill bytes before the frame header", jpeg.substr(0, frame) + "\xFF\xFF\xFF" + jpeg.substr(frame),
         "JPG", 37, 21, true, nullptr, 0},
        // libtiff takes an image for tiled when either tile side is given;
        // with one of them 0 it finds no tiles and refuses it.
        {"TIFF in tiles of both sides", tiledTiffWith({{322, 4, {32}}, {323, 4, {32}}}), "TIF", 37, 21, true,
         "one tile", 1024},
        {"TIFF with a tile width alone", tiledTiffWith({{322, 4, {32}}}), "TIF", 37, 21, false, "one tile", 0},
        {"TIFF with a tile length alone", tiledTiffWith({{323, 4, {32}}}), "TIF", 37, 21, false, "one tile", 0},
        // libtiff's tile buffer is TileLength rows of TileWidth, whatever the
        // TileDepth (its image depth is 1); a depth of 0 it refuses.
        {"TIFF of tile depth 1", tiledTiffWith({{322, 4, {32}}, {323, 4, {32}}, {32998, 4, {1}}}), "TIF", 37, 21, true,
         "one tile", 1024},
        {"TIFF of tile depth 2", tiledTiffWith({{322, 4, {32}}, {323, 4, {32}}, {32998, 4, {2}}}), "TIF", 37, 21, true,
         "one tile", 1024},
        {"TIFF of tile depth 0", tiledTiffWith({{322, 4, {32}}, {323, 4, {32}}, {32998, 4, {0}}}), "TIF", 37, 21, false,
         nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (std::string(c.format) == "TIF" && !testsupport::decoderBuiltIn("TIF"))
            continue;
        const ImageHeader header = headerOf(c.bytes);
        EXPECT_STREQ(header.format, c.format);
        ASSERT_TRUE(header.size.has_value());
        EXPECT_EQ(header.size->width, c.width);
        EXPECT_EQ(header.size->height, c.height);
        const std::optional<ImageSize> library = librarySize(c.bytes);
        ASSERT_EQ(library.has_value(), c.decoded) << IMG_GetError();
        if (library) {
            EXPECT_EQ(library->width, c.width);
            EXPECT_EQ(library->height, c.height);
        }
        if (c.costOf != nullptr) {
            ASSERT_TRUE(header.cost.has_value());
            EXPECT_STREQ(header.cost->what, c.costOf);
            EXPECT_EQ(header.cost->bytes, c.cost);
        } else if (std::string(c.format) == "TIF") {
            EXPECT_FALSE(header.cost.has_value());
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
