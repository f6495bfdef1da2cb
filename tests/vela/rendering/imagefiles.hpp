// Image files of every format the image loader takes, made in memory: small
// whole images (the top-left quadrant white, the rest black) and headers
// alone, announcing a size with no pixels after them.
#pragma once

#include <cstdint>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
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

/// Whether this build of the image library has `decoder` (SDL2_image's name):
/// TIFF and WEBP come from libraries a build may leave out (the Windows
/// build's STB backend has neither); every other decoder is built in.
bool decoderBuiltIn(const std::string& decoder);

#ifndef _WIN32
/// What a body run in a forked child of its own gave, and the most memory
/// that child took beyond what it had when forked: its address space, which
/// counts every block asked for, touched or not (resident memory leaves out
/// pages never written). A child of its own per check, so that an earlier
/// check's peak hides nothing of a later one's.
struct ChildOutcome {
    std::string result;
    std::uint64_t grownBytes = 0;
    /// False when the child did not end by itself (a crash, the kernel's
    /// out-of-memory killer, a hang stopped at the bound).
    bool ended = false;
};
ChildOutcome inAChildOfItsOwn(const std::function<std::string()>& body);
#endif

/// PNG, BMP, GIF, JPEG, PBM/PGM/PPM in ASCII and binary, PCX, LBM, ICO, CUR,
/// TIFF, XCF, XPM, XV, WEBP, QOI and TGA.
const std::vector<ImageFormat>& imageFormats();

/// Layouts that a decoder reads its own way. A GIF of a `screenW` x `screenH`
/// screen (a two-entry colour table), the bytes `before` (extensions, stray
/// bytes, frames passed over), then one frame of `w` x `h` at the screen's
/// corner, and the trailer: the frame holds the pattern when `pixels`, else
/// a code size and no data (the decoder allocates the frame, then finds no
/// pixels).
std::string gifWithFrame(std::uint32_t screenW, std::uint32_t screenH, const std::string& before,
                         std::uint32_t w, std::uint32_t h, bool pixels);
/// A GIF frame of `w` x `h` with an LZW code size of `codeSize` and a data
/// sub-block: the decoder passes over one of a code size above 12 or of a
/// side of 0 without allocating.
std::string gifSkippedFrame(std::uint32_t w, std::uint32_t h, int codeSize);
/// A Graphic Control Extension whose first sub-block is empty: the decoder
/// takes the next byte (2C) as a count and skips the 44 bytes after it, which
/// hold a 1 x 1 frame descriptor to a reader that does not.
std::string gifControlHidingAFrame();
/// A JPEG whose frame header of `w` x `h` stands inside what the image
/// library's JPEG test skips as the segment of an FF 00 marker; libjpeg takes
/// FF 00 for a stuffed zero and finds the frame header. A start of scan
/// follows; no tables, no data.
std::string jpegFrameInAStuffedZero(std::uint32_t w, std::uint32_t h);
/// An ICO of 35 bytes: two directory entries, the second cut by the end of
/// the file after the first byte of its offset (10), which points into the
/// first entry, where a DIB header of `w` x 2`h` stands.
std::string icoCutEntry(std::uint32_t w, std::uint32_t h);
/// A lossless WEBP of 25 bytes: the VP8L header of `w` x `h` alone.
std::string webpLosslessHeader(std::uint32_t w, std::uint32_t h);
/// A lossless WEBP of `w` x `h` pixels of one colour, in codes of no bits
/// (about 30 bytes whatever the size).
std::string webpLosslessOfNoBits(std::uint32_t w, std::uint32_t h);

/// A lossless WEBP of chosen transforms, colour cache and groups of prefix
/// codes, each block of `1 << groupBits` pixels a side naming a group of its
/// own (up to 65536; a `groupBits` of 0 for one group): what libwebp
/// allocates for it follows from the stream alone. Every pixel is of codes of
/// no bits (one colour, transformed); the transforms' data is in codes of no
/// bits too, or with `codedData` in codes of every kind; with `strayDistance`
/// (and not `codedData`) its distance code names a second symbol, 200, past
/// the 40 of its alphabet, which libwebp leaves out of the code. `inACanvas`
/// puts it in a VP8X canvas after a chunk of another kind. With
/// `redOfTwoSymbols` the groups' red code has two symbols, 0 and 1, and the
/// pixels, which would then take a bit each, are not written: a stream for
/// the header reader alone.
struct WebpLossless {
    std::uint32_t width = 1, height = 1;
    bool subtractGreen = false;
    std::uint32_t predictorBits = 0;    // 0 for none, else 2 to 9
    std::uint32_t crossColourBits = 0;  // 0 for none, else 2 to 9
    std::uint32_t paletteColours = 0;   // 0 for none, else 1 to 256
    std::uint32_t cacheBits = 0;        // 0 for none, else 1 to 11
    std::uint32_t groupBits = 0;        // 0 for none, else 2 to 9
    bool codedData = false;
    bool strayDistance = false;
    bool inACanvas = false;
    bool redOfTwoSymbols = false;
};
std::string webpLosslessOf(const WebpLossless& layout);
/// The data of an ALPH chunk holding `layout` as a lossy image's alpha:
/// the byte of lossless compression (no filter), then the stream without
/// the lossless header (its size is the canvas's).
std::string webpAlphaOf(const WebpLossless& layout);
/// The VP8 data of a key frame's header alone, `w` x `h`: libwebp reads its
/// size and fails to decode it.
std::string vp8FrameHeader(std::uint32_t w, std::uint32_t h);
/// The VP8 data cwebp 1.2.4 writes for a 300 x 200 image of one colour
/// (`-q 80`): a frame libwebp decodes.
std::string vp8FlatFrame300x200();
/// A lossy WEBP in a VP8X canvas of `w` x `h`: an ALPH chunk of `alpha`
/// (none when empty), then a VP8 chunk of `frame`.
std::string webpLossyOf(std::uint32_t w, std::uint32_t h, const std::string& alpha, const std::string& frame);

/// Whether the pattern is white at (x, y) of a `width` x `height` image.
bool patternWhite(std::uint32_t x, std::uint32_t y, std::uint32_t width, std::uint32_t height);

// Layouts whose cost no header check sees: what the decoders allocate is
// told by bytes past the header, or the header is another format's.

/// A GIF of a 1 x 1 screen whose first frame fails (LZW code size 13, or
/// `emptyFirst`: 0 x 0 pixels), then a `width` x `height` frame: the decoder
/// moves on to it and allocates it whole.
std::string gifAfterAFailedFrame(bool emptyFirst, std::uint32_t width, std::uint32_t height);
/// An SVG of `width` x `height` after the bytes FF D8 FF, which the image
/// library's JPEG check walks and rejects.
std::string svgBehindAJpegStart(std::uint32_t width, std::uint32_t height);
/// A 35-byte ICO whose last directory entry is cut by the end of the file;
/// the decoder reads it anyway, and its offset points into the first entry,
/// where the bytes read as a 32-bit `width` x `height` bitmap header.
std::string icoWithItsLastEntryCut(std::uint32_t width, std::uint32_t height);
/// A 1 x 1 XCF of 38 bytes, ending in a colour-map property that claims
/// `colours` colours.
std::string xcfWithAColourMapOf(std::uint32_t colours);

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

/// An XCF (version 0, RGB, run-length encoded) of `width` x `height` whose
/// layer list names one layer `layers` times and whose channel list names
/// one channel `channels` times. The layer, shown or not, is `layerWidth` x
/// `layerHeight`, as is its level (its hierarchy says so too, up to the
/// decoder's 20000 a side unless `hierarchySide` is given); the level has
/// `tiles` tile offsets, all naming one 64 x 64 tile of 4 bytes a pixel (a
/// run of 4096 a plane). The channel is shown, a selection or not.
struct XcfLayers {
    std::uint32_t width = 64, height = 64;
    std::uint32_t layers = 1;
    std::uint32_t layerWidth = 64, layerHeight = 64;
    std::uint32_t tiles = 1;
    bool shown = true;
    std::uint32_t channels = 0;
    bool selection = false;
    std::uint32_t hierarchySide = 0;
};
std::string xcfOfRepeatedLayers(const XcfLayers& file);

/// An XPM of `width` x `height` and `colours` colours of 5 characters, all of
/// whose keys share one bucket of the decoder's hash table; every pixel is
/// a key of that bucket that no colour has (so each look-up walks the whole
/// chain), or with `elsewhere` one of another bucket.
std::string xpmOfCollidingColours(std::uint32_t colours, std::uint32_t width, std::uint32_t height,
                                  bool elsewhere = false);

/// A PCX header (run-length encoded) of `width` x `height` (up to 65536 a
/// side), `bits` a pixel in each of `planes` planes of `bytesPerLine` bytes a
/// line.
std::string pcxHeaderOf(std::uint32_t width, std::uint32_t height, int bits, int planes,
                        std::uint32_t bytesPerLine);

/// One scan of a JPEG: the frame's components it holds (0-based), its
/// spectral band and successive-approximation bits, and its entropy-coded
/// bytes as written (stuffed zeros, restarts and fill bytes the caller's).
struct JpegScan {
    std::vector<int> components = {0};
    int ss = 0;
    int se = 63;
    int ah = 0;
    int al = 0;
    std::string data;
};
/// A JPEG of chosen frame and scans: start of image, a quantisation table
/// of ones, Huffman tables 0 (DC and AC, one code of one bit each, a zero,
/// standing for `dcSymbol` and `acSymbol`) unless the frame is
/// arithmetic-coded, a restart interval when not 0, the frame header
/// (marker FF `frame`: C0 baseline, C1 extended, C2 progressive, C9 and CA
/// their arithmetic-coded forms) with one component for each (horizontal,
/// vertical) sampling pair, the scans (each header, then its data) and the
/// end of image.
struct JpegLayout {
    std::uint32_t width = 8;
    std::uint32_t height = 8;
    int frame = 0xC2;
    std::vector<std::pair<int, int>> sampling = {{1, 1}};
    std::vector<JpegScan> scans;
    int dcSymbol = 0;
    int acSymbol = 0;
    std::uint32_t restartInterval = 0;
};
std::string jpegOf(const JpegLayout& layout);
/// `count` scans of `scan`, for the scan scripts of many scans.
std::vector<JpegScan> jpegScans(std::size_t count, const JpegScan& scan);
/// The scan script of libjpeg's own progressive encoder for one component
/// (grey) or three (colour): 6 scans or 10, each of two bytes of zero bits.
std::vector<JpegScan> jpegProgression(int components);

}  // namespace testsupport
