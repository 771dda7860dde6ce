/*
 * Runs a FollowTarget component inside a test scene and checks where its own object stands after
 * some frames. The fixture gives it a target before the scene begins; each test then moves or
 * destroys that target and steps frames.
 */
#include "engine/camera/FollowTarget.h"

#include "support/TestScene.h"
#include <gtest/gtest.h>

namespace engine {
namespace {

class FollowTargetTest : public ::testing::Test {
protected:
    void SetUp() override {
        rod = &test.scene.Create("Rod");
        follow = &test.scene.Create("Camera").Add<FollowTarget>();
        // Off zero sideways, so that a test can tell a kept x from one copied or reset.
        follow->GetTransform().SetPosition({0.5f, 0.0f});
        follow->SetTarget(&rod->GetTransform());
        test.scene.Begin();
    }

    Vec2 Position() const { return follow->GetTransform().Position(); }

    tests::TestScene test;
    GameObject* rod = nullptr;
    FollowTarget* follow = nullptr;
};

TEST_F(FollowTargetTest, WithoutSmoothingItLandsOnTheTargetEveryFrame) {
    follow->followX = false;
    for (const Vec2 at : {Vec2{2, -3}, Vec2{-1, -40}, Vec2{3, 0}}) {
        rod->GetTransform().SetPosition(at);
        test.Frames(1);
        EXPECT_EQ(Position(), (Vec2{0.5f, at.y}));  // sideways it keeps its own place
    }
}

TEST_F(FollowTargetTest, SmoothingLagsThenArrives) {
    follow->smoothTime = 0.25f;
    follow->offset = {0.0f, 1.0f};
    rod->GetTransform().SetPosition({4, -10});
    test.Frames(3);
    // The goal is the target's -10 plus the offset of 1, so -9; after three frames it must be
    // under way but not there.
    EXPECT_GT(Position().y, -9.0f);
    EXPECT_LT(Position().y, 0.0f);
    test.Frames(180);
    EXPECT_NEAR(Position().x, 4.0f, 1e-3f);
    EXPECT_NEAR(Position().y, -9.0f, 1e-3f);
}

TEST_F(FollowTargetTest, ADestroyedTargetLeavesItWhereItIs) {
    rod->GetTransform().SetPosition({1, -5});
    test.Frames(1);
    test.scene.Destroy(*rod);
    // Destruction takes effect at the end of a frame, so the second frame is the one that runs
    // without the target.
    test.Frames(2);
    EXPECT_EQ(Position(), (Vec2{1, -5}));
    // True even now: it tells that a target was set, not that the target still exists.
    EXPECT_TRUE(follow->HasTarget());
}

}  // namespace
}  // namespace engine
