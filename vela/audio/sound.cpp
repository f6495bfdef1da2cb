#include "vela/audio/sound.hpp"

#include "platform/exception.hpp"
#include "vela/audio/mixervolume.hpp"

#include <SDL2/SDL_error.h>

#include <utility>

namespace vela {

namespace {

Mix_Chunk* loadChunk(const std::string& path) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file == nullptr) {
        // Keeps SDL's "Couldn't open <path>": the mixer would replace it with
        // a text about a null source that does not say which file is missing.
        return nullptr;
    }
    // The file is closed here rather than by the mixer: for data that no
    // built-in decoder claims and no optional decoder library can take, the
    // mixer returns without closing it and without an error text.
    SDL_ClearError();
    Mix_Chunk* chunk = Mix_LoadWAV_RW(file, 0);
    SDL_RWclose(file);
    if (chunk == nullptr && *SDL_GetError() == '\0') SDL_SetError("Unrecognized audio format");
    return chunk;
}

}  // namespace

Sound::Sound(const std::string& path) : _handle(loadChunk(path)) {}

Sound::Sound(Sound&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}

Sound& Sound::operator=(Sound&& other) noexcept {
    if (this != &other) {
        dispose();
        _handle = std::exchange(other._handle, nullptr);
    }
    return *this;
}

Sound::~Sound() { Sound::dispose(); }

Sound Sound::fromChunk(Mix_Chunk* chunk) { return Sound(chunk); }

std::string Sound::error() { return SDL_GetError(); }

void Sound::dispose() {
    if (!valid()) {
        return;
    }
    stop(-1);
    Mix_FreeChunk(_handle);
    _handle = nullptr;
}

int Sound::play(int loops, int channel, int maxTicks) {
    return Mix_PlayChannelTimed(channel, _handle, loops, maxTicks);
}

int Sound::fadeIn(int ms, int loops, int channel, int maxTicks) {
    return Mix_FadeInChannelTimed(channel, _handle, loops, ms, maxTicks);
}

void Sound::stop(int channel) { Mix_HaltChannel(channel); }

void Sound::pause(int channel) { Mix_Pause(channel); }

void Sound::resume(int channel) { Mix_Resume(channel); }

float Sound::getVolume(int channel) { return detail::fromMixerVolume(Mix_Volume(channel, -1)); }

void Sound::setVolume(float value, int channel) { Mix_Volume(channel, detail::toMixerVolume(value)); }

int Sound::isPlaying(int channel) { return Mix_Playing(channel); }

int Sound::isPaused(int channel) { return Mix_Paused(channel); }

FadingStatus Sound::fadingStatus(int channel) {
    FR_ASSERT(channel != -1, "Sound::fadingStatus takes one channel, not -1 (all channels)");
    return static_cast<FadingStatus>(Mix_FadingChannel(channel));
}

}  // namespace vela
