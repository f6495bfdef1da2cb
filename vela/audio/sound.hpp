// Sound: one sound effect, loaded whole into memory and played on the mixer's
// channels.
//
// A Sound owns its mixer sample (Mix_Chunk) and releases it in `dispose()`,
// which the destructor calls. Disposing halts every channel first, also the
// ones that play other sounds, so that no channel plays a freed sample. A file
// that fails to load gives an object that is not `valid()`; `error()` tells
// why. The channel operations are static; channel -1 means every channel
// (or, for `play`, the first free one).
#pragma once

#include "vela/audio/musictype.hpp"
#include "vela/core/idisposable.hpp"
#include "vela/core/iverifiable.hpp"

#include <SDL2/SDL_mixer.h>

#include <string>

namespace vela {

class Sound : public virtual IVerifiable, public virtual IDisposable {
public:
    /// Loads the file at `path` (UTF-8), opened with mode "rb".
    explicit Sound(const std::string& path);
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;
    Sound(Sound&& other) noexcept;
    Sound& operator=(Sound&& other) noexcept;
    virtual ~Sound();

    /// A Sound owning `chunk` (which may be null: then it is not valid).
    static Sound fromChunk(Mix_Chunk* chunk);
    /// A copy of SDL2's (and the mixer's) last error text.
    static std::string error();

    virtual Mix_Chunk* handle() const { return _handle; }
    bool valid() const override { return _handle != nullptr; }
    /// When valid: halts every channel, frees the sample, forgets the handle.
    void dispose() override;

    /// Plays on `channel` (-1: the first free one) `loops` + 1 times, for at
    /// most `maxTicks` ms (-1: no limit). The channel used, or -1 on failure.
    virtual int play(int loops = 0, int channel = -1, int maxTicks = -1);
    virtual int fadeIn(int ms, int loops = 0, int channel = -1, int maxTicks = -1);

    static void stop(int channel);
    static void pause(int channel);
    static void resume(int channel);
    /// The channel's volume, 0 to 1 (-1: the average of all channels).
    static float getVolume(int channel);
    /// `value` × 128, truncated, becomes the channel's volume (-1: every channel).
    static void setVolume(float value, int channel);
    /// The mixer's answer: for -1 the number of channels playing.
    static int isPlaying(int channel);
    static int isPaused(int channel);
    /// The fading state of one channel; -1 is a programming error.
    static FadingStatus fadingStatus(int channel);

private:
    explicit Sound(Mix_Chunk* chunk) noexcept : _handle(chunk) {}

    Mix_Chunk* _handle = nullptr;
};

}  // namespace vela
