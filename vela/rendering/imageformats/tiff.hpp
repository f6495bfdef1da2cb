// TIFF: the byte order, the first directory's entries as libtiff 4.5 reads
// them, the size they give, and the buffer TIFFReadRGBAImageOriented
// allocates for one tile or strip before it looks at the data.
#pragma once

#include <SDL_rwops.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "vela/rendering/imageformats/reading.hpp"
#include "vela/rendering/imageformats/header.hpp"

namespace vela::imageformats {

// Byte order ("II" or "MM"), 42, the first directory's absolute offset;
// its entries (tag, type, count, then the value itself when it fits in four
// bytes, else its absolute offset). libtiff reads the first entry of a tag
// and ignores the ones repeating it (TIFFReadDirectory marks them so).
class TiffDirectory {
public:
    TiffDirectory(SDL_RWops* source, Head head);

    bool read() const { return _read; }

    bool has(std::uint32_t tag) const { return find(tag) != nullptr; }

    // The first value of `tag` as libtiff's integer readers take it (any
    // signed or unsigned integer type, negative values refused), `fallback`
    // when there is no such tag, nothing when libtiff would refuse the
    // directory over it. `single`: libtiff wants a count of exactly one.
    std::optional<std::uint64_t> value(std::uint32_t tag, std::uint64_t fallback,
                                       bool single = false) const;

private:
    std::uint32_t number(const std::uint8_t* p, int count) const;
    const std::uint8_t* find(std::uint32_t tag) const;

    SDL_RWops* _source;
    bool _little;
    bool _read = false;
    std::vector<std::uint8_t> _entries;
};

std::optional<ImageSize> tiffSize(const TiffDirectory& directory);
std::optional<DecodeCost> tiffCost(const TiffDirectory& directory, std::optional<ImageSize> size);

}  // namespace vela::imageformats
