// What the header readers of every format share: numbers in either byte
// order, reads and seeks that end as SDL's own do at the end of a file, the
// size a header declares, saturating products, and a buffered stream for
// the walks that look at every byte.
#pragma once

#include <SDL_rwops.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>

#include "vela/rendering/imageformats/header.hpp"

namespace vela::imageformats {

// The first bytes of the file (4095 at the most), read before the decoder
// is chosen.
using Head = std::span<const std::uint8_t>;

inline std::uint32_t bigEndian(const std::uint8_t* p, int count) noexcept {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = (value << 8) | p[i];
    return value;
}

inline std::uint32_t littleEndian(const std::uint8_t* p, int count) noexcept {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | p[i];
    return value;
}

bool readExactly(SDL_RWops* source, void* into, std::size_t count);

// Reads what there is of `count` bytes into zeroed memory, as SDL's
// ReadLE16/ReadLE32 give 0 past the end of the file.
template <std::size_t N>
std::array<std::uint8_t, N> readOrZeros(SDL_RWops* source) {
    std::array<std::uint8_t, N> bytes{};
    SDL_RWread(source, bytes.data(), 1, N);
    return bytes;
}

bool skip(SDL_RWops* source, Sint64 count);

bool startsWith(Head head, const char* text);

// "1 scan", "2 scans": a count and what it counts, for the refusals' words.
std::string countOf(std::uint64_t count, const char* what);

std::optional<ImageSize> sizeOf(std::uint64_t width, std::uint64_t height);

// Products of header fields saturate: a cost past 2^64 is refused all the
// same.
inline std::uint64_t times(std::uint64_t a, std::uint64_t b) noexcept {
    return b != 0 && a > UINT64_MAX / b ? UINT64_MAX : a * b;
}

Sint64 bytesLeft(SDL_RWops* source);

// What the C library's isspace gives in the "C" locale, which SDL_isspace
// copies.
inline bool isSpace(std::uint8_t c) {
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
    /// Passes over the bytes before the next `value` and reads it; false at
    /// the end of the file.
    bool through(std::uint8_t value) {
        for (;;) {
            const void* found = std::memchr(_buffer.data() + _at, value, _end - _at);
            if (found != nullptr) {
                _at = static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - _buffer.data()) + 1;
                return true;
            }
            if (!refill())
                return false;
        }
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

}  // namespace vela::imageformats
