// MusicType and FadingStatus: the mixer's music formats and fading states,
// with the mixer's own values.
#pragma once

#include <SDL2/SDL_mixer.h>

#include <cstdint>

namespace vela {

/// A music format. The mixer may report a value with no member here (8 is
/// FLAC, 10 Opus); such a value is carried as its number.
enum class MusicType : std::uint8_t {
    CommandBased = 1,
    Wav = 2,
    Mod = 3,
    ModPlug = 9,
    Mid = 4,
    Ogg = 5,
    Mp3 = 6,
    Mp3Mad = 7,
    None = 0,
};

enum class FadingStatus : std::uint8_t {
    NoFading = 0,
    FadingOut = 1,
    FadingIn = 2,
};

static_assert(static_cast<int>(MusicType::None) == MUS_NONE);
static_assert(static_cast<int>(MusicType::CommandBased) == MUS_CMD);
static_assert(static_cast<int>(MusicType::Wav) == MUS_WAV);
static_assert(static_cast<int>(MusicType::Mod) == MUS_MOD);
static_assert(static_cast<int>(MusicType::Mid) == MUS_MID);
static_assert(static_cast<int>(MusicType::Ogg) == MUS_OGG);
static_assert(static_cast<int>(MusicType::Mp3) == MUS_MP3);
static_assert(static_cast<int>(MusicType::Mp3Mad) == MUS_MP3_MAD_UNUSED);
static_assert(static_cast<int>(MusicType::ModPlug) == MUS_MODPLUG_UNUSED);
static_assert(static_cast<int>(FadingStatus::NoFading) == MIX_NO_FADING);
static_assert(static_cast<int>(FadingStatus::FadingOut) == MIX_FADING_OUT);
static_assert(static_cast<int>(FadingStatus::FadingIn) == MIX_FADING_IN);

}  // namespace vela
