// LibraryNames: the file names tried, in order, for each optional library
// that a window binds at run time (SDL2_mixer and SDL2_ttf; SDL2_image is
// linked, since the engine's image loading calls it directly). The defaults
// are this platform's own names; a test may give others. The Windows build
// links both libraries, so it tries no names.
#pragma once

#include <array>
#include <span>

namespace vela {

struct LibraryNames {
#ifdef __APPLE__
    static constexpr std::array<const char*, 2> kMixer{"libSDL2_mixer-2.0.0.dylib", "libSDL2_mixer.dylib"};
    static constexpr std::array<const char*, 2> kTtf{"libSDL2_ttf-2.0.0.dylib", "libSDL2_ttf.dylib"};
#else
    static constexpr std::array<const char*, 2> kMixer{"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"};
    static constexpr std::array<const char*, 2> kTtf{"libSDL2_ttf-2.0.so.0", "libSDL2_ttf.so"};
#endif

    std::span<const char* const> mixer = kMixer;
    std::span<const char* const> ttf = kTtf;
};

}  // namespace vela
