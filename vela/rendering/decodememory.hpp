// The memory bound of an image decode, held by SDL's own memory functions.
//
// Everything SDL and SDL2_image allocate goes through SDL_malloc and its
// kin: surfaces, the GIF, ICO, XCF and SVG decoders' buffers and, where the
// image library is built on STB (Windows), the PNG and JPEG decoders. This
// module owns the functions SDL calls for them. It installs them once, from a
// static initializer of its own translation unit: decodeImage takes a
// DecodeMemoryScope, so every program that decodes links this unit and runs
// the initializer before main, before SDL has started a thread. The functions
// delegate to the ones SDL had, so memory allocated before the install, or
// after it outside a decode, is freed where it came from. Outside a decode
// they only delegate: a load of a thread-local pointer, a test and a jump to
// the delegate (one jump more than SDL's own path, and no frame). While a
// scope is open on a thread, that thread's requests are weighed against the
// bound and one beyond it gets null (SDL then says it is out of memory); the
// scope keeps the first refusal, so that the decode can fail saying why.
// Other threads (SDL's audio thread, a loader beside the game) are never
// weighed. The live bytes are counted by the allocator's own size of each
// block (glibc's malloc_usable_size, the C runtime's _msize on Windows),
// which holds while SDL's functions are the C library's, as they are in the
// builds the game ships with (SDL_LIBC on).
#pragma once

#include <SDL_stdinc.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "vela/rendering/bitmap.hpp"

namespace vela {

/// How much one decode may take.
struct DecodeMemoryBound {
    /// The most bytes one request may ask for.
    std::size_t request;
    /// The most bytes the decode may hold at once.
    std::size_t total;
};

/// A megabyte above the largest surface covers what SDL adds to one: at most
/// 136 bytes of alignment (SDL_SIMDAlloc: the alignment, padding to it and a
/// pointer), rows rounded up to 4 bytes, which never passes 4 bytes a
/// pixel), and a decoder's byte a row (PNG's filter byte in the STB decoder:
/// 16 KiB for 16384 rows).
inline constexpr std::size_t kDecodeSlackBytes = std::size_t{1} << 20;
/// What the decoders' tables and buffers beside the image may add to a
/// decode (colour maps, LZW tables, a tile, the file read whole).
inline constexpr std::size_t kDecodeTableBytes = std::size_t{64} << 20;

/// The bound of every image decode: a request no larger than the largest
/// surface a load allows (`Bitmap::kMaxPixels` at 4 bytes a pixel, with the
/// slack above), and at most two of those live at once, with the tables:
/// XCF composes each layer on a second surface of the image's size, the STB
/// decoders inflate into one buffer and expand into another.
inline constexpr DecodeMemoryBound kImageDecodeBound{
    static_cast<std::size_t>(Bitmap::kMaxPixels * 4) + kDecodeSlackBytes,
    2 * (static_cast<std::size_t>(Bitmap::kMaxPixels * 4) + kDecodeSlackBytes) + kDecodeTableBytes};

/// A request the bound refused: its bytes, and the bytes the decode held
/// when it came. Above `request` it was too large by itself; else it would
/// have taken the decode past `total`.
struct DecodeMemoryRefusal {
    std::size_t requested;
    std::size_t held;
    bool operator==(const DecodeMemoryRefusal&) const = default;
};

/// Whether `bound` refuses a request of `requested` bytes from a decode
/// holding `held`, and how: the rule the installed functions apply.
std::optional<DecodeMemoryRefusal> refusedByBound(const DecodeMemoryBound& bound, std::size_t held,
                                                  std::size_t requested) noexcept;

/// The message of a decode of `file` stopped by `refusal` of `bound`.
std::string decodeStoppedText(const std::string& file, const DecodeMemoryBound& bound,
                              const DecodeMemoryRefusal& refusal);

/// Weighs this thread's requests against a bound while it lives. Scopes
/// nest: an inner one weighs alone and hands back to the outer one.
class DecodeMemoryScope {
public:
    /// Stops with a fatal assertion when SDL's functions are not the bound's.
    explicit DecodeMemoryScope(const DecodeMemoryBound& bound = kImageDecodeBound);
    ~DecodeMemoryScope();
    DecodeMemoryScope(const DecodeMemoryScope&) = delete;
    DecodeMemoryScope& operator=(const DecodeMemoryScope&) = delete;

    const DecodeMemoryBound& bound() const noexcept { return _bound; }
    /// The first request refused in this scope, if any.
    const std::optional<DecodeMemoryRefusal>& refusal() const noexcept { return _refusal; }
    /// Bytes allocated in this scope and not yet freed, by the allocator's
    /// count; a free of older memory takes it down to 0 at the lowest.
    std::size_t held() const noexcept { return _held; }

private:
    friend struct DecodeMemoryAccount;

    DecodeMemoryBound _bound;
    std::size_t _held = 0;
    std::optional<DecodeMemoryRefusal> _refusal;
    DecodeMemoryScope* _outer;
};

/// SDL's memory functions as a set.
struct SdlMemoryFunctions {
    SDL_malloc_func malloc = nullptr;
    SDL_calloc_func calloc = nullptr;
    SDL_realloc_func realloc = nullptr;
    SDL_free_func free = nullptr;
};

/// The functions SDL had before the install, which the bound's delegate to
/// (a benchmark puts them back to compare; memory is freed alike by both).
SdlMemoryFunctions delegateMemoryFunctions() noexcept;
/// The bound's own functions, installed before main.
SdlMemoryFunctions boundMemoryFunctions() noexcept;

}  // namespace vela
