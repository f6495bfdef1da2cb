// The command line: every argument form, every failure message, the help text.
#include "game/options.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "platform/decimal.hpp"
#include "platform/getopt.hpp"
#include "tests/support/casename.hpp"

namespace {

using frostrun::Options;
using frostrun::parseOptions;

// Puts the program name first and splits on whitespace, so an empty argument can never be made
// this way; the empty-value test builds its vector by hand.
std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> args{"frostrun"};
    std::istringstream in(line);
    for (std::string word; in >> word;) {
        args.push_back(word);
    }
    return args;
}

// One accepted command line and the five values parseOptions must produce for it.
struct Accepted {
    const char* name;
    std::string line;
    float scale;
    bool fullscreen;
    bool blurry;
    int maxFps;
    bool help;
    // Google Test uses this to print a parameter in failure output, giving the case name and the
    // quoted line.
    friend void PrintTo(const Accepted& c, std::ostream* os) {
        *os << c.name << ": " << testing::PrintToString(c.line);
    }
};

class AcceptedLine : public testing::TestWithParam<Accepted> {};

TEST_P(AcceptedLine, GivesTheseValues) {
    const Accepted& c = GetParam();
    Options options = parseOptions(split(c.line));
    EXPECT_EQ(options.scale, c.scale);
    EXPECT_EQ(options.fullscreen, c.fullscreen);
    EXPECT_EQ(options.blurry, c.blurry);
    EXPECT_EQ(options.maxFps, c.maxFps);
    EXPECT_EQ(options.helpWanted, c.help);
}

// Without arguments the scale is 4, the frame cap 240 and both flags off. Speeds above 300 are cut
// to 300 while parsing, but 0 and negatives pass here and are left for validateOptions. The last
// value given for an option wins, and upper-case names work for scale. Nothing after "--" is
// parsed, not even help. ByNameField names each instance.
INSTANTIATE_TEST_SUITE_P(Forms, AcceptedLine, testing::Values(
    Accepted{"NoArguments", "", 4, false, false, 240, false},
    Accepted{"LaterValueWins", "-s 2 --scale=3", 3, false, false, 240, false},
    Accepted{"ShortJoinedUpperCase", "-S3", 3, false, false, 240, false},
    Accepted{"LongUpperCase", "--SCALE 2.5", 2.5f, false, false, 240, false},
    Accepted{"ShortNameWithTwoDashes", "--s 2", 2, false, false, 240, false},
    Accepted{"ShortWithEquals", "-s=1.5", 1.5f, false, false, 240, false},
    // An empty value takes the next argument,
    Accepted{"EmptyValueTakesTheNext", "--scale= 2", 2, false, false, 240, false},
    // whatever the next argument looks like.
    Accepted{"NextArgumentIsTheValue", "--scale -1", -1, false, false, 240, false},
    Accepted{"Fullscreen", "-f", 4, true, false, 240, false},
    Accepted{"FullscreenTrueAnyCase", "--fullscreen=TRUE", 4, true, false, 240, false},
    Accepted{"FullscreenFalseThenBlurry", "--fullscreen=false -b", 4, false, true, 240, false},
    Accepted{"BothFlags", "-f -b", 4, true, true, 240, false},
    Accepted{"BlurryTrueAnyCase", "-B=True", 4, false, true, 240, false},
    Accepted{"SpeedAboveTheCap", "--speed 1000", 4, false, false, 300, false},
    Accepted{"SpeedJustAboveTheCap", "-r=301", 4, false, false, 300, false},
    Accepted{"SpeedAtTheCap", "--speed=300", 4, false, false, 300, false},
    Accepted{"SpeedZero", "--speed 0", 4, false, false, 0, false},
    Accepted{"SpeedJoinedWithPlus", "-r+60", 4, false, false, 60, false},
    Accepted{"SpeedNegative", "-r -5", 4, false, false, -5, false},
    Accepted{"Help", "-h", 4, false, false, 240, true},
    Accepted{"HelpWithOthers", "--help -s 2", 2, false, false, 240, true},
    Accepted{"WordsBeforeOptions", "extra words -r 60", 4, false, false, 60, false},
    Accepted{"DoubleDashEndsOptions", "-- -x", 4, false, false, 240, false},
    Accepted{"OptionsAfterDoubleDashIgnored", "-s 2 -- -s 3", 2, false, false, 240, false},
    Accepted{"HelpAfterDoubleDashIgnored", "-r 60 -- --help", 4, false, false, 60, false}),
    testsupport::ByNameField());

// A command line that must fail, with the exact message its exception must carry.
struct Refused {
    const char* name;
    std::string line;
    std::string message;
    friend void PrintTo(const Refused& c, std::ostream* os) {
        *os << c.name << ": " << testing::PrintToString(c.line);
    }
};

class RefusedLine : public testing::TestWithParam<Refused> {};

// Any platform::Exception is caught so its message can be compared; reaching FAIL() means the line
// parsed without error.
TEST_P(RefusedLine, EndsWithThisMessage) {
    const Refused& c = GetParam();
    try {
        parseOptions(split(c.line));
        FAIL() << "accepted: " << c.line;
    } catch (const platform::Exception& error) {
        EXPECT_EQ(error.message(), c.message) << c.line;
    }
}

// Messages come from two stages: matching the option (unrecognized or missing value) and
// converting its value. "-fb" is the flag f with the value "b", not two flags. "--scale --blurry"
// takes "--blurry" as the number. A conversion error names the first character that does not fit,
// e.g. 'l' right after "false" in "falsely".
INSTANTIATE_TEST_SUITE_P(Messages, RefusedLine, testing::Values(
    Refused{"UnknownLong", "--x", "Unrecognized option --x"},
    Refused{"LoneDash", "-", "Unrecognized option -"},
    Refused{"LongHelpUpperCase", "--HELP", "Unrecognized option --HELP"},
    Refused{"ShortHelpUpperCase", "-H", "Unrecognized option -H"},
    Refused{"UnknownAfterHelp", "--help --bogus", "Unrecognized option --bogus"},
    Refused{"ScaleMissingValue", "--scale", "Missing value for argument --scale."},
    Refused{"SpeedMissingValue", "-r", "Missing value for argument -r."},
    Refused{"ScaleEmptyValueAtTheEnd", "--scale=", "Missing value for argument --scale=."},
    Refused{"JoinedFlagsAreAValue", "-fb", "Can't parse string: bool should be case-insensitive 'true' or 'false'"},
    Refused{"BlurryYes", "--blurry=yes", "Can't parse string: bool should be case-insensitive 'true' or 'false'"},
    Refused{"BlurryTrailingLetter", "--blurry=truex", "Unexpected 'x' when converting from type string to type bool"},
    Refused{"FullscreenTrailingLetters", "-f=falsely", "Unexpected 'l' when converting from type string to type bool"},
    Refused{"SpeedDoubleDash", "--speed --", "Unexpected '-' when converting from type string to type int"},
    Refused{"SpeedWithUnits", "--speed 60fps", "Unexpected 'f' when converting from type string to type int"},
    Refused{"SpeedOverflow", "--speed 2147483648", "Overflow in integral conversion"},
    Refused{"SpeedUnderflow", "--speed -2147483649", "Overflow in integral conversion"},
    Refused{"ScaleTakesTheNextOption", "--scale --blurry", "no digits seen"},
    Refused{"ScaleLetter", "-s x", "no digits seen"},
    Refused{"LongNameWithOneDash", "-scale", "no digits seen"},  // the option s with the value "cale"
    Refused{"ScaleTrailingLetter", "-s 2x", "Unexpected 'x' when converting from type string to type float"},
    // An earlier declaration's error ends the run before later options are looked at.
    Refused{"FirstErrorEndsTheRun", "--speed x --scale y", "no digits seen"}),
    testsupport::ByNameField());

TEST(OptionsTest, SpeedValueThatIsEmptyRefused) {
    // An empty argument of its own: "--speed" takes it as its value.
    try {
        // Unlike "--scale=" at the end, which has no next argument, here the value exists but is
        // empty. It must raise ConvException itself, caught by that type, with an end-of-input
        // message.
        parseOptions({"frostrun", "--speed", ""});
        FAIL();
    } catch (const platform::ConvException& error) {
        EXPECT_EQ(error.message(), "Unexpected end of input when converting from type string to type int");
    }
}

TEST(OptionsTest, HelpTextIsTheSixLinesByteForByte) {
    // Short and long names are padded to fixed columns, and each line ends with a space before its
    // description, which only help has. The comparison is exact, trailing spaces included.
    Options options = parseOptions({"frostrun", "-h"});
    EXPECT_EQ(options.helpText,
              "frostrun\n"
              "-s      --scale \n"
              "-f --fullscreen \n"
              "-b     --blurry \n"
              "-r      --speed \n"
              "-h       --help This help information.\n");
}

// Lines that parse without error but whose values validateOptions must reject with
// OptionValueException.
class RefusedValue : public testing::TestWithParam<std::string> {};

TEST_P(RefusedValue, IsRefusedWithAClearMessage) {
    Options options = parseOptions(split(GetParam()));
    EXPECT_THROW(frostrun::validateOptions(options), frostrun::OptionValueException) << GetParam();
}

// Rejected are speeds of zero or below, and scales that are zero, negative, not finite, as small
// as 0.001 or as large as 1e30. ByPrintedForm names each instance from its line.
INSTANTIATE_TEST_SUITE_P(Values, RefusedValue,
                         testing::Values("--speed 0", "-r -5", "-s 0", "-s -1", "-s nan", "-s inf", "-s 0.001",
                                         "-s 1e30"),
                         testsupport::ByPrintedForm());

TEST(OptionsTest, UsableValuesPassTheChecks) {
    // The empty line checks the defaults; 0.0079 passes where 0.001 fails, and 0.25 with a speed
    // of 300 passes together.
    for (const char* line : {"", "-r 1", "-s 0.0079", "-s 0.25 -r 300"}) {
        EXPECT_NO_THROW(frostrun::validateOptions(parseOptions(split(line)))) << line;
    }
}

// The window is 192 by 128 times the scale, cut toward zero. 1.3 gives 249.6 and 166.4, so 249 by
// 166. 0.0079 gives about 1.52 and 1.01, so 1 by 1.
TEST(OptionsTest, WindowSizeIsTheTruncatedProductAtHigherPrecision) {
    struct Case {
        float scale;
        std::int64_t width, height;
    };
    for (Case c : {Case{4, 768, 512}, Case{1.3f, 249, 166}, Case{2.5f, 480, 320}, Case{0.0079f, 1, 1}}) {
        EXPECT_EQ(frostrun::windowWidth(c.scale), c.width) << c.scale;
        EXPECT_EQ(frostrun::windowHeight(c.scale), c.height) << c.scale;
    }
}

TEST(OptionsTest, RemainingArgumentsStayInPlace) {
    std::vector<std::string> args{"frostrun", "word", "-s", "2", "--", "-x"};
    float scale = 0;
    // getopt removes each option it consumes, with its value, and the "--" marker. The remaining
    // words keep their original order.
    platform::getopt(args, {{"scale|s", &scale, ""}});
    EXPECT_EQ(args, (std::vector<std::string>{"frostrun", "word", "-x"}));
    EXPECT_EQ(scale, 2);
}

}  // namespace
