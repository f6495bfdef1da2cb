// Regular-file check through std::filesystem (the same code on POSIX and Windows).
#include "platform/regularfile.hpp"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/file.hpp"

namespace platform {

namespace {

std::string_view kindOf(std::filesystem::file_type type) noexcept {
    using std::filesystem::file_type;
    switch (type) {
        case file_type::directory:
            return "a directory";
        case file_type::fifo:
            return "a FIFO";
        case file_type::character:
            return "a character device";
        case file_type::block:
            return "a block device";
        case file_type::socket:
            return "a socket";
        default:
            return "neither a regular file nor a directory";
    }
}

}  // namespace

void requireRegularFile(const std::string& path) {
    // Paths are UTF-8 throughout the system; on Windows a narrow path would be
    // read in the ANSI code page instead.
    const std::filesystem::path name(std::u8string(path.begin(), path.end()));
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(name, error);
    if (error || status.type() == std::filesystem::file_type::not_found ||
        status.type() == std::filesystem::file_type::regular) {
        return;
    }
    throw FileException(
        path + " is not a regular file (it is " + std::string(kindOf(status.type())) + ")",
        FR_HERE);
}

}  // namespace platform
