// The memory bound of an image decode: SDL's memory functions, the tally of
// an open scope, and the refusal's message.
#include "vela/rendering/decodememory.hpp"

#include <SDL_stdinc.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/exception.hpp"

#include <malloc.h>  // malloc_usable_size, or _msize on Windows

namespace vela {

namespace {

SdlMemoryFunctions delegates;
thread_local DecodeMemoryScope* openScope = nullptr;

// The allocator's own size of a block that the delegates gave.
std::size_t blockBytes(void* block) noexcept {
#ifdef _WIN32
    return _msize(block);
#else
    return malloc_usable_size(block);
#endif
}

}  // namespace

// The weighing of an open scope's requests; the functions SDL calls come
// here only while a scope is open on their thread.
struct DecodeMemoryAccount {
    static bool admit(DecodeMemoryScope& scope, std::size_t requested) noexcept {
        if (const std::optional<DecodeMemoryRefusal> refusal = refusedByBound(scope._bound, scope._held, requested)) {
            if (!scope._refusal) scope._refusal = refusal;
            return false;
        }
        return true;
    }
    static void gained(DecodeMemoryScope& scope, void* block) noexcept { scope._held += blockBytes(block); }
    // Memory allocated before the scope may be freed in it: it only takes
    // the tally down to 0.
    static void lost(DecodeMemoryScope& scope, std::size_t bytes) noexcept {
        scope._held -= bytes < scope._held ? bytes : scope._held;
    }

    [[gnu::noinline]] static void* malloc(DecodeMemoryScope& scope, std::size_t size) noexcept {
        if (!admit(scope, size)) return nullptr;
        void* const block = delegates.malloc(size);
        if (block != nullptr) gained(scope, block);
        return block;
    }
    [[gnu::noinline]] static void* calloc(DecodeMemoryScope& scope, std::size_t count, std::size_t size) noexcept {
        std::size_t bytes = 0;
        if (__builtin_mul_overflow(count, size, &bytes)) bytes = SIZE_MAX;
        if (!admit(scope, bytes)) return nullptr;
        void* const block = delegates.calloc(count, size);
        if (block != nullptr) gained(scope, block);
        return block;
    }
    // Weighed as if the old block were gone: only its growth counts against
    // the total, the whole request against one request's bound. A refused or
    // failed realloc leaves the old block as it was.
    [[gnu::noinline]] static void* realloc(DecodeMemoryScope& scope, void* old, std::size_t size) noexcept {
        const std::size_t oldBytes = old == nullptr ? 0 : blockBytes(old);
        const std::size_t without = scope._held - (oldBytes < scope._held ? oldBytes : scope._held);
        if (const std::optional<DecodeMemoryRefusal> refusal = refusedByBound(scope._bound, without, size)) {
            if (!scope._refusal) scope._refusal = refusal;
            return nullptr;
        }
        void* const block = delegates.realloc(old, size);
        if (block == nullptr) return nullptr;
        scope._held = without;
        gained(scope, block);
        return block;
    }
    [[gnu::noinline]] static void free(DecodeMemoryScope& scope, void* block) noexcept {
        if (block != nullptr) lost(scope, blockBytes(block));
        delegates.free(block);
    }
};

namespace {

// Outside a decode each function is a test of the thread's scope and a jump
// to the delegate: the weighing is out of line (and its frame with it), so
// that the common path sets up no frame of its own.
void* SDLCALL boundMalloc(std::size_t size) {
    DecodeMemoryScope* const scope = openScope;
    if (__builtin_expect(scope == nullptr, 1)) return delegates.malloc(size);
    return DecodeMemoryAccount::malloc(*scope, size);
}

void* SDLCALL boundCalloc(std::size_t count, std::size_t size) {
    DecodeMemoryScope* const scope = openScope;
    if (__builtin_expect(scope == nullptr, 1)) return delegates.calloc(count, size);
    return DecodeMemoryAccount::calloc(*scope, count, size);
}

void* SDLCALL boundRealloc(void* block, std::size_t size) {
    DecodeMemoryScope* const scope = openScope;
    if (__builtin_expect(scope == nullptr, 1)) return delegates.realloc(block, size);
    return DecodeMemoryAccount::realloc(*scope, block, size);
}

void SDLCALL boundFree(void* block) {
    DecodeMemoryScope* const scope = openScope;
    if (__builtin_expect(scope == nullptr, 1)) return delegates.free(block);
    DecodeMemoryAccount::free(*scope, block);
}

// Takes SDL's functions as they are and puts the bound's in their place;
// a second call finds its own and keeps the first delegates.
bool install() noexcept {
    SdlMemoryFunctions current;
    SDL_GetMemoryFunctions(&current.malloc, &current.calloc, &current.realloc, &current.free);
    if (current.malloc == &boundMalloc) return true;
    delegates = current;
    return SDL_SetMemoryFunctions(&boundMalloc, &boundCalloc, &boundRealloc, &boundFree) == 0;
}

[[maybe_unused]] const bool installedBeforeMain = install();

constexpr bool isImageBound(const DecodeMemoryBound& bound) {
    return bound.request == kImageDecodeBound.request && bound.total == kImageDecodeBound.total;
}

}  // namespace

std::optional<DecodeMemoryRefusal> refusedByBound(const DecodeMemoryBound& bound, std::size_t held,
                                                  std::size_t requested) noexcept {
    if (requested > bound.request || held > bound.total || requested > bound.total - held) {
        return DecodeMemoryRefusal{requested, held};
    }
    return std::nullopt;
}

std::string decodeStoppedText(const std::string& file, const DecodeMemoryBound& bound,
                              const DecodeMemoryRefusal& refusal) {
    const bool image = isImageBound(bound);
    if (refusal.requested > bound.request) {
        return file + ": the decoder asked for " + std::to_string(refusal.requested) +
               " bytes at once, too many for an image: at most " + std::to_string(bound.request) + " bytes" +
               (image ? " (1 GiB at 4 bytes a pixel and 1 MiB for the decoder's rows)" : "") +
               "; the decode was stopped there";
    }
    return file + ": the decoder asked for " + std::to_string(refusal.requested) + " bytes while holding " +
           std::to_string(refusal.held) + ", too many for an image: at most " + std::to_string(bound.total) +
           " bytes at once" + (image ? " (two images of 1 GiB with their rows, and 64 MiB of tables)" : "") +
           "; the decode was stopped there";
}

DecodeMemoryScope::DecodeMemoryScope(const DecodeMemoryBound& bound) : _bound(bound), _outer(openScope) {
    SDL_malloc_func current = nullptr;
    SDL_GetMemoryFunctions(&current, nullptr, nullptr, nullptr);
    FR_ASSERT(current == &boundMalloc, "SDL's memory functions are the decode bound's while a decode runs");
    openScope = this;
}

DecodeMemoryScope::~DecodeMemoryScope() { openScope = _outer; }

SdlMemoryFunctions delegateMemoryFunctions() noexcept { return delegates; }

SdlMemoryFunctions boundMemoryFunctions() noexcept { return {&boundMalloc, &boundCalloc, &boundRealloc, &boundFree}; }

}  // namespace vela
