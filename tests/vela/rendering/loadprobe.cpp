// A program that loads one image with `Bitmap::load`, once or more, after
// closing the standard descriptors it is told to, and says what came of each
// load on descriptor 3 (a pipe the test gives it, which closing descriptor 1
// leaves alone): the engine is a library, and a load must work whatever a
// program did with its descriptors, also the second time. After the loads it
// writes a line to descriptor 2, as a program's report would: a dead capture
// pipe left there kills it with SIGPIPE. (Started by the decoder tests, which
// may also start it with descriptors already closed.)
//
// Usage: loadprobe <image file> <descriptors to close first: "2", "012", or "-"> <loads>
// Says "loaded <width>x<height>" or "refused: <message>" for each load, and
// ends with 0 when every load succeeded, 1 otherwise.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/exception.hpp"
#include "vela/rendering/bitmap.hpp"

namespace {

constexpr int kResults = 3;

void say(const std::string& line) {
    const std::string text = line + "\n";
    if (::write(kResults, text.data(), text.size()) != static_cast<ssize_t>(text.size())) std::_Exit(3);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    for (const char* fd = argv[2]; *fd != '\0'; ++fd) {
        if (*fd >= '0' && *fd <= '2') ::close(*fd - '0');
    }
    bool loadedAll = true;
    for (int load = std::atoi(argv[3]); load > 0; --load) {
        try {
            const vela::Bitmap bitmap = vela::Bitmap::load(argv[1]);
            say("loaded " + std::to_string(bitmap.width()) + "x" + std::to_string(bitmap.height()));
        } catch (const platform::Exception& error) {
            say("refused: " + std::string(error.message()));
            loadedAll = false;
        }
    }
    const char after[] = "after the loads\n";
    [[maybe_unused]] const ssize_t ignored = ::write(STDERR_FILENO, after, sizeof after - 1);
    return loadedAll ? 0 : 1;
}
