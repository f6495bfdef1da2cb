// The text reader's memory on long lines: whatever a line holds, reading it
// (and failing on it) costs the heap no more than a small multiple of the
// line, and the outcome is the one a short line of the same kind gives.
// Counted by the counting operator new, so this is a program of its own.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "bmfont/parsefnt.hpp"
#include "testsupport.hpp"
#include "tests/support/countingnew.hpp"

namespace bmfont {
namespace {

using test::outcome;

constexpr std::size_t kLineBytes = 4 << 20;
constexpr std::size_t kMostHeapPerLineByte = 4;

struct LongLineCase {
    const char* name;
    std::string head;  // the line type and whatever comes before the repeated word
    std::string word;  // repeated, each followed by a blank, to about kLineBytes
    std::string tail;  // ends the line
    std::string expected;
    ParseFlags flags = ParseFlags::none;
};

std::string longLine(const LongLineCase& c) {
    std::string line = c.head;
    line.reserve(kLineBytes + c.tail.size() + 1);
    while (line.size() < kLineBytes) {
        line += c.word;
        line += ' ';
    }
    return line + c.tail + "\n";
}

TEST(TextFormMemoryTest, LongLinesCostASmallMultipleOfTheirSize) {
    const LongLineCase cases[] = {
        // Refused at the first argument.
        {"BareWordsOnAnInfoLine", "info ", "a", "", "InvalidFormatException: Unkown info argument: a"},
        {"BareWordsOnACharLine", "char ", "a", "", "InvalidFormatException: Unkown char argument: [\"a\", \"\"]"},
        // Refused at the first argument, after the whole line is split: its
        // last word begins with a malformed UTF-8 sequence, or holds none.
        {"BareWordsThenAMalformedKey", "info ", "a", "\xFF", "UTFException: Invalid UTF-8 sequence (at index 0)"},
        {"BareWordsThenAWellFormedKey", "info ", "a", "\xC3\xA9", "InvalidFormatException: Unkown info argument: a"},
        // Refused after its arguments are counted.
        {"CountLineOfManyWords", "chars ", "a", "", "InvalidFormatException: Font is in an invalid format"},
        // Read to the end, every argument applied; copied (quoted) values too.
        {"RepeatedFlag", "info ", "bold=0", "", "ok"},
        {"RepeatedQuotedFace", "info ", "face=\"Frost Sans\"Condensed", "", "ok"},
        {"RepeatedIdOnAPageLine", "common pages=1\npage ", "id=0", "file=p", "ok"},
        // Passed over, yet split.
        {"SkippedLineOfBareWords", "kerning ", "a", "\xC3\xA9", "ok", ParseFlags::skipKernings},
    };
    for (const LongLineCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = longLine(c);
        const std::size_t before = testsupport::liveHeapBytes();
        testsupport::resetPeakHeapBytes();
        EXPECT_EQ(outcome([&] { parseFnt(text, c.flags); }), c.expected);
        EXPECT_LT(testsupport::peakHeapBytes() - before, kMostHeapPerLineByte * text.size());
    }
}

}  // namespace
}  // namespace bmfont
