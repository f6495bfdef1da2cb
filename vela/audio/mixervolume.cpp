#include "vela/audio/mixervolume.hpp"

#include <cmath>
#include <limits>

namespace vela::detail {

float fromMixerVolume(int volume) noexcept { return static_cast<float>(volume) * 0.0078125f; }

int toMixerVolume(float value) noexcept {
    if (std::isnan(value)) {
        return -1;
    }
    const float scaled = value * 128.0f;  // exact: a power of two
    // 2^31 is exact in float; anything at or beyond it would overflow the cast.
    if (scaled >= 2147483648.0f) {
        return std::numeric_limits<int>::max();
    }
    if (scaled <= -2147483648.0f) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(scaled);  // truncates toward zero
}

}  // namespace vela::detail
