#include "engine/audio/AudioFixture.h"
#include "engine/backend/sdl/SdlMixerAudio.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

// SDL's dummy driver consumes sound without hardware, so these run on any machine; the driver
// that does not exist stands for a phone or desktop without a working device.
class SdlMixerAudioTest : public tests::AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        AddSound("Underwater", 0.5);
        AddSound("bg", 1.0);
    }
    void TearDown() override {
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        AudioFixture::TearDown();
    }
    static void UseDriver(const char* driver) {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    }
};

TEST_F(SdlMixerAudioTest, PlaysEffectsAndMusicOnTheMixer) {
    UseDriver("dummy");
    SdlMixerAudio audio(Folder());
    ASSERT_TRUE(audio.HasDevice()) << (problems.empty() ? "" : problems[0]);

    // Loops, so that nothing here depends on how fast the device plays.
    const SoundHandle first = audio.PlayEffect("Underwater", true);
    const SoundHandle second = audio.PlayEffect("Underwater", true, 0.5f);
    EXPECT_TRUE(audio.IsPlaying(first));
    audio.Pause(first);
    EXPECT_FALSE(audio.IsPlaying(first));
    audio.SetApplicationPaused(true);
    EXPECT_TRUE(audio.IsPlaying(second));
    audio.SetApplicationPaused(false);
    EXPECT_FALSE(audio.IsPlaying(first));  // coming back does not wake what the game paused
    audio.Resume(first);
    EXPECT_TRUE(audio.IsPlaying(first));
    audio.Stop(first);
    EXPECT_FALSE(audio.IsPlaying(first));
    EXPECT_TRUE(audio.IsPlaying(second));

    std::vector<SoundHandle> rest;
    for (int i = 1; i < Audio::kEffectChannels; ++i) rest.push_back(audio.PlayEffect("Underwater", true));
    for (const SoundHandle handle : rest) EXPECT_TRUE(audio.IsPlaying(handle));
    EXPECT_FALSE(audio.PlayEffect("Underwater", true).IsValid());
    audio.StopAll();
    EXPECT_FALSE(audio.IsPlaying(second));

    audio.PlayMusic("bg", true);
    EXPECT_TRUE(audio.MusicPlaying());
    audio.PauseMusic();
    EXPECT_FALSE(audio.MusicPlaying());
    audio.ResumeMusic();
    EXPECT_TRUE(audio.MusicPlaying());
    audio.StopMusic();
    EXPECT_FALSE(audio.MusicPlaying());

    EXPECT_FALSE(audio.PlayEffect("Gong", false).IsValid());
    EXPECT_FALSE(audio.PlayEffect("Gong", false).IsValid());
    EXPECT_EQ(ProblemsMentioning("'Gong'"), 1U);
}

TEST_F(SdlMixerAudioTest, WithoutADeviceItSaysSoOnceAndPlaysSilently) {
    UseDriver("no-such-driver");
    SdlMixerAudio audio(Folder());
    EXPECT_FALSE(audio.HasDevice());
    EXPECT_EQ(problems.size(), 1U);
    EXPECT_EQ(audio.SoundNames(), (std::vector<std::string>{"Underwater", "bg"}));

    const SoundHandle handle = audio.PlayEffect("Underwater", false);
    EXPECT_TRUE(audio.IsPlaying(handle));
    for (int frame = 0; frame < 40; ++frame) audio.Advance(1.0f / 60.0f);
    EXPECT_FALSE(audio.IsPlaying(handle));
    EXPECT_EQ(audio.DumpState()["device"], false);
}

}  // namespace
}  // namespace engine
