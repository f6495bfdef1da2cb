// The XCF header reader; what it reads is told in xcf.hpp.
#include "vela/rendering/imageformats/xcf.hpp"

#include <SDL_rwops.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "vela/rendering/imageformats/reading.hpp"

namespace vela::imageformats {

// 32-bit big-endian width and height after the 14-byte signature; the
// decoder reads them as 0 past the end of the file.
std::optional<ImageSize> xcfSize(Head head) {
    std::array<std::uint8_t, 22> bytes{};
    std::copy_n(head.begin(), std::min(head.size(), bytes.size()), bytes.begin());
    return sizeOf(bigEndian(&bytes[14], 4), bigEndian(&bytes[18], 4));
}

namespace {

int xcfVersion(Head head) {
    const bool versioned = head.size() >= 13 && head[9] == 'v' && std::isdigit(head[10]) &&
                           std::isdigit(head[11]) && std::isdigit(head[12]);
    return versioned ? (head[10] - '0') * 100 + (head[11] - '0') * 10 + (head[12] - '0') : 0;
}

std::uint32_t next32(SDL_RWops* source) {
    return bigEndian(readOrZeros<4>(source).data(), 4);
}

// What the decoder keeps of one list of properties.
struct XcfProperties {
    std::uint64_t colourMap = 0;  // the largest map's bytes
    std::uint64_t count = 0;      // the end property included
    bool visible = true;          // left unset by the decoder without one: counted as shown
    bool selection = false;
};

// The decoder reads properties (id, length, data) up to the end property
// (id 0, also what it reads past the end of the file). Each colour map (id
// 1) holds a count of colours and is read as that many times 3 bytes,
// allocated twice (read, then copied into the image's map) whatever the
// file holds. The decoder moves over a property by what it reads, which for
// offsets (15) is 8 bytes, for opacity (6) and visibility (8) 4, for
// compression (17) and colour (16) at most the 24 bytes of its property
// record on a 64-bit build, and for the rest the length given. The walk
// stops at a colour map above `kMaxDecodeBytes`, which refuses the file.
XcfProperties xcfProperties(SDL_RWops* source) {
    XcfProperties properties;
    for (;;) {
        ++properties.count;
        const std::uint32_t id = next32(source);
        const std::uint32_t length = next32(source);
        if (id == 0)
            break;
        Sint64 move = length;
        switch (id) {
            case 1: {
                const std::uint32_t colours = next32(source);
                properties.colourMap = std::max(properties.colourMap, std::uint64_t{colours} * 3);
                if (properties.colourMap > kMaxDecodeBytes)
                    return properties;
                move = std::min<Sint64>(colours * 3, bytesLeft(source));  // what a read gets
                break;
            }
            case 4:
                properties.selection = true;
                break;
            case 8:
                properties.visible = next32(source) != 0;
                move = 0;
                break;
            case 15:
                move = 8;
                break;
            case 6:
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
    return properties;
}

bool skipToImageProperties(SDL_RWops* source, Head head) {
    return skip(source, xcfVersion(head) >= 4 ? 30 : 26);
}

// The time of the decoder's steps, in units of about a nanosecond, from the
// decoder's loops timed on these machines (a layer record read with its
// hierarchy and level: 20 us; a tile read, inflated and copied: 7 us
// whatever its size, and 1.6 ns a pixel of 4 bytes, 0.8 of 1 byte; blending
// a layer or a channel into the image: 0.6 and 1 ns a pixel), rounded up.
constexpr std::uint64_t kLayerUnits = 20'000;
constexpr std::uint64_t kChannelUnits = 5'000;
constexpr std::uint64_t kPropertyUnits = 100;
constexpr std::uint64_t kOffsetUnits = 30;  // one of a list, read and its array grown
constexpr std::uint64_t kTileUnits = 7'000;

// The layers' and channels' walk. The decoder reads the lists of layer and
// channel offsets after the image's properties (each up to an offset of
// 0; a layer's offset kept in 32 bits), then for every entry of the layer
// list reads that layer (size, name, properties, hierarchy offset), its
// hierarchy (size, bpp, level offsets up to 0) and the first level (size,
// tile offsets up to 0), and decodes the level's tiles in rows of 64 x 64
// until its height is covered or the offsets end, reading each tile's
// bytes up to the next offset (6 bytes a pixel when that is not further
// on); a shown layer is then blended into the image. A hierarchy of more
// than 4 bytes a pixel or 20000 pixels a side has no tiles decoded. Every
// entry of the channel list is read the same way, and one shown that is
// not a selection fills and blends a whole image. Entries may repeat one
// record: each is counted every time, read once here. The walk stops once
// the work is beyond the limit.
class XcfWalk {
public:
    XcfWalk(SDL_RWops* source, Head head, ImageSize image)
        : _source(source), _wide(xcfVersion(head) >= 11), _image(image),
          _limit(decodeWorkLimit(std::uint64_t{image.width} * image.height, kXcfPassUnits)) {
        const Sint64 size = SDL_RWsize(source);
        _fileSize = size < 0 ? 0 : static_cast<std::uint64_t>(size);
    }

    DecodeWork run() {
        std::vector<std::uint64_t> layers;
        for (;;) {
            const std::uint64_t at = offset() & UINT32_MAX;
            if (at == 0 || stopped())
                break;
            layers.push_back(at);
            _units += kLayerUnits + kOffsetUnits;
        }
        const Sint64 listsAt = SDL_RWtell(_source);
        for (const std::uint64_t at : layers) {
            if (stopped())
                break;
            _units += layer(at);
        }
        std::uint64_t channels = 0;
        SDL_RWseek(_source, listsAt, RW_SEEK_SET);
        for (;;) {
            const std::uint64_t at = offset();
            if (at == 0 || stopped())
                break;
            const Sint64 back = SDL_RWtell(_source);
            _units += channel(at);
            ++channels;
            SDL_RWseek(_source, back, RW_SEEK_SET);
        }
        std::string what = "an XCF image of " + std::to_string(_image.width) + " x " +
                           std::to_string(_image.height) + " pixels with " + std::to_string(layers.size()) +
                           " layers (" + std::to_string(_tiles) + " tiles, " + std::to_string(_blended) +
                           " pixels blended) and " + std::to_string(channels) + " channels" +
                           (_cut ? ", counted until past the limit" : "");
        return DecodeWork{std::move(what), _units, _limit};
    }

private:
    // Whether the work is past the limit, the walk then stopping there.
    bool stopped() {
        _cut = _cut || _units > _limit;
        return _cut;
    }
    bool past(std::uint64_t units) {
        _cut = _cut || units > _limit;
        return _cut;
    }

    std::uint64_t offset() {
        const std::uint64_t high = _wide ? std::uint64_t{next32(_source)} << 32 : 0;
        return high | next32(_source);
    }

    // A name: its length, then as many bytes when the file holds them.
    std::uint64_t name() {
        const std::uint32_t length = next32(_source);
        if (length > 0 && static_cast<std::int32_t>(length) <= bytesLeft(_source)) {
            skip(_source, length);
            return length / 4;
        }
        return 0;
    }

    std::uint64_t blended(std::uint64_t width, std::uint64_t height) {
        const std::uint64_t pixels =
            std::min<std::uint64_t>(width, _image.width) * std::min<std::uint64_t>(height, _image.height);
        _blended += pixels;
        return pixels;
    }

    std::uint64_t layer(std::uint64_t at) {
        if (const auto known = _layers.find(at); known != _layers.end()) {
            _tiles += known->second.tiles;
            _blended += known->second.blended;
            return known->second.units;
        }
        const std::uint64_t tilesBefore = _tiles, blendedBefore = _blended;
        std::uint64_t units = 0;
        if (SDL_RWseek(_source, static_cast<Sint64>(at), RW_SEEK_SET) >= 0) {
            const std::uint32_t width = next32(_source);
            const std::uint32_t height = next32(_source);
            next32(_source);  // its type
            units += name();
            const XcfProperties properties = xcfProperties(_source);
            units += properties.count * kPropertyUnits;
            const std::uint64_t hierarchyAt = offset();
            units += hierarchy(hierarchyAt);
            if (properties.visible)
                units += blended(width, height);
        }
        _layers[at] = {units, _tiles - tilesBefore, _blended - blendedBefore};
        return units;
    }

    std::uint64_t channel(std::uint64_t at) {
        std::uint64_t units = kChannelUnits + kOffsetUnits;
        if (SDL_RWseek(_source, static_cast<Sint64>(at), RW_SEEK_SET) < 0)
            return units;
        skip(_source, 8);  // its size
        units += name();
        const XcfProperties properties = xcfProperties(_source);
        units += properties.count * kPropertyUnits;
        if (properties.visible && !properties.selection)
            units += blended(_image.width, _image.height);
        return units;
    }

    // Each distinct hierarchy once: its units and tiles.
    std::uint64_t hierarchy(std::uint64_t at) {
        if (const auto known = _hierarchies.find(at); known != _hierarchies.end()) {
            _tiles += known->second.tiles;
            return known->second.units;
        }
        const std::uint64_t tilesBefore = _tiles;
        std::uint64_t units = 0;
        SDL_RWseek(_source, static_cast<Sint64>(at), RW_SEEK_SET);
        const std::uint32_t width = next32(_source);
        const std::uint32_t height = next32(_source);
        const std::uint32_t bpp = next32(_source);
        std::vector<std::uint64_t> levels;
        for (std::uint64_t level = offset(); level != 0 && !past(units); level = offset()) {
            levels.push_back(level);
            units += kOffsetUnits + kPropertyUnits;  // read, then sought
        }
        if (bpp <= 4 && width <= 20000 && height <= 20000 && !levels.empty() &&
            SDL_RWseek(_source, static_cast<Sint64>(levels.front()), RW_SEEK_SET) >= 0)
            units += level(bpp);
        _hierarchies[at] = {units, _tiles - tilesBefore, 0};
        return units;
    }

    // The first level: its tile offsets, then the tiles decoded.
    std::uint64_t level(std::uint32_t bpp) {
        const std::uint32_t width = next32(_source);
        const std::uint32_t height = next32(_source);
        std::uint64_t units = 0;
        std::vector<std::uint64_t> tiles;
        for (std::uint64_t tile = offset(); tile != 0 && !past(units); tile = offset()) {
            tiles.push_back(tile);
            units += kOffsetUnits;
        }
        std::uint64_t x = 0, y = 0;
        for (std::size_t j = 0; j < tiles.size() && !past(units); ++j) {
            const std::uint64_t across = x + 64 > width ? width % 64 : 64;
            const std::uint64_t down = y + 64 > height ? height % 64 : 64;
            std::uint64_t length = across * down * 6;
            if (j + 1 < tiles.size() && tiles[j + 1] > tiles[j])
                length = tiles[j + 1] - tiles[j];
            const std::uint64_t read =
                tiles[j] >= _fileSize ? 0 : std::min(length, _fileSize - tiles[j]);
            units += kTileUnits + across * down * (bpp + 2) / 2 + read / 4;
            ++_tiles;
            x += 64;
            if (x >= width) {
                x = 0;
                y += 64;
            }
            if (y >= height)
                break;
        }
        return units;
    }

    struct Known {
        std::uint64_t units = 0;
        std::uint64_t tiles = 0;
        std::uint64_t blended = 0;
    };

    SDL_RWops* _source;
    bool _wide;
    ImageSize _image;
    std::uint64_t _limit;
    std::uint64_t _fileSize = 0;
    std::uint64_t _units = 0;
    std::uint64_t _tiles = 0;
    std::uint64_t _blended = 0;
    bool _cut = false;
    std::map<std::uint64_t, Known> _layers;
    std::map<std::uint64_t, Known> _hierarchies;
};

}  // namespace

std::optional<DecodeCost> xcfCost(SDL_RWops* source, Head head) {
    if (!skipToImageProperties(source, head))
        return std::nullopt;
    return DecodeCost{"its colour map", xcfProperties(source).colourMap, kMaxDecodeBytes};
}

std::optional<DecodeWork> xcfWork(SDL_RWops* source, Head head) {
    std::array<std::uint8_t, 22> bytes{};
    std::copy_n(head.begin(), std::min(head.size(), bytes.size()), bytes.begin());
    const ImageSize image{bigEndian(&bytes[14], 4), bigEndian(&bytes[18], 4)};  // 0 x 0 decodes too
    if (!skipToImageProperties(source, head) || xcfProperties(source).colourMap > kMaxDecodeBytes)
        return std::nullopt;
    return XcfWalk(source, head, image).run();
}

}  // namespace vela::imageformats
