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

}  // namespace testsupport
