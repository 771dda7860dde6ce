/*
 * Checks how a particle effect emits, ages, moves and draws inside a small test scene. The fixture
 * builds a camera and an effect with a rate of zero and long-lived particles, then runs the first
 * frame; a test sets the fields it cares about, calls Play and steps the scene. Results are read
 * from the effect's own counters and state, or from the circles it draws, whose canvas positions
 * are turned back into world distances.
 */
#include "engine/camera/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/ParticleEffect.h"

#include "support/TestScene.h"
#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// Frame 0 of a test scene lasts no time, so every test runs it first and then counts 60 Hz frames.
class ParticleEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        camera = &test.scene.Create("Camera").Add<Camera>();
        camera->orthographicSize = 5.0f;  // 192 canvas pixels per world unit, origin at (540, 960)
        effect = &test.scene.Create("Effect").Add<ParticleEffect>();
        // Equal ends fix the lifetime, and 100 s outlasts the longest run here (120 frames, 2 s),
        // so counts do not shrink unless a test shortens it.
        effect->lifetime = {100.0f, 100.0f};
        effect->rate = 0.0f;
        test.scene.Begin();
        test.Frames(1);
    }

    // Draws into a fresh list, so a call sees just the current state. std::get throws on another
    // kind of shape, so the calling test fails if the effect draws anything but circles.
    std::vector<DrawList::Circle> Circles() const {
        DrawList list;
        effect->Draw(list, camera);
        std::vector<DrawList::Circle> circles;
        for (std::size_t i = 0; i < list.Size(); ++i)
            circles.push_back(std::get<DrawList::Circle>(list[i].shape));
        return circles;
    }

    tests::TestScene test;
    Camera* camera = nullptr;
    ParticleEffect* effect = nullptr;
};

// 45 per second over 30 frames is 22.5, and the expected 22 means a fraction of a particle is not
// emitted. Burst and rate add up: 3 + 6 * 2 s = 15.
TEST_F(ParticleEffectTest, EmitsTheBurstThenAtTheRate) {
    struct Case {
        float rate;
        int burst;
        int frames;
        std::size_t expected;
    };
    const Case cases[] = {
        {30.0f, 0, 60, 30}, {10.0f, 0, 60, 10}, {45.0f, 0, 30, 22}, {0.0f, 5, 60, 5}, {6.0f, 3, 120, 15}};
    effect->capacity = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rate) + "/s for " + std::to_string(c.frames) + " frames");
        // Particles of the previous case are still alive and would be counted in this one.
        effect->Clear();
        effect->rate = c.rate;
        effect->burst = c.burst;
        effect->Play();
        // The burst is out as soon as Play returns, before a frame has run.
        EXPECT_EQ(effect->ParticleCount(), static_cast<std::size_t>(c.burst));
        test.Frames(c.frames);
        EXPECT_EQ(effect->ParticleCount(), c.expected);
    }
}

TEST_F(ParticleEffectTest, ParticlesDieAfterTheirLifetime) {
    effect->lifetime = {0.5f, 0.5f};
    effect->burst = 10;
    effect->loop = false;
    effect->duration = 0.0f;
    effect->Play();
    // A life of 0.5 s is 30 frames. Checking at 29 and 31 keeps rounding in the summed frame times
    // from deciding the result.
    test.Frames(29);
    EXPECT_EQ(effect->ParticleCount(), 10U);
    EXPECT_TRUE(effect->IsPlaying());
    test.Frames(2);
    EXPECT_EQ(effect->ParticleCount(), 0U);
    // A one-shot effect is over once its last particle is gone.
    EXPECT_FALSE(effect->IsPlaying());
}

TEST_F(ParticleEffectTest, AOneShotEmitsForItsDurationOnly) {
    effect->loop = false;
    effect->duration = 0.5f;
    effect->rate = 60.0f;
    effect->Play();
    test.Frames(120);
    EXPECT_EQ(effect->ParticleCount(), 30U);
    EXPECT_FALSE(effect->IsEmitting());
    EXPECT_TRUE(effect->IsPlaying());  // its particles still live
    effect->Stop();
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_EQ(effect->ParticleCount(), 30U);  // stopping lets them finish
}

TEST_F(ParticleEffectTest, NeverExceedsItsPool) {
    effect->capacity = 8;
    effect->burst = 20;
    // About 16 particles a frame, twice the pool, so slots freed in a frame are filled again at
    // once.
    effect->rate = 1000.0f;
    effect->lifetime = {0.05f, 0.3f};
    effect->Play();
    for (int frame = 0; frame < 120; ++frame) {
        test.Frames(1);
        ASSERT_LE(effect->ParticleCount(), 8U);
        ASSERT_LE(Circles().size(), 8U);
    }
    EXPECT_EQ(effect->ParticleCount(), 8U);  // the rate refills every slot as soon as it frees
    EXPECT_EQ(effect->PoolSize(), 8U);
}

TEST_F(ParticleEffectTest, ParticlesFlyInsideTheCone) {
    effect->capacity = 200;
    effect->burst = 200;
    effect->direction = 90.0f;
    effect->spread = 90.0f;
    effect->speed = {1.0f, 2.0f};
    effect->Play();
    test.Frames(30);
    for (const DrawList::Circle& circle : Circles()) {
        // Canvas y grows downwards, so it is flipped to make up positive.
        const Vec2 offset{circle.centre.x - 540.0f, 960.0f - circle.centre.y};
        EXPECT_GT(offset.y, 0.0f);
        // A 90 degree spread around straight up leaves 45 degrees on either side, where |x| equals
        // y; the factor absorbs rounding at the edge.
        EXPECT_LE(std::abs(offset.x), offset.y * 1.0001f);
        // The fastest particle covers 2 units/s * 0.5 s = 1 unit, 192 pixels, with 1% to spare.
        EXPECT_LE(offset.Length(), 2.0f * 0.5f * 192.0f * 1.01f);
    }
}

TEST_F(ParticleEffectTest, WorldParticlesStayBehindWhileLocalOnesMoveWithTheObject) {
    effect->burst = 1;
    effect->speed = {0.0f, 0.0f};
    for (const ParticleEffect::Space space : {ParticleEffect::Space::World, ParticleEffect::Space::Local}) {
        effect->Clear();
        effect->space = space;
        effect->GetTransform().SetPosition({0, 0});
        effect->Play();
        // Moved after Play, so the burst was born at the origin. Two units down is 2 * 192 = 384
        // pixels further down the canvas, which only the local particle follows.
        effect->GetTransform().SetPosition({0, -2});
        test.Frames(1);
        ASSERT_EQ(Circles().size(), 1U);
        EXPECT_FLOAT_EQ(Circles()[0].centre.y,
                        space == ParticleEffect::Space::World ? 960.0f : 960.0f + 384.0f);
    }
}

TEST_F(ParticleEffectTest, GravitySizeAndColourActOverTheLife) {
    effect->burst = 1;
    effect->speed = {0.0f, 0.0f};
    effect->gravity = {0.0f, 2.0f};  // bubbles rise
    effect->lifetime = {1.0f, 1.0f};
    effect->startSize = 1.0f;
    effect->endSize = 0.0f;
    effect->startColor = Color{255, 255, 255, 255};
    effect->endColor = Color{255, 255, 255, 0};
    effect->Play();
    test.Frames(30);
    const std::vector<DrawList::Circle> circles = Circles();
    ASSERT_EQ(circles.size(), 1U);
    // Half-way: half the size, half the alpha, and risen about g t^2 / 2 = 0.25 units.
    EXPECT_NEAR(circles[0].radius, 0.25f * 192.0f, 1.0f);
    EXPECT_NEAR(circles[0].color.a, 128, 1);
    // Stepping 30 frames gives about 46 or 50 pixels instead of the exact 48, depending on whether
    // speed or position is updated first; 3 pixels of tolerance admit both.
    EXPECT_NEAR(960.0f - circles[0].centre.y, 0.25f * 192.0f, 3.0f);
}

TEST_F(ParticleEffectTest, DisablingClearsAndPlayOnAwakeRestarts) {
    effect->burst = 4;
    effect->playOnAwake = true;
    effect->Play();
    effect->GetGameObject().SetActive(false);
    // No frame runs between the switch and the checks, so clearing and restarting must happen
    // inside SetActive.
    EXPECT_EQ(effect->ParticleCount(), 0U);
    EXPECT_FALSE(effect->IsPlaying());
    effect->GetGameObject().SetActive(true);
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_EQ(effect->ParticleCount(), 4U);
}

}  // namespace
}  // namespace engine
