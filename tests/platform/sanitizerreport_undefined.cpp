// A program whose own code overflows a signed integer inside a decode (in a
// read function of its SDL_RWops, which the decoder calls while standard
// error is captured): UndefinedBehaviorSanitizer's report must reach the real
// standard error, and once the decode is over descriptor 2 must be the real
// standard error again (tests/platform/sanitizerreport_test.sh). Built twice:
// stopping at the report, as the asan preset's code does, and recovering from
// it, when the decode goes on and this program writes a line to descriptor 2
// afterwards. Told to, it also writes past a heap block at the second read:
// AddressSanitizer's report must then reach the real standard error too.
//
// Usage: sanitizerreport_undefined <image file> [then-heap]
#include <SDL_rwops.h>
#include <SDL_surface.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>

#include "platform/exception.hpp"
#include "platform/process.hpp"
#include "vela/rendering/imagedecoder.hpp"

namespace {

struct Source {
    SDL_RWops* file = nullptr;
    bool thenHeap = false;
    int reads = 0;
    int sum = 0;
};

Source& sourceOf(SDL_RWops* ops) { return *static_cast<Source*>(ops->hidden.unknown.data1); }

Sint64 SDLCALL sizeOf(SDL_RWops* ops) { return SDL_RWsize(sourceOf(ops).file); }
Sint64 SDLCALL seekIn(SDL_RWops* ops, Sint64 offset, int whence) {
    return SDL_RWseek(sourceOf(ops).file, offset, whence);
}
size_t SDLCALL writeTo(SDL_RWops*, const void*, size_t, size_t) { return 0; }
int SDLCALL closeNothing(SDL_RWops*) { return 0; }

size_t SDLCALL readWithOverflow(SDL_RWops* ops, void* into, size_t size, size_t count) {
    Source& source = sourceOf(ops);
    int largest = INT_MAX;
    asm volatile("" : "+r"(largest));      // not folded at compile time
    source.sum = largest + ++source.reads;  // overflows at the first read
    if (source.thenHeap && source.reads == 2) {
        char* block = new char[4];
        asm volatile("" : "+r"(block));
        block[source.reads + 2] = 1;  // one past the end
        delete[] block;
    }
    return SDL_RWread(source.file, into, size, count);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) return 2;
    platform::setUpProcess();
    Source source{SDL_RWFromFile(argv[1], "rb"), argc == 3 && std::strcmp(argv[2], "then-heap") == 0};
    if (source.file == nullptr) return 2;
    SDL_RWops* const ops = SDL_AllocRW();
    ops->size = &sizeOf;
    ops->seek = &seekIn;
    ops->read = &readWithOverflow;
    ops->write = &writeTo;
    ops->close = &closeNothing;
    ops->hidden.unknown.data1 = &source;
    try {
        SDL_FreeSurface(vela::decodeImage(ops, nullptr, argv[1]));
        std::puts("decoded");
    } catch (const platform::Exception& error) {
        std::printf("refused: %s\n", error.what());
    }
    SDL_FreeRW(ops);
    SDL_RWclose(source.file);
    // Straight to descriptor 2, as a library would write.
    const char after[] = "written to descriptor 2 after the decode\n";
    return ::write(STDERR_FILENO, after, std::strlen(after)) == static_cast<ssize_t>(std::strlen(after)) ? 0 : 3;
}
