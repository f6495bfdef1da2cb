// UTF-8 decoding.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/exception.hpp"

namespace platform {

/// A malformed UTF-8 sequence met by the strict decoder.
class UTFException : public Exception {
public:
    using Exception::Exception;
    const char* typeName() const noexcept override { return "UTFException"; }
};

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

/// Decodes the code point at `pos` and moves `pos` past it. A malformed
/// sequence (bad lead byte, missing or bad continuation, overlong form,
/// surrogate, beyond U+10FFFF) gives U+FFFD and moves past one byte.
/// Precondition: pos < text.size().
char32_t decodeUtf8(std::string_view text, std::size_t& pos) noexcept;

/// As `decodeUtf8`, but a malformed sequence raises `UTFException`
/// ("Invalid UTF-8 sequence (at index N)").
char32_t decodeUtf8Strict(std::string_view text, std::size_t& pos);

/// Appends the UTF-8 form of `cp` to `out`.
void encodeUtf8(char32_t cp, std::string& out);

}  // namespace platform
