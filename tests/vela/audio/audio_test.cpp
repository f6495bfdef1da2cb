// Music and Sound on SDL's dummy audio driver, with a WAV written here and an
// OGG and a FLAC made by sox at build time.
#include "vela/audio/music.hpp"
#include "vela/audio/sound.hpp"

#include "platform/exception.hpp"
#include "tests/support/casename.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using vela::FadingStatus;
using vela::Music;
using vela::MusicType;
using vela::Sound;

namespace fs = std::filesystem;

// The number of files this process has open, where the system shows it (-1 elsewhere).
long openFileCount() {
#ifndef __linux__
    return -1;
#endif
    // The error_code overloads keep a missing or unreadable directory from throwing; the count
    // stops at the first error.
    std::error_code error;
    const fs::path descriptors = "/proc/self/fd";
    if (!fs::is_directory(descriptors, error)) return -1;
    long count = 0;
    // The iterator's own descriptor is one of the entries, but it is there on every call, so two
    // counts still compare fairly.
    for (fs::directory_iterator it(descriptors, error), end; !error && it != end; it.increment(error)) ++count;
    return count;
}

// Little-endian order puts the low byte first: 0x1234 with 2 bytes gives 0x34 and then 0x12.
void putLE(std::vector<char>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

// A 16-bit PCM mono WAV of a 440 Hz tone.
void writeWav(const fs::path& path, double seconds) {
    constexpr std::uint32_t rate = 44100;
    // 2.0 seconds give 88200 samples, which is 176400 data bytes.
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    std::vector<char> file;
    file.insert(file.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size counts everything after this field: the 36 header bytes up to the data, plus
    // the samples. That is 36 + 176400 = 176436 for two seconds.
    putLE(file, 36 + samples * 2, 4);
    file.insert(file.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    putLE(file, 16, 4);        // fmt chunk size
    putLE(file, 1, 2);         // PCM
    putLE(file, 1, 2);         // mono
    putLE(file, rate, 4);      // sample rate
    putLE(file, rate * 2, 4);  // bytes a second
    putLE(file, 2, 2);         // block align
    putLE(file, 16, 2);        // bits a sample
    file.insert(file.end(), {'d', 'a', 't', 'a'});
    putLE(file, samples * 2, 4);
    for (std::uint32_t i = 0; i < samples; ++i) {
        // An amplitude of 12000 stays well inside the int16 range of ±32767.
        const double v = 12000.0 * std::sin(2.0 * 3.14159265358979 * 440.0 * i / rate);
        // Going through int16 to uint16 keeps the two's-complement bits of negative samples.
        putLE(file, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)), 2);
    }
    // The temporary stream closes at the end of the statement, so the file is complete before any
    // test loads it.
    std::ofstream(path, std::ios::binary).write(file.data(), static_cast<std::streamsize>(file.size()));
}

class Audio : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_TRUE(Music::load()) << Music::error();
        // A directory per process id keeps processes that run at the same time from sharing files.
        dir = fs::temp_directory_path() / ("frostrun-audio-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        wav = (dir / "tone.wav").string();
        writeWav(wav, 2.0);
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        SDL_Quit();
        fs::remove_all(dir);
    }
    // Music and channel volumes belong to the whole process, so each test leaves them halted and
    // at full volume. ChannelVolumeIsTruncatedToTheMixerScale relies on this when it checks that
    // channel 2 is still at MIX_MAX_VOLUME.
    void TearDown() override {
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        Mix_VolumeMusic(MIX_MAX_VOLUME);
        Mix_Volume(-1, MIX_MAX_VOLUME);
    }

    static inline fs::path dir;
    static inline std::string wav;
    static inline const std::string ogg = FROSTRUN_TEST_OGG;
    static inline const std::string flac = FROSTRUN_TEST_FLAC;
};

TEST(AudioTypes, OwnTheirHandleAndAreNotCopied) {
    static_assert(!std::is_copy_constructible_v<Music> && !std::is_copy_assignable_v<Music>);
    static_assert(!std::is_copy_constructible_v<Sound> && !std::is_copy_assignable_v<Sound>);
    static_assert(std::is_nothrow_move_constructible_v<Music> && std::is_nothrow_move_assignable_v<Music>);
    static_assert(std::is_nothrow_move_constructible_v<Sound> && std::is_nothrow_move_assignable_v<Sound>);
    static_assert(sizeof(MusicType) == 1 && sizeof(FadingStatus) == 1);
}

TEST_F(Audio, DeviceOpensAt44100HzStereo16Bit) {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    ASSERT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1);
    EXPECT_EQ(frequency, 44100);
    EXPECT_EQ(format, AUDIO_S16LSB);
    EXPECT_EQ(channels, 2);
}


TEST_F(Audio, MusicReportsTheFormatOfItsFile) {
    const struct {
        std::string path;
        MusicType type;
    } cases[] = {{wav, MusicType::Wav}, {ogg, MusicType::Ogg}, {flac, static_cast<MusicType>(8)}};
    for (const auto& c : cases) {
        Music music(c.path);
        ASSERT_TRUE(music.valid()) << c.path << ": " << Music::error();
        EXPECT_EQ(music.type(), c.type) << c.path;
    }
}

TEST_F(Audio, MusicPlaysPausesResumesAndRewinds) {
    Music music(ogg);
    ASSERT_TRUE(music.valid()) << Music::error();
    EXPECT_FALSE(Music::isPlaying());
    ASSERT_TRUE(music.play(-1)) << Music::error();
    EXPECT_TRUE(Music::isPlaying());
    EXPECT_FALSE(Music::isPaused());
    EXPECT_EQ(Music::fadingStatus(), FadingStatus::NoFading);

    Music::pause();
    EXPECT_TRUE(Music::isPaused());
    Music::resume();
    EXPECT_FALSE(Music::isPaused());

    // Stopping rewinds: the music goes on from its beginning.
    Music::stop();
    EXPECT_TRUE(Music::isPlaying());
    EXPECT_TRUE(Music::position(0.25)) << Music::error();
    EXPECT_TRUE(Music::isPlaying());
    Music::rewind();
    EXPECT_TRUE(Music::isPlaying());
}

TEST_F(Audio, MusicFadesIn) {
    Music music(ogg);
    ASSERT_TRUE(music.fadeIn(2000, 1)) << Music::error();
    EXPECT_EQ(Music::fadingStatus(), FadingStatus::FadingIn);
    // Halting between the calls makes the second fade start from silence rather than join the
    // first one.
    Mix_HaltMusic();
    ASSERT_TRUE(music.fadeIn(2000, 1, 0.5)) << Music::error();
    EXPECT_EQ(Music::fadingStatus(), FadingStatus::FadingIn);
    EXPECT_TRUE(Music::isPlaying());
}

TEST_F(Audio, InvalidMusicFailsToPlay) {
    Music music(ogg);
    ASSERT_TRUE(music.play(-1));
    Music missing((dir / "missing.ogg").string());
    EXPECT_FALSE(missing.play(1));
    EXPECT_FALSE(missing.fadeIn(100, 1));
    EXPECT_FALSE(missing.fadeIn(100, 1, 0.0));
    // Not the type of the music that is playing.
    EXPECT_EQ(missing.type(), MusicType::None);
}

// The value handed to the volume call, the level the mixer is expected to show on its 0 to 128
// scale, and the value expected back, which is that level divided by 128.
struct VolumeCase {
    float value;
    int mixer;
    float readBack;
};

std::ostream& operator<<(std::ostream& out, const VolumeCase& c) {
    return out << c.value << " sets " << c.mixer << ", reads " << c.readBack;
}

class MixerVolume : public Audio, public testing::WithParamInterface<VolumeCase> {};

// For example, 0.999 × 128 = 127.872, which the mixer keeps as 127, and 127/128 reads back as
// 0.9921875.
TEST_P(MixerVolume, MusicVolumeIsTruncatedToTheMixerScale) {
    const VolumeCase& c = GetParam();
    Music::volume(c.value);
    EXPECT_EQ(Mix_VolumeMusic(-1), c.mixer);
    EXPECT_EQ(Music::volume(), c.readBack);
}

TEST_P(MixerVolume, ChannelVolumeIsTruncatedToTheMixerScale) {
    const VolumeCase& c = GetParam();
    Sound::setVolume(c.value, 3);
    EXPECT_EQ(Mix_Volume(3, -1), c.mixer);
    EXPECT_EQ(Sound::getVolume(3), c.readBack);
    EXPECT_EQ(Mix_Volume(2, -1), MIX_MAX_VOLUME);  // other channels untouched
}

// ByPrintedForm names each case from the operator<< output above, so each case must print
// differently.
INSTANTIATE_TEST_SUITE_P(
    Values, MixerVolume,
    testing::Values(VolumeCase{0.5f, 64, 0.5f}, VolumeCase{0.25f, 32, 0.25f}, VolumeCase{0.999f, 127, 0.9921875f},
                    VolumeCase{1.0f, 128, 1.0f}, VolumeCase{0.0f, 0, 0.0f},
                    VolumeCase{0.0078f, 0, 0.0f},          // 0.998: truncated, not rounded
                    VolumeCase{0.3f, 38, 0.296875f},       // 38.4
                    VolumeCase{2.0f, 128, 1.0f},           // the mixer caps it
                    VolumeCase{1e30f, 128, 1.0f},          // beyond int: saturated, then capped
                    VolumeCase{-0.5f, 128, 1.0f},          // negative: a query, nothing changes
                    VolumeCase{NAN, 128, 1.0f}),           // nothing changes
    testsupport::ByPrintedForm());

TEST_F(Audio, SoundPlaysOnAChannelAndPauses) {
    // The second pass expects exactly one channel playing after its first play. The first pass's
    // channels must therefore have stopped when its Sound went out of scope.
    for (const std::string& path : {wav, ogg}) {
        Sound sound(path);
        ASSERT_TRUE(sound.valid()) << path << ": " << Sound::error();
        const int channel = sound.play(-1, 2, -1);
        ASSERT_EQ(channel, 2) << Sound::error();
        EXPECT_EQ(Sound::isPlaying(2), 1);
        EXPECT_EQ(Sound::isPlaying(1), 0);
        EXPECT_EQ(Sound::isPlaying(-1), 1);
        EXPECT_EQ(Sound::fadingStatus(2), FadingStatus::NoFading);
        Sound::pause(2);
        EXPECT_EQ(Sound::isPaused(2), 1);
        Sound::resume(2);
        EXPECT_EQ(Sound::isPaused(2), 0);
        Sound::stop(2);
        EXPECT_EQ(Sound::isPlaying(2), 0);

        // Channel 5 is asked for explicitly, and the returned channel must be 5 for the fading
        // check below to read the right channel.
        const int faded = sound.fadeIn(1000, 0, 5, 1500);
        ASSERT_EQ(faded, 5) << Sound::error();
        EXPECT_EQ(Sound::fadingStatus(5), FadingStatus::FadingIn);
        EXPECT_GE(sound.play(), 0);  // any free channel
        EXPECT_EQ(Sound::isPlaying(-1), 2);
    }
}

// Channel 1 plays the other Sound, yet disposing this one stops it too; the other Sound stays
// valid.
TEST_F(Audio, DisposingASoundHaltsEveryChannel) {
    Sound one(wav);
    Sound other(ogg);
    ASSERT_EQ(one.play(-1, 1, -1), 1);
    ASSERT_EQ(other.play(-1, 4, -1), 4);
    other.dispose();
    EXPECT_FALSE(other.valid());
    EXPECT_EQ(Sound::isPlaying(1), 0);
    EXPECT_EQ(Sound::isPlaying(4), 0);
    EXPECT_TRUE(one.valid());
}

TEST_F(Audio, DisposeTwiceDoesNothingTheSecondTime) {
    Music music(ogg);
    ASSERT_TRUE(music.play(-1));
    music.dispose();
    EXPECT_FALSE(music.valid());
    EXPECT_EQ(music.handle(), nullptr);
    music.dispose();  // a second free would be caught by the address sanitizer
    EXPECT_FALSE(music.valid());

    Sound sound(wav);
    ASSERT_TRUE(sound.valid());
    sound.dispose();
    sound.dispose();
    EXPECT_FALSE(sound.valid());
    // A disposed Sound gives a negative channel instead of playing.
    EXPECT_FALSE(sound.play() >= 0);
}

// fromMusic and fromChunk adopt an existing handle. A move leaves the source invalid, and a null
// handle gives an invalid object.
TEST_F(Audio, MovesHandOverTheHandle) {
    Mix_Music* raw = Mix_LoadMUS(ogg.c_str());
    ASSERT_NE(raw, nullptr) << Mix_GetError();
    Music music = Music::fromMusic(raw);
    EXPECT_EQ(music.handle(), raw);
    Music moved(std::move(music));
    EXPECT_FALSE(music.valid());  // NOLINT(bugprone-use-after-move): the moved-from state is the point
    EXPECT_EQ(moved.handle(), raw);
    Music target(wav);
    target = std::move(moved);  // releases the WAV music, takes the OGG one
    EXPECT_EQ(target.handle(), raw);

    Mix_Chunk* chunk = Mix_LoadWAV(wav.c_str());
    ASSERT_NE(chunk, nullptr) << Mix_GetError();
    Sound sound = Sound::fromChunk(chunk);
    EXPECT_EQ(sound.handle(), chunk);
    Sound other(ogg);
    other = std::move(sound);
    EXPECT_EQ(other.handle(), chunk);
    EXPECT_FALSE(sound.valid());  // NOLINT(bugprone-use-after-move)
    EXPECT_FALSE(Music::fromMusic(nullptr).valid());
    EXPECT_FALSE(Sound::fromChunk(nullptr).valid());
}

TEST_F(Audio, MissingFilesGiveInvalidObjectsAndTheReason) {
    const std::string path = (dir / "no-such-file.ogg").string();
    // Clearing the error first makes sure the file name found in the message comes from this load.
    SDL_ClearError();
    Music music(path);
    EXPECT_FALSE(music.valid());
    EXPECT_NE(Music::error().find("no-such-file.ogg"), std::string::npos) << Music::error();

    SDL_ClearError();
    Sound sound(path);
    EXPECT_FALSE(sound.valid());
    EXPECT_NE(Sound::error().find("no-such-file.ogg"), std::string::npos) << Sound::error();

    // Files that are there but are no audio, in or out of a known container:
    // each gets a reason and is closed again (on Windows an open file cannot
    // be removed; on Linux the process's open descriptors are counted).
    for (const char* content : {"not a sound at all", "RIFF but nothing after"}) {
        SCOPED_TRACE(content);
        const fs::path junk = dir / "junk.wav";
        // The temporary stream closes before the count below, so the writer's descriptor is not in
        // it.
        std::ofstream(junk) << content;
        const long openBefore = openFileCount();
        SDL_ClearError();
        EXPECT_FALSE(Sound(junk.string()).valid());
        EXPECT_FALSE(Sound::error().empty());
        // On systems without /proc/self/fd both counts are -1, so this check passes there and only
        // the removal below checks the file was closed.
        EXPECT_EQ(openFileCount(), openBefore);
        std::error_code removal;
        EXPECT_TRUE(fs::remove(junk, removal)) << removal.message();
    }
}

TEST_F(Audio, FadingStatusOfEveryChannelIsAProgrammingError) {
    // Asking the fading status of all channels at once (-1) throws AssertError rather than
    // returning a status.
    EXPECT_THROW(Sound::fadingStatus(-1), platform::AssertError);
}

}  // namespace
