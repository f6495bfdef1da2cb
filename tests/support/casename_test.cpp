// Case names made from a case's words: valid GoogleTest names that keep the
// marks which tell cases apart.
#include "tests/support/casename.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using testsupport::caseName;

TEST(CaseName, SpellsWordsAsOneValidName) {
    struct Case {
        std::string words;
        std::string name;
    };
    const Case cases[] = {
        {"already CamelCase", "AlreadyCamelCase"},
        {"axis 0 raw", "Axis0Raw"},
        {"--fullscreen=false -b", "FullscreenFalseB"},
        {"\"-s nan\"", "SNan"},
        // Marks that tell numbers apart are spelled out.
        {"-s -1", "SMinus1"},
        {"-0.5 sets 128", "Minus0Point5Sets128"},
        {"0.001", "0Point001"},
        {"at (10, 5) under (7, 3)", "At10_5Under7_3"},
        {"version 1.x", "Version1X"},
        // Bytes outside ASCII letters and digits only separate words.
        {"Fr\xC3\xB8st\n\tsans_serif", "FrStSansSerif"},
        {"", "Empty"},
        {" -- ", "Empty"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(caseName(c.words), c.name) << testing::PrintToString(c.words);
    }
}

TEST(CaseName, TellsApartWordsThatDifferOnlyInTheirMarks) {
    const std::vector<std::string> names = {caseName("-s 1"), caseName("-s -1"), caseName("12"),
                                            caseName("1 2"),  caseName("1.2"),   caseName("1-2")};
    for (std::size_t i = 0; i < names.size(); ++i)
        for (std::size_t j = i + 1; j < names.size(); ++j) EXPECT_NE(names[i], names[j]) << i << " " << j;
}

// The generators on instantiations of their own: each case knows the name
// it should get.
struct Named {
    const char* name;
    const char* expected;  // the case's name under its suite's generator
    friend void PrintTo(const Named& n, std::ostream* os) { *os << "named " << n.name; }
};

std::string currentCaseName() {
    const std::string full = testing::UnitTest::GetInstance()->current_test_info()->name();
    return full.substr(full.find('/') + 1);
}

class ByNameField : public testing::TestWithParam<Named> {};

TEST_P(ByNameField, NamesTheCaseByItsNameMember) {
    EXPECT_EQ(currentCaseName(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Generator, ByNameField,
                         testing::Values(Named{"first case", "FirstCase"}, Named{"second-case", "SecondCase"}),
                         testsupport::ByNameField());

class ByPrintedForm : public testing::TestWithParam<Named> {};

TEST_P(ByPrintedForm, NamesTheCaseByItsPrintedForm) {
    EXPECT_EQ(currentCaseName(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Generator, ByPrintedForm,
                         testing::Values(Named{"x 1.5", "NamedX1Point5"}, Named{"x -1.5", "NamedXMinus1Point5"}),
                         testsupport::ByPrintedForm());

}  // namespace
