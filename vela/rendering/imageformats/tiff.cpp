// The TIFF header reader; what it reads is told in tiff.hpp.
#include "vela/rendering/imageformats/tiff.hpp"

#include <SDL_rwops.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "vela/rendering/imageformats/reading.hpp"

namespace vela::imageformats {

TiffDirectory::TiffDirectory(SDL_RWops* source, Head head)
    : _source(source), _little(head[0] == 'I') {
    if (head.size() < 8 || SDL_RWseek(source, number(&head[4], 4), RW_SEEK_SET) < 0)
        return;
    std::array<std::uint8_t, 2> count{};
    if (!readExactly(source, count.data(), count.size()))
        return;
    _entries.resize(std::size_t{number(count.data(), 2)} * 12);
    _read = readExactly(source, _entries.data(), _entries.size());  // else libtiff refuses it
}

std::optional<std::uint64_t> TiffDirectory::value(std::uint32_t tag, std::uint64_t fallback,
                                                  bool single) const {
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

std::uint32_t TiffDirectory::number(const std::uint8_t* p, int count) const {
    return _little ? littleEndian(p, count) : bigEndian(p, count);
}

const std::uint8_t* TiffDirectory::find(std::uint32_t tag) const {
    for (std::size_t at = 0; _read && at < _entries.size(); at += 12) {
        if (number(&_entries[at], 2) == tag)
            return &_entries[at];
    }
    return nullptr;
}

// ImageWidth (256) and ImageLength (257), one value each.
std::optional<ImageSize> tiffSize(const TiffDirectory& directory) {
    const std::optional<std::uint64_t> width = directory.value(256, 0, true);
    const std::optional<std::uint64_t> height = directory.value(257, 0, true);
    if (!width || !height)
        return std::nullopt;
    return sizeOf(*width, *height);
}

// SDL2_image reads a TIFF through TIFFReadRGBAImageOriented, which decodes
// one tile or strip at a time into a buffer of its own, allocated (and
// cleared) from the first directory's tags before the data is looked at:
// gtTileContig and gtStripContig take TIFFTileSize or TIFFStripSize bytes,
// gtTileSeparate and gtStripSeparate (separate planes of more than one
// sample) three or four times that, a plane each of colour and alpha:
// counted as four. A strip holds RowsPerStrip rows (at most the
// image's); a row is ceil(width x bits x samples / 8) bytes, of one sample
// when the planes are separate (PlanarConfiguration 2). Tiled when either
// tile side is given; a tile is TileLength rows of TileWidth, whatever its
// TileDepth (TIFFTileSize leaves it out; a depth of 0 refuses the directory). An uncompressed image of one strip of contiguous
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
        !tileLength || !tileDepth || *tileDepth == 0)
        return std::nullopt;  // libtiff refuses the directory, or the image
    const bool separate = *planar == 2;
    const std::uint64_t planes = separate && *samples > 1 ? 4 : 1;  // counted as four
    const auto rowBytes = [&](std::uint64_t width) {
        const std::uint64_t rowBits = times(times(*bits, width), separate ? 1 : *samples);
        return rowBits / 8 + (rowBits % 8 != 0);
    };
    if (directory.has(322) || directory.has(323)) {
        const std::uint64_t tile = times(rowBytes(*tileWidth), *tileLength);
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

}  // namespace vela::imageformats
