// What every format's header reader fills in: the size a decoder allocates
// and what it costs beside the image, with the limits the loader holds it
// to. The readers, a file a format, live beside this file; the choice of
// reader, made as SDL2_image makes it, is vela/rendering/imageheader.hpp.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vela {

struct ImageSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

/// The most bytes a decoder may take besides the image and the file itself
/// (which the image library may read whole), all its buffers
/// together (what the library allocates itself and what goes through SDL),
/// counted as asked for, touched or not: those of the largest image the
/// loader takes (2^28 pixels at 4 bytes a pixel), so that a decode never
/// holds more than twice that image.
inline constexpr std::uint64_t kMaxDecodeBytes = std::uint64_t{1} << 30;
/// The most text libpng may keep and inflate from a PNG's text chunks: eight
/// compressed chunks at libpng's own limit of 8 MB each. An image's text is
/// a few kilobytes; the game never reads it.
inline constexpr std::uint64_t kMaxPngTextBytes = std::uint64_t{64} << 20;
/// The time a decode is done or refused within, in units of work of about a
/// nanosecond of this project's machines (8 shared cores): 10 s.
inline constexpr std::uint64_t kDecodeTimeUnits = 10'000'000'000;
/// What each format's pass over its image takes a pixel, whatever the file
/// holds, in units of work: the plainest file of the largest image a format
/// loads, decoded on these machines at load 4 to 7 (`uptime`), less the work
/// its header walk counts for it, over its pixels, rounded up. A JPEG: 3.9 to
/// 5.0 ns (16384 x 16384 CMYK 4:4:4, one baseline scan, 1.2 to 1.5 s, the
/// dearest layout a pixel; grey 0.6 s); an XCF: 2.3 ns (one 16384 x 16384
/// layer, 2.1 s, of which the walk counts 1.5 s for its tiles and blending);
/// an XPM: 1.6 to 2 ns (1000 x 1000 of one character a pixel; the keys the
/// rows hold are read as the file's bytes are, a few milliseconds for 1 MB).
inline constexpr std::uint64_t kJpegPassUnits = 5;
inline constexpr std::uint64_t kXcfPassUnits = 3;
inline constexpr std::uint64_t kXpmPassUnits = 2;

/// The most work a decode may take beside its image's own pass: what the 10 s
/// leave after that pass, `pixels` at `passUnits` each (none when the pass
/// alone takes them all).
constexpr std::uint64_t decodeWorkLimit(std::uint64_t pixels, std::uint64_t passUnits) {
    return pixels > kDecodeTimeUnits / passUnits ? 0 : kDecodeTimeUnits - pixels * passUnits;
}

/// What a decoder allocates or goes through besides the image, as the
/// header declares it.
struct DecodeCost {
    /// What the bytes are for: "one tile", "one strip", "its text chunks",
    /// "its colour map", "its scan lines", "its coefficients", "the file,
    /// its own copy of the image and the prefix-code tables ...".
    const char* what = nullptr;
    std::uint64_t bytes = 0;
    /// The most that may be: `kMaxDecodeBytes` or `kMaxPngTextBytes`.
    std::uint64_t limit = 0;
};

/// The time a decoder takes over what the header declares, in the units of
/// `kDecodeTimeUnits`, for the formats whose decoding time does not follow
/// from the size of the file (a JPEG's scans each walk the whole image,
/// with data or without; an XCF decodes a layer again each time its list
/// names it).
struct DecodeWork {
    /// The file as the work follows from it, with its numbers: "a
    /// progressive JPEG of 1000 scans over 4194304 blocks".
    std::string what;
    std::uint64_t units = 0;
    /// The most it may be: `decodeWorkLimit` of the image and its format.
    std::uint64_t limit = 0;
};

/// What makes a file one its decoder would not come through at all: refused
/// for what it is, whatever the limits, not for how long or how much.
struct DecodeFault {
    /// The file and what in it the decoder mishandles: "an XPM image of 2 x 1
    /// pixels and 1 colour of 1 character with a pixel of a character no
    /// colour has".
    std::string what;
    /// What the decoder would do with it: "crash", "never finish".
    const char* outcome = nullptr;
};

/// A format's own largest image, below `Bitmap::kMaxPixels`, for a decoder
/// whose buffers beside the image grow with it.
struct PixelLimit {
    /// The images it holds for: "a lossless WEBP".
    const char* kind = nullptr;
    std::uint64_t pixels = 0;
    /// Why, with the size it stands for: "16384 x 15872, so that ...".
    const char* why = nullptr;
};

/// What the first bytes of an image file tell before it is decoded.
struct ImageHeader {
    /// The decoder SDL2_image hands the file to ("PNG", "ICO", "PNM", "XV",
    /// ...), or null when none of them takes it.
    const char* format = nullptr;
    /// The size that decoder allocates, when the header tells it (nothing
    /// for a header the decoder refuses before allocating, or a side of 0).
    std::optional<ImageSize> size;
    /// The size is known only once decoded (SVG), so it cannot be checked
    /// first.
    bool sizedByDecoding = false;
    /// The largest cost outside the image, for the formats that have one
    /// (TIFF, PNG, XCF, PCX, JPEG, lossless WEBP, a lossy WEBP's lossless
    /// alpha) when the header tells it.
    std::optional<DecodeCost> cost = std::nullopt;
    /// The decoding time, for the formats whose decoding may take long
    /// beside their image's own pass (JPEG, XCF, XPM).
    std::optional<DecodeWork> work = std::nullopt;
    /// What the decoder would crash on or never finish, for the formats whose
    /// decoder has such a fault (XPM).
    std::optional<DecodeFault> fault = std::nullopt;
    /// The largest image of its kind, for the kinds whose largest is below
    /// the loader's own (a lossless WEBP).
    std::optional<PixelLimit> pixelLimit = std::nullopt;
};

}  // namespace vela
