// FinalScoreText: the points at the crash as decimal text, held in place so
// that rewriting it in a frame allocates nothing.
#pragma once

#include <array>
#include <charconv>
#include <cstdint>
#include <string_view>

namespace frostrun {

class FinalScoreText {
public:
    /// The decimal text of `points`: a minus sign when negative, no leading
    /// zeros, "0" for zero.
    void set(std::int32_t points) noexcept {
        const auto result = std::to_chars(_chars.data(), _chars.data() + _chars.size(), points);
        _length = static_cast<std::size_t>(result.ptr - _chars.data());
    }

    /// Empty until the first crash.
    std::string_view text() const noexcept { return std::string_view(_chars.data(), _length); }

private:
    std::array<char, 12> _chars{};  // "-2147483648" is the longest
    std::size_t _length = 0;
};

}  // namespace frostrun
