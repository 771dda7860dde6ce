/*
 * Checks frame pacing against a simulated clock: a test advances a local time by the work of a
 * frame, hands it to FrameShown as the moment of presentation and adds the returned wait in
 * seconds, so nothing really sleeps. Log lines are captured by the fixture, which lets a test
 * check that a fallback was reported as well as taken. The cases cover the choice of interval,
 * pacing without vsync, and the decision whether claimed vsync can be relied on.
 */
#include "engine/backend/sdl/FramePacer.h"
#include "engine/core/Log.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace {

constexpr double kSixtieth = 1.0 / 60.0;

class FramePacerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink captures `this`, so TearDown has to remove it before the fixture is destroyed;
        // a later log line would otherwise write to a dead string.
        engine::Log::SetSink(
            [this](engine::Log::Level, std::string_view line) { logged += std::string(line) + "\n"; });
    }
    void TearDown() override { engine::Log::SetSink(nullptr); }

    // Shows `frames` frames that each take `work` seconds, sleeping what the pacer asks cut to whole
    // milliseconds (as SDL_Delay does); returns the time at the end.
    static double RunFrames(engine::FramePacer& pacer, int frames, double work, double start = 0.0) {
        double now = start;
        for (int i = 0; i < frames; ++i) {
            now += work;
            // Cutting to milliseconds makes nearly every sleep too short: a wait of 13.67 ms
            // becomes 13 ms. The next FrameShown sees the earlier time and has to ask for the
            // missing part.
            now += std::floor(pacer.FrameShown(now) * 1000.0) / 1000.0;
        }
        return now;
    }

    std::string logged;
};

TEST_F(FramePacerTest, RefreshRatesOutsideTheUsableRangeFallBackToSixty) {
    struct Case {
        int reported;
        double interval;
        bool logs;
    };
    // Both ends of the range, 20 and 500, are accepted, and 19 is the first rate refused below it.
    // A reported 0 also gives sixty, but without a log line.
    for (const Case c :
         {Case{0, kSixtieth, false}, Case{60, kSixtieth, false}, Case{144, 1.0 / 144.0, false},
          Case{20, 1.0 / 20.0, false}, Case{500, 1.0 / 500.0, false}, Case{19, kSixtieth, true},
          Case{-3, kSixtieth, true}, Case{100000, kSixtieth, true}}) {
        logged.clear();
        const engine::FramePacer pacer(true, c.reported);
        EXPECT_DOUBLE_EQ(pacer.Interval(), c.interval) << c.reported << " Hz";
        EXPECT_EQ(logged.find(std::to_string(c.reported) + " Hz is outside") != std::string::npos, c.logs)
            << logged;
    }
}

TEST_F(FramePacerTest, WithoutVsyncFramesAverageTheRefreshRateDespiteMillisecondSleeps) {
    engine::FramePacer pacer(false, 60);
    EXPECT_TRUE(pacer.Pacing());
    // One frame goes first so that the measured stretch starts from a schedule already running.
    // With 3 ms of work, sleeps that never made up the cut would give 16 ms frames and 9.6 s in
    // total, far outside the tolerance.
    const double start = RunFrames(pacer, 1, 0.003);
    const double end = RunFrames(pacer, 600, 0.003, start);
    EXPECT_NEAR(end - start, 10.0, 0.02) << "600 frames at 60 Hz";
}

TEST_F(FramePacerTest, ALateFrameIsNotMadeUpWithABurst) {
    engine::FramePacer pacer(false, 60);
    double now = 0.0;
    pacer.FrameShown(now);
    now += 0.1;  // a stall of six intervals
    EXPECT_EQ(pacer.FrameShown(now), 0.0) << "a late frame goes on at once";
    now += 0.002;
    // The schedule restarts at the late frame: shown at 0.1 s, the next is due at about 0.1167 s,
    // so at 0.102 s some 14.7 ms remain.
    EXPECT_NEAR(pacer.FrameShown(now), kSixtieth - 0.002, 1e-9) << "and the next waits a whole interval";
}

TEST_F(FramePacerTest, RealVsyncIsTrustedAndClaimedVsyncThatDoesNotWaitIsPaced) {
    struct Case {
        const char* what;
        double frameSeconds;  // present to present
        bool paced;
    };
    for (const Case c : {Case{"waits for the display", kSixtieth, false},
                         Case{"a little faster than the display", kSixtieth * 0.8, false},
                         Case{"returns at once", 0.005, true}}) {
        logged.clear();
        engine::FramePacer pacer(true, 60);
        double now = 0.0;
        auto run = [&](int frames) {
            const double start = now;
            for (int i = 0; i < frames; ++i) {
                now += c.frameSeconds;
                now += pacer.FrameShown(now);
            }
            return now - start;
        };
        // Twice the probe length leaves room for the decision to fall within this run. Its
        // duration is checked only for the unpaced cases, since pacing may set in partway.
        const double probing = run(2 * engine::FramePacer::kProbeFrames);
        EXPECT_EQ(pacer.Pacing(), c.paced) << c.what;
        if (!c.paced) {
            EXPECT_NEAR(probing, 2 * engine::FramePacer::kProbeFrames * c.frameSeconds, 1e-9) << c.what;
        }
        // Sixty paced frames take a full second although the work alone is 0.3 s; at 0.8 of the
        // interval, unpaced frames take 0.8 s.
        EXPECT_NEAR(run(60), c.paced ? 1.0 : 60 * c.frameSeconds, 1e-6) << c.what;
        EXPECT_EQ(logged.find("vsync is claimed but frames take") != std::string::npos, c.paced) << logged;
    }
}

TEST_F(FramePacerTest, OnlyAHardwareRendererReportingVsyncIsTrustedToWait) {
    struct Case {
        std::uint32_t flags;
        const char* name;
        bool waits;
    };
    constexpr std::uint32_t kVsync = SDL_RENDERER_PRESENTVSYNC;
    for (const Case c : {Case{kVsync | SDL_RENDERER_ACCELERATED, "opengles2", true},
                         Case{kVsync | SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE, "opengl", true},
                         Case{SDL_RENDERER_ACCELERATED, "opengles2", false},
                         Case{kVsync | SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE, "software", false},
                         Case{kVsync | SDL_RENDERER_SOFTWARE, "a driver of our own", false},
                         Case{kVsync, "software", false}, Case{0, "software", false}}) {
        EXPECT_EQ(engine::FramePacer::VsyncWaits(c.flags, c.name), c.waits) << c.name << " flags " << c.flags;
    }
}

TEST_F(FramePacerTest, OccasionalShortFramesKeepVsyncTrusted) {
    engine::FramePacer pacer(true, 60);
    double now = 0.0;
    // The average frame is (2 + 3 * 16.67) / 4 = 13 ms, about 0.78 of the interval, so single
    // short frames must not be enough to start pacing.
    for (int i = 0; i < 10 * engine::FramePacer::kProbeFrames; ++i) {
        now += i % 4 == 0 ? 0.002 : kSixtieth;  // a quarter of the presents return early
        EXPECT_EQ(pacer.FrameShown(now), 0.0);
    }
    EXPECT_FALSE(pacer.Pacing());
}

}  // namespace
