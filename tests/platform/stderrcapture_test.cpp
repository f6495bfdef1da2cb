// StandardErrorCapture: what is written to descriptor 2 is taken aside,
// however much, and the real standard error always comes back.
#include "platform/stderrcapture.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <future>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/console.hpp"
#include "tests/support/stderrfile.hpp"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

using platform::StandardErrorCapture;

TEST(StandardErrorCapture, FirstLineIsCutAtACharacter) {
    const struct {
        const char* head;
        std::size_t maxBytes;
        const char* expected;
    } cases[] = {
        {"", 10, ""},
        {"one line\n", 10, "one line"},
        {"first\r\nsecond\n", 10, "first"},
        {"no line feed", 20, "no line feed"},
        {"0123456789abc\n", 10, "0123456..."},
        {"0123456789", 10, "0123456789"},
        {"abcde\xC3\xA9xyz", 9, "abcde..."},  // é would be split at byte 6
        {"abcdef", 2, ".."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.head);
        StandardErrorCapture::Result result;
        result.head = c.head;
        EXPECT_EQ(result.firstLine(c.maxBytes), c.expected);
    }
}

#ifndef _WIN32

// Writes `text` to descriptor 2 the two ways libraries do.
void writeBothWays(const std::string& text) {
    std::fputs(text.c_str(), stderr);
    ASSERT_EQ(::write(STDERR_FILENO, text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

TEST(StandardErrorCapture, TakesWhatIsWrittenAndPutsStandardErrorBack) {
    const struct {
        const char* written;
        std::uint64_t lines;
        const char* lastLine;  // of the text written twice
    } cases[] = {{"", 0, ""}, {"one\n", 2, "one"}, {"two\nlines", 3, "lines"}, {"a\nb\nc\n", 6, "c"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        testsupport::StandardErrorFile outside;
        StandardErrorCapture capture;
        writeBothWays(c.written);
        const StandardErrorCapture::Result result = capture.finish();
        EXPECT_EQ(result.head, std::string(c.written) + c.written);
        EXPECT_EQ(result.lines, c.lines);
        EXPECT_EQ(result.lastLine, c.lastLine);
        EXPECT_EQ(capture.finish().head, "");  // only the first call returns it
        writeBothWays("after\n");
        EXPECT_EQ(outside.text(), "after\nafter\n");
    }
}

TEST(StandardErrorCapture, AChattyWriterNeitherBlocksNorGrowsTheResult) {
    // Far more than a pipe holds: a capture without a reader would block the
    // writer for good, and the test would end at its time limit.
    testsupport::StandardErrorFile outside;
    const std::string line = "TIFFReadEncodedStrip: Read error at scanline 0; got 0 bytes, expected 1.\n";
    constexpr int kLines = 30000;
    StandardErrorCapture::Result result;
    {
        StandardErrorCapture capture;
        for (int i = 0; i < kLines; ++i) std::fputs(line.c_str(), stderr);
        // The last line, where a library says why it gave up, is kept however
        // much came before; a longer one than the start kept is cut as that.
        const std::string last =
            "TIFFReadEncodedStrip: giving up " + std::string(2 * StandardErrorCapture::kKeptBytes, '.');
        std::fputs(last.c_str(), stderr);
        result = capture.finish();
    }
    EXPECT_EQ(result.lines, static_cast<std::uint64_t>(kLines) + 1);
    EXPECT_EQ(result.head.size(), StandardErrorCapture::kKeptBytes);
    EXPECT_EQ(result.head.substr(0, line.size()), line);
    EXPECT_EQ(result.lastLine.size(), StandardErrorCapture::kKeptBytes);
    EXPECT_EQ(result.lastLine.rfind("TIFFReadEncodedStrip: giving up ...", 0), 0u) << result.lastLine.substr(0, 80);
    EXPECT_EQ(outside.text(), "");
}

TEST(StandardErrorCapture, AnExceptionStillPutsStandardErrorBack) {
    testsupport::StandardErrorFile outside;
    try {
        const StandardErrorCapture capture;
        writeBothWays("inside\n");
        throw std::runtime_error("unwinding");
    } catch (const std::runtime_error&) {
    }
    writeBothWays("outside\n");
    EXPECT_EQ(outside.text(), "outside\noutside\n");
}

TEST(StandardErrorCapture, TheProgramsOwnWordsPassItAtOnceAndOtherBytesAreItsOwn) {
    testsupport::StandardErrorFile outside;
    StandardErrorCapture capture;
    // Another thread's report and this thread's own line reach the real
    // standard error while the capture runs: neither waits for it to end (a
    // wait on this thread would never end).
    EXPECT_TRUE(std::async(std::launch::async, [] { return platform::writeToStandardError("the report\n"); }).get());
    EXPECT_TRUE(platform::writeToStandardError("a log line\n"));
    // Bytes written straight to descriptor 2 meanwhile, by any thread, are the capture's.
    std::async(std::launch::async, [] { writeBothWays("a library\n"); }).get();
    const StandardErrorCapture::Result result = capture.finish();
    EXPECT_EQ(result.head, "a library\na library\n");
    EXPECT_EQ(outside.text(), "the report\na log line\n");
}

TEST(StandardErrorCapture, CapturesOnSeveralThreadsTakeTurns) {
    // Descriptor 2 is one for the whole process: overlapping captures would
    // restore each other's pipes. Each thread must get exactly its own words.
    testsupport::StandardErrorFile outside;
    constexpr int kThreads = 4;
    constexpr int kRounds = 50;
    std::vector<std::future<int>> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.push_back(std::async(std::launch::async, [t] {
            int wrong = 0;
            for (int round = 0; round < kRounds; ++round) {
                const std::string words = "thread " + std::to_string(t) + " round " + std::to_string(round) + "\n";
                StandardErrorCapture capture;
                std::fputs(words.c_str(), stderr);
                if (capture.finish().head != words) ++wrong;
            }
            return wrong;
        }));
    }
    for (auto& thread : threads) EXPECT_EQ(thread.get(), 0);
    EXPECT_EQ(outside.text(), "");
}

#endif

}  // namespace
