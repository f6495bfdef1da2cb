// DynLibs: the bit set that chooses the optional libraries a window starts.
//
// SDL2 and OpenGL are always used; SDL2_image, SDL2_mixer (with the audio
// device) and SDL2_ttf (with its initialisation) only when their bit is set.
// The bits are plain 32-bit signed values so that they combine with `|`.
#pragma once

#include <cstdint>

namespace vela {

struct DynLibs {
    static constexpr std::int32_t image = 1;  ///< SDL2_image: image files
    static constexpr std::int32_t mixer = 2;  ///< SDL2_mixer and opening the audio device
    static constexpr std::int32_t ttf = 4;    ///< SDL2_ttf and its initialisation
    static constexpr std::int32_t all = image | mixer | ttf;
};

static_assert(DynLibs::all == 7);

}  // namespace vela
