#include "platform/openurl.hpp"

#include <thread>

#include "platform/process.hpp"

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#else
#include <sys/wait.h>
extern char** environ;
#endif

namespace platform {

#ifdef _WIN32

void openUrlWith(const std::string& url, ShellExecuteFunction shellExecute) noexcept {
    int size = MultiByteToWideChar(CP_UTF8, 0, url.c_str(), -1, nullptr, 0);
    if (size <= 0) {
        return;
    }
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, url.c_str(), -1, wide.data(), size);
    shellExecute(nullptr, L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void openUrl(const std::string& url) noexcept { openUrlWith(url, &ShellExecuteW); }

#else

void openUrlWith(const std::string& url, SpawnFunction spawn) noexcept {
#ifdef __APPLE__
    const char* opener = "open";
#else
    const char* opener = "xdg-open";
#endif
    try {
        std::string program(opener);
        std::string argument(url);
        char* argv[] = {program.data(), argument.data(), nullptr};
        // Started as a program started from a shell would be, whatever the
        // game has done to its own signals and descriptor 2 (platform/process.hpp).
        const ChildStart start;
        pid_t pid = 0;
        const int started = spawn(&pid, opener, start.fileActions(), start.attributes(), argv, start.environment());
        if (started == 0 && pid > 0) {
            int status = 0;
            waitpid(pid, &status, 0);
        }
    } catch (...) {
        // Out of memory for the two strings: the link is not opened, as with any other failure.
    }
}

void openUrl(const std::string& url) noexcept { openUrlWith(url, &posix_spawnp); }

#endif

void openUrlInBackground(std::string url) {
    std::thread([link = std::move(url)] { openUrl(link); }).detach();
}

}  // namespace platform
