/*
 * Exercises SmoothDamp, which moves a value towards a target one frame at a time, for plain floats
 * and for Vec2. The velocity is passed by reference and updated by each call, so the caller must
 * keep it between frames and hand the same variable back. The tests cover the approach itself, the
 * speed limit, the cases where smoothing or time is absent, and extreme inputs that must not
 * produce infinities or NaN.
 */
#include "engine/camera/DampedFollow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(DampedFollow, ConvergesWithoutOvershooting) {
    struct Case {
        float from, to, smoothTime, maxSpeed;
        int frames;
    };
    // The frame counts leave room to settle at 60 frames a second: 120 frames are 2 s, more than
    // six smoothing times of 0.3 s. In the last row 100 units at 50 a second take at least 2 s, or
    // 120 frames, and the other 120 are for settling.
    const Case cases[] = {
        {0.0f, 10.0f, 0.3f, DampedFollow::kUnlimited, 120},
        {5.0f, -20.0f, 1.0f, DampedFollow::kUnlimited, 600},
        {-1.0f, -1.5f, 0.05f, DampedFollow::kUnlimited, 30},
        {0.0f, 100.0f, 0.1f, 50.0f, 240},  // the speed limit slows it, then it settles
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        float value = c.from;
        float velocity = 0.0f;
        for (int frame = 0; frame < c.frames; ++frame) {
            const float next =
                DampedFollow::SmoothDamp(value, c.to, velocity, c.smoothTime, c.maxSpeed, kFrame);
            ASSERT_LE(std::abs(c.to - next), std::abs(c.to - value));  // always closer, never past
            ASSERT_LE(std::abs(velocity), c.maxSpeed * 1.0001f);
            value = next;
        }
        EXPECT_NEAR(value, c.to, 1e-2f);
    }
}

TEST(DampedFollow, TheSpeedLimitHolds) {
    float value = 0.0f;
    float velocity = 0.0f;
    for (int frame = 0; frame < 60; ++frame)
        value = DampedFollow::SmoothDamp(value, 100.0f, velocity, 0.2f, 3.0f, kFrame);
    // Sixty frames make one second, so a limit of 3 allows 3 units at most, with 1% for rounding.
    // The lower bound below shows that the limit is nearly used up rather than the motion being
    // stalled.
    EXPECT_LE(value, 3.0f * 1.01f);
    EXPECT_GT(value, 2.0f);
}

TEST(DampedFollow, ZeroSmoothingSnapsAndNoTimeHolds) {
    // A smoothing time that is zero, negative or NaN means a jump to the target. It takes
    // precedence over both the speed limit, 1 against a distance of 7, and a time step of zero,
    // and it clears the velocity.
    for (const float smoothTime : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        for (const float dt : {kFrame, 0.0f}) {
            float velocity = 7.0f;
            EXPECT_EQ(DampedFollow::SmoothDamp(3.0f, -4.0f, velocity, smoothTime, 1.0f, dt), -4.0f);
            EXPECT_EQ(velocity, 0.0f);
            Vec2 velocity2{1.0f, 2.0f};
            EXPECT_EQ(DampedFollow::SmoothDamp(Vec2{1, 1}, Vec2{-2, 5}, velocity2, smoothTime, 1.0f, dt),
                      (Vec2{-2, 5}));
            EXPECT_EQ(velocity2, (Vec2{}));
        }
    }
    float velocity = 2.0f;
    // With real smoothing, a zero step changes nothing: the velocity is kept too, so motion
    // resumes at the same speed after a pause.
    EXPECT_EQ(DampedFollow::SmoothDamp(3.0f, -4.0f, velocity, 0.5f, 10.0f, 0.0f), 3.0f);
    EXPECT_EQ(velocity, 2.0f);
}

TEST(DampedFollow, AwkwardInputsStayFinite) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        float smoothTime, maxSpeed, dt, velocity;
    };
    // Only finiteness is asked for, not a particular result. In the fast start row, squaring 1e20
    // already exceeds the range of a float, which matters wherever a vector's length is taken.
    const Case cases[] = {
        {"tiny smoothing", 1e-30f, kInf, kFrame, 0.0f}, {"endless smoothing", kInf, kInf, kFrame, 0.0f},
        {"huge step", 0.3f, kInf, 1e30f, 5.0f},         {"no speed", 0.3f, 0.0f, kFrame, 0.0f},
        {"NaN speed limit", 0.3f, kNaN, kFrame, 0.0f},  {"negative speed limit", 0.3f, -4.0f, kFrame, 3.0f},
        {"fast start", 0.3f, kInf, kFrame, 1e20f},      {"negative step", 0.3f, kInf, -1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float velocity = c.velocity;
        const float value = DampedFollow::SmoothDamp(1.0f, 9.0f, velocity, c.smoothTime, c.maxSpeed, c.dt);
        EXPECT_TRUE(std::isfinite(value) && std::isfinite(velocity)) << value << " " << velocity;
        Vec2 velocity2{c.velocity, -c.velocity};
        const Vec2 value2 =
            DampedFollow::SmoothDamp(Vec2{1, 1}, Vec2{9, -3}, velocity2, c.smoothTime, c.maxSpeed, c.dt);
        EXPECT_TRUE(std::isfinite(value2.x) && std::isfinite(value2.y));
        EXPECT_TRUE(std::isfinite(velocity2.x) && std::isfinite(velocity2.y));
    }
}

TEST(DampedFollow, VectorsMoveStraightAndLimitTheirSpeedAsAWhole) {
    Vec2 value{0, 0};
    Vec2 velocity{};
    // A 3-4-5 triangle, 50 units away, so every point on the way satisfies 4x = 3y. Limiting x and
    // y separately would let both run at 10 and leave that line.
    const Vec2 target{30, 40};
    for (int frame = 0; frame < 60; ++frame) {
        value = DampedFollow::SmoothDamp(value, target, velocity, 0.1f, 10.0f, kFrame);
        EXPECT_NEAR(value.x * 4.0f, value.y * 3.0f, 1e-3f);  // on the line to the target
    }
    EXPECT_LE(value.Length(), 10.0f * 1.01f);
    // About 40 units remain after the first second; at 10 a second they take at least 4 s, well
    // within these 10 s.
    for (int frame = 0; frame < 600; ++frame)
        value = DampedFollow::SmoothDamp(value, target, velocity, 0.1f, 10.0f, kFrame);
    EXPECT_NEAR(Vec2::Distance(value, target), 0.0f, 1e-2f);
}

}  // namespace
}  // namespace engine
