// The report fitted to a message box that neither wraps nor scrolls.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/exception.hpp"
#include "platform/messageboxtext.hpp"
#include "platform/report.hpp"
#include "platform/utf8.hpp"

namespace {

using platform::fitToMessageBox;

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t feed; (feed = text.find('\n', start)) != std::string::npos; start = feed + 1) {
        lines.push_back(text.substr(start, feed - start));
    }
    EXPECT_EQ(start, text.size()) << "the last line has no line feed";
    return lines;
}

/// The number of code points; fails the test on a malformed (e.g. cut) sequence.
std::size_t codePoints(const std::string& line) {
    std::size_t count = 0;
    try {
        for (std::size_t pos = 0; pos < line.size(); ++count) {
            platform::decodeUtf8Strict(line, pos);
        }
    } catch (const platform::UTFException& error) {
        ADD_FAILURE() << error.message() << " in " << line;
    }
    return count;
}

std::string joined(const std::vector<std::string>& lines, std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t i = from; i < to; ++i) out += lines[i];
    return out;
}

// The real report of an error raised under a std::function: long demangled frames.
TEST(MessageBoxText, RealReportFitsAndKeepsItsFirstLineWhole) {
    std::string report;
    std::function<void()> raise = [] {
        throw platform::Exception(
            "Couldn't open textures.png: the folder /home/player/games/frostrun holds no such file, and the "
            "game looked nowhere else",
            FR_HERE);
    };
    try {
        raise();
    } catch (const platform::Exception& error) {
        report = platform::formatReport(error);
    }
    const std::vector<std::string> original = linesOf(report);
    ASSERT_GT(original.size(), 3u);
    ASSERT_GT(original[0].size(), platform::kMessageBoxColumns);
    std::size_t longest = 0;
    for (const std::string& line : original) longest = std::max(longest, line.size());
    ASSERT_GT(longest, 2 * platform::kMessageBoxColumns) << "no long frame to cut";

    const std::vector<std::string> shaped = linesOf(fitToMessageBox(report));
    ASSERT_LE(shaped.size(), platform::kMessageBoxLines);
    for (const std::string& line : shaped) {
        EXPECT_LE(codePoints(line), platform::kMessageBoxColumns) << line;
    }
    // The head wraps losslessly over the lines before the dashes.
    std::size_t dashes = 0;
    while (dashes < shaped.size() && shaped[dashes] != "----------------") ++dashes;
    ASSERT_LT(dashes, shaped.size()) << "the line of dashes is kept";
    EXPECT_GT(dashes, 1u);
    EXPECT_EQ(joined(shaped, 0, dashes), original[0]);
    // Every frame is there, whole or cut with "...".
    ASSERT_EQ(shaped.size() - dashes, original.size() - 1);
    for (std::size_t i = dashes + 1; i < shaped.size(); ++i) {
        const std::string& line = shaped[i];
        const std::string& frame = original[i - dashes + 1];
        if (line != frame) {
            ASSERT_GE(line.size(), 3u);
            EXPECT_EQ(line.substr(line.size() - 3), "...");
            EXPECT_EQ(frame.rfind(line.substr(0, line.size() - 3), 0), 0u) << line;
            EXPECT_EQ(codePoints(line), platform::kMessageBoxColumns) << line;
        }
    }
}

// Budget of 10 columns. "é" and "€" and "😀" take 2, 3 and 4 bytes; a cut by bytes would split them.
TEST(MessageBoxText, WrapsTheHeadAndCutsTheTraceAtCodePoints) {
    struct Case {
        const char* name;
        std::string report;
        std::string shaped;
    };
    const std::vector<Case> cases = {
        {"short lines pass unchanged", "E@a(1): x\n----------------\nf at a:1\n",
         "E@a(1): x\n-------...\nf at a:1\n"},
        {"head breaks after the last blank that fits", "E@a(1): no such file\n",
         "E@a(1): \nno such \nfile\n"},
        {"a blank at the budget ends the piece", "123456789 abc\n", "123456789 \nabc\n"},
        {"no blank: broken at the budget", "E@a.cpp(12):xyzuvw\n", "E@a.cpp(12\n):xyzuvw\n"},
        {"multi-byte code points count once", "ééééééééééé€€\n", "éééééééééé\né€€\n"},
        {"a head of several lines is all wrapped", "E@a(1): one\ntwo three four\n----------------\n",
         "E@a(1): \none\ntwo three \nfour\n-------...\n"},
        {"frames cut to seven code points and ...",
         "E\n----------------\n😀😀😀😀😀😀😀😀😀😀😀\nab€déf ghij\nabcdefghij\n",
         "E\n-------...\n😀😀😀😀😀😀😀...\nab€déf ...\nabcdefghij\n"},
        {"no final line feed", "E@a(1): x", "E@a(1): x\n"},
        {"empty lines stay", "E\n\nx\n", "E\n\nx\n"},
        {"nothing", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fitToMessageBox(c.report, 10, 30), c.shaped) << c.name;
    }
}

TEST(MessageBoxText, LineBudgetKeepsTheFirstLineAndMarksWhatIsDropped) {
    std::string frames = "----------------\n";
    for (int i = 0; i < 40; ++i) frames += "frame " + std::to_string(i) + "\n";
    // Six pieces of ten columns in the head's first line.
    const std::string longHead = "E@a(1): aaaaaaaaaabbbbbbbbbbccccccccccddddddddddeeeeeeeeee\n";
    struct Case {
        const char* name;
        std::string report;
        std::size_t lines;
        std::string shaped;
    };
    const std::vector<Case> cases = {
        {"trace dropped after the budget", "E@a(1): x\n" + frames, 5,
         "E@a(1): x\n-------...\nframe 0\nframe 1\n...\n"},
        {"exactly the budget: nothing dropped", "E@a(1): x\n----------------\nf1\nf2\n", 4,
         "E@a(1): x\n-------...\nf1\nf2\n"},
        {"first line kept whole before the marker", longHead + frames, 8,
         "E@a(1): \naaaaaaaaaa\nbbbbbbbbbb\ncccccccccc\ndddddddddd\neeeeeeeeee\n-------...\n...\n"},
        {"first line filling the budget: no room for the marker", longHead + frames, 6,
         "E@a(1): \naaaaaaaaaa\nbbbbbbbbbb\ncccccccccc\ndddddddddd\neeeeeeeeee\n"},
        {"first line longer than the budget", longHead + frames, 3, "E@a(1): \naaaaaaaaaa\n...\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fitToMessageBox(c.report, 10, c.lines), c.shaped) << c.name;
    }
}

}  // namespace
