// The regular-file check: what passes, what is refused and how it is named.
#include "platform/regularfile.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/file.hpp"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

// Each test gets its own folder under the temporary directory, named from the run's random seed
// and the test's name, so tests and runs with other seeds never share paths; TearDown removes the
// folder with all it holds.
class RegularFile : public ::testing::Test {
protected:
    void SetUp() override {
        _folder =
            fs::temp_directory_path() /
            ("regularfile-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(_folder);
    }
    void TearDown() override { fs::remove_all(_folder); }
    std::string path(const std::string& name) const { return (_folder / name).string(); }

private:
    fs::path _folder;
};

TEST_F(RegularFile, RegularFilesLinksToThemAndMissingPathsPass) {
    const std::string file = path("image.png");
    std::ofstream(file) << "x";
    EXPECT_NO_THROW(platform::requireRegularFile(file));
    EXPECT_NO_THROW(
        platform::requireRegularFile(path("missing.png")));  // the loader's open reports it
    EXPECT_NO_THROW(platform::requireRegularFile(path("no-folder/missing.png")));
    std::error_code error;
    // The error_code form keeps a system that refuses to make links from failing the test; the
    // link check is then skipped.
    fs::create_symlink(file, path("link.png"), error);
    if (!error) {
        EXPECT_NO_THROW(platform::requireRegularFile(path("link.png")));
    }
}

TEST_F(RegularFile, OtherKindsAreRefusedByName) {
    struct Case {
        std::string path;
        const char* kind;
    };
    std::vector<Case> cases;
    fs::create_directory(path("textures.png"));
    cases.push_back({path("textures.png"), "a directory"});
#ifndef _WIN32
    ASSERT_EQ(::mkfifo(path("fifo.png").c_str(), 0600), 0);
    cases.push_back({path("fifo.png"), "a FIFO"});
    // A FIFO made in the folder and /dev/null give two non-directory kinds without needing any
    // special rights.
    cases.push_back({"/dev/null", "a character device"});
    std::error_code error;
    fs::create_symlink(path("fifo.png"), path("to-fifo.png"), error);  // links are followed
    // The link is named by what it points at, so its expected kind is a FIFO, not a link.
    if (!error)
        cases.push_back({path("to-fifo.png"), "a FIFO"});
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            platform::requireRegularFile(c.path);
            ADD_FAILURE() << "not refused";
        } catch (const platform::FileException& e) {
            // For example, the directory case expects "<folder>/textures.png is not a regular file
            // (it is a directory)".
            EXPECT_EQ(std::string(e.message()),
                      c.path + " is not a regular file (it is " + c.kind + ")");
        }
    }
}

#ifndef _WIN32
// readFile (the descriptor loader's path) refuses a FIFO instead of waiting in
// open() for a writer. Should it block all the same, a guard thread opens the
// write end after a while, so the test fails instead of hanging the suite.
TEST_F(RegularFile, ReadFileRefusesAFifoWithoutBlocking) {
    const std::string fifo = path("font.fnt");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool released = false;
    std::thread guard([&] {
        std::unique_lock lock(mutex);
        // The predicate guards against a notify sent before this wait starts; only a full 20 s
        // without done makes the guard act.
        if (!finished.wait_for(lock, std::chrono::seconds(20), [&] { return done; })) {
            released = true;
            // With O_NONBLOCK this open succeeds only if a reader, such as a blocked readFile,
            // holds the FIFO open, and that reader's open then returns.
            const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) ::close(writer);
        }
    });
    try {
        platform::readFile(fifo);
        ADD_FAILURE() << "a FIFO was read";
    } catch (const platform::FileException& e) {
        EXPECT_EQ(std::string(e.message()), fifo + " is not a regular file (it is a FIFO)");
    }
    {
        // done is set under the mutex so the guard's predicate cannot miss it between its check
        // and its wait.
        std::lock_guard lock(mutex);
        done = true;
    }
    finished.notify_one();
    guard.join();
    // released is read only after join, so the guard's write is finished.
    EXPECT_FALSE(released) << "readFile blocked on the FIFO";
}
#endif

}  // namespace
