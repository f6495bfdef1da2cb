// Image files of every format the image loader takes, made in memory: small
// whole images (the top-left quadrant white, the rest black) and headers
// alone, announcing a size with no pixels after them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

struct ImageFormat {
    const char* name;
    /// SDL2_image's name for the decoder that takes it.
    const char* decoder;
    /// The extension a file of it is given: "png" (the loader tells these
    /// formats by content) for all but TGA, which has no signature.
    const char* extension;
    /// A whole `width` x `height` image of the pattern.
    std::string (*image)(std::uint32_t width, std::uint32_t height);
    /// The header alone, announcing `width` x `height`.
    std::string (*header)(std::uint32_t width, std::uint32_t height);
    /// A lossy format: pixels are near the pattern, not on it.
    bool lossy = false;
    /// The decoder rounds the width up to a multiple of 16 (LBM).
    bool widthInSixteens = false;
};

/// PNG, BMP, GIF, JPEG, PBM/PGM/PPM in ASCII and binary, PCX, LBM, ICO, CUR,
/// TIFF, XCF, XPM, XV, WEBP, QOI and TGA.
const std::vector<ImageFormat>& imageFormats();

/// Whether the pattern is white at (x, y) of a `width` x `height` image.
bool patternWhite(std::uint32_t x, std::uint32_t y, std::uint32_t width, std::uint32_t height);

// Files of chosen layouts, for what a decoder allocates or goes through
// besides the image.

/// One TIFF directory entry: tag, type (3 SHORT, 4 LONG) and its values.
struct TiffTag {
    std::uint16_t tag;
    std::uint16_t type;
    std::vector<std::uint32_t> values;
};
/// Stands, as a value of a `TiffTag`, for the offset of the data; `kTiffData
/// + k` for k bytes into it (k below 2^20).
inline constexpr std::uint32_t kTiffData = 0xFFF00000;
/// A little-endian TIFF of one directory holding `tags` in the order given
/// (repeats kept), the values too long for their entry after it, then `data`.
std::string tiffOf(const std::vector<TiffTag>& tags, const std::string& data);

/// A zlib stream of `bytes` in stored (uncompressed) blocks.
std::string zlibStored(const std::string& bytes);

/// The start of an XCF file (version 0, RGB) of `width` x `height`, then
/// `properties` as given; `xcfProperty` makes one.
std::string xcfStart(std::uint32_t width, std::uint32_t height, const std::string& properties);
/// An XCF property: id, `length` and `data`.
std::string xcfProperty(std::uint32_t id, std::uint32_t length, const std::string& data);

/// A PCX header (run-length encoded) of `width` x `height` (up to 65536 a
/// side), `bits` a pixel in each of `planes` planes of `bytesPerLine` bytes a
/// line.
std::string pcxHeaderOf(std::uint32_t width, std::uint32_t height, int bits, int planes,
                        std::uint32_t bytesPerLine);

}  // namespace testsupport
