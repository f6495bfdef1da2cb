// Sanitizer reports: each runtime of a sanitizer build is given, as the
// program is loaded, the destination its own options ask for, and a
// duplicate of standard error of its own when they ask for none, so that no
// report lands in a capture of descriptor 2.
//
// GCC's libasan and libubsan are two libraries, each with a report file of
// its own and options of its own:
//  - libasan reads ASAN_OPTIONS, then LSAN_OPTIONS (a `log_path` in the
//    latter wins). It opens a file the user names by itself; otherwise it
//    writes to descriptor 2 as it is at the moment of the report, so it gets
//    a duplicate of standard error. The interface functions the program
//    calls (`__sanitizer_set_report_fd`, `..._path`) reach this report file.
//  - libubsan reads UBSAN_OPTIONS, and only at its first report, when it
//    initialises itself. Its own report file is reached only through its own
//    copies of the interface functions (looked up in the library itself),
//    and its initialisation never points it at the user's `log_path`: it
//    writes to descriptor 2 as it is at that moment unless we give it the
//    user's path, or else a duplicate of standard error.
//  - That initialisation also re-sets libasan's report file to libubsan's
//    `log_path`, closing the descriptor it held. `__ubsan_on_report`, which
//    libubsan calls after initialising and before writing each report, puts
//    libasan's destination back: the user's path, or a reserve duplicate.
//    When both runtimes' options name the same file, both are given one
//    descriptor of it then, opened for appending, since each runtime opens
//    its file anew and empties it (the runtime's name for it: the path, the
//    program's name after `log_exe_name=1`, the process id, `log_suffix`).
// Both runtimes' options are followed as their parser follows them: options
// separated by spaces, commas, colons, tabs and line ends; a value may be
// quoted with ' or "; the last `log_path` wins; `include=<file>` and
// `include_if_exists=<file>` read the first 32 KiB of a file of options in
// place, `%b` and `%p` in its name standing for the program's name and the
// process id. A `log_path` of `stderr` is the console (`stdout`, like a
// file's name, is left to the runtime). The options are read,
// not asked of the runtime: `__sanitizer_get_report_path` opens the report
// file, which would leave an empty file behind in every run.
//
// Each runtime gets a duplicate of its own, and none is the capture's saved
// standard error: libubsan's initialisation closes the descriptor libasan's
// report file held, and descriptor 2 could not be put back after a capture
// had that been the saved one. The duplicates close on exec: a program
// started from the game (the link opener's browser) inherits standard error
// as descriptor 2 only, and a caller reading it through a pipe sees it end
// when the game ends.
#include "platform/sanitizerreports.hpp"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FR_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(FR_ADDRESS_SANITIZER)
#define FR_ADDRESS_SANITIZER 1
#endif
#if defined(FR_ADDRESS_SANITIZER) && !defined(_WIN32)
#define FR_SANITIZER_REPORTS 1
#include <dlfcn.h>
#include <fcntl.h>
#include <sanitizer/common_interface_defs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>
#endif

namespace platform {

#ifdef FR_SANITIZER_REPORTS

namespace {

/// What one runtime's options say about its report file.
struct ReportOptions {
    std::string logPath = "stderr";
    bool logExeName = false;  // the program's name between the path and the process id
    std::string logSuffix;    // after the process id
};

/// Where one runtime's options send its reports: the console, or a file
/// the runtime names after the options.
struct Destination {
    bool userFile = false;  // a `log_path` other than the console's
    ReportOptions options;
};

struct Reports {
    // Set once as the program is loaded, before any thread starts.
    Destination address;         // libasan's, by ASAN_OPTIONS and LSAN_OPTIONS
    Destination undefined;       // libubsan's, by UBSAN_OPTIONS
    bool addressOurs = false;    // libasan writes to our duplicate
    bool undefinedOurs = false;  // libubsan's own report file writes to ours
    // libubsan's own report file, when it has one apart from libasan's.
    void (*undefinedReportFd)(void*) = nullptr;
    void (*undefinedReportPath)(const char*) = nullptr;

    std::atomic<int> reserve{-1};       // for libasan's report file, once libubsan has re-set it
    std::atomic<bool> restored{false};  // libasan's destination put back after that
};

// Never destroyed: reports may come while the process ends.
Reports& reports() {
    static Reports* const instance = new Reports;
    return *instance;
}

void* asReportFd(int fd) { return reinterpret_cast<void*>(static_cast<std::intptr_t>(fd)); }

int copyOfStandardError() { return fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1); }

constexpr std::string_view kSeparators = " ,:\n\t\r";
constexpr std::size_t kOptionFileBytes = std::size_t{1} << 15;  // what the runtimes read of a file of options
constexpr int kMostIncludeDepth = 64;  // the runtimes have none; a file that includes itself stops here

/// The program's name as the runtimes take it: the last part of argv[0].
std::string programName() {
    std::string name;
    if (FILE* const file = std::fopen("/proc/self/cmdline", "rb")) {
        for (int c = std::fgetc(file); c != EOF && c != '\0'; c = std::fgetc(file)) {
            name.push_back(static_cast<char>(c));
        }
        std::fclose(file);
    }
    const std::size_t slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

/// A file of options' name with `%b` and `%p` put in.
std::string substituted(std::string_view name) {
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '%' && i + 1 < name.size() && (name[i + 1] == 'b' || name[i + 1] == 'p')) {
            out += name[i + 1] == 'b' ? programName() : std::to_string(getpid());
            ++i;
        } else {
            out.push_back(name[i]);
        }
    }
    return out;
}

/// The first kOptionFileBytes of `name`; false when it cannot be read.
bool readOptionFile(const std::string& name, std::string& text) {
    FILE* const file = std::fopen(name.c_str(), "rb");
    if (file == nullptr) return false;
    text.resize(kOptionFileBytes);
    text.resize(std::fread(text.data(), 1, text.size(), file));
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return !failed;
}

/// Follows `options` as the runtime's parser does, leaving the last value of
/// each report option in `into`. False where the runtime stops (it then
/// reports the malformed option and ends the program).
bool follow(std::string_view options, ReportOptions& into, int depth) {
    if (depth > kMostIncludeDepth) return false;
    options = options.substr(0, options.find('\0'));  // read as a C string
    std::size_t at = 0;
    for (;;) {
        at = options.find_first_not_of(kSeparators, at);
        if (at == std::string_view::npos) return true;
        const std::size_t equals = options.find_first_of(std::string(kSeparators) + '=', at);
        if (equals == std::string_view::npos || options[equals] != '=') return false;
        const std::string_view name = options.substr(at, equals - at);
        std::string_view value;
        at = equals + 1;
        if (at < options.size() && (options[at] == '\'' || options[at] == '"')) {
            const std::size_t close = options.find(options[at], at + 1);
            if (close == std::string_view::npos) return false;
            value = options.substr(at + 1, close - at - 1);
            at = close + 1;
        } else {
            const std::size_t end = std::min(options.find_first_of(kSeparators, at), options.size());
            value = options.substr(at, end - at);
            at = end;
        }
        if (name == "log_path") {
            into.logPath = std::string(value);
        } else if (name == "log_suffix") {
            into.logSuffix = std::string(value);
        } else if (name == "log_exe_name") {
            if (value == "1" || value == "yes" || value == "true") {
                into.logExeName = true;
            } else if (value == "0" || value == "no" || value == "false") {
                into.logExeName = false;
            } else {
                return false;
            }
        } else if (name == "include" || name == "include_if_exists") {
            std::string text;
            if (!readOptionFile(substituted(value), text)) {
                if (name == "include") return false;
            } else if (!follow(text, into, depth + 1)) {
                return false;
            }
        }
    }
}

/// Where the options in the environment variables `variables`, read in
/// that order, send a runtime's reports.
Destination destinationBy(std::initializer_list<const char*> variables) {
    ReportOptions options;
    for (const char* variable : variables) {
        const char* const text = std::getenv(variable);
        if (text != nullptr && !follow(text, options, 0)) break;
    }
    return {options.logPath != "stderr", options};
}

/// The file the runtime opens for `destination` in this process.
std::string fileName(const Destination& destination) {
    const ReportOptions& options = destination.options;
    return options.logPath + (options.logExeName ? "." + programName() : std::string()) + "." +
           std::to_string(getpid()) + options.logSuffix;
}

/// libubsan's own copy of an interface function, when it is not the one
/// every other call reaches (GCC's libasan and libubsan are two libraries,
/// each with its own report file); null otherwise.
template <typename Function>
Function undefinedBehaviorOwn(const char* name, Function shared) {
    void* const runtime = dlopen("libubsan.so.1", RTLD_LAZY | RTLD_NOLOAD);
    if (runtime == nullptr) return nullptr;
    auto* const own = reinterpret_cast<Function>(dlsym(runtime, name));
    dlclose(runtime);  // it stays loaded: the program itself depends on it
    return own == shared ? nullptr : own;
}

[[gnu::constructor]] void giveSanitizersTheirReportFiles() {
    Reports& r = reports();
    try {
        r.address = destinationBy({"ASAN_OPTIONS", "LSAN_OPTIONS"});
        r.undefined = destinationBy({"UBSAN_OPTIONS"});
    } catch (...) {
        return;  // out of memory as the program loads: the runtimes' own choices stand
    }
    // A user's file libasan has named by itself. Without standard error
    // there is no duplicate to make, and the reports go to descriptor 2,
    // whatever it is then.
    const int shared = r.address.userFile ? -1 : copyOfStandardError();
    if (shared >= 0) {
        __sanitizer_set_report_fd(asReportFd(shared));
        r.addressOurs = true;
        r.reserve = copyOfStandardError();
    }
    r.undefinedReportFd = undefinedBehaviorOwn("__sanitizer_set_report_fd", &__sanitizer_set_report_fd);
    r.undefinedReportPath = undefinedBehaviorOwn("__sanitizer_set_report_path", &__sanitizer_set_report_path);
    if (r.undefined.userFile) {
        if (r.undefinedReportPath != nullptr) r.undefinedReportPath(r.undefined.options.logPath.c_str());
    } else if (r.undefinedReportFd != nullptr) {
        const int own = copyOfStandardError();
        if (own >= 0) {
            r.undefinedReportFd(asReportFd(own));
            r.undefinedOurs = true;
        }
    }
}

// When both runtimes' options name one file: each runtime opening it would
// empty it of the other's reports, so both append to one opened here.
bool shareOneReportFile(Reports& r) noexcept {
    try {
        if (!r.address.userFile || !r.undefined.userFile || r.undefinedReportFd == nullptr) return false;
        const std::string name = fileName(r.address);
        if (name != fileName(r.undefined)) return false;
        const int file = open(name.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0660);
        const int second = file >= 0 ? fcntl(file, F_DUPFD_CLOEXEC, STDERR_FILENO + 1) : -1;
        if (second < 0) {
            if (file >= 0) close(file);
            return false;
        }
        __sanitizer_set_report_fd(asReportFd(file));
        r.undefinedReportFd(asReportFd(second));
        return true;
    } catch (...) {
        return false;  // out of memory for the name: each runtime opens the file itself
    }
}

// libubsan has just initialised itself and pointed libasan's report file at
// its own `log_path`: libasan's destination goes back.
void restoreAddressReports() noexcept {
    Reports& r = reports();
    if (r.restored.exchange(true) || shareOneReportFile(r)) return;
    if (r.address.userFile) {
        __sanitizer_set_report_path(r.address.options.logPath.c_str());
        return;
    }
    const int reserve = r.reserve.exchange(-1);
    if (reserve >= 0) __sanitizer_set_report_fd(asReportFd(reserve));
}

}  // namespace

void sanitizerReportsToStandardError() noexcept {
    Reports& r = reports();
    if (r.addressOurs) {
        __sanitizer_set_report_fd(asReportFd(STDERR_FILENO));
        r.reserve = r.restored ? -1 : STDERR_FILENO;
    }
    if (r.undefinedOurs) r.undefinedReportFd(asReportFd(STDERR_FILENO));
}

#else

void sanitizerReportsToStandardError() noexcept {}

#endif

}  // namespace platform

#ifdef FR_SANITIZER_REPORTS
// Called by libubsan at each of its reports, after its initialisation and
// before the report is written.
extern "C" void __ubsan_on_report() { platform::restoreAddressReports(); }
#endif
