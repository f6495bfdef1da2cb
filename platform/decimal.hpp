// Decimal text to numbers.
//
// The whole text must convert; there is no skipping of blanks. Failures are
// recoverable `ConvException`s whose messages name the target type the way
// the user sees it ("int", "ushort", "float", "bool"):
//   ""        -> "Unexpected end of input when converting from type string to type int"
//   "12x"     -> "Unexpected 'x' when converting from type string to type int"
//   too large -> "Overflow in integral conversion" (ConvOverflowException)
//   float without digits -> "no digits seen"
// A sign is accepted: '-' on signed types, '+' on signed types only.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/exception.hpp"

namespace platform {

class ConvException : public Exception {
public:
    using Exception::Exception;
    const char* typeName() const noexcept override { return "ConvException"; }
};

class ConvOverflowException : public ConvException {
public:
    using ConvException::ConvException;
    const char* typeName() const noexcept override { return "ConvOverflowException"; }
};

/// Converts the whole of `text`; T is one of int8_t .. uint64_t or float.
template <typename T>
T parseNumber(std::string_view text);

/// "true" or "false" in any letter case.
bool parseBool(std::string_view text);

extern template std::int8_t parseNumber<std::int8_t>(std::string_view);
extern template std::uint8_t parseNumber<std::uint8_t>(std::string_view);
extern template std::int16_t parseNumber<std::int16_t>(std::string_view);
extern template std::uint16_t parseNumber<std::uint16_t>(std::string_view);
extern template std::int32_t parseNumber<std::int32_t>(std::string_view);
extern template std::uint32_t parseNumber<std::uint32_t>(std::string_view);
extern template std::int64_t parseNumber<std::int64_t>(std::string_view);
extern template std::uint64_t parseNumber<std::uint64_t>(std::string_view);
extern template float parseNumber<float>(std::string_view);

}  // namespace platform
