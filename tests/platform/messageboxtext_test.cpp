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

// Splits on '\n' and drops the feeds, so "" gives no lines. Text after the last feed is not
// returned, and the EXPECT reports it instead.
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
    // Each call to decodeUtf8Strict moves pos past one sequence, so count rises by one per code
    // point. On a malformed sequence, the count reached so far is returned after the failure has
    // been recorded.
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

// Concatenates the lines from from up to, but not including, to, with no separator. This undoes a
// wrap that only inserted line breaks.
std::string joined(const std::vector<std::string>& lines, std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t i = from; i < to; ++i) out += lines[i];
    return out;
}

// The real report of an error raised under a std::function: long demangled frames.
TEST(MessageBoxText, RealReportFitsAndKeepsItsFirstLineWhole) {
    std::string report;
    // The throw happens inside a std::function, so the stack trace holds long demangled frames
    // that are longer than the column budget.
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
    // These preconditions make sure the report really needs both wrapping of the head and cutting
    // of frames; otherwise the checks below would pass trivially.
    ASSERT_GT(original[0].size(), platform::kMessageBoxColumns);
    std::size_t longest = 0;
    for (const std::string& line : original) longest = std::max(longest, line.size());
    ASSERT_GT(longest, 2 * platform::kMessageBoxColumns) << "no long frame to cut";

    // Called without budgets, so the defaults kMessageBoxColumns and kMessageBoxLines apply.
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
    // The head's pieces join back into the original first line exactly, blanks included, so
    // wrapping loses nothing.
    EXPECT_EQ(joined(shaped, 0, dashes), original[0]);
    // Every frame is there, whole or cut with "...".
    ASSERT_EQ(shaped.size() - dashes, original.size() - 1);
    for (std::size_t i = dashes + 1; i < shaped.size(); ++i) {
        const std::string& line = shaped[i];
        // With the dashes at index d, shaped[d + 1] matches original[2], the first frame, because
        // original[1] is the dashes line.
        const std::string& frame = original[i - dashes + 1];
        if (line != frame) {
            ASSERT_GE(line.size(), 3u);
            EXPECT_EQ(line.substr(line.size() - 3), "...");
            // rfind(prefix, 0) returns 0 only when the frame starts with the kept part.
            EXPECT_EQ(frame.rfind(line.substr(0, line.size() - 3), 0), 0u) << line;
            // A cut frame uses the full budget, "..." included.
            EXPECT_EQ(codePoints(line), platform::kMessageBoxColumns) << line;
        }
    }
}

// Budget of 10 columns. "é" and "€" take 2 and 3 bytes; a cut by bytes would split them.
TEST(MessageBoxText, WrapsTheHeadAndCutsTheTraceAtCodePoints) {
    struct Case {
        const char* name;
        std::string report;
        std::string shaped;
    };
    // Traces with 10 columns: in "E@a(1): no such file", adding "no" would reach 11 columns, so
    // the first piece is "E@a(1): ", 8 columns with the blank kept. Frames and the dashes are cut
    // to 7 columns plus "...", so "ab€déf ghij" (11 columns) becomes "ab€déf ...". A missing final
    // feed is added, and empty input stays empty.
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
        {"frames cut to seven columns and ...", "E\n----------------\nab€déf ghij\nabcdefghij\n",
         "E\n-------...\nab€déf ...\nabcdefghij\n"},
        {"no final line feed", "E@a(1): x", "E@a(1): x\n"},
        {"empty lines stay", "E\n\nx\n", "E\n\nx\n"},
        {"nothing", "", ""},
    };
    for (const Case& c : cases) {
        // The budgets here are 10 columns and 30 lines, so only the column budget comes into play.
        EXPECT_EQ(fitToMessageBox(c.report, 10, 30), c.shaped) << c.name;
    }
}

TEST(MessageBoxText, LineBudgetKeepsTheFirstLineAndMarksWhatIsDropped) {
    // Builds forty frames, far more than any line budget in the table allows.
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
    // The "..." marker takes the last allowed line, so a budget of 5 keeps two frames. When
    // everything fits exactly, no marker is added. The head's first line is kept before anything
    // else: with 8 lines it takes 6 pieces, then the dashes, then the marker; with 6 lines its
    // sixth piece gives way to the marker.
    const std::vector<Case> cases = {
        {"trace dropped after the budget", "E@a(1): x\n" + frames, 5,
         "E@a(1): x\n-------...\nframe 0\nframe 1\n...\n"},
        {"exactly the budget: nothing dropped", "E@a(1): x\n----------------\nf1\nf2\n", 4,
         "E@a(1): x\n-------...\nf1\nf2\n"},
        {"first line kept whole before the marker", longHead + frames, 8,
         "E@a(1): \naaaaaaaaaa\nbbbbbbbbbb\ncccccccccc\ndddddddddd\neeeeeeeeee\n-------...\n...\n"},
        {"first line filling the budget: its last piece gives way to the marker", longHead + frames, 6,
         "E@a(1): \naaaaaaaaaa\nbbbbbbbbbb\ncccccccccc\ndddddddddd\n...\n"},
        {"first line longer than the budget", longHead + frames, 3, "E@a(1): \naaaaaaaaaa\n...\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fitToMessageBox(c.report, 10, c.lines), c.shaped) << c.name;
    }
}

// Budget of 10 columns, counted as a fixed-width display shows them: wide
// characters and emoji take two, a tab runs to the next multiple of eight,
// a combining mark none. Nothing wider than the budget; no character split.
TEST(MessageBoxText, ColumnsCountDisplayWidth) {
    struct Case {
        const char* name;
        std::string report;
        std::string shaped;
    };
    // With 10 columns, five CJK characters fill a piece. In "abcdefghi漢", the ideograph would
    // reach 11 columns, so it starts a new piece. In "a\tb\tc", the first tab reaches 8 and the
    // second would reach 16, so the piece breaks after the first tab and "b\tc" restarts at column
    // 0, taking 9 columns. Each heart with its selector takes 2, so four of them would exceed the
    // 7 columns before "...". A tab that would end at 8, past 7, is cut off together with
    // everything after it.
    const std::vector<Case> cases = {
        {"CJK in the head wraps at five characters", "漢字漢字漢字漢字漢字漢字\n", "漢字漢字漢\n字漢字漢字\n漢字\n"},
        {"a wide character that would pass the budget starts the next piece", "abcdefghi漢\n", "abcdefghi\n漢\n"},
        {"wide characters break after the blank that fits", "E: 漢字 漢字漢字\n", "E: 漢字 \n漢字漢字\n"},
        {"emoji frames cut to seven columns", "E\n----------------\n😀😀😀😀😀😀\n😀😀😀😀😀\n",
         "E\n-------...\n😀😀😀...\n😀😀😀😀😀\n"},
        {"a symbol asked for its picture takes two", "E\n----------------\n\u2764\ufe0f\u2764\ufe0f\u2764\ufe0f\u2764\ufe0fabc\n",
         "E\n-------...\n\u2764\ufe0f\u2764\ufe0f\u2764\ufe0f...\n"},
        {"tabs in the head run to multiples of eight", "a\tb\tc\n", "a\t\nb\tc\n"},
        {"a tab that ends at the budget's edge fits", "E\n----------------\nab\tcd\n", "E\n-------...\nab\tcd\n"},
        {"a frame with a tab cut before it", "E\n----------------\nab\tcdefg\n", "E\n-------...\nab...\n"},
        {"combining marks take no column", "e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301\n",
         "e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301\n"},
        {"a combining mark stays with its base", "abcdefghij\u0301k\n", "abcdefghij\u0301\nk\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fitToMessageBox(c.report, 10, 30), c.shaped) << c.name;
    }
}

// Whatever fills the line budget, a dropped rest ends in "...": also when
// the head's first line alone fills the 30 lines of 80 columns.
TEST(MessageBoxText, DroppedRestAlwaysEndsInAnEllipsis) {
    const std::string trace = "----------------\n 0# main at frostrun/main.cpp:12\n 1# _start\n";
    std::string snow;
    for (int i = 0; i < 1194; ++i) snow += "雪";
    std::string words;
    while (words.size() < 2400) words += "snowdrift ";
    words.resize(2400);
    std::string raised;
    try {
        throw platform::Exception(words, FR_HERE);
    } catch (const platform::Exception& error) {
        raised = platform::formatReport(error);
    }
    struct Case {
        const char* name;
        std::string report;
        std::string second;  // the second line, when it is known
    };
    // In the first row, 19 + 2381 = 2400 characters with no blank: they break into exactly 30
    // pieces of 80 columns, so the marker replaces the thirtieth piece.
    const Case cases[] = {
        {"a head line of 2,400 characters, 30 pieces", "Exception@a.cpp(1):" + std::string(2381, 'x') + "\n" + trace,
         std::string(80, 'x')},
        {"a head line of 2,400 columns of wide characters", "E@a.cpp(12):" + snow + "\n" + trace,
         snow.substr(34 * 3, 40 * 3)},
        {"the report of a message of 2,400 characters", raised, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> shaped = linesOf(fitToMessageBox(c.report));
        ASSERT_EQ(shaped.size(), platform::kMessageBoxLines);
        EXPECT_EQ(shaped.back(), "...");
        if (!c.second.empty()) {
            EXPECT_EQ(shaped[1], c.second);
        }
        // The lines before the marker are the start of the head's first line.
        const std::string kept = joined(shaped, 0, shaped.size() - 1);
        // Every line before the marker is a piece of the head's first line, so together they form
        // a prefix of the report.
        EXPECT_EQ(c.report.substr(0, kept.size()), kept);
        EXPECT_EQ(kept.find('\n'), std::string::npos);
    }
    // Filling the budget exactly drops nothing: no marker.
    const std::vector<std::string> exact =
        linesOf(fitToMessageBox("E@a(1):" + std::string(80 * 27 - 7, 'x') + "\n" + trace));
    ASSERT_EQ(exact.size(), platform::kMessageBoxLines);
    EXPECT_EQ(exact.back(), " 1# _start");
}

}  // namespace
