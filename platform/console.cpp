#include "platform/console.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/exception.hpp"
#include "platform/stderrcapture.hpp"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>
#else
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#endif

namespace platform {

void writeToStandardOutput(std::string_view text) {
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    int error = errno;
    const bool flushed = std::fflush(stdout) == 0;
    if (written && flushed && std::ferror(stdout) == 0) {
        return;
    }
    if (error == 0) {
        error = errno != 0 ? errno : EIO;
    }
    std::clearerr(stdout);
    throw Exception(std::string("Couldn't write to standard output: ") + std::strerror(error), FR_HERE);
}

#ifdef _WIN32

namespace {
std::string toUtf8(const wchar_t* text) {
    int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 0) {
        return {};
    }
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    out.resize(static_cast<std::size_t>(size) - 1);
    return out;
}
}  // namespace

std::vector<std::string> commandLineArguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) {
        return std::vector<std::string>(argv, argv + argc);
    }
    std::vector<std::string> args;
    args.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        args.push_back(toUtf8(wide[i]));
    }
    LocalFree(wide);
    return args;
}

bool writeToStandardError(const std::string& text) {
    const std::unique_lock<std::mutex> held = holdStandardError();
    // A program started without a console has no standard error handle, and
    // its C stream is not tied to a file (_fileno gives a negative number).
    HANDLE handle = GetStdHandle(STD_ERROR_HANDLE);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE || _fileno(stderr) < 0) {
        return false;
    }
    std::fwrite(text.data(), 1, text.size(), stderr);
    return std::fflush(stderr) == 0 && std::ferror(stderr) == 0;
}

bool prepareStandardStreams() noexcept {
    // The same bytes as everywhere else: no CR added before each line feed.
    if (_fileno(stdout) >= 0) _setmode(_fileno(stdout), _O_BINARY);
    if (_fileno(stderr) >= 0) _setmode(_fileno(stderr), _O_BINARY);
    HANDLE handle = GetStdHandle(STD_ERROR_HANDLE);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && _fileno(stderr) >= 0;
}

#else

std::vector<std::string> commandLineArguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

bool writeToStandardError(const std::string& text) {
    const std::unique_lock<std::mutex> held = holdStandardError();  // not into a capture
    if (fcntl(STDERR_FILENO, F_GETFD) == -1) {
        return false;
    }
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(STDERR_FILENO, text.data() + done, text.size() - done);
        if (n <= 0) {
            return done > 0;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

namespace {
/// Puts /dev/null, opened with `flags`, on the closed descriptor `fd`.
void fillClosedDescriptor(int fd, int flags) noexcept {
    if (fcntl(fd, F_GETFD) != -1) return;
    const int placeholder = open("/dev/null", flags | O_CLOEXEC);
    if (placeholder == fd) {
        fcntl(fd, F_SETFD, 0);  // a standard stream, inherited as usual
    } else if (placeholder >= 0) {
        dup2(placeholder, fd);
        close(placeholder);
    }
}
}  // namespace

bool prepareStandardStreams() noexcept {
    std::signal(SIGPIPE, SIG_IGN);
    const bool hasStandardError = fcntl(STDERR_FILENO, F_GETFD) != -1;
    fillClosedDescriptor(STDOUT_FILENO, O_RDONLY);
    fillClosedDescriptor(STDERR_FILENO, O_WRONLY);
    return hasStandardError;
}

#endif

}  // namespace platform
