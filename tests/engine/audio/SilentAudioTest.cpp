/*
 * Checks the audio backend that makes no sound but keeps track of what would be playing. A test
 * usually writes small sounds into the fixture's folder, builds SilentAudio on it and moves the
 * clock by hand. Effects are followed through the handles PlayEffect returns, and the single music
 * track through its name. The fixture collects logged warnings and errors, so the tests can also
 * count complaints.
 */
#include "engine/audio/AudioFixture.h"
#include "engine/audio/SilentAudio.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Advances like the frame loop does, one 60 Hz frame at a time.
void Advance(SilentAudio& audio, double seconds) {
    // Rounded to whole frames, 0.2 s being 12 of them. Truncating could lose a frame when the
    // product falls just below a whole number.
    for (long frame = std::lround(seconds * 60.0); frame > 0; --frame) audio.Advance(1.0f / 60.0f);
}

class SilentAudioTest : public tests::AudioFixture {};

TEST_F(SilentAudioTest, EffectsPlayForTheLengthTheirPagesGive) {
    AddFile("short.ogg", tests::OggBytes(44100, 2, 11025));  // 0.25 s
    AddFile("long.ogg", tests::OggBytes(22050, 1, 33075));   // 1.5 s
    SilentAudio audio(Folder());
    for (const auto& [name, seconds] : {std::pair{"short", 0.25}, std::pair{"long", 1.5}}) {
        SCOPED_TRACE(name);
        const SoundHandle handle = audio.PlayEffect(name, false);
        ASSERT_TRUE(handle.IsValid());
        // Looks on both sides of the end with a margin of three frames, so rounding in the summed
        // clock does not matter. For 0.25 s that is 12 frames, still playing, then 6 more to 0.3
        // s, when it is over.
        Advance(audio, seconds - 0.05);
        EXPECT_TRUE(audio.IsPlaying(handle));
        Advance(audio, 0.1);
        EXPECT_FALSE(audio.IsPlaying(handle));
        EXPECT_EQ(audio.ActiveEffects(), 0U);
    }
    EXPECT_TRUE(problems.empty());
}

TEST_F(SilentAudioTest, LoopsPlayUntilStoppedAndStaleHandlesAreHarmless) {
    AddSound("reel", 0.2);
    SilentAudio audio(Folder());
    const SoundHandle looped = audio.PlayEffect("reel", true);
    const SoundHandle once = audio.PlayEffect("reel", false);
    // Time for 25 lengths of the sound: the loop has started over many times, and the single one
    // has ended by itself, which leaves its handle stale.
    Advance(audio, 5.0);
    EXPECT_TRUE(audio.IsPlaying(looped));
    EXPECT_FALSE(audio.IsPlaying(once));

    audio.Stop(looped);
    EXPECT_FALSE(audio.IsPlaying(looped));
    // Three kinds of handle that name nothing are tried here: stopped already, ended by itself,
    // and never given out.
    audio.Stop(looped);
    audio.Stop(once);
    audio.Pause(once);
    audio.Resume(SoundHandle{});
    // A new effect gets a new handle; the stale ones never name it.
    const SoundHandle next = audio.PlayEffect("reel", true);
    EXPECT_FALSE(audio.IsPlaying(looped));
    EXPECT_TRUE(audio.IsPlaying(next));
    audio.StopAll();
    EXPECT_FALSE(audio.IsPlaying(next));
}

TEST_F(SilentAudioTest, PausedEffectsAndTheApplicationPauseHoldTheirPlace) {
    AddSound("splash", 1.0);
    SilentAudio audio(Folder());
    const SoundHandle handle = audio.PlayEffect("splash", false);
    // Only running time counts: 0.5 s here and 0.4 s later make 0.9 of the 1.0 s, and the last 0.2
    // s goes past the end. Either wait of 3.0 s would finish the sound if it counted.
    Advance(audio, 0.5);
    audio.Pause(handle);
    // A paused effect reports that it is not playing, yet its handle stays good for Resume.
    EXPECT_FALSE(audio.IsPlaying(handle));
    Advance(audio, 3.0);
    audio.Resume(handle);
    EXPECT_TRUE(audio.IsPlaying(handle));

    // Away in the background: still playing as far as the game knows, but time stands still.
    audio.SetApplicationPaused(true);
    Advance(audio, 3.0);
    EXPECT_TRUE(audio.IsPlaying(handle));
    audio.SetApplicationPaused(false);
    Advance(audio, 0.4);
    EXPECT_TRUE(audio.IsPlaying(handle));
    Advance(audio, 0.2);
    EXPECT_FALSE(audio.IsPlaying(handle));
}

TEST_F(SilentAudioTest, MusicPlaysPausesAndIsReplaced) {
    AddSound("bg", 2.0);
    AddSound("bg_night", 1.0);
    SilentAudio audio(Folder());
    EXPECT_FALSE(audio.MusicPlaying());
    EXPECT_EQ(audio.MusicName(), "");

    audio.PlayMusic("bg", true);
    // Three and a half lengths of the 2.0 s track, so it plays on only because it loops.
    Advance(audio, 7.0);
    EXPECT_TRUE(audio.MusicPlaying());
    audio.PauseMusic();
    EXPECT_FALSE(audio.MusicPlaying());
    // A pause keeps the name, whereas StopMusic further down clears it.
    EXPECT_EQ(audio.MusicName(), "bg");
    audio.ResumeMusic();
    EXPECT_TRUE(audio.MusicPlaying());

    // Takes over without a stop in between and runs from its own start: at 0.9 s it still plays,
    // at 1.1 s its 1.0 s are over.
    audio.PlayMusic("bg_night", false);
    EXPECT_EQ(audio.MusicName(), "bg_night");
    Advance(audio, 0.9);
    EXPECT_TRUE(audio.MusicPlaying());
    Advance(audio, 0.2);
    EXPECT_FALSE(audio.MusicPlaying());

    audio.PlayMusic("bg", true);
    audio.StopMusic();
    EXPECT_FALSE(audio.MusicPlaying());
    EXPECT_EQ(audio.MusicName(), "");
    // Unknown music leaves no music rather than the previous track.
    audio.PlayMusic("bg", true);
    audio.PlayMusic("nope", true);
    EXPECT_FALSE(audio.MusicPlaying());
    EXPECT_EQ(audio.MusicName(), "");
}

TEST_F(SilentAudioTest, UnknownAndBrokenSoundsAreLoggedOnceEach) {
    AddSound("Coin", 0.3);
    // Starts like a page but is no stream. It is still listed among the names below and is refused
    // only when played.
    AddFile("broken.ogg", "OggS....junk");
    AddFile("notes.txt", "not a sound");
    AddFile("Tap.wav", "RIFF");  // left by an older build: not one of the sounds
    SilentAudio audio(Folder());
    // Names come without their extension, and the order is compared too: a capital C sorts before
    // a small b.
    EXPECT_EQ(audio.SoundNames(), (std::vector<std::string>{"Coin", "broken"}));
    // Twelve refused requests leave three log lines, one for each name. "Gong" counts once
    // although it is asked for both as an effect and as music.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(audio.PlayEffect("Gong", false).IsValid());
        EXPECT_FALSE(audio.PlayEffect("broken", true).IsValid());
        EXPECT_FALSE(audio.PlayEffect("coin", false).IsValid());  // names are case-sensitive
        audio.PlayMusic("Gong", true);
    }
    EXPECT_EQ(problems.size(), 3U);
    EXPECT_EQ(ProblemsMentioning("'Gong'"), 1U);
    EXPECT_EQ(ProblemsMentioning("broken.ogg"), 1U);
    EXPECT_EQ(ProblemsMentioning("'coin'"), 1U);
    // Refused requests are remembered too, so a dump shows what the game asked for.
    ASSERT_FALSE(audio.Recent().empty());
    EXPECT_EQ(audio.Recent().back().name, "Gong");
    EXPECT_TRUE(audio.Recent().back().music);
    EXPECT_FALSE(audio.Recent().back().played);
}

TEST_F(SilentAudioTest, AMissingFolderIsOneErrorAndSilence) {
    SilentAudio audio(Folder() + "/absent");
    EXPECT_TRUE(audio.SoundNames().empty());
    EXPECT_FALSE(audio.PlayEffect("Tap", false).IsValid());
    // One problem for the folder and one for the sound asked of it. Asserted, because the next
    // line reads the first entry.
    ASSERT_EQ(problems.size(), 2U);
    EXPECT_NE(problems[0].find("absent"), std::string::npos);
}

TEST_F(SilentAudioTest, EffectsBeyondTheChannelsAreDropped) {
    AddSound("Bubble", 0.5);
    SilentAudio audio(Folder());
    std::vector<SoundHandle> handles;
    // Takes every channel; looped effects hold theirs until they are stopped.
    for (int i = 0; i < Audio::kEffectChannels; ++i) handles.push_back(audio.PlayEffect("Bubble", true));
    for (const SoundHandle handle : handles) EXPECT_TRUE(audio.IsPlaying(handle));
    EXPECT_FALSE(audio.PlayEffect("Bubble", false).IsValid());
    EXPECT_FALSE(audio.PlayEffect("Bubble", false).IsValid());
    // Two effects were dropped, but the warning comes once.
    EXPECT_EQ(ProblemsMentioning("busy"), 1U);
    // One freed channel is enough for the next effect. The index needs kEffectChannels to be at
    // least 4.
    audio.Stop(handles[3]);
    EXPECT_TRUE(audio.PlayEffect("Bubble", false).IsValid());
}

TEST_F(SilentAudioTest, DumpShowsMusicEffectsAndRecentRequests) {
    AddSound("bg", 4.0);
    AddSound("Underwater", 1.0);
    SilentAudio audio(Folder());
    audio.PlayMusic("bg", true);
    const SoundHandle handle = audio.PlayEffect("Underwater", true);
    audio.Pause(handle);
    // As many requests as the list can hold push out the two made before. Each effect is stopped
    // at once, so the channels do not fill up and the paused one is the only effect left to dump.
    for (std::size_t i = 0; i < SilentAudio::kRecentCapacity; ++i)
        audio.Stop(audio.PlayEffect("Underwater", false));

    const nlohmann::json state = audio.DumpState();
    EXPECT_EQ(state["music"],
              (nlohmann::json{{"name", "bg"}, {"loop", true}, {"playing", true}, {"paused", false}}));
    EXPECT_EQ(state["effects"],
              (nlohmann::json::array({{{"name", "Underwater"}, {"loop", true}, {"paused", true}}})));
    // Only the latest requests are kept: the music and the looped effect have dropped out.
    ASSERT_EQ(state["recent"].size(), SilentAudio::kRecentCapacity);
    // The first entry would still be the music if nothing had dropped out. "played" tells whether
    // the request was accepted, so it stays true after the effect is stopped.
    EXPECT_EQ(state["recent"][0],
              (nlohmann::json{{"name", "Underwater"}, {"loop", false}, {"music", false}, {"played", true}}));
}

}  // namespace
}  // namespace engine
