// The game's command line: its four options, the help text and the checks
// of the values that the rest of the game divides or sizes by.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/exception.hpp"

namespace frostrun {

struct Options {
    float scale = 4.0f;         // display scale: logical units to window pixels
    bool fullscreen = false;    // full screen at the desktop resolution
    bool blurry = false;        // linear instead of nearest-neighbour atlas filtering
    std::int32_t maxFps = 240;  // frame-rate cap, at most 300
    bool helpWanted = false;
    std::string helpText;       // the option list, when help was asked for
};

/// The highest frame-rate cap; larger values are lowered to it.
inline constexpr std::int32_t kMaxFpsLimit = 300;

/// A value the game cannot run with (a cap below 1, a scale that gives no window).
class OptionValueException : public platform::Exception {
public:
    using Exception::Exception;
    const char* typeName() const noexcept override { return "OptionValueException"; }
};

/// Parses the arguments (the program name first) and clamps the cap. Raises
/// the parser's and the conversions' exceptions on a malformed line. Help
/// requests are answered before the values are checked.
Options parseOptions(std::vector<std::string> args);

/// Refuses values the game cannot run with (see the README's options table).
void validateOptions(const Options& options);

/// Window size in pixels for a display scale: trunc(scale × 192) and
/// trunc(scale × 128), the products formed at higher precision.
std::int64_t windowWidth(float scale);
std::int64_t windowHeight(float scale);

}  // namespace frostrun
