// CyclicRangeError: the fatal error that misuse of a ring buffer raises.
//
// It belongs to the fatal family (programming errors that end the program
// through the top-level report) and carries a fixed message and the place of
// the check that failed. The message is a string literal that the error refers
// to, so raising one allocates nothing of its own.
#pragma once

#include "platform/exception.hpp"

namespace cyclic {

class CyclicRangeError : public platform::FatalError {
public:
    /// `message` must be a string literal: it is referred to, never copied.
    CyclicRangeError(const char* message, platform::SourcePlace place) noexcept
        : platform::FatalError(Literal{message}, place) {}

    const char* typeName() const noexcept override { return "CyclicRangeError"; }
};

}  // namespace cyclic
