// Header sizes of PNG, BMP, GIF and JPEG files.
#include "vela/rendering/imageheader.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>

namespace vela {

namespace {

using Bytes = std::array<std::uint8_t, 26>;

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

bool readExactly(SDL_RWops* source, std::uint8_t* into, std::size_t count) {
    return count == 0 || SDL_RWread(source, into, 1, count) == count;
}

bool skip(SDL_RWops* source, Sint64 count) {
    return SDL_RWseek(source, count, RW_SEEK_CUR) >= 0;
}

std::optional<ImageSize> sizeOf(std::uint32_t width, std::uint32_t height) {
    if (width == 0 || height == 0)
        return std::nullopt;
    return ImageSize{width, height};
}

// Signature, then the IHDR chunk (its length 13 and type), width and height
// as 32-bit big-endian numbers.
std::optional<ImageSize> pngSize(const Bytes& head) {
    static constexpr std::uint8_t kIhdr[16] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                               0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    if (!std::equal(std::begin(kIhdr), std::end(kIhdr), head.begin()))
        return std::nullopt;
    return sizeOf(bigEndian(&head[16], 4), bigEndian(&head[20], 4));
}

// "BM", then after the 14-byte file header the info header: 16-bit sides in
// the 12-byte OS/2 form, signed 32-bit ones in every later form (a negative
// height is a top-down image).
std::optional<ImageSize> bmpSize(const Bytes& head) {
    const std::uint32_t infoSize = littleEndian(&head[14], 4);
    if (infoSize == 12)
        return sizeOf(littleEndian(&head[18], 2), littleEndian(&head[20], 2));
    if (infoSize < 16)
        return std::nullopt;
    const auto width = static_cast<std::int32_t>(littleEndian(&head[18], 4));
    const auto height = static_cast<std::int32_t>(littleEndian(&head[22], 4));
    if (width < 0)
        return std::nullopt;
    const std::int64_t rows = std::llabs(static_cast<std::int64_t>(height));
    return sizeOf(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(rows));
}

// The logical screen (16-bit little-endian sides), then the global colour
// table, extension blocks and the first frame's image descriptor. Decoders
// allocate the frame's size, so both count.
std::optional<ImageSize> gifSize(SDL_RWops* source, const Bytes& head) {
    std::uint32_t width = littleEndian(&head[6], 2);
    std::uint32_t height = littleEndian(&head[8], 2);
    if (!skip(source, 13))
        return std::nullopt;
    if ((head[10] & 0x80) != 0 && !skip(source, 3 * (2 << (head[10] & 7))))
        return std::nullopt;
    for (;;) {
        std::uint8_t introducer = 0;
        if (!readExactly(source, &introducer, 1))
            return std::nullopt;
        if (introducer == 0x2C) {
            std::array<std::uint8_t, 8> frame{};
            if (!readExactly(source, frame.data(), frame.size()))
                return std::nullopt;
            width = std::max(width, littleEndian(&frame[4], 2));
            height = std::max(height, littleEndian(&frame[6], 2));
            return sizeOf(width, height);
        }
        if (introducer != 0x21 || !skip(source, 1))
            return std::nullopt;  // the extension's label
        for (std::uint8_t length = 1; length != 0;) {
            if (!readExactly(source, &length, 1) || !skip(source, length))
                return std::nullopt;
        }
    }
}

// Start of image, then segments (marker, 16-bit big-endian length counting
// itself) up to the first start-of-frame, which holds precision, height and
// width. DHT (C4), JPG (C8) and DAC (CC) share the frame markers' range.
std::optional<ImageSize> jpegSize(SDL_RWops* source) {
    if (!skip(source, 2))
        return std::nullopt;
    for (;;) {
        std::uint8_t marker = 0xFF;
        while (marker == 0xFF) {  // fill bytes may stand before a marker
            if (!readExactly(source, &marker, 1))
                return std::nullopt;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue;  // no length
        if (marker == 0xD9 || marker == 0xDA)
            return std::nullopt;  // no frame header first
        std::array<std::uint8_t, 2> length{};
        if (!readExactly(source, length.data(), length.size()))
            return std::nullopt;
        const std::uint32_t bytes = bigEndian(length.data(), 2);
        if (bytes < 2)
            return std::nullopt;
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
            marker != 0xCC) {
            std::array<std::uint8_t, 5> frame{};
            if (!readExactly(source, frame.data(), frame.size()))
                return std::nullopt;
            return sizeOf(bigEndian(&frame[3], 2), bigEndian(&frame[1], 2));
        }
        if (!skip(source, bytes - 2))
            return std::nullopt;
        std::uint8_t next = 0;
        if (!readExactly(source, &next, 1) || next != 0xFF)
            return std::nullopt;  // markers follow segments
    }
}

std::optional<ImageSize> sizeFromHead(SDL_RWops* source, const Bytes& head, std::size_t got) {
    if (got >= 24 && head[0] == 0x89 && head[1] == 'P')
        return pngSize(head);
    if (got >= 26 && head[0] == 'B' && head[1] == 'M')
        return bmpSize(head);
    if (got >= 13 && (std::equal(head.begin(), head.begin() + 6, "GIF87a") ||
                      std::equal(head.begin(), head.begin() + 6, "GIF89a"))) {
        return gifSize(source, head);
    }
    if (got >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF)
        return jpegSize(source);
    return std::nullopt;
}

}  // namespace

std::optional<ImageSize> readImageSize(SDL_RWops* source) {
    const Sint64 start = SDL_RWtell(source);
    if (start < 0)
        return std::nullopt;
    Bytes head{};
    const std::size_t got = SDL_RWread(source, head.data(), 1, head.size());
    SDL_RWseek(source, start, RW_SEEK_SET);
    const std::optional<ImageSize> size = sizeFromHead(source, head, got);
    SDL_RWseek(source, start, RW_SEEK_SET);
    return size;
}

}  // namespace vela
