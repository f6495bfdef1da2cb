/*
 * Wraps one SDL2_mixer music handle: the constructors load or adopt it, moves hand it over and
 * null the source, and dispose frees it once. Instance methods play, fade or query that handle,
 * while static ones act on the mixer's single music stream, whichever object started it.
 */
#include "vela/audio/music.hpp"

#include "vela/audio/audiodevice.hpp"
#include "vela/audio/mixervolume.hpp"

#include <SDL2/SDL_error.h>

#include <utility>

namespace vela {

Music::Music(const std::string& path) : _handle(Mix_LoadMUS(path.c_str())) {}

Music::Music(Music&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}

Music& Music::operator=(Music&& other) noexcept {
    if (this != &other) {
        // Frees this object's old track before taking over the other's; the self-check keeps a
        // self-move from freeing its own handle.
        dispose();
        _handle = std::exchange(other._handle, nullptr);
    }
    return *this;
}

Music::~Music() { Music::dispose(); }

Music Music::fromMusic(Mix_Music* handle) { return Music(handle); }

bool Music::load() {
    return Mix_OpenAudio(audiodevice::kFrequency, audiodevice::kFormat, audiodevice::kChannels,
                         audiodevice::kChunkSize) == 0;
}

std::string Music::error() { return SDL_GetError(); }

void Music::dispose() {
    if (!valid()) {
        return;
    }
    stop();
    Mix_FreeMusic(_handle);
    // Nulling lets a later dispose, such as the destructor's, return early.
    _handle = nullptr;
}

bool Music::play(int loops) { return Mix_PlayMusic(_handle, loops) == 0; }

bool Music::fadeIn(int ms, int loops) { return Mix_FadeInMusic(_handle, loops, ms) == 0; }

bool Music::fadeIn(int ms, int loops, double position) {
    return Mix_FadeInMusicPos(_handle, loops, ms, position) == 0;
}

MusicType Music::type() const {
    // The mixer answers a null handle with the type of whatever music plays.
    if (!valid()) {
        return MusicType::None;
    }
    return static_cast<MusicType>(Mix_GetMusicType(_handle));
}

bool Music::position(double value) {
    // Rewinds first, so the seek starts from the stream's beginning.
    Mix_RewindMusic();
    return Mix_SetMusicPosition(value) == 0;
}

void Music::rewind() { Mix_RewindMusic(); }

void Music::stop() { Mix_RewindMusic(); }

void Music::pause() { Mix_PauseMusic(); }

void Music::resume() { Mix_ResumeMusic(); }

// -1 only queries the volume; a mixer value of 64 gives 0.5.
float Music::volume() { return detail::fromMixerVolume(Mix_VolumeMusic(-1)); }

// 0.5 sends 64; 1.5 sends 192, which the mixer caps.
void Music::volume(float value) { Mix_VolumeMusic(detail::toMixerVolume(value)); }

bool Music::isPlaying() { return Mix_PlayingMusic() == 1; }

bool Music::isPaused() { return Mix_PausedMusic() == 1; }

FadingStatus Music::fadingStatus() { return static_cast<FadingStatus>(Mix_FadingMusic()); }

}  // namespace vela
