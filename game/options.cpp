/*
 * Turns the command line into Options through the platform option parser, lowering a frame-rate
 * cap above 300 to 300 and keeping the help text when help is asked for. validateOptions then
 * refuses a cap below 1 and any scale whose window would be empty or too large, throwing
 * OptionValueException with the value in its message. Both window sizes come from one truncating
 * product that gives -1 for a NaN, negative or over-large result, so the check can refuse those
 * with a plain comparison.
 */
#include "game/options.hpp"

#include <cmath>
#include <limits>
#include <string>

#include "platform/getopt.hpp"

namespace frostrun {

namespace {
std::int64_t truncatedProduct(float scale, long double logical) {
    // The product is formed in long double, so the float scale times 192 or 128 is not rounded
    // again in float before truncation.
    long double product = static_cast<long double>(scale) * logical;
    // The negated comparison also catches NaN, which fails every comparison.
    if (!(product >= 0) || product > static_cast<long double>(std::numeric_limits<std::int32_t>::max())) {
        return -1;  // not a usable size
    }
    // Truncates toward zero: a scale of 1.5 gives 288 × 192, while 0.001 gives 0 and is refused by
    // validateOptions.
    return static_cast<std::int64_t>(product);
}

std::string describe(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}
}  // namespace

std::int64_t windowWidth(float scale) { return truncatedProduct(scale, 192.0L); }
std::int64_t windowHeight(float scale) { return truncatedProduct(scale, 128.0L); }

Options parseOptions(std::vector<std::string> args) {
    Options options;
    platform::GetoptResult info = platform::getopt(args, {
                                                             {"scale|s", &options.scale, ""},
                                                             {"fullscreen|f", &options.fullscreen, ""},
                                                             {"blurry|b", &options.blurry, ""},
                                                             {"speed|r", &options.maxFps, ""},
                                                         });
    // Only the upper bound is applied here; a cap below 1 is left for validateOptions.
    if (options.maxFps > kMaxFpsLimit) {
        options.maxFps = kMaxFpsLimit;
    }
    options.helpWanted = info.helpWanted;
    if (info.helpWanted) {
        options.helpText = platform::formatHelp("frostrun", info.options);
    }
    return options;
}

void validateOptions(const Options& options) {
    if (options.maxFps < 1) {
        throw OptionValueException(
            "The frame-rate cap (--speed) must be at least 1, not " + std::to_string(options.maxFps), FR_HERE);
    }
    // The finiteness and sign tests come first; the size tests then catch scales too small to
    // reach one pixel, which give 0, and those too large, which give -1.
    if (!std::isfinite(options.scale) || options.scale <= 0 || windowWidth(options.scale) < 1 ||
        windowHeight(options.scale) < 1) {
        throw OptionValueException("The display scale (--scale) must be a positive finite number giving a window "
                                   "of at least 1 x 1 pixels and sides below 2^31, not " +
                                       describe(options.scale),
                                   FR_HERE);
    }
}

}  // namespace frostrun
