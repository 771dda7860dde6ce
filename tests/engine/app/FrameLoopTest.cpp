#include "engine/anim/ClipPlayer.h"
#include "engine/app/EventPump.h"
#include "engine/app/FrameLoop.h"
#include "engine/core/Component.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/net/HttpClient.h"
#include "engine/sequence/Awaiters.h"
#include "engine/tween/Tweener.h"

#include "support/TestScene.h"
#include <gtest/gtest.h>

#include <string>
#include <string_view>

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

/// Every kind of thing a frame runs, each writing its name into one journal.
class PhaseJournal : public ::testing::Test {
protected:
    struct Pump final : engine::EventPump {
        explicit Pump(tests::Journal& log) : journal(log) {}
        bool PumpEvents() override {
            journal.push_back("events");
            return true;
        }
        bool FrameShown() const override { return true; }
        tests::Journal& journal;
    };
    struct Systems final : engine::FrameSystem {
        explicit Systems(tests::Journal& log) : journal(log) {}
        void OnFixedStep(float /*step*/) override { journal.push_back("physics"); }
        void OnInput() override { journal.push_back("taps"); }
        void OnUpdate(float /*deltaTime*/) override { journal.push_back("systems"); }
        void OnRender() override { journal.push_back("render"); }
        tests::Journal& journal;
    };
    /// Made in the second frame: it starts in the third, and goes at its end.
    struct Doomed final : engine::Component {
        void Start() override { journal->push_back("Start"); }
        void OnDestroy() override { journal->push_back("OnDestroy"); }
        tests::Journal* journal = nullptr;
    };
    /// Its second Update sets up what the third frame shows: a reply, sequences, a tween and an object
    /// that starts late and is destroyed.
    struct Behaviour final : engine::Component {
        void FixedUpdate() override { journal->push_back("FixedUpdate"); }
        void Start() override { journal->push_back("Start"); }
        void Update() override {
            journal->push_back("Update");
            if (++updates == 2) SetUpThirdFrame();
            if (updates == 3) GetScene().Destroy(*doomed);
        }
        void LateUpdate() override { journal->push_back("LateUpdate"); }
        void SetUpThirdFrame() {
            // Not http: it fails at once, so its completion is ready for the next frame's drain.
            http->Get("file:///nowhere", [this](engine::HttpResponse) { journal->push_back("http reply"); });
            StartSequence(AtNextFixedStep());
            StartSequence(AtNextFrameAndItsEnd());
            engine::Tweener::Of(GetScene())
                .Float(
                    GetGameObject(), 0.0f, 1.0f, 0.01f, [](float) {}, engine::Ease::Linear,
                    [this] { journal->push_back("tween done"); });
            doomed = &GetScene().Create("doomed");
            doomed->Add<Doomed>().journal = journal;
        }
        engine::Sequence AtNextFixedStep() {
            co_await engine::NextFixedStep();
            journal->push_back("fixed-step sequence");
        }
        engine::Sequence AtNextFrameAndItsEnd() {
            co_await engine::NextFrame();
            journal->push_back("sequence");
            co_await engine::EndOfFrame();
            journal->push_back("end of frame");
        }

        tests::Journal* journal = nullptr;
        engine::HttpClient* http = nullptr;
        engine::GameObject* doomed = nullptr;
        int updates = 0;
    };

    PhaseJournal() {
        scene.GetTime().SetFixedDeltaTime(0.02f);
        scene.GetServices().http = &http;
        loop.SetEventPump(&pump);
        loop.AddSystem(systems);
        Behaviour& behaviour = scene.Create("behaviour").Add<Behaviour>();
        behaviour.journal = &journal;
        behaviour.http = &http;
        // Made after the behaviour, and still advanced before its Update: a phase, not creation order.
        engine::ClipPlayer& clips = scene.Create("clips").Add<engine::ClipPlayer>();
        engine::AnimationClip clip;
        clip.name = "wave";
        clip.duration = 1.0f;
        clip.events = {{0.03f, "crest"}};
        clips.AddClip(clip);
        clips.OnEvent(
            [this](std::string_view, std::string_view event) { journal.push_back(std::string(event)); });
        scene.Begin();
        clips.Play("wave");
    }

    tests::Journal journal;
    engine::HttpClient http;
    engine::Scene scene;
    engine::Input input;
    engine::FrameLoop loop{scene, &input};
    Pump pump{journal};
    Systems systems{journal};
};

TEST_F(PhaseJournal, EveryPhaseOfAFrameRunsInTheLoopsOrderForEveryBackend) {
    // The first frame lasts no time: no physics step yet, and the clip stays at its start.
    loop.RunFrame(1.0 / 60.0, true);
    EXPECT_EQ(journal,
              (tests::Journal{"events", "Start", "taps", "Update", "systems", "LateUpdate", "render"}));
    loop.RunFrame(1.0 / 60.0, true);
    journal.clear();
    loop.RunFrame(1.0 / 60.0, true);
    EXPECT_EQ(journal,
              (tests::Journal{"events", "http reply", "FixedUpdate", "physics", "fixed-step sequence",
                              "Start", "taps", "crest", "Update", "sequence", "tween done", "systems",
                              "LateUpdate", "render", "end of frame", "OnDestroy"}));
}

TEST_F(PhaseJournal, APumpThatEndsTheApplicationRunsNothingOfTheFrame) {
    struct Closing final : engine::EventPump {
        bool PumpEvents() override { return false; }
        bool FrameShown() const override { return true; }
    } closing;
    loop.SetEventPump(&closing);
    EXPECT_FALSE(loop.RunFrame(1.0 / 60.0, true));
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(scene.GetTime().FrameCount(), 0);
}

}  // namespace
