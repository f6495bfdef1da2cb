// A program that breaks a sanitizer's rule while standard error is taken
// aside: inside a decode (in a read function of its SDL_RWops, which the
// decoder calls while standard error is captured) or inside a capture of its
// own. Each report must reach the file the user named for that sanitizer or
// the real standard error, never the capture
// (tests/platform/sanitizerreport_test.sh). Built twice: stopping at an
// UndefinedBehaviorSanitizer report, as the asan preset's code does, and
// recovering from it, when the program goes on and writes a line to
// descriptor 2 afterwards (which must reach the real standard error again).
//
// Usage: sanitizerreport <decode|capture> <undefined|address|undefined-then-address> <image file>
//   undefined: a signed overflow; address: a write past a heap block;
//   undefined-then-address: both, in that order.
#include <SDL_rwops.h>
#include <SDL_surface.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/exception.hpp"
#include "platform/process.hpp"
#include "platform/stderrcapture.hpp"
#include "vela/rendering/imagedecoder.hpp"

namespace {

struct Faults {
    bool undefined = false;
    bool address = false;
};

int sum = 0;

void breakRules(Faults faults, int step) {
    if (faults.undefined) {
        int largest = INT_MAX;
        asm volatile("" : "+r"(largest));  // not folded at compile time
        sum = largest + step;              // step is at least 1: overflows
    }
    if (faults.address) {
        char* block = new char[4];
        asm volatile("" : "+r"(block));  // its size unknown here: the address check, not the object-size check, finds it
        block[3 + step] = 1;             // past the end
        delete[] block;
    }
}

struct Source {
    SDL_RWops* file = nullptr;
    Faults faults;
    int reads = 0;
};

Source& sourceOf(SDL_RWops* ops) { return *static_cast<Source*>(ops->hidden.unknown.data1); }

Sint64 SDLCALL sizeOf(SDL_RWops* ops) { return SDL_RWsize(sourceOf(ops).file); }
Sint64 SDLCALL seekIn(SDL_RWops* ops, Sint64 offset, int whence) {
    return SDL_RWseek(sourceOf(ops).file, offset, whence);
}
size_t SDLCALL writeTo(SDL_RWops*, const void*, size_t, size_t) { return 0; }
int SDLCALL closeNothing(SDL_RWops*) { return 0; }

size_t SDLCALL readBreakingRules(SDL_RWops* ops, void* into, size_t size, size_t count) {
    Source& source = sourceOf(ops);
    if (++source.reads == 1) breakRules(source.faults, source.reads);
    return SDL_RWread(source.file, into, size, count);
}

int insideDecode(Faults faults, const char* image) {
    Source source{SDL_RWFromFile(image, "rb"), faults};
    if (source.file == nullptr) return 2;
    SDL_RWops* const ops = SDL_AllocRW();
    ops->size = &sizeOf;
    ops->seek = &seekIn;
    ops->read = &readBreakingRules;
    ops->write = &writeTo;
    ops->close = &closeNothing;
    ops->hidden.unknown.data1 = &source;
    try {
        SDL_FreeSurface(vela::decodeImage(ops, nullptr, image));
        std::puts("decoded");
    } catch (const platform::Exception& error) {
        std::printf("refused: %s\n", error.what());
    }
    SDL_FreeRW(ops);
    SDL_RWclose(source.file);
    return 0;
}

int insideCapture(Faults faults) {
    platform::StandardErrorCapture capture;
    breakRules(faults, 1);
    const platform::StandardErrorCapture::Result taken = capture.finish();
    std::printf("captured %zu bytes\n", taken.head.size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    platform::setUpProcess();
    const std::string_view where = argv[1], what = argv[2];
    Faults faults;
    if (what == "undefined") {
        faults.undefined = true;
    } else if (what == "address") {
        faults.address = true;
    } else if (what == "undefined-then-address") {
        faults = {true, true};
    } else {
        return 2;
    }
    const int status = where == "decode" ? insideDecode(faults, argv[3]) : where == "capture" ? insideCapture(faults) : 2;
    if (status != 0) return status;
    std::fflush(stdout);
    // Straight to descriptor 2, as a library would write.
    const char after[] = "written to descriptor 2 afterwards\n";
    return ::write(STDERR_FILENO, after, std::strlen(after)) == static_cast<ssize_t>(std::strlen(after)) ? 0 : 3;
}
