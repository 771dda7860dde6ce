#include "engine/app/FrameLoop.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

namespace {

struct StepCounter : engine::Component {
    void FixedUpdate() override { ++steps; }
    int steps = 0;
};

TEST(FrameLoopTest, PhysicsStepsFollowGameTimeWhateverTheFrameRate) {
    struct Case {
        double fps;
        int expectedSteps;  // in one second at a fixed step of 0.02 s
    };
    const Case cases[] = {{60.0, 50}, {30.0, 50}, {144.0, 50}, {50.0, 50}, {20.0, 50}};
    for (const Case& c : cases) {
        engine::Scene scene;
        engine::FrameLoop loop(scene);
        auto& counter = scene.Create("counter").Add<StepCounter>();
        scene.Begin();
        loop.RunFrame(0.0, false);  // the first frame has no duration
        const int frames = static_cast<int>(c.fps);
        for (int i = 0; i < frames; ++i) loop.RunFrame(1.0 / c.fps, false);
        EXPECT_EQ(counter.steps, c.expectedSteps) << c.fps << " fps";
    }
}

TEST(FrameLoopTest, AHitchIsClampedAndDoesNotBurstIntoManySteps) {
    engine::Scene scene;
    engine::FrameLoop loop(scene);
    auto& counter = scene.Create("counter").Add<StepCounter>();
    scene.Begin();
    loop.RunFrame(0.0, false);
    loop.RunFrame(30.0, false);  // the app came back after half a minute
    EXPECT_LE(counter.steps, engine::FrameLoop::kMaxFixedStepsPerFrame);
    EXPECT_LE(scene.GetTime().GameTime(), scene.GetTime().MaximumDeltaTime() + 1e-9);
}

}  // namespace
