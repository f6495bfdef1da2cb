// The audio device's settings, in one place for the two that open it:
// `Music::load` and the window's start-up (which binds the mixer at run time
// and so may not call into vela/audio). Header only: including it links
// nothing.
#pragma once

#include <SDL_audio.h>

namespace vela::audiodevice {

inline constexpr int kFrequency = 44100;         // Hz
inline constexpr Uint16 kFormat = AUDIO_S16LSB;  // signed 16-bit little-endian
inline constexpr int kChannels = 2;              // stereo
inline constexpr int kChunkSize = 4096;          // samples a chunk

}  // namespace vela::audiodevice
