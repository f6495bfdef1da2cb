// The reading shared by the header readers (see reading.hpp).
#include "vela/rendering/imageformats/reading.hpp"

#include <SDL_rwops.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

namespace vela::imageformats {

// Succeeds on a count of 0 without calling SDL_RWread; otherwise only a full read of count
// one-byte items counts, so a short read at the end of the file fails.
bool readExactly(SDL_RWops* source, void* into, std::size_t count) {
    return count == 0 || SDL_RWread(source, into, 1, count) == count;
}

// Seeks relative to the current position and succeeds whenever SDL reports a non-negative new
// offset.
bool skip(SDL_RWops* source, Sint64 count) {
    return SDL_RWseek(source, count, RW_SEEK_CUR) >= 0;
}

std::string countOf(std::uint64_t count, const char* what) {
    return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}

bool startsWith(Head head, const char* text) {
    const std::size_t length = std::strlen(text);
    return head.size() >= length && std::memcmp(head.data(), text, length) == 0;
}

// Refuses a zero side or one wider than 32 bits; for example, a width of 70000 passes and one of
// 2^32 fails.
std::optional<ImageSize> sizeOf(std::uint64_t width, std::uint64_t height) {
    if (width == 0 || height == 0 || width > UINT32_MAX || height > UINT32_MAX)
        return std::nullopt;
    return ImageSize{static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)};
}

Sint64 bytesLeft(SDL_RWops* source) {
    const Sint64 size = SDL_RWsize(source);
    const Sint64 at = SDL_RWtell(source);
    // Gives 0 when the size or position is unknown (negative) or the position lies past the end.
    return size < 0 || at < 0 || at > size ? 0 : size - at;
}

}  // namespace vela::imageformats
