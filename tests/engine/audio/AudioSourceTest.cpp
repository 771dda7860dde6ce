/*
 * Checks audio sources against a silent backend whose clock the fixture moves. The fixture writes
 * the sounds, gives the backend to the scene as its audio service and begins the scene. The tests
 * then compare what a source says of itself with what the backend holds. Time should pass through
 * Frames, which moves the scene and the audio clock together.
 */
#include "engine/audio/AudioFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudio.h"

#include "support/TestScene.h"
#include <gtest/gtest.h>

#include <optional>

namespace engine {
namespace {

class AudioSourceTest : public tests::AudioFixture {
protected:
    void SetUp() override {
        // The base goes first, so its log sink also catches problems from the setup below.
        AudioFixture::SetUp();
        AddSound("Catch", 0.5);
        AddSound("Underwater", 1.0);
        AddSound("bg", 3.0);
        AddSound("bg_storm", 3.0);
        // Optional so that the backend can be built here, after its sounds are written, and not
        // along with the members.
        audio.emplace(Folder());
        test.scene.GetServices().audio = &*audio;
        test.scene.Begin();
    }

    AudioSource& Source(const char* clip, bool loop = false) {
        AudioSource& source = test.scene.Create(clip).Add<AudioSource>();
        source.clip = clip;
        source.loop = loop;
        return source;
    }
    // Frames with the audio clock moved as the application moves it.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            test.Frames(1);
            audio->Advance(static_cast<float>(tests::TestScene::kFrame));
        }
    }

    std::optional<SilentAudio> audio;  // outlives the scene, whose sources stop it when destroyed
    tests::TestScene test;
};

TEST_F(AudioSourceTest, PlaysStopsPausesAndEnds) {
    AudioSource& source = Source("Catch");
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    // The sound runs for 20 + 8 = 28 frames before the last check that it plays and for 32 before
    // it must be over; the 60 paused frames count for nothing.
    Frames(20);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.IsPaused());
    Frames(60);
    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());
    Frames(8);
    EXPECT_TRUE(source.IsPlaying());
    Frames(4);  // 0.5 s of sound in all
    EXPECT_FALSE(source.IsPlaying());

    // Playing again restarts rather than adding a second voice.
    source.Play();
    source.Play();
    EXPECT_EQ(audio->ActiveEffects(), 1U);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(audio->ActiveEffects(), 0U);
}

TEST_F(AudioSourceTest, PlayOnAwakeAndDeactivationFollowTheObject) {
    AudioSource& source = Source("Underwater", true);
    source.playOnAwake = true;
    GameObject& object = source.GetGameObject();
    // The component was added to an active object before the flag was set, so the object goes off
    // and on again to let the flag act.
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
    // Long enough for the 1.0 s clip to run out, so only looping keeps it playing.
    Frames(120);
    EXPECT_TRUE(source.IsPlaying());
    object.SetActive(false);
    EXPECT_EQ(audio->ActiveEffects(), 0U);

    object.SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
    test.scene.Destroy(object);
    // Destruction waits for the end of a frame, so one is run before looking.
    Frames(1);
    EXPECT_EQ(audio->ActiveEffects(), 0U);
}

TEST_F(AudioSourceTest, MusicSourcesShareTheOneTrack) {
    AudioSource& calm = Source("bg", true);
    AudioSource& storm = Source("bg_storm", true);
    // As music, both use the backend's single track and take no effect channel, which the last
    // check confirms.
    calm.music = storm.music = true;
    calm.Play();
    EXPECT_TRUE(calm.IsPlaying());
    EXPECT_EQ(audio->MusicName(), "bg");
    calm.Pause();
    EXPECT_FALSE(audio->MusicPlaying());
    calm.UnPause();
    EXPECT_TRUE(audio->MusicPlaying());

    storm.Play();
    // Nobody stopped calm: it has to notice that the track now plays another source's clip.
    EXPECT_FALSE(calm.IsPlaying());
    EXPECT_TRUE(storm.IsPlaying());
    // Stopping the replaced source leaves the other's music alone.
    calm.Stop();
    EXPECT_TRUE(audio->MusicPlaying());
    storm.Stop();
    EXPECT_FALSE(audio->MusicPlaying());
    EXPECT_EQ(audio->ActiveEffects(), 0U);
}

TEST_F(AudioSourceTest, WithoutAnAudioServiceNothingPlays) {
    // Each call below has to cope with the null service, and Play must not leave the source
    // claiming to play.
    test.scene.GetServices().audio = nullptr;
    AudioSource& source = Source("Catch");
    source.playOnAwake = true;
    source.Play();
    source.Pause();
    source.UnPause();
    source.SetVolume(0.5f);
    EXPECT_FALSE(source.IsPlaying());
    source.Stop();
}

}  // namespace
}  // namespace engine
