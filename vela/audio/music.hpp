// Music: one music track streamed by SDL2_mixer; one plays at a time.
//
// A Music owns its mixer handle (Mix_Music) and releases it in `dispose()`,
// which the destructor calls. A file that fails to load gives an object that
// is not `valid()`; `error()` tells why. The static operations act on the
// mixer's one music stream, whichever Music is playing. The audio device is
// opened once with `load()` (the window does that when asked for the mixer).
#pragma once

#include "vela/audio/musictype.hpp"
#include "vela/core/idisposable.hpp"
#include "vela/core/iverifiable.hpp"

#include <SDL2/SDL_mixer.h>

#include <string>

namespace vela {

class Music : public virtual IVerifiable, public virtual IDisposable {
public:
    /// Loads the file at `path` (UTF-8) with Mix_LoadMUS.
    explicit Music(const std::string& path);
    Music(const Music&) = delete;
    Music& operator=(const Music&) = delete;
    Music(Music&& other) noexcept;
    Music& operator=(Music&& other) noexcept;
    virtual ~Music();

    /// A Music owning `handle` (which may be null: then it is not valid).
    static Music fromMusic(Mix_Music* handle);

    /// Opens the audio device: 44100 Hz, signed 16-bit little-endian, stereo,
    /// chunks of 4096 samples. True when the mixer succeeded.
    static bool load();
    /// A copy of SDL2's (and the mixer's) last error text.
    static std::string error();

    virtual Mix_Music* handle() const { return _handle; }
    bool valid() const override { return _handle != nullptr; }
    /// When valid: rewinds the stream (`stop()`), frees the music, forgets the handle.
    void dispose() override;

    /// Plays `loops` times as the mixer counts them (-1: for ever). True on success.
    virtual bool play(int loops);
    virtual bool fadeIn(int ms, int loops);
    /// Fades in from `position` (seconds for most formats).
    virtual bool fadeIn(int ms, int loops, double position);
    /// The format of this music; None when not valid.
    virtual MusicType type() const;

    /// Rewinds, then seeks the music stream to `value`. True on success.
    static bool position(double value);
    static void rewind();
    /// Rewinds the stream: playing music goes on from its beginning.
    static void stop();
    static void pause();
    static void resume();
    /// The music volume, 0 to 1.
    static float volume();
    /// Sets the music volume: `value` × 128, truncated, goes to the mixer.
    static void volume(float value);
    static bool isPlaying();
    static bool isPaused();
    static FadingStatus fadingStatus();

private:
    explicit Music(Mix_Music* handle) noexcept : _handle(handle) {}

    Mix_Music* _handle = nullptr;
};

}  // namespace vela
