// InvalidFormatException: a bitmap-font descriptor that is malformed or of a
// version this library does not read. Part of the recoverable family; it adds
// nothing to the general exception but its type name.
#pragma once

#include <string>

#include "platform/exception.hpp"

namespace bmfont {

class InvalidFormatException : public platform::Exception {
public:
    InvalidFormatException(std::string message, platform::SourcePlace place)
        : platform::Exception(std::move(message), place) {}
    const char* typeName() const noexcept override { return "InvalidFormatException"; }
};

}  // namespace bmfont
