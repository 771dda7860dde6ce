#include "engine/audio/AudioFixture.h"
#include "engine/backend/sdl/SdlMixerAudio.h"
#include "engine/io/BackgroundLoader.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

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
    // Works `job` on a background loader's worker, as the loading screen does; its delivery is handed
    // back for the test to make, or not.
    static std::function<void()> WorkOnLoader(LoadJob job) {
        std::function<void()> deliver = std::move(job.deliver);
        job.deliver = {};
        std::vector<LoadJob> jobs;
        jobs.push_back(std::move(job));
        BackgroundLoader loader(std::move(jobs));
        loader.DeliverAll();
        return deliver;
    }
};

TEST_F(SdlMixerAudioTest, PlaysEffectsAndMusicOnTheMixer) {
    UseDriver("dummy");
    SdlMixerAudio audio(Folder());
    ASSERT_TRUE(audio.StartDevice()) << (problems.empty() ? "" : problems[0]);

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
    EXPECT_FALSE(audio.StartDevice());
    EXPECT_FALSE(audio.StartDevice());
    EXPECT_EQ(problems.size(), 1U);
    EXPECT_EQ(audio.SoundNames(), (std::vector<std::string>{"Underwater", "bg"}));

    const SoundHandle handle = audio.PlayEffect("Underwater", false);
    EXPECT_TRUE(audio.IsPlaying(handle));
    for (int frame = 0; frame < 40; ++frame) audio.Advance(1.0f / 60.0f);
    EXPECT_FALSE(audio.IsPlaying(handle));
    EXPECT_EQ(audio.DumpState()["device"], false);
}

TEST_F(SdlMixerAudioTest, MusicAskedForBeforeTheDeviceOpensGoesOnThere) {
    UseDriver("dummy");
    struct Case {
        const char* label;
        bool play, pause, stop, away;
        std::string music;  // what the device plays once open
        bool playing;
    };
    const Case cases[] = {
        {"playing", true, false, false, false, "bg", true},
        {"paused by the game", true, true, false, false, "bg", false},
        {"stopped", true, false, true, false, "", false},
        {"never asked for", false, false, false, false, "", false},
        {"the application away", true, false, false, true, "bg", true},
    };
    for (const Case& c : cases) {
        SdlMixerAudio audio(Folder());
        EXPECT_FALSE(audio.HasDevice()) << c.label;
        audio.SetMusicVolume(0.25f);
        audio.SetEffectsVolume(0.5f);
        if (c.play) audio.PlayMusic("bg", true);
        if (c.pause) audio.PauseMusic();
        if (c.stop) audio.StopMusic();
        audio.SetApplicationPaused(c.away);
        ASSERT_TRUE(audio.StartDevice()) << c.label;
        EXPECT_EQ(audio.MusicName(), c.music) << c.label;
        EXPECT_EQ(audio.MusicPlaying(), c.playing) << c.label;
        EXPECT_FLOAT_EQ(audio.MusicVolume(), 0.25f) << c.label;
        EXPECT_FLOAT_EQ(audio.EffectsVolume(), 0.5f) << c.label;
        audio.SetApplicationPaused(false);
        if (c.pause) audio.ResumeMusic();
        EXPECT_EQ(audio.MusicPlaying(), !c.music.empty()) << c.label;
    }
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(SdlMixerAudioTest, TheFirstSoundLoadOpensTheDeviceOnTheWorkerAndItsDeliveryPlaysOnIt) {
    UseDriver("dummy");
    SdlMixerAudio audio(Folder());
    const SoundHandle early = audio.PlayEffect("Underwater", true);
    audio.PlayMusic("bg", true);
    const std::function<void()> deliver = WorkOnLoader(audio.PreloadJob("Underwater"));
    EXPECT_FALSE(audio.HasDevice());  // until the main thread takes it over
    deliver();
    ASSERT_TRUE(audio.HasDevice());
    EXPECT_TRUE(audio.MusicPlaying());
    EXPECT_FALSE(audio.IsPlaying(early));  // an effect asked for before is not played late
    const SoundHandle later = audio.PlayEffect("Underwater", true);
    EXPECT_TRUE(audio.IsPlaying(later));
    audio.Stop(early);  // a handle given out before names none of the device's effects
    EXPECT_TRUE(audio.IsPlaying(later));
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(SdlMixerAudioTest, ADeviceOpenedByALoadStoppedBeforeItsDeliveryIsClosedWithTheService) {
    UseDriver("dummy");
    {
        SdlMixerAudio audio(Folder());
        const std::function<void()> neverDelivered = WorkOnLoader(audio.PreloadJob("Underwater"));
        EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0U);
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0U);
}

TEST_F(SdlMixerAudioTest, WithoutASoundLoadTheDeviceOpensOnceTheFirstFrameIsShown) {
    UseDriver("dummy");
    SdlMixerAudio audio(Folder());
    audio.PlayMusic("bg", true);
    audio.Advance(1.0f / 60.0f);  // the first frame's update, before it is shown
    EXPECT_FALSE(audio.HasDevice());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0U);
    audio.Advance(1.0f / 60.0f);
    ASSERT_TRUE(audio.HasDevice());
    EXPECT_TRUE(audio.MusicPlaying());
}

TEST_F(SdlMixerAudioTest, MixesInMonoOnlyWhenEverySoundIsMono) {
    UseDriver("dummy");
    struct Case {
        const char* what;
        int extraChannels;  // channels of one more sound beside the fixture's two mono ones; 0 for none
        bool broken;        // that sound's file is not Ogg at all
        int mixed;
    };
    const Case cases[] = {
        {"only mono sounds", 0, false, 1},
        {"one stereo sound among them", 2, false, 2},
        {"one with six channels", 6, false, 2},
        {"a broken file plays nothing, so it does not count", 0, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tests::TempFolder sounds;
        const auto add = [&](const std::string& name, const std::string& bytes) {
            std::ofstream(sounds.File(name + ".ogg"), std::ios::binary) << bytes;
        };
        add("Underwater", tests::OggBytes(8000, 1, 4000));
        add("bg", tests::OggBytes(8000, 1, 8000));
        if (c.extraChannels > 0) add("Wide", tests::OggBytes(8000, c.extraChannels, 4000));
        if (c.broken) add("Broken", "RIFF, not a sound");
        SdlMixerAudio audio(sounds.Path().string());
        ASSERT_TRUE(audio.StartDevice());
        EXPECT_EQ(audio.OutputChannels(), c.mixed);
        // A mono mix still plays every sound, a wide one folded down by the mixer.
        EXPECT_TRUE(audio.IsPlaying(audio.PlayEffect("Underwater", true)));
        if (c.extraChannels > 0) {
            EXPECT_TRUE(audio.IsPlaying(audio.PlayEffect("Wide", true)));
        }
    }
}

}  // namespace
}  // namespace engine
