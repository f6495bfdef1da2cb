// A program that sets itself up as the game does and reports the decoders'
// limits: the JPEGMEM and libtiff's scan limit it has, the ones it had when
// its first thread started (the setenv that sets them must come before any
// other thread, which might read the environment meanwhile), the ones a child
// started through `ChildStart` gets, and what IMG_Load makes of a JPEG file
// (the header check left out, so that libjpeg's own ceiling is all there is),
// with the program's peak resident memory after it. (Started by the decoder
// tests, with JPEGMEM set or not.)
//
// Usage: jpegmemoryprobe <image file> <a file for the child to write>
// Prints "JPEGMEM <value> scans <value>|first thread <value> <value>|child
// <value> <value>|<decoded or failed>|<peak MiB>", a value "unset" when there
// is none ("first thread none" when no thread started).
#include <SDL.h>
#include <SDL_image.h>
#include <dlfcn.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/process.hpp"

// The peak resident memory of this program's own memory (VmHWM): not
// getrusage's, which keeps the peak of the memory a process started with
// vfork shared with its parent before the exec.
long peakMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6)) / 1024;
    }
    return -1;
}

const char* orUnset(const char* value) { return value == nullptr ? "unset" : value; }

// The limits as the first thread started: every thread of the process, the
// standard library's own (std::thread) among them, starts here, ahead of the
// C library's pthread_create, which it then calls.
std::string atFirstThread = "none";

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*start)(void*),
                              void* argument) noexcept {
    using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static const auto next = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
    static bool first = true;  // threads are started from the main thread alone here
    if (first) {
        first = false;
        atFirstThread = std::string(orUnset(std::getenv("JPEGMEM"))) + " " +
                        orUnset(std::getenv("LIBTIFF_JPEG_MAX_ALLOWED_SCAN_NUMBER"));
    }
    return next(thread, attributes, start, argument);
}

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    platform::setUpProcess();
    const char* own = std::getenv("JPEGMEM");
    const char* ownScans = std::getenv("LIBTIFF_JPEG_MAX_ALLOWED_SCAN_NUMBER");
    std::string child = "not started";
    {
        const platform::ChildStart start;
        std::string script =
            "printf '%s %s' \"${JPEGMEM-unset}\" \"${LIBTIFF_JPEG_MAX_ALLOWED_SCAN_NUMBER-unset}\" >\"$0\"";
        char* childArgv[] = {const_cast<char*>("/bin/sh"), const_cast<char*>("-c"), script.data(), argv[2], nullptr};
        pid_t pid = 0;
        if (posix_spawn(&pid, "/bin/sh", start.fileActions(), start.attributes(), childArgv, start.environment()) == 0) {
            int status = 0;
            waitpid(pid, &status, 0);
            std::ifstream in(argv[2]);
            child.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    SDL_Surface* image = IMG_Load(argv[1]);
    std::printf("JPEGMEM %s scans %s|first thread %s|child %s|%s|%ld\n", orUnset(own), orUnset(ownScans),
                atFirstThread.c_str(), child.c_str(), image != nullptr ? "decoded" : "failed", peakMiB());
    SDL_FreeSurface(image);
    return 0;
}
