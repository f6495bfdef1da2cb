// Header sizes of every format SDL2_image decodes.
//
// Sections (grep "// [SECTION]"): reading helpers; formats with the size at a
// fixed place; formats whose size follows other records (ICO/CUR, GIF, JPEG,
// LBM, TIFF); text formats (PNM, XPM, XV); choosing the decoder.
//
// Each reader follows what the decoder itself reads up to its allocation,
// quirks included (where ICO's entry is chosen, LBM's chunk skipping, XV's
// line buffer), since a file that the two read differently could slip by.
// The costs outside the image (section "Costs outside the image") follow
// libtiff 4.5, libpng 1.6 and SDL2_image 2.6.3 as Debian 12 builds them.
#include "vela/rendering/imageheader.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace vela {

namespace {

// [SECTION] Reading helpers

using Head = std::span<const std::uint8_t>;

std::uint32_t bigEndian(const std::uint8_t* p, int count) noexcept {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = (value << 8) | p[i];
    return value;
}

std::uint32_t littleEndian(const std::uint8_t* p, int count) noexcept {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | p[i];
    return value;
}

bool readExactly(SDL_RWops* source, void* into, std::size_t count) {
    return count == 0 || SDL_RWread(source, into, 1, count) == count;
}

// Reads what there is of `count` bytes into zeroed memory, as SDL's
// ReadLE16/ReadLE32 give 0 past the end of the file.
template <std::size_t N>
std::array<std::uint8_t, N> readOrZeros(SDL_RWops* source) {
    std::array<std::uint8_t, N> bytes{};
    SDL_RWread(source, bytes.data(), 1, N);
    return bytes;
}

bool skip(SDL_RWops* source, Sint64 count) {
    return SDL_RWseek(source, count, RW_SEEK_CUR) >= 0;
}

bool startsWith(Head head, const char* text) {
    const std::size_t length = std::strlen(text);
    return head.size() >= length && std::memcmp(head.data(), text, length) == 0;
}

std::optional<ImageSize> sizeOf(std::uint64_t width, std::uint64_t height) {
    if (width == 0 || height == 0 || width > UINT32_MAX || height > UINT32_MAX)
        return std::nullopt;
    return ImageSize{static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)};
}

// Products of header fields saturate: a cost past 2^64 is refused all the
// same.
std::uint64_t times(std::uint64_t a, std::uint64_t b) noexcept {
    return b != 0 && a > UINT64_MAX / b ? UINT64_MAX : a * b;
}

Sint64 bytesLeft(SDL_RWops* source) {
    const Sint64 size = SDL_RWsize(source);
    const Sint64 at = SDL_RWtell(source);
    return size < 0 || at < 0 || at > size ? 0 : size - at;
}

// What the C library's isspace gives in the "C" locale, which SDL_isspace
// copies.
bool isSpace(std::uint8_t c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// A stream read a byte at a time through a buffer of its own, for the walks
// that look at every byte (GIF's, JPEG's markers). Skipping past the end
// leaves nothing more to read, as a decoder's own skip would.
class ByteReader {
public:
    explicit ByteReader(SDL_RWops* source) : _source(source) {}
    bool byte(std::uint8_t& into) {
        if (_at == _end && !refill())
            return false;
        into = _buffer[_at++];
        return true;
    }
    bool read(std::uint8_t* into, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            if (!byte(into[i]))
                return false;
        }
        return true;
    }
    void skip(std::size_t count) {
        if (count <= _end - _at) {
            _at += count;
            return;
        }
        SDL_RWseek(_source, static_cast<Sint64>(count - (_end - _at)), RW_SEEK_CUR);
        _at = _end = 0;
    }

private:
    bool refill() {
        _at = 0;
        _end = SDL_RWread(_source, _buffer.data(), 1, _buffer.size());
        return _end != 0;
    }
    SDL_RWops* _source;
    std::array<std::uint8_t, 4096> _buffer{};
    std::size_t _at = 0;
    std::size_t _end = 0;
};

// [SECTION] Formats with the size at a fixed place

// Signature, then the IHDR chunk (its length 13 and type), width and height
// as 32-bit big-endian numbers.
std::optional<ImageSize> pngSize(Head head) {
    static constexpr std::uint8_t kIhdr[16] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                               0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    if (head.size() < 24 || !std::equal(std::begin(kIhdr), std::end(kIhdr), head.begin()))
        return std::nullopt;
    return sizeOf(bigEndian(&head[16], 4), bigEndian(&head[20], 4));
}

// "BM", then after the 14-byte file header the info header: 16-bit sides in
// the 12-byte OS/2 form, signed 32-bit ones in every later form (a negative
// height is a top-down image).
std::optional<ImageSize> bmpSize(Head head) {
    if (head.size() < 26)
        return std::nullopt;
    const std::uint32_t infoSize = littleEndian(&head[14], 4);
    if (infoSize == 12)
        return sizeOf(littleEndian(&head[18], 2), littleEndian(&head[20], 2));
    if (infoSize < 16)
        return std::nullopt;
    const auto width = static_cast<std::int32_t>(littleEndian(&head[18], 4));
    const auto height = static_cast<std::int32_t>(littleEndian(&head[22], 4));
    if (width < 0)
        return std::nullopt;
    return sizeOf(static_cast<std::uint64_t>(width),
                  static_cast<std::uint64_t>(std::llabs(height)));
}

// 16-bit little-endian inclusive bounds, signed: the width is Xmax - Xmin + 1.
std::optional<ImageSize> pcxSize(Head head) {
    const auto bound = [&](std::size_t at) {
        return static_cast<std::int16_t>(littleEndian(&head[at], 2));
    };
    const int width = bound(8) - bound(4) + 1;
    const int height = bound(10) - bound(6) + 1;
    if (width <= 0 || height <= 0)
        return std::nullopt;
    return sizeOf(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height));
}

// 32-bit big-endian width and height after the 14-byte signature; the
// decoder reads them as 0 past the end of the file.
std::optional<ImageSize> xcfSize(Head head) {
    std::array<std::uint8_t, 22> bytes{};
    std::copy_n(head.begin(), std::min(head.size(), bytes.size()), bytes.begin());
    return sizeOf(bigEndian(&bytes[14], 4), bigEndian(&bytes[18], 4));
}

// "qoif", then 32-bit big-endian width and height; the decoder wants the
// whole 14-byte header and an end marker, else it allocates nothing.
std::optional<ImageSize> qoiSize(Head head) {
    if (head.size() < 14)
        return std::nullopt;
    return sizeOf(bigEndian(&head[4], 4), bigEndian(&head[8], 4));
}

// The 18-byte header has 16-bit little-endian width and height at 12 and 14.
std::optional<ImageSize> tgaSize(Head head) {
    if (head.size() < 18)
        return std::nullopt;
    return sizeOf(littleEndian(&head[12], 2), littleEndian(&head[14], 2));
}

// RIFF, "WEBP", then the first chunk at 12 (its data at 20): VP8X holds the
// canvas (24-bit sides less one), which libwebp reports whatever follows; a
// lossy VP8 key frame holds 14-bit sides after its start code; lossless VP8L
// packs 14-bit sides less one after its signature byte, then the alpha bit
// and a 3-bit version of 0. libwebp's feature parse wants the chunk's data
// whole only as far as it reads: the 10 bytes of VP8X and of a VP8 frame
// header, the 5 of a VP8L one (a file of 25 bytes).
std::optional<ImageSize> webpSize(Head head) {
    if (head.size() < (head[15] == 'L' ? 25u : 30u))
        return std::nullopt;
    switch (head[15]) {
        case 'X':
            return sizeOf(littleEndian(&head[24], 3) + 1ull, littleEndian(&head[27], 3) + 1ull);
        case ' ':
            if ((head[20] & 1) != 0 || head[23] != 0x9D || head[24] != 0x01 || head[25] != 0x2A)
                return std::nullopt;
            return sizeOf(littleEndian(&head[26], 2) & 0x3FFF, littleEndian(&head[28], 2) & 0x3FFF);
        default: {  // 'L'
            if (head[20] != 0x2F || (head[24] >> 5) != 0)
                return std::nullopt;
            const std::uint32_t bits = littleEndian(&head[21], 4);
            return sizeOf((bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1);
        }
    }
}

// [SECTION] Formats whose size follows other records

// The directory's entries, then the BITMAPINFOHEADER of the entry with the
// most colours (the first of them, 0 counting as 256) at its absolute offset:
// a width and twice the height (colour rows, then the mask's). The decoder
// reads every entry the count announces, field by field, whether the file
// holds it or not: a field cut by the end of the file keeps the bytes there
// are, and what lies beyond reads as 0 (so a cut entry still counts, with
// the low bytes of its offset).
std::optional<ImageSize> icoCurSize(SDL_RWops* source, Head head) {
    const std::uint32_t count = littleEndian(&head[4], 2);
    std::vector<std::uint8_t> entries(std::size_t{count} * 16);
    if (!skip(source, 6))
        return std::nullopt;
    SDL_RWread(source, entries.data(), 1, entries.size());
    int mostColours = 0;
    int offset = 0;  // a signed int in the decoder: an offset of 2 GiB and more fails to seek
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* entry = &entries[i * 16];
        const int colours = entry[2] == 0 ? 256 : entry[2];
        if (colours > mostColours) {
            mostColours = colours;
            offset = static_cast<int>(littleEndian(entry + 12, 4));
        }
    }
    if (SDL_RWseek(source, offset, RW_SEEK_SET) < 0)
        return std::nullopt;
    const auto info = readOrZeros<12>(source);
    if (littleEndian(&info[0], 4) != 40)
        return std::nullopt;
    const auto width = static_cast<std::int32_t>(littleEndian(&info[4], 4));
    const auto height = static_cast<std::int32_t>(littleEndian(&info[8], 4));
    if (width < 0 || width > 0xFFFFFF || height < 0 || height > 0xFFFFFF)
        return std::nullopt;  // refused before allocating
    return sizeOf(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height >> 1));
}

// One sub-block of an extension: its count, then that many bytes; -1 at the
// end of the file.
int gifSubBlock(ByteReader& in) {
    std::uint8_t count = 0;
    if (!in.byte(count))
        return -1;
    in.skip(count);
    return count;
}

// The decoder's own walk to the frame it decodes. After the screen (16-bit
// little-endian sides) and the global colour table it reads a byte at a
// time: ';' ends the file, '!' starts an extension, ',' a frame, and any
// other byte is passed over. An extension's sub-blocks are read up to an
// empty one, but a Graphic Control Extension (F9) first reads one sub-block
// whatever its count, so after an empty first one the next byte is taken as
// a count. A frame (its sides at 4 and 6 of the descriptor, then a local
// colour table, then the LZW code size) is allocated at its own size, not
// the screen's, and decoded; the decoder moves past one of a code size
// above 12 or of a side of 0 (no pixels: dropped) without allocating, and
// goes on from the byte after the code size, reading the frame's data as
// stray bytes. A frame cut before its code size fails to decode; its size
// is given all the same. The walk reads counts and skips data: it never
// inflates anything.
std::optional<ImageSize> gifSize(SDL_RWops* source, Head head) {
    if (head.size() < 13 || !skip(source, 13))
        return std::nullopt;
    ByteReader in(source);
    if ((head[10] & 0x80) != 0)
        in.skip(3 * (std::size_t{2} << (head[10] & 7)));
    for (;;) {
        std::uint8_t introducer = 0;
        if (!in.byte(introducer) || introducer == ';')
            return std::nullopt;
        if (introducer == '!') {
            std::uint8_t label = 0;
            if (!in.byte(label))
                return std::nullopt;
            if (label == 0xF9)
                gifSubBlock(in);
            while (gifSubBlock(in) > 0) {
            }
            continue;
        }
        if (introducer != ',')
            continue;
        std::array<std::uint8_t, 9> frame{};
        if (!in.read(frame.data(), frame.size()))
            return std::nullopt;
        if ((frame[8] & 0x80) != 0)
            in.skip(3 * (std::size_t{2} << (frame[8] & 7)));
        const std::uint32_t width = littleEndian(&frame[4], 2);
        const std::uint32_t height = littleEndian(&frame[6], 2);
        std::uint8_t codeSize = 0;
        if (!in.byte(codeSize))
            return sizeOf(width, height);
        if (codeSize <= 12 && width != 0 && height != 0)
            return sizeOf(width, height);
    }
}

// Whether SDL2_image takes the file for a JPEG: its test walks the markers
// from the start of image up to the start of scan (FF DA) or the end of
// image (FF D9), on the stream itself. Each marker must follow the previous
// segment at once (FF fill bytes may stand before it); D0 to D8 have no
// length; every other marker's 16-bit length must be skipped by a seek that
// lands where it should (a length below 2 never does). A file that fails
// the walk goes on to the later tests, SVG's among them.
bool isJpeg(SDL_RWops* source) {
    std::array<std::uint8_t, 2> marker{};
    if (!readExactly(source, marker.data(), 2) || marker[0] != 0xFF || marker[1] != 0xD8 ||
        !readExactly(source, marker.data(), 2))
        return false;
    for (;;) {
        if (marker[0] != 0xFF)
            return false;
        if (marker[1] == 0xFF) {  // a fill byte: the second FF starts the marker
            if (!readExactly(source, &marker[1], 1))
                return false;
            continue;
        }
        if (marker[1] == 0xD9)
            return true;
        if (marker[1] < 0xD0 || marker[1] > 0xD8) {
            std::array<std::uint8_t, 2> length{};
            if (!readExactly(source, length.data(), length.size()))
                return false;
            const std::uint32_t size = bigEndian(length.data(), 2);
            const Sint64 from = SDL_RWtell(source);
            // The test's own arithmetic: the offset in 32 bits, the landing
            // place in 64.
            const bool landed = SDL_RWseek(source, static_cast<std::uint32_t>(size - 2),
                                           RW_SEEK_CUR) == from + static_cast<Sint64>(size) - 2;
            if (marker[1] == 0xDA || !landed)
                return landed;
        }
        if (!readExactly(source, marker.data(), 2))
            return false;
    }
}

// libjpeg's own walk to the first start-of-frame, which holds precision,
// height and width: after the start of image it looks for each marker
// itself, passing over any bytes before an FF, FF fill bytes, and an FF 00
// pair (a stuffed zero, no marker), so it can find a frame header inside
// what the test above skipped as a segment. Segments carry a 16-bit
// big-endian length counting itself. DHT (C4), JPG (C8) and DAC (CC) share
// the frame markers' range; a second start of image, the end of image or a
// start of scan before a frame header is an error.
std::optional<ImageSize> jpegSize(SDL_RWops* source) {
    if (!skip(source, 2))
        return std::nullopt;
    ByteReader in(source);
    for (;;) {
        std::uint8_t marker = 0;
        do {
            do {
                if (!in.byte(marker))
                    return std::nullopt;
            } while (marker != 0xFF);
            do {
                if (!in.byte(marker))
                    return std::nullopt;
            } while (marker == 0xFF);
        } while (marker == 0x00);
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue;  // no length
        if (marker >= 0xD8 && marker <= 0xDA)
            return std::nullopt;
        std::array<std::uint8_t, 2> length{};
        if (!in.read(length.data(), length.size()))
            return std::nullopt;
        const std::uint32_t bytes = bigEndian(length.data(), 2);
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
            marker != 0xCC) {
            std::array<std::uint8_t, 5> frame{};
            if (!in.read(frame.data(), frame.size()))
                return std::nullopt;
            return sizeOf(bigEndian(&frame[3], 2), bigEndian(&frame[1], 2));
        }
        if (bytes > 2)
            in.skip(bytes - 2);
    }
}

// "FORM", its length, "ILBM" or "PBM ", then chunks up to BODY; the last
// BMHD before it gives 16-bit big-endian sides. The decoder's chunk walk is
// followed to the letter: CMAP and CAMG count as read in full whatever they
// hold, odd lengths are padded, and a BMHD shorter than its 20 bytes makes
// the skip wrap around (all in 32-bit unsigned arithmetic).
std::optional<ImageSize> lbmSize(SDL_RWops* source) {
    if (!skip(source, 12))
        return std::nullopt;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    for (;;) {
        std::array<std::uint8_t, 8> chunk{};
        if (!readExactly(source, chunk.data(), chunk.size()))
            return std::nullopt;
        const auto is = [&](const char* id) { return std::memcmp(chunk.data(), id, 4) == 0; };
        std::uint32_t size = bigEndian(&chunk[4], 4);
        std::uint32_t loaded = 0;
        if (is("BMHD")) {
            std::array<std::uint8_t, 20> bmhd{};
            if (!readExactly(source, bmhd.data(), bmhd.size()))
                return std::nullopt;
            width = bigEndian(&bmhd[0], 2);
            height = bigEndian(&bmhd[2], 2);
            loaded = 20;
        } else if (is("CMAP")) {
            std::array<std::uint8_t, 256 * 3> colours{};
            if (size == 0 || size > colours.size() || !readExactly(source, colours.data(), size))
                return std::nullopt;  // an empty map too: the decoder's read of 0 bytes fails
            loaded = size;
        } else if (is("CAMG")) {
            if (!readExactly(source, chunk.data(), 4))
                return std::nullopt;
            loaded = size;
        } else if (is("BODY")) {
            return sizeOf((width + 15) & ~std::uint32_t{15}, height);
        }
        if ((size & 1) != 0)
            ++size;
        size -= loaded;
        if (size != 0)
            SDL_RWseek(source, size, RW_SEEK_CUR);
    }
}

// Byte order ("II" or "MM"), 42, the first directory's absolute offset;
// its entries (tag, type, count, then the value itself when it fits in four
// bytes, else its absolute offset). libtiff reads the first entry of a tag
// and ignores the ones repeating it (TIFFReadDirectory marks them so).
class TiffDirectory {
public:
    TiffDirectory(SDL_RWops* source, Head head) : _source(source), _little(head[0] == 'I') {
        if (head.size() < 8 || SDL_RWseek(source, number(&head[4], 4), RW_SEEK_SET) < 0)
            return;
        std::array<std::uint8_t, 2> count{};
        if (!readExactly(source, count.data(), count.size()))
            return;
        _entries.resize(std::size_t{number(count.data(), 2)} * 12);
        _read = readExactly(source, _entries.data(), _entries.size());  // else libtiff refuses it
    }

    bool read() const { return _read; }

    bool has(std::uint32_t tag) const { return find(tag) != nullptr; }

    // The first value of `tag` as libtiff's integer readers take it (any
    // signed or unsigned integer type, negative values refused), `fallback`
    // when there is no such tag, nothing when libtiff would refuse the
    // directory over it. `single`: libtiff wants a count of exactly one.
    std::optional<std::uint64_t> value(std::uint32_t tag, std::uint64_t fallback,
                                       bool single = false) const {
        const std::uint8_t* entry = find(tag);
        if (entry == nullptr)
            return fallback;
        const std::uint32_t count = number(entry + 4, 4);
        if (count == 0 || (single && count != 1))
            return std::nullopt;
        const std::uint32_t type = number(entry + 2, 2);
        const int size = type == 1 || type == 6                 ? 1
                         : type == 3 || type == 8               ? 2
                         : type == 4 || type == 9 || type == 13 ? 4
                         : type >= 16 && type <= 18             ? 8
                                                                : 0;
        if (size == 0)
            return std::nullopt;  // not an integer
        std::array<std::uint8_t, 8> bytes{};
        if (std::uint64_t{count} * size <= 4) {
            std::copy_n(entry + 8, size, bytes.begin());
        } else {
            const Sint64 back = SDL_RWtell(_source);
            const bool got = SDL_RWseek(_source, number(entry + 8, 4), RW_SEEK_SET) >= 0 &&
                             readExactly(_source, bytes.data(), static_cast<std::size_t>(size));
            SDL_RWseek(_source, back, RW_SEEK_SET);
            if (!got)
                return std::nullopt;
        }
        const bool isSigned = type == 6 || type == 8 || type == 9 || type == 17;
        if (size == 8) {
            const std::uint64_t high = number(&bytes[_little ? 4 : 0], 4);
            const std::uint64_t low = number(&bytes[_little ? 0 : 4], 4);
            if (high != 0)
                return std::nullopt;  // negative, or beyond what these fields hold
            return low;
        }
        const std::uint32_t raw = number(bytes.data(), size);
        if (isSigned && (raw >> (8 * size - 1)) != 0)
            return std::nullopt;  // negative
        return raw;
    }

private:
    std::uint32_t number(const std::uint8_t* p, int count) const {
        return _little ? littleEndian(p, count) : bigEndian(p, count);
    }

    const std::uint8_t* find(std::uint32_t tag) const {
        for (std::size_t at = 0; _read && at < _entries.size(); at += 12) {
            if (number(&_entries[at], 2) == tag)
                return &_entries[at];
        }
        return nullptr;
    }

    SDL_RWops* _source;
    bool _little;
    bool _read = false;
    std::vector<std::uint8_t> _entries;
};

// ImageWidth (256) and ImageLength (257), one value each.
std::optional<ImageSize> tiffSize(const TiffDirectory& directory) {
    const std::optional<std::uint64_t> width = directory.value(256, 0, true);
    const std::optional<std::uint64_t> height = directory.value(257, 0, true);
    if (!width || !height)
        return std::nullopt;
    return sizeOf(*width, *height);
}

// [SECTION] Costs outside the image

// SDL2_image reads a TIFF through TIFFReadRGBAImageOriented, which decodes
// one tile or strip at a time into a buffer of its own, allocated (and
// cleared) from the first directory's tags before the data is looked at:
// gtTileContig and gtStripContig take TIFFTileSize or TIFFStripSize bytes,
// gtTileSeparate and gtStripSeparate (separate planes of more than one
// sample) three or four times that, a plane each of colour and alpha:
// counted as four. A strip holds RowsPerStrip rows (at most the
// image's); a row is ceil(width x bits x samples / 8) bytes, of one sample
// when the planes are separate (PlanarConfiguration 2). Tiled when either
// tile side is given. An uncompressed image of one strip of contiguous
// samples is cut by libtiff into strips of about 8 KB (at least a row),
// unless that makes more than a million strips. YCbCr subsampling, which
// makes libtiff's buffer smaller, is not counted: the cost is never less.
std::optional<DecodeCost> tiffCost(const TiffDirectory& directory, std::optional<ImageSize> size) {
    const auto bits = directory.value(258, 1);
    const auto samples = directory.value(277, 1);
    const auto compression = directory.value(259, 1);
    const auto planar = directory.value(284, 1);
    const auto rowsPerStrip = directory.value(278, UINT32_MAX);
    const auto tileWidth = directory.value(322, 0);
    const auto tileLength = directory.value(323, 0);
    const auto tileDepth = directory.value(32998, 1);
    if (!size || !bits || !samples || !compression || !planar || !rowsPerStrip || !tileWidth ||
        !tileLength || !tileDepth)
        return std::nullopt;  // libtiff refuses the directory, or the image
    const bool separate = *planar == 2;
    const std::uint64_t planes = separate && *samples > 1 ? 4 : 1;  // counted as four
    const auto rowBytes = [&](std::uint64_t width) {
        const std::uint64_t rowBits = times(times(*bits, width), separate ? 1 : *samples);
        return rowBits / 8 + (rowBits % 8 != 0);
    };
    if (directory.has(322) || directory.has(323)) {
        const std::uint64_t tile = times(times(rowBytes(*tileWidth), *tileLength), *tileDepth);
        return DecodeCost{"one tile", times(tile, planes), kMaxDecodeBytes};
    }
    const std::uint64_t rows = std::min<std::uint64_t>(*rowsPerStrip, size->height);
    const std::uint64_t row = rowBytes(size->width);
    std::uint64_t strip = times(rows, row);
    if (!separate && *compression == 1 && *rowsPerStrip >= size->height && row > 0) {
        const std::uint64_t chopped = row > 8192 ? 1 : 8192 / row;  // ChopUpSingleUncompressedStrip
        if (chopped < rows && (size->height + chopped - 1) / chopped <= 1000000)
            strip = chopped * row;
    }
    return DecodeCost{"one strip", times(strip, planes), kMaxDecodeBytes};
}

// libpng reads the chunks before the first IDAT in png_read_info (SDL2_image
// never calls png_read_end, so the ones after it are not read) and keeps the
// text of each text chunk: tEXt and an uncompressed iTXt as long as its data,
// a zTXt and a compressed iTXt inflated, at most to PNG_USER_CHUNK_MALLOC_MAX
// (8000000 in Debian's build) and at most 1032 times its length (deflate's
// greatest expansion). It inflates each of those twice (measuring, then
// copying) and drops what would exceed the limit after that work. Text and
// sPLT chunks share the chunk cache of PNG_USER_CHUNK_CACHE_MAX (1000): it
// counts down and from the one that brings it to 1 on, they are skipped
// unread. A chunk running past the end of the file ends the decode there.
std::optional<DecodeCost> pngTextCost(SDL_RWops* source) {
    constexpr std::uint64_t kChunkMax = 8000000;
    constexpr std::uint64_t kInflateRatio = 1032;
    constexpr int kCachedChunks = 998;
    const Sint64 start = SDL_RWtell(source);
    const Sint64 size = SDL_RWsize(source);
    if (start < 0 || size < 0 || !skip(source, 8))
        return std::nullopt;
    std::uint64_t text = 0;
    int cached = 0;
    for (Sint64 at = start + 8;;) {
        std::array<std::uint8_t, 8> chunk{};
        if (!readExactly(source, chunk.data(), chunk.size()))
            break;
        const std::uint32_t length = bigEndian(chunk.data(), 4);
        const auto is = [&](const char* type) { return std::memcmp(&chunk[4], type, 4) == 0; };
        if (length > 0x7FFFFFFF || is("IDAT") || is("IEND") || at + 12 + Sint64{length} > size)
            break;
        if ((is("tEXt") || is("zTXt") || is("iTXt") || is("sPLT")) && cached++ < kCachedChunks) {
            bool compressed = is("zTXt");
            if (is("iTXt")) {  // keyword, its 0, then the compression flag
                std::array<std::uint8_t, 81> opening{};
                const std::size_t got = SDL_RWread(source, opening.data(), 1,
                                                   std::min<std::size_t>(length, opening.size()));
                const auto end = std::find(opening.begin(), opening.begin() + got, 0);
                compressed =
                    end - opening.begin() + 1 < static_cast<std::ptrdiff_t>(got) && end[1] != 0;
            }
            if (compressed)
                text += std::min(kChunkMax, times(length, kInflateRatio));
            else if (!is("sPLT"))
                text += length;
        }
        at += 12 + Sint64{length};
        if (SDL_RWseek(source, at, RW_SEEK_SET) < 0)
            break;
    }
    return DecodeCost{"its text chunks", text, kMaxPngTextBytes};
}

// The XCF decoder reads the image's properties (id, length, data) up to the
// end property (id 0, also what it reads past the end of the file) before
// anything else. Each colour map (id 1) holds a count of colours and is read
// as that many times 3 bytes, allocated twice (read, then copied into the
// image's map) whatever the file holds. The decoder moves over a property by
// what it reads, which for offsets (9), opacity (6) and visibility (8) is a
// fixed size, for compression (17) and colour (16) at most the 24 bytes of
// its property record on a 64-bit build, and for the rest the length given.
std::optional<DecodeCost> xcfCost(SDL_RWops* source, Head head) {
    const bool versioned = head.size() >= 13 && head[9] == 'v' && std::isdigit(head[10]) &&
                           std::isdigit(head[11]) && std::isdigit(head[12]);
    const int version =
        versioned ? (head[10] - '0') * 100 + (head[11] - '0') * 10 + (head[12] - '0') : 0;
    if (!skip(source, version >= 4 ? 30 : 26))
        return std::nullopt;
    const auto next = [&] { return bigEndian(readOrZeros<4>(source).data(), 4); };
    std::uint64_t colourMap = 0;
    for (;;) {
        const std::uint32_t id = next();
        const std::uint32_t length = next();
        if (id == 0)
            break;
        Sint64 move = length;
        switch (id) {
            case 1: {
                const std::uint32_t colours = next();
                colourMap = std::max(colourMap, std::uint64_t{colours} * 3);
                if (colourMap > kMaxDecodeBytes)
                    return DecodeCost{"its colour map", colourMap, kMaxDecodeBytes};
                move = std::min<Sint64>(colours * 3, bytesLeft(source));  // what a read gets
                break;
            }
            case 9:
                move = 8;
                break;
            case 6:
            case 8:
                move = 4;
                break;
            case 16:
            case 17:
                move = std::min<Sint64>(length, 24);
                break;
            default:
                break;
        }
        if (move != 0 && SDL_RWseek(source, move, RW_SEEK_CUR) < 0)
            break;  // the decoder fails here
    }
    return DecodeCost{"its colour map", colourMap, kMaxDecodeBytes};
}

// The PCX decoder decodes each of the image's rows into a line of planes x
// bytes-per-line bytes (planes at 65, signed 16-bit bytes per line at 66),
// from run-length codes that, with a count of 0, go on without reading the
// file: its work is rows x line bytes, declared by the header alone. Only the
// depths it takes (1 bit in 1 to 4 planes, 8 bits in 1 or 3) get so far, and
// a line of negative length fails to allocate first.
std::optional<DecodeCost> pcxCost(Head head, std::optional<ImageSize> size) {
    const std::uint32_t bits = head[3], planes = head[65];
    const auto bytesPerLine = static_cast<std::int16_t>(littleEndian(&head[66], 2));
    if (!size || bytesPerLine < 0 ||
        !((bits == 1 && planes >= 1 && planes <= 4) || (bits == 8 && (planes == 1 || planes == 3))))
        return std::nullopt;
    const std::uint64_t line = std::uint64_t{planes} * static_cast<std::uint64_t>(bytesPerLine);
    return DecodeCost{"its scan lines", line * size->height, kMaxDecodeBytes};
}

// [SECTION] Text formats

// The decoder's number: white space and "#" comments to the end of the line
// first, then digits up to a character that is not one; -1 for anything
// else, the end of the file, or a number of ten digits and more.
int pnmNumber(SDL_RWops* source) {
    std::uint8_t c = 0;
    do {
        if (!readExactly(source, &c, 1))
            return -1;
        if (c == '#') {
            do {
                if (!readExactly(source, &c, 1))
                    return -1;
            } while (c != '\r' && c != '\n');
        }
    } while (isSpace(c));
    if (c < '0' || c > '9')
        return -1;
    int number = 0;
    do {
        if (number >= INT32_MAX / 10)
            return -1;
        number = number * 10 + (c - '0');
        if (!readExactly(source, &c, 1))
            return -1;
    } while (c >= '0' && c <= '9');
    return number;
}

// "P1" to "P6", width and height; all but the bitmaps (P1, P4) then give a
// maximum value of 1 to 255, checked before allocating.
std::optional<ImageSize> pnmSize(SDL_RWops* source, Head head) {
    if (!skip(source, 2))
        return std::nullopt;
    const int width = pnmNumber(source);
    const int height = pnmNumber(source);
    if (width <= 0 || height <= 0)
        return std::nullopt;
    if (head[1] != '1' && head[1] != '4') {
        const int maxValue = pnmNumber(source);
        if (maxValue <= 0 || maxValue > 255)
            return std::nullopt;
    }
    return sizeOf(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height));
}

// The first quoted string of the file, from its first byte on, holds the
// values "<width> <height> <colours> <characters per pixel>", read by the C
// library's sscanf as the decoder reads them; all four must be positive.
std::optional<ImageSize> xpmSize(SDL_RWops* source) {
    std::string values;
    bool opened = false;
    std::array<char, 4096> chunk{};
    for (;;) {
        const std::size_t got = SDL_RWread(source, chunk.data(), 1, chunk.size());
        if (got == 0)
            return std::nullopt;  // no closing quote: the decoder fails too
        const char* from = chunk.data();
        const char* end = chunk.data() + got;
        if (!opened) {
            from = std::find(from, end, '"');
            if (from == end)
                continue;
            opened = true;
            ++from;
        }
        const char* quote = std::find(from, end, '"');
        values.append(from, quote);
        if (quote != end)
            break;
    }
    int width = 0, height = 0, colours = 0, perPixel = 0;
    if (std::sscanf(values.c_str(), "%d %d %d %d", &width, &height, &colours, &perPixel) != 4 ||
        width <= 0 || height <= 0 || colours <= 0 || perPixel <= 0) {
        return std::nullopt;
    }
    return sizeOf(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height));
}

// The XV decoder's line reader: up to 1023 characters, carriage returns
// dropped, into one buffer kept across lines (so a short line is compared
// with what the longer one before it left behind, as in the decoder).
class XvLines {
public:
    explicit XvLines(SDL_RWops* source) : _source(source) {}
    bool next() {
        std::size_t at = 0;
        while (at < _line.size()) {
            char c = 0;
            if (!readExactly(_source, &c, 1))
                return false;
            if (c == '\n') {
                _line[at] = '\0';
                return true;
            }
            if (c != '\r')
                _line[at++] = c;
        }
        return false;
    }
    bool startsWith(const char* text) const {
        return std::memcmp(_line.data(), text, std::strlen(text)) == 0;
    }
    const char* text() const { return _line.data(); }

private:
    SDL_RWops* _source;
    std::array<char, 1024> _line{};
};

// "P7 332", comment lines up to "#END_OF_COMMENTS" (or "#BUILTIN:", an image
// without data), then "<width> <height> <maximum value>". Whether a file is
// XV at all is this same walk, so a header it cannot follow is not XV.
bool xvSize(SDL_RWops* source, std::optional<ImageSize>& size) {
    XvLines lines(source);
    if (!lines.next() || !lines.startsWith("P7 332"))
        return false;
    while (lines.next()) {
        if (lines.startsWith("#BUILTIN:"))
            return false;
        if (lines.startsWith("#END_OF_COMMENTS")) {
            int width = 0, height = 0;
            if (!lines.next())
                return false;
            std::sscanf(lines.text(), "%d %d", &width, &height);
            if (width < 0 || height < 0)
                return false;
            size = sizeOf(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height));
            return true;
        }
    }
    return false;
}

// [SECTION] Choosing the decoder

bool equalsIgnoringCase(const char* a, const char* b) {
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        if (std::toupper(static_cast<unsigned char>(*a)) !=
            std::toupper(static_cast<unsigned char>(*b)))
            return false;
    }
    return *a == *b;
}

// SDL2_image asks its decoders in this order whether the file is theirs;
// the first that says yes decodes it (TGA, having no signature, only when
// named). Each test here is that decoder's.
ImageHeader headerOf(SDL_RWops* source, Sint64 start, Head head, const char* type) {
    const auto back = [&] { SDL_RWseek(source, start, RW_SEEK_SET); };
    if (type != nullptr && equalsIgnoringCase(type, "TGA"))
        return {"TGA", tgaSize(head)};
    if (head.size() >= 6 && head[0] == 0 && head[1] == 0 && (head[2] == 1 || head[2] == 2) &&
        head[3] == 0 && (head[4] != 0 || head[5] != 0)) {
        return {head[2] == 1 ? "ICO" : "CUR", icoCurSize(source, head)};
    }
    if (startsWith(head, "BM"))
        return {"BMP", bmpSize(head)};
    if (startsWith(head, "GIF87a") || startsWith(head, "GIF89a"))
        return {"GIF", gifSize(source, head)};
    if (head.size() >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) {
        const bool jpeg = isJpeg(source);
        back();
        if (jpeg)
            return {"JPG", jpegSize(source)};
    }
    if (startsWith(head, "FORM") && head.size() >= 12 &&
        (std::memcmp(&head[8], "PBM ", 4) == 0 || std::memcmp(&head[8], "ILBM", 4) == 0)) {
        return {"LBM", lbmSize(source)};
    }
    if (head.size() >= 128 && head[0] == 10 && head[1] == 5 && head[2] <= 1) {
        const std::optional<ImageSize> size = pcxSize(head);
        return {"PCX", size, false, pcxCost(head, size)};
    }
    if (startsWith(head, "\x89PNG")) {
        const std::optional<ImageSize> size = pngSize(head);
        return {"PNG", size, false, size ? pngTextCost(source) : std::nullopt};
    }
    if (head.size() >= 2 && head[0] == 'P' && head[1] >= '1' && head[1] <= '6')
        return {"PNM", pnmSize(source, head)};
    // SDL2_image looks for "<svg" in the first 4095 bytes as a C string.
    const auto text = head.subspan(0, std::find(head.begin(), head.end(), 0) - head.begin());
    if (std::search(text.begin(), text.end(), "<svg", "<svg" + 4) != text.end())
        return {"SVG", std::nullopt, true};
    static constexpr std::uint8_t kIntel[4] = {'I', 'I', 0x2A, 0},
                                  kMotorola[4] = {'M', 'M', 0, 0x2A};
    if (head.size() >= 4 && (std::equal(kIntel, kIntel + 4, head.begin()) ||
                             std::equal(kMotorola, kMotorola + 4, head.begin()))) {
        const TiffDirectory directory(source, head);
        const std::optional<ImageSize> size = tiffSize(directory);
        return {"TIF", size, false, tiffCost(directory, size)};
    }
    if (head.size() >= 14 && startsWith(head, "gimp xcf "))
        return {"XCF", xcfSize(head), false, xcfCost(source, head)};
    if (startsWith(head, "/* XPM */"))
        return {"XPM", xpmSize(source)};
    std::optional<ImageSize> xv;
    if (xvSize(source, xv))
        return {"XV", xv};
    back();
    if (head.size() >= 20 && startsWith(head, "RIFF") && std::memcmp(&head[8], "WEBPVP8", 7) == 0 &&
        (head[15] == ' ' || head[15] == 'X' || head[15] == 'L')) {
        return {"WEBP", webpSize(head)};
    }
    if (startsWith(head, "qoif"))
        return {"QOI", qoiSize(head)};
    return {};
}

}  // namespace

ImageHeader readImageHeader(SDL_RWops* source, const char* type) {
    const Sint64 start = SDL_RWtell(source);
    if (start < 0)
        return {};
    std::array<std::uint8_t, 4095> head{};
    const std::size_t got = SDL_RWread(source, head.data(), 1, head.size());
    SDL_RWseek(source, start, RW_SEEK_SET);
    const ImageHeader header = headerOf(source, start, Head(head.data(), got), type);
    SDL_RWseek(source, start, RW_SEEK_SET);
    return header;
}

std::optional<ImageSize> readImageSize(SDL_RWops* source, const char* type) {
    return readImageHeader(source, type).size;
}

}  // namespace vela
