// The XPM header reader; what it reads is told in xpm.hpp.
#include "vela/rendering/imageformats/xpm.hpp"

#include <SDL_rwops.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "vela/rendering/imageformats/reading.hpp"

namespace vela::imageformats {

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

namespace {

// The decoder's line reader: from the next '"' on, up to the following '"'
// (a colour or the values), or `fixed` characters and the 3 after them (a
// row of pixels), into one buffer kept across lines, so that a key longer
// than its line is made of what earlier lines left there, when they did.
class XpmLines {
public:
    explicit XpmLines(SDL_RWops* source) : _in(source) {}
    bool next(std::size_t fixed = 0) {
        std::uint8_t c = 0;
        do {
            if (!_in.byte(c))
                return false;
        } while (c != '"');
        std::size_t n = 0;
        if (fixed != 0) {
            grow(fixed + 3);
            if (!_in.read(_line.data(), fixed + 3))
                return false;
            n = fixed + 2;
        } else {
            do {
                grow(n + 1);
                if (!_in.byte(_line[n]))
                    return false;
            } while (_line[n++] != '"');
            --n;
        }
        grow(n + 1);
        _line[n] = 0;
        return true;
    }
    // The key at `at`, of `length` characters, when all of them were ever written.
    const std::uint8_t* key(std::size_t at, std::size_t length) const {
        return at + length <= _line.size() ? _line.data() + at : nullptr;
    }
    const std::vector<std::uint8_t>& text() const { return _line; }

private:
    void grow(std::size_t size) {
        if (_line.size() < size)
            _line.resize(size);
    }
    ByteReader _in;
    std::vector<std::uint8_t> _line;
};

// The decoder's hash of a key: signed characters, 33 times the hash so far
// plus the next, kept to the table's size (a power of 2).
std::uint32_t xpmHash(const std::uint8_t* key, std::size_t length, std::uint32_t size) {
    std::uint32_t hash = 0;
    for (std::size_t i = 0; i < length; ++i)
        hash = hash * 33 + static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int8_t>(key[i])));
    return hash & (size - 1);
}

// One key compared against another in a chain (its loop and a memcmp),
// timed on these machines at 3 to 6 ns.
constexpr std::uint64_t kCompareUnits = 5;

}  // namespace

// The decoder reads the values, then one line a colour and adds the key (its
// first characters) of each to a hash table of the next power of 2 from 256
// at or above the number of colours (a number it never reaches above 2^30:
// its size is a signed int, and the decoder never finishes); then it reads
// the rows, and for every pixel walks the chain of its key's bucket up to the
// key, or to its end for a key no colour has (but for 256 colours or fewer of
// one character each, looked up by the character). Counted here: every
// colour line as added (the decoder may drop one), a key made of bytes never
// written as in every chain, and each pixel's whole chain; the rows are only
// walked when the longest chain times the pixels is past the limit. The
// look-up by the character reads the slot of the table that the character's
// colour would fill: a pixel of a character no colour has reads through the
// empty slot and crashes the decoder, so for those images the rows are
// always walked, and such a file is a fault (a colour whose key was never
// written counts as none).
XpmLookUps xpmLookUps(SDL_RWops* source) {
    XpmLines lines(source);
    int width = 0, height = 0, colours = 0, perPixel = 0;
    if (!lines.next() ||
        std::sscanf(reinterpret_cast<const char*>(lines.text().data()), "%d %d %d %d", &width, &height, &colours,
                    &perPixel) != 4 ||
        width <= 0 || height <= 0 || colours <= 0 || perPixel <= 0)
        return {};
    const std::string of = "an XPM image of " + std::to_string(width) + " x " + std::to_string(height) +
                           " pixels and " + countOf(colours, "colour") + " of " + countOf(perPixel, "character");
    const std::uint64_t pixels = std::uint64_t{static_cast<std::uint32_t>(width)} * static_cast<std::uint32_t>(height);
    const std::uint64_t limit = decodeWorkLimit(pixels, kXpmPassUnits);
    if (colours > (1 << 30))
        return {std::nullopt, DecodeFault{of + ", more than its colour table can be sized for", "never finish"}};
    std::uint32_t size = 256;
    while (size < static_cast<std::uint32_t>(colours)) size <<= 1;
    const std::size_t cpp = static_cast<std::size_t>(perPixel);
    std::unordered_map<std::uint32_t, std::uint64_t> buckets;
    std::uint64_t unknown = 0, longest = 0;
    for (int i = 0; i < colours; ++i) {
        if (!lines.next())
            return {DecodeWork{of, 0, limit}};  // the decoder fails before the pixels
        const std::uint8_t* key = lines.key(0, cpp);
        if (key == nullptr)
            ++unknown;
        else
            longest = std::max(longest, ++buckets[xpmHash(key, cpp, size)]);
    }
    if (colours <= 256 && cpp == 1) {  // looked up by the character itself, no chain walked
        std::array<bool, 256> coloured{};
        for (const auto& [slot, count] : buckets) coloured[slot] = true;  // a table of 256: the slot is the character
        for (int y = 0; y < height && lines.next(static_cast<std::size_t>(width)); ++y) {
            for (int x = 0; x < width; ++x) {
                if (!coloured[lines.text()[static_cast<std::size_t>(x)]])
                    return {std::nullopt, DecodeFault{of + " with a pixel of a character no colour has", "crash"}};
            }
        }
        return {DecodeWork{of + ", its pixels' colour look-ups comparing 0 keys", 0, limit}};
    }
    std::uint64_t compares = times(pixels, longest + unknown);
    bool cut = false;
    if (times(compares, kCompareUnits) > limit) {
        compares = 0;
        for (int y = 0; y < height; ++y) {
            if (compares * kCompareUnits > limit) {
                cut = true;
                break;
            }
            if (!lines.next(cpp * static_cast<std::size_t>(width)))
                break;  // the decoder stops here
            for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x) {
                const auto bucket = buckets.find(xpmHash(lines.key(x * cpp, cpp), cpp, size));
                compares += (bucket == buckets.end() ? 0 : bucket->second) + unknown;
            }
        }
    }
    return {DecodeWork{of + ", its pixels' colour look-ups comparing " + std::to_string(compares) + " keys" +
                           (cut ? " or more" : ""),
                       times(compares, kCompareUnits), limit}};
}

}  // namespace vela::imageformats
