// Files, clocks, the random source, the top-level report and opening a link.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>

#include "platform/clock.hpp"
#include "platform/file.hpp"
#include "platform/openurl.hpp"
#include "platform/random.hpp"
#include "platform/report.hpp"

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#endif

namespace {

// The content starts with a NUL byte and a CR LF pair, and the comparison is byte for byte, so it
// fails if readFile stops at a NUL, turns CR LF into LF as a text-mode read would, or returns only
// part of the 200,006 bytes.
TEST(File, ReadsTheWholeFileAsBytes) {
    std::string path = testing::TempDir() + "frostrun_read_test.bin";
    std::string content("a\0b\r\nc", 6);
    content += std::string(200000, 'x');  // more than one read chunk
    std::ofstream(path, std::ios::binary) << content;
    EXPECT_EQ(platform::readFile(path), content);
    std::remove(path.c_str());
}

// The expected message is the path exactly as passed, then ": " and the system's wording for the
// error; FAIL() is reached only if readFile returns normally, and an exception of another type
// escapes the catch and fails the test too.
TEST(File, MissingFileNamesItAndTheSystemsReason) {
    try {
        platform::readFile("no/such/file.fnt");
        FAIL();
    } catch (const platform::FileException& error) {
        EXPECT_EQ(error.message(), "no/such/file.fnt: No such file or directory");
    }
}

TEST(File, JoinPathUsesThePlatformsSeparator) {
    struct Case {
        const char* folder;
        const char* name;
        const char* joined;
    };
    // On Windows a folder ending in either slash gets no second separator, and a name starting
    // with a slash or a drive letter replaces the folder; elsewhere only '/' counts, so "fonts\\"
    // gains a '/' and "C:page0.png" is joined as an ordinary name.
    const Case cases[] = {
#ifdef _WIN32
        {"fonts", "page0.png", "fonts\\page0.png"},
        {"C:\\games\\fonts", "page0.png", "C:\\games\\fonts\\page0.png"},
        {"fonts\\", "page0.png", "fonts\\page0.png"},
        {"fonts/", "page0.png", "fonts/page0.png"},
        {"fonts", "sub/page0.png", "fonts\\sub/page0.png"},
        {"fonts", "\\abs\\page0.png", "\\abs\\page0.png"},
        {"fonts", "/abs/page0.png", "/abs/page0.png"},
        {"fonts", "D:\\page0.png", "D:\\page0.png"},
#else
        {"fonts", "page0.png", "fonts/page0.png"},
        {"/usr/share/fonts", "page0.png", "/usr/share/fonts/page0.png"},
        {"fonts/", "page0.png", "fonts/page0.png"},
        {"fonts", "sub/page0.png", "fonts/sub/page0.png"},
        {"fonts", "/abs/page0.png", "/abs/page0.png"},
        {"fonts\\", "page0.png", "fonts\\/page0.png"},  // a backslash is part of a name here
        {"fonts", "C:page0.png", "fonts/C:page0.png"},
#endif
        {"", "page0.png", "page0.png"},
    };
    for (const Case& c : cases) {
        // The folder and name are streamed into the message so that a failure shows which case
        // broke.
        EXPECT_EQ(platform::joinPath(c.folder, c.name), c.joined) << c.folder << " + " << c.name;
    }
}

TEST(Clock, MonotonicTicksAdvanceAcrossASleep) {
    std::int64_t before = platform::monotonicTicks();
    platform::sleepMilliseconds(2);
    std::int64_t after = platform::monotonicTicks();
    // kTicksPerSecond / 1000 is ticks per millisecond, so the bound is two milliseconds' worth; a
    // sleep may run long, which EXPECT_GE allows, but must not end early.
    EXPECT_GE(after - before, 2 * platform::kTicksPerSecond / 1000);
    // The wall clock is in 100-ns ticks since 1970: later than 2020-01-01.
    EXPECT_GT(platform::wallClockTicks(), 15778368000000000LL);
}

// Reseeding with the same value must replay the same 2000 draws; the upper bound of uniform is
// exclusive, so uniform(5, 6) has only 5 to return, and an empty range such as (2, 2) raises
// AssertError.
TEST(Random, SeededSourceRepeatsAndStaysInItsRange) {
    platform::seedRandom(1234);
    std::vector<int> first;
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = platform::uniform(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        first.push_back(v);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 7u);  // every value of [-3, 4) turns up
    platform::seedRandom(1234);
    for (int v : first) {
        ASSERT_EQ(platform::uniform(-3, 4), v);
    }
    EXPECT_EQ(platform::uniform(5, 6), 5);
    EXPECT_THROW(platform::uniform(2, 2), platform::AssertError);
}

TEST(Report, NamesTypePlaceMessageThenDashesAndTrace) {
    try {
        throw platform::Exception("it broke", platform::SourcePlace{"game/road.cpp", 42});
    } catch (const platform::Exception& error) {
        std::string report = platform::formatReport(error);
        const std::string head = "Exception@game/road.cpp(42): it broke\n----------------\n";
        // ASSERT rather than EXPECT: the trace checks below cut the first trace line at
        // head.size(), which is meaningful only if the head matched.
        ASSERT_EQ(report.substr(0, head.size()), head);
        // The trace starts at the raise: the frames of capturing it and of the
        // exception's constructors are left out, and names come from the
        // debug information.
        const std::string first = report.substr(head.size(), report.find('\n', head.size()) - head.size());
        // TEST(Report, X) defines its body in a class named Report_X_Test, so finding that name
        // and this file on the first trace line shows that the raise site is the top frame.
        EXPECT_NE(first.find("Report_NamesTypePlaceMessageThenDashesAndTrace"), std::string::npos) << report;
        EXPECT_NE(first.find(" at tests/platform/system_test.cpp:"), std::string::npos) << report;
    }
}

// runMain hands the arguments to the body; FR_ASSERT fails there because the list is not empty,
// and runMain must catch the AssertError, print its report to standard error and return 1, while a
// body returning 0 gives 0.
TEST(Report, RunMainReturnsOneForAnEscapingError) {
    char name[] = "frostrun";
    char* argv[] = {name, nullptr};
    // The capture starts before runMain so that the report it prints is collected for the checks
    // below rather than shown.
    testing::internal::CaptureStderr();
    int status = platform::runMain(1, argv, [](std::vector<std::string>& args) -> int {
#ifdef _WIN32
        // Windows: the arguments are read from the process's own command line.
        EXPECT_EQ(args.size(), static_cast<std::size_t>(__argc));
#else
        EXPECT_EQ(args.size(), 1u);  // the program name alone
#endif
        FR_ASSERT(args.empty(), "popped too often from matrix stack");
        return 0;
    });
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    // rfind with position 0 is a starts-with test: the report must open with the error's type and
    // this file's path.
    EXPECT_EQ(err.rfind("AssertError@tests/platform/system_test.cpp(", 0), 0u) << err;
    EXPECT_NE(err.find("): popped too often from matrix stack\n----------------\n"), std::string::npos) << err;
    EXPECT_EQ(platform::runMain(1, argv, [](std::vector<std::string>&) { return 0; }), 0);
}

}  // namespace

// Opening a link: exactly what the operating system is asked, and no shell.

namespace {

#ifdef _WIN32
// The verb and file are copied into wstrings so that the test can compare them after the call
// returns; parameters and directory are kept as pointers and only compared with nullptr.
struct ShellCall {
    HWND owner;
    std::wstring verb, file;
    LPCWSTR parameters, directory;
    INT show;
};
// thread_local keeps each thread's recorded call its own.
thread_local ShellCall lastShellCall;

HINSTANCE WINAPI fakeShellExecute(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory,
                                  INT show) {
    lastShellCall = {owner, verb, file, parameters, directory, show};
    // ShellExecute reports success with any value above 32, and 42 is such a value.
    return reinterpret_cast<HINSTANCE>(42);
}

TEST(OpenUrl, AsksTheShellToOpenTheLink) {
    // The link holds the UTF-8 bytes of é and a literal %20; the expected file shows those bytes
    // turned into one UTF-16 character and the percent sequence passed on undecoded.
    platform::openUrlWith("https://example.org/?text=caf\xC3\xA9%20x", &fakeShellExecute);
    EXPECT_EQ(lastShellCall.owner, nullptr);
    EXPECT_EQ(lastShellCall.verb, L"open");
    EXPECT_EQ(lastShellCall.file, L"https://example.org/?text=caf\u00E9%20x");
    EXPECT_EQ(lastShellCall.parameters, nullptr);
    EXPECT_EQ(lastShellCall.directory, nullptr);
    EXPECT_EQ(lastShellCall.show, SW_SHOWNORMAL);
}
#else
thread_local std::vector<std::string> lastSpawn;
thread_local bool lastSpawnRestoresSigpipe = false;
thread_local bool lastSpawnUnblocksStops = false;

// fakeSpawn has the signature of posix_spawnp and records the file searched for, then every argv
// entry including argv[0].
int fakeSpawn(pid_t* pid, const char* file, const posix_spawn_file_actions_t*, const posix_spawnattr_t* attributes,
              char* const argv[], char* const[]) {
    lastSpawn.assign({file});
    for (int i = 0; argv[i] != nullptr; ++i) {
        lastSpawn.emplace_back(argv[i]);
    }
    short flags = 0;
    sigset_t defaults;
    sigemptyset(&defaults);
    // Restoring SIGPIPE needs both the POSIX_SPAWN_SETSIGDEF flag and SIGPIPE in the default set;
    // any getter that fails makes the result false.
    lastSpawnRestoresSigpipe = attributes != nullptr && posix_spawnattr_getflags(attributes, &flags) == 0 &&
                               (flags & POSIX_SPAWN_SETSIGDEF) != 0 &&
                               posix_spawnattr_getsigdefault(attributes, &defaults) == 0 &&
                               sigismember(&defaults, SIGPIPE) == 1;
    sigset_t mask;
    sigfillset(&mask);
    // This reuses the flags read above, which stay 0 if getflags failed or attributes were null,
    // so both stops must be absent from a mask that is actually set.
    lastSpawnUnblocksStops = attributes != nullptr && (flags & POSIX_SPAWN_SETSIGMASK) != 0 &&
                             posix_spawnattr_getsigmask(attributes, &mask) == 0 && sigismember(&mask, SIGINT) == 0 &&
                             sigismember(&mask, SIGTERM) == 0;
    *pid = -1;  // nothing to wait for
    // Zero reports a successful spawn to openUrlWith.
    return 0;
}

TEST(OpenUrl, StartsTheOpenerWithAnArgumentVector) {
    // The link carries shell metacharacters ($(), ;, &, both quotes); matching it exactly as the
    // third element shows it reached the opener as a single argument, unquoted and unsplit.
    const std::string link = "https://example.org/?a=1&b=$(reboot);x'\"";
    platform::openUrlWith(link, &fakeSpawn);
    // "xdg-open" appears twice: once as the file to search for and once as argv[0].
    EXPECT_EQ(lastSpawn, (std::vector<std::string>{"xdg-open", "xdg-open", link}));
    // The game ignores SIGPIPE; the opener must not inherit that.
    EXPECT_TRUE(lastSpawnRestoresSigpipe);
    // The game blocks SIGINT and SIGTERM in all its threads (a watcher takes
    // them, platform/process.hpp); the opener must not inherit that.
    EXPECT_TRUE(lastSpawnUnblocksStops);
}
#endif

}  // namespace
