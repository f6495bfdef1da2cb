#include "platform/console.hpp"

#include <cstdio>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace platform {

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

bool prepareStandardStreams() noexcept {
    if (fcntl(STDERR_FILENO, F_GETFD) != -1) return true;
    const int placeholder = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (placeholder >= 0 && placeholder != STDERR_FILENO) {
        dup2(placeholder, STDERR_FILENO);
        close(placeholder);
    }
    return false;
}

#endif

}  // namespace platform
