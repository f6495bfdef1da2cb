// A program that loads one image with `Bitmap::load` after closing the
// standard descriptors it is told to, and prints what came of it: the engine
// is a library, and a load must work whatever a program did with its
// descriptors. (Started by the decoder tests, which may also start it with
// descriptors already closed.)
//
// Usage: loadprobe <image file> <descriptors to close first: "2", "02", or "-">
// Prints "loaded <width>x<height>" and ends with 0, or "refused: <message>"
// and ends with 1.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/exception.hpp"
#include "vela/rendering/bitmap.hpp"

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    for (const char* fd = argv[2]; *fd != '\0'; ++fd) {
        if (*fd >= '0' && *fd <= '2') ::close(*fd - '0');
    }
    try {
        const vela::Bitmap bitmap = vela::Bitmap::load(argv[1]);
        std::printf("loaded %dx%d\n", bitmap.width(), bitmap.height());
        return 0;
    } catch (const platform::Exception& error) {
        std::printf("refused: %s\n", std::string(error.message()).c_str());
        return 1;
    }
}
