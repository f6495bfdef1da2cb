/*
 * Connects the console to portable code. Writes to standard output are checked and flushed, and
 * any failure becomes an Exception. Command-line arguments come out as UTF-8, and standard error
 * goes through the process module's writer.
 */
#include "platform/console.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/exception.hpp"
#include "platform/process.hpp"

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#endif

namespace platform {

void writeToStandardOutput(std::string_view text) {
    // errno is cleared so that a value left by an earlier call is not taken as this write's cause;
    // the fwrite error is saved before fflush can change errno.
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    int error = errno;
    const bool flushed = std::fflush(stdout) == 0;
    if (written && flushed && std::ferror(stdout) == 0) {
        return;
    }
    // When fwrite set no errno, the flush's errno is used, and EIO when neither call reported one.
    if (error == 0) {
        error = errno != 0 ? errno : EIO;
    }
    // Clears the stream's error flag, so that a later write is judged on its own.
    std::clearerr(stdout);
    throw Exception(std::string("Couldn't write to standard output: ") + std::strerror(error), FR_HERE);
}

#ifdef _WIN32

namespace {
std::string toUtf8(const wchar_t* text) {
    // This first call only measures the buffer; with a length of -1 the size it returns counts the
    // terminating NUL.
    int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 0) {
        return {};
    }
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    // The converted size included the terminating NUL; dropping it leaves just the text.
    out.resize(static_cast<std::size_t>(size) - 1);
    return out;
}
}  // namespace

std::vector<std::string> commandLineArguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    // When the wide command line cannot be split, the narrow argv is used as it stands.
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

#else

std::vector<std::string> commandLineArguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

#endif

bool writeToStandardError(const std::string& text) { return writeToRealStandardError(text); }

}  // namespace platform
