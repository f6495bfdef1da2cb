/*
 * Reads a whole file into a string in 64 KiB chunks, turning an open or read failure into a
 * FileException that carries the path and the system's description. It also joins a folder and a
 * name with the platform's separator.
 */
#include "platform/file.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/regularfile.hpp"

namespace platform {

namespace {
[[noreturn]] void fail(const std::string& path, int error) {
    throw FileException(path + ": " + std::strerror(error), FR_HERE);
}
}  // namespace

std::string readFile(const std::string& path) {
    requireRegularFile(path);  // a FIFO would block the open; a folder is no file
    errno = 0;
    // The stream is closed with fclose on every way out, including the throw from fail.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        fail(path, errno);
    }
    std::string content;
    char chunk[1 << 16];
    for (;;) {
        std::size_t n = std::fread(chunk, 1, sizeof chunk, file.get());
        content.append(chunk, n);
        // A short read means end of file or an error, and ferror tells the two apart. If the read
        // left errno at zero, EIO is reported.
        if (n < sizeof chunk) {
            if (std::ferror(file.get())) {
                fail(path, errno != 0 ? errno : EIO);
            }
            break;
        }
    }
    return content;
}

std::string joinPath(std::string_view folder, std::string_view name) {
#ifdef _WIN32
    constexpr char kSeparator = '\\';
    auto isSeparator = [](char c) { return c == '/' || c == '\\'; };
#else
    constexpr char kSeparator = '/';
    auto isSeparator = [](char c) { return c == '/'; };
#endif
    // For example, joinPath("maps", "a.txt") gives "maps/a.txt", "maps/" gets no second slash, and
    // on Windows "C:x" counts as absolute. Since an empty folder returns early, out.back() always
    // has a character.
    bool absolute = !name.empty() && isSeparator(name.front());
#ifdef _WIN32
    absolute = absolute || (name.size() >= 2 && name[1] == ':');
#endif
    if (folder.empty() || absolute) {
        return std::string(name);
    }
    std::string out(folder);
    if (!isSeparator(out.back())) {
        out += kSeparator;
    }
    out += name;
    return out;
}

}  // namespace platform
