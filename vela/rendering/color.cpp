// Color's HSL conversion; everything else of Color is inline in its header.
#include "vela/rendering/color.hpp"

#include <cmath>
#include <cstdint>

namespace vela {

namespace {

// channel × 255 truncated toward zero, keeping the low 8 bits of the integer.
// Values outside what a 64-bit integer holds (and NaN) give 0 instead of
// undefined behaviour; the inputs 0 to 1 never reach them.
std::uint8_t channelByte(double channel) noexcept {
    const double scaled = std::trunc(channel * 255.0);
    if (!(scaled > -9.2e18 && scaled < 9.2e18)) return 0;
    return static_cast<std::uint8_t>(static_cast<std::uint64_t>(static_cast<std::int64_t>(scaled)));
}

}  // namespace

void Color::fromHSL(double hue, double saturation, double lightness) noexcept {
    const double v = lightness <= 0.5 ? lightness * (1.0 + saturation)
                                      : lightness + saturation - lightness * saturation;
    double r = lightness;
    double g = lightness;
    double b = lightness;
    if (v > 0) {
        const double m = lightness + lightness - v;
        const double sv = (v - m) / v;
        const double h = hue * 6.0;
        const double sextant = std::trunc(h);
        const double fract = h - sextant;
        const double vsf = v * sv * fract;
        const double mid1 = m + vsf;
        const double mid2 = v - vsf;
        if (sextant == 0) {
            r = v, g = mid1, b = m;
        } else if (sextant == 1) {
            r = mid2, g = v, b = m;
        } else if (sextant == 2) {
            r = m, g = v, b = mid1;
        } else if (sextant == 3) {
            r = m, g = mid2, b = v;
        } else if (sextant == 4) {
            r = mid1, g = m, b = v;
        } else if (sextant == 5) {
            r = v, g = m, b = mid2;
        }
    }
    _r = channelByte(r);
    _g = channelByte(g);
    _b = channelByte(b);
}

}  // namespace vela
