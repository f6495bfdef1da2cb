// Names for the cases of parameterised tests, made from each case's own
// words, so that a failing case can be told from its log line and picked with
// a filter. GoogleTest takes only letters, digits and underscores in a case
// name and stops at start-up on two equal names in one instantiation; left to
// itself it numbers the cases and prints them as raw bytes.
//
// Use it as the last argument of INSTANTIATE_TEST_SUITE_P:
//   testsupport::ByNameField()    names a case by its `name` member;
//   testsupport::ByPrintedForm()  names it by what GoogleTest prints for it
//                                 (its PrintTo or operator<<, which the case
//                                 type should have for its failure lines).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace testsupport {

/// `words` as one CamelCase name: ASCII letters and digits stay, and every
/// other run of bytes starts a new word, spelled with an upper-case first
/// letter ("axis 0 raw" is "Axis0Raw"). Spelled out where the mark tells
/// cases apart: a minus sign before a digit is "Minus", a point between
/// digits "Point", and a gap between two numbers "_" ("-0.5 at 10, 5" is
/// "Minus0Point5At10_5"). Words with no letter or digit make "Empty".
inline std::string caseName(std::string_view words) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    std::string name;
    bool wordStart = true;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const char c = words[i];
        const bool digitNext = i + 1 < words.size() && isDigit(words[i + 1]);
        if (isLetter(c) || isDigit(c)) {
            if (wordStart && isDigit(c) && !name.empty() && isDigit(name.back())) name += '_';
            name += wordStart && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
            wordStart = false;
        } else if (c == '-' && digitNext) {
            name += "Minus";
            wordStart = false;
        } else if (c == '.' && digitNext && !wordStart && !name.empty() && isDigit(name.back())) {
            name += "Point";
        } else {
            wordStart = true;
        }
    }
    return name.empty() ? "Empty" : name;
}

/// Names each case by its `name` member.
struct ByNameField {
    template <typename Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const {
        return caseName(info.param.name);
    }
};

/// Names each case by GoogleTest's printed form of it.
struct ByPrintedForm {
    template <typename Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const {
        return caseName(testing::PrintToString(info.param));
    }
};

}  // namespace testsupport
