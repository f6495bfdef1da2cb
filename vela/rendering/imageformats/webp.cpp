// The WebP header reader; what it reads is told in webp.hpp.
#include "vela/rendering/imageformats/webp.hpp"

#include <SDL_rwops.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "vela/rendering/imageformats/reading.hpp"

namespace vela::imageformats {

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

namespace {

// [SECTION] The lossless bit stream, read as libwebp 1.2 reads it

// The chunk's bits, least significant first; false once a read needs a bit
// past the chunk's end, where libwebp marks the end of the stream and fails.
class StreamBits {
public:
    StreamBits(SDL_RWops* source, std::uint64_t length) : _bytes(source), _left(length) {}
    bool read(int count, std::uint32_t& into) {
        while (_held < count) {
            std::uint8_t byte = 0;
            if (_left == 0 || !_bytes.byte(byte))
                return false;
            --_left;
            _window |= std::uint64_t{byte} << _held;
            _held += 8;
        }
        into = static_cast<std::uint32_t>(_window & ((std::uint64_t{1} << count) - 1));
        _window >>= count;
        _held -= count;
        return true;
    }

private:
    ByteReader _bytes;
    std::uint64_t _left;
    std::uint64_t _window = 0;
    int _held = 0;
};

// A canonical prefix code, decoded a bit at a time (the codes of the images
// read here are those of the transforms' data, a small part of the file).
class PrefixCode {
public:
    // Builds the code of these lengths as libwebp does: one symbol of any
    // length is a code of no bits; otherwise the code must be complete.
    bool build(const std::vector<std::uint8_t>& lengths) {
        _counts.fill(0);
        _symbols.clear();
        for (std::uint8_t length : lengths) ++_counts[length];
        for (int length = 1; length <= kLongest; ++length) {
            for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol) {
                if (lengths[symbol] == length)
                    _symbols.push_back(static_cast<std::uint16_t>(symbol));
            }
        }
        if (_symbols.size() == 1)
            return true;
        std::int64_t left = 1;
        for (int length = 1; length <= kLongest; ++length) {
            left = 2 * left - _counts[length];
            if (left < 0)
                return false;
        }
        return left == 0;
    }
    /// A code of one symbol, which takes no bits.
    bool ofNoBits() const { return _symbols.size() == 1; }
    bool decode(StreamBits& bits, std::uint32_t& symbol) const {
        if (_symbols.size() == 1) {
            symbol = _symbols[0];
            return true;
        }
        std::int64_t code = 0, first = 0, index = 0;
        for (int length = 1; length <= kLongest; ++length) {
            std::uint32_t bit = 0;
            if (!bits.read(1, bit))
                return false;
            code |= bit;
            if (code - _counts[length] < first) {
                symbol = _symbols[static_cast<std::size_t>(index + code - first)];
                return true;
            }
            index += _counts[length];
            first = (first + _counts[length]) << 1;
            code <<= 1;
        }
        return false;
    }

private:
    static constexpr int kLongest = 15;
    std::array<std::int64_t, kLongest + 1> _counts{};
    std::vector<std::uint16_t> _symbols;
};

// A prefix code as the stream writes it: "simple" (one or two symbols
// given), or its lengths coded by a code of code lengths.
bool readCode(StreamBits& bits, std::size_t alphabet, PrefixCode& code) {
    std::vector<std::uint8_t> lengths(alphabet, 0);
    std::uint32_t simple = 0;
    if (!bits.read(1, simple))
        return false;
    if (simple != 0) {
        // A symbol past the alphabet is no symbol of the code.
        std::uint32_t two = 0, wide = 0, first = 0, second = 0;
        if (!bits.read(1, two) || !bits.read(1, wide) || !bits.read(wide != 0 ? 8 : 1, first) ||
            (two != 0 && !bits.read(8, second)))
            return false;
        for (std::uint32_t symbol : {first, two != 0 ? second : first}) {
            if (symbol < alphabet)
                lengths[symbol] = 1;
        }
        return code.build(lengths);
    }
    static constexpr std::array<int, 19> kOrder = {17, 18, 0, 1, 2, 3, 4, 5, 16, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    std::uint32_t count = 0;
    if (!bits.read(4, count))
        return false;
    std::vector<std::uint8_t> lengthLengths(kOrder.size(), 0);
    for (std::uint32_t i = 0; i < count + 4; ++i) {
        std::uint32_t length = 0;
        if (!bits.read(3, length))
            return false;
        lengthLengths[static_cast<std::size_t>(kOrder[i])] = static_cast<std::uint8_t>(length);
    }
    PrefixCode lengthCode;
    if (!lengthCode.build(lengthLengths))
        return false;
    std::uint64_t most = alphabet;  // how many lengths the stream gives
    std::uint32_t limited = 0;
    if (!bits.read(1, limited))
        return false;
    if (limited != 0) {
        std::uint32_t width = 0, value = 0;
        if (!bits.read(3, width) || !bits.read(2 + 2 * static_cast<int>(width), value) || value + 2 > alphabet)
            return false;
        most = value + 2;
    }
    std::uint8_t previous = 8;
    for (std::size_t symbol = 0; symbol < alphabet && most-- > 0;) {
        std::uint32_t length = 0;
        if (!lengthCode.decode(bits, length))
            return false;
        if (length < 16) {
            lengths[symbol++] = static_cast<std::uint8_t>(length);
            if (length != 0)
                previous = static_cast<std::uint8_t>(length);
            continue;
        }
        static constexpr std::array<int, 3> kExtra = {2, 3, 7}, kOffset = {3, 3, 11};
        std::uint32_t repeat = 0;
        if (!bits.read(kExtra[length - 16], repeat))
            return false;
        repeat += static_cast<std::uint32_t>(kOffset[length - 16]);
        if (symbol + repeat > alphabet)
            return false;
        std::fill_n(lengths.begin() + static_cast<std::ptrdiff_t>(symbol), repeat,
                    length == 16 ? previous : std::uint8_t{0});
        symbol += repeat;
    }
    return code.build(lengths);
}

// The value a length or distance prefix symbol and its extra bits give.
bool prefixValue(StreamBits& bits, std::uint32_t symbol, std::uint64_t& value) {
    if (symbol < 4) {
        value = symbol + 1;
        return true;
    }
    const int extra = static_cast<int>((symbol - 2) >> 1);
    std::uint32_t low = 0;
    if (!bits.read(extra, low))
        return false;
    value = ((std::uint64_t{2} + (symbol & 1)) << extra) + low + 1;
    return true;
}

// The colour cache's bits: 0 for none, at most 11.
bool readCacheBits(StreamBits& bits, int& cacheBits) {
    std::uint32_t present = 0, value = 0;
    if (!bits.read(1, present))
        return false;
    if (present != 0 && (!bits.read(4, value) || value < 1 || value > 11))
        return false;
    cacheBits = static_cast<int>(value);
    return true;
}

// Reads past an image of `pixels` pixels coded with a prefix code of its
// own (a transform's data, or the image of prefix-code groups): its colour
// cache, its five codes, then its literals, back references and cache
// look-ups.
bool passImage(StreamBits& bits, std::uint64_t pixels) {
    int cacheBits = 0;
    if (!readCacheBits(bits, cacheBits))
        return false;
    std::array<PrefixCode, 5> codes;  // green, red, blue, alpha, distance
    const std::array<std::size_t, 5> alphabets = {256 + 24 + (cacheBits > 0 ? std::size_t{1} << cacheBits : 0), 256,
                                                  256, 256, 40};
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (!readCode(bits, alphabets[i], codes[i]))
            return false;
    }
    for (std::uint64_t done = 0; done < pixels;) {
        std::uint32_t green = 0, symbol = 0;
        if (!codes[0].decode(bits, green))
            return false;
        if (green < 256) {
            if (!codes[1].decode(bits, symbol) || !codes[2].decode(bits, symbol) || !codes[3].decode(bits, symbol))
                return false;
            ++done;
        } else if (green < 256 + 24) {
            std::uint64_t length = 0, distance = 0;
            if (!prefixValue(bits, green - 256, length) || !codes[4].decode(bits, symbol) ||
                !prefixValue(bits, symbol, distance))
                return false;
            done += length;
        } else {
            ++done;
        }
    }
    return true;
}

// libwebp's lossy decoder's buffers for a column of 16 pixels (see
// `lossyBytes`): 1.7 KB measured, on a frame 16383 pixels wide.
constexpr std::uint64_t kLossyColumnBytes = 2048;

std::uint64_t blocks(std::uint64_t side, std::uint32_t bits) { return (side + (std::uint64_t{1} << bits) - 1) >> bits; }

// What a lossless stream states before its pixels, as far as libwebp's
// allocations follow from it.
struct LosslessLayout {
    std::uint64_t width = 0, height = 0;
    /// The width libwebp keeps the image at: a palette of 16 colours or
    /// fewer packs 2, 4 or 8 pixels into one.
    std::uint64_t packedWidth = 0;
    /// The pixels of the predictor and colour transforms' data, and of the
    /// image naming each block's group of prefix codes.
    std::uint64_t dataPixels = 0;
    std::uint64_t groupImagePixels = 0;
    int cacheBits = 0;
    /// The transforms read, a bit for each type (1 << 3 for the palette).
    unsigned transforms = 0;
};

// The transforms (each at most once), the colour cache and the group image's
// size, or nothing where libwebp would fail first.
std::optional<LosslessLayout> readLayout(StreamBits& bits, std::uint64_t width, std::uint64_t height) {
    LosslessLayout layout{width, height, width};
    unsigned& seen = layout.transforms;
    for (;;) {
        std::uint32_t more = 0, type = 0, value = 0;
        if (!bits.read(1, more))
            return std::nullopt;
        if (more == 0)
            break;
        if (!bits.read(2, type) || (seen & (1u << type)) != 0)
            return std::nullopt;
        seen |= 1u << type;
        if (type == 0 || type == 1) {  // predictor, cross-colour: a value a block
            if (!bits.read(3, value))
                return std::nullopt;
            const std::uint64_t pixels = blocks(layout.packedWidth, value + 2) * blocks(height, value + 2);
            if (!passImage(bits, pixels))
                return std::nullopt;
            layout.dataPixels += pixels;
        } else if (type == 3) {  // colour indexing: a palette, a row of colours
            if (!bits.read(8, value) || !passImage(bits, value + 1))
                return std::nullopt;
            const std::uint32_t packing = value + 1 > 16 ? 0 : value + 1 > 4 ? 1 : value + 1 > 2 ? 2 : 3;
            layout.packedWidth = blocks(layout.packedWidth, packing);
            layout.dataPixels += 256;
        }  // type 2, subtract green, has no data
    }
    std::uint32_t grouped = 0, groupBits = 0;
    if (!readCacheBits(bits, layout.cacheBits) || !bits.read(1, grouped) || (grouped != 0 && !bits.read(3, groupBits)))
        return std::nullopt;
    if (grouped != 0)
        layout.groupImagePixels = blocks(layout.packedWidth, groupBits + 2) * blocks(height, groupBits + 2);
    return layout;
}

// Whether libwebp decodes an alpha stream of this layout into one byte a
// pixel rather than four: a palette its only transform, no colour cache,
// and every group's red, blue and alpha codes of one symbol each. Where a
// group image names the groups, telling needs its values (how many groups
// it names), which this reader does not decode: such a stream is taken at
// four bytes, the most it may cost. Reads the one group's codes otherwise.
bool alphaOfOneByte(StreamBits& bits, const LosslessLayout& layout) {
    if (layout.transforms != 1u << 3 || layout.cacheBits != 0 || layout.groupImagePixels != 0)
        return false;
    std::array<PrefixCode, 4> codes;  // green, red, blue, alpha
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (!readCode(bits, i == 0 ? 256 + 24 : 256, codes[i]))
            return false;
    }
    return codes[1].ofNoBits() && codes[2].ofNoBits() && codes[3].ofNoBits();
}

// What libwebp 1.2 allocates itself for a lossless stream, all of it at once
// before the first pixel: its own copy of the image (4 bytes a pixel at the
// packed width, and 17 rows for the transforms; or, for an alpha stream that
// allows it, 1 byte a pixel and no rows), the transforms' data and the group
// image, and for every group that image may name (one a block at most, and
// at most 65536) a table of every code's lookups, sized by the colour cache
// whatever the codes, and the group's own record; then the colour cache
// itself.
std::uint64_t losslessBytes(const LosslessLayout& layout, bool oneByte) {
    static constexpr std::array<std::uint64_t, 12> kTableEntries = {2954, 2956, 2958, 2962, 2970, 2986,
                                                                    3018, 3082, 3210, 3466, 3978, 5004};
    static constexpr std::uint64_t kGroupRecord = 568;  // five table pointers, flags, a packed table of 64
    const std::uint64_t groups = layout.groupImagePixels == 0 ? 1 : std::min<std::uint64_t>(layout.groupImagePixels, 65536);
    const std::uint64_t cache = layout.cacheBits > 0 ? std::uint64_t{4} << layout.cacheBits : 0;
    const std::uint64_t copy =
        oneByte ? layout.packedWidth * layout.height : 4 * (layout.packedWidth * layout.height + 17 * layout.width);
    return copy + 4 * (layout.dataPixels + layout.groupImagePixels) +
           groups * (4 * kTableEntries[static_cast<std::size_t>(layout.cacheBits)] + kGroupRecord) + cache;
}

// What libwebp 1.2's lossy decoder allocates for a frame `width` pixels
// wide: a few kilobytes a column of macroblocks (their modes, the row above,
// the coefficients of a row, the cache of filtered rows).
std::uint64_t lossyBytes(std::uint64_t width) { return kLossyColumnBytes * ((width + 15) / 16); }

// A lossy image's alpha, from its ALPH chunk of `length` bytes: a byte of
// method, filter and pre-processing, then for method 1 a lossless stream of
// the canvas's size without the lossless header, whose green carries the
// alpha. Besides what its stream costs, libwebp holds two planes of a byte a
// pixel for the alpha (the lossy decoder's and the alpha decoder's own, as
// measured); nothing for an alpha of another method (its planes alone are
// within the limit at the largest lossy image), or one whose header libwebp
// rejects before decoding.
std::optional<std::uint64_t> losslessAlphaBytes(SDL_RWops* source, std::uint64_t length, ImageSize canvas) {
    std::uint8_t header = 0;
    if (length < 2 || !readExactly(source, &header, 1) || (header & 0x03) != 1 || (header >> 4) > 1)
        return std::nullopt;
    StreamBits bits(source, length - 1);
    const std::optional<LosslessLayout> layout = readLayout(bits, canvas.width, canvas.height);
    if (!layout)
        return std::nullopt;
    const bool oneByte = alphaOfOneByte(bits, *layout);
    return 2 * std::uint64_t{canvas.width} * canvas.height + losslessBytes(*layout, oneByte);
}

}  // namespace

std::optional<DecodeCost> webpCost(SDL_RWops* source, Head head, std::optional<PixelLimit>& pixelLimit) {
    const std::optional<ImageSize> canvas = webpSize(head);
    if (!canvas)
        return std::nullopt;
    const Sint64 start = SDL_RWtell(source);
    const auto file = static_cast<std::uint64_t>(bytesLeft(source));
    // The image's chunk: the first, or past a VP8X canvas (not animated: the
    // library decodes no animation) the first VP8 or VP8L among the others,
    // the last ALPH chunk before it holding a lossy image's alpha.
    Sint64 at = 12;
    std::optional<Sint64> alphaAt;
    std::uint64_t alphaLength = 0;
    std::array<std::uint8_t, 8> chunk{};
    if (head[15] == 'X') {
        if ((head[20] & 0x02) != 0)
            return std::nullopt;
        for (at = 30;; at += 8 + ((littleEndian(&chunk[4], 4) + 1ull) & ~1ull)) {
            if (SDL_RWseek(source, start + at, RW_SEEK_SET) < 0 || !readExactly(source, chunk.data(), chunk.size()))
                return std::nullopt;
            if (std::memcmp(chunk.data(), "VP8", 3) == 0 && (chunk[3] == ' ' || chunk[3] == 'L'))
                break;
            if (std::memcmp(chunk.data(), "ALPH", 4) == 0) {
                alphaAt = at + 8;
                alphaLength = littleEndian(&chunk[4], 4);
            }
        }
    } else {
        std::memcpy(chunk.data(), &head[12], chunk.size());
    }
    if (chunk[3] == ' ') {
        // Lossy: its decoder's work and its few rows of buffers follow its
        // pixels; an alpha of a lossless stream costs what that stream does.
        if (!alphaAt || SDL_RWseek(source, start + *alphaAt, RW_SEEK_SET) < 0)
            return std::nullopt;
        const std::optional<std::uint64_t> alpha = losslessAlphaBytes(source, alphaLength, *canvas);
        if (!alpha)
            return std::nullopt;
        return DecodeCost{"its alpha planes and the lossless alpha stream's copy of the image and prefix-code "
                          "tables of every group it names",
                          lossyBytes(canvas->width) + *alpha, kMaxDecodeBytes};
    }
    static const std::string why = "16384 x " + std::to_string(kMaxLosslessWebpRows) +
                                   ", so that libwebp's own copy of it leaves room in 1 GiB for the "
                                   "prefix-code tables of a photo";
    pixelLimit = PixelLimit{"a lossless WEBP", kMaxLosslessWebpPixels, why.c_str()};
    // libwebp reads the stream on to the end of the file, past its chunk.
    SDL_RWseek(source, start + at + 8, RW_SEEK_SET);
    StreamBits bits(source, file - static_cast<std::uint64_t>(std::min<Sint64>(at + 8, static_cast<Sint64>(file))));
    std::uint32_t signature = 0, sides = 0, flags = 0;
    if (!bits.read(8, signature) || signature != 0x2F || !bits.read(28, sides) || !bits.read(4, flags) ||
        (flags >> 1) != 0)
        return std::nullopt;
    const std::optional<LosslessLayout> layout = readLayout(bits, (sides & 0x3FFF) + 1, (sides >> 14) + 1);
    if (!layout)
        return std::nullopt;
    return DecodeCost{"its own copy of the image and the prefix-code tables of every group its stream names",
                      losslessBytes(*layout, false), kMaxDecodeBytes};
}

}  // namespace vela::imageformats
