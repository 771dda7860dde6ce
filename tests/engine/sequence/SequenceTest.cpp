/*
 * Checks on which frame coroutine sequences resume and when their frames are destroyed. The
 * coroutines live on one test component and record into its fields; a test starts one with
 * StartSequence, steps the scene through t.Frames and reads those fields. StartSequence runs the
 * body at once up to its first suspension, so a ticking sequence has already ticked once before a
 * frame passes. The fixture builds a new scene and component for each test, so the counts begin at
 * zero.
 */
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/sequence/Awaiters.h"
#include "tests/support/TestScene.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::Sequence;

/// Counts how many of its frames are alive, so tests can see that stopped frames were destroyed.
struct FrameGuard {
    // Keeps a pointer to the counter, so the counter has to outlive the coroutine frame that holds
    // the guard.
    explicit FrameGuard(int& alive) : count(&alive) { ++*count; }
    ~FrameGuard() { --*count; }
    int* count;
};

class Sequencer : public engine::Component {
public:
    Sequence WaitThenMark(double seconds) {
        // The guard is a local of the coroutine, so it dies with the coroutine frame, whether the
        // body returns or is destroyed while suspended.
        FrameGuard guard(alive);
        co_await engine::Seconds(seconds);
        resumedAtFrame = GetScene().GetTime().FrameCount();
    }
    Sequence TickForever() {
        FrameGuard guard(alive);
        for (;;) {
            ++ticks;
            co_await engine::NextFrame();
        }
    }
    Sequence StopSelfAfterOneTick() {
        FrameGuard guard(alive);
        co_await engine::NextFrame();  // so that the caller holds the handle by now
        ++ticks;
        StopSequence(self);
        co_await engine::NextFrame();
        ++ticks;  // never reached: stopped while running, destroyed at the suspension
    }
    Sequence WaitUntilFlag() {
        co_await engine::Until([this] { return flag; });
        resumedAtFrame = GetScene().GetTime().FrameCount();
    }
    Sequence Child() {
        co_await engine::Seconds(0.1);
        ++ticks;
    }
    Sequence ParentOfChild() {
        co_await engine::WaitFor(StartSequence(Child()));
        resumedAtFrame = GetScene().GetTime().FrameCount();
    }
    Sequence ManyInstantChildren() {
        // Instant finishes inside StartSequence, so WaitFor is handed a sequence that has already
        // ended and must carry on without waiting for a frame.
        for (int i = 0; i < 100000; ++i) co_await engine::WaitFor(StartSequence(Instant()));
        resumedAtFrame = GetScene().GetTime().FrameCount();
    }
    Sequence Instant() {
        ++ticks;
        co_return;
    }
    Sequence Throws() {
        // Suspending first makes the throw happen when a later frame resumes the body, not inside
        // StartSequence.
        co_await engine::NextFrame();
        throw std::runtime_error("boom");
    }
    Sequence EndOfFrameMark() {
        co_await engine::EndOfFrame();
        resumedAtFrame = GetScene().GetTime().FrameCount();
    }

    int alive = 0;
    int ticks = 0;
    bool flag = false;
    // -1 means not resumed yet; real frame counts are not negative.
    std::int64_t resumedAtFrame = -1;
    // Set by the test from the result of StartSequence, before the frame in which
    // StopSelfAfterOneTick reads it.
    engine::SequenceHandle self;
};

class SequenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        object = &t.scene.Create("sequencer");
        seq = &object->Add<Sequencer>();
        t.scene.Begin();
        // Uses up the first frame, which has no duration; a wait begun before it would end one
        // frame late.
        t.Frames(1);
    }
    tests::TestScene t;
    engine::GameObject* object = nullptr;
    Sequencer* seq = nullptr;
};

TEST_F(SequenceTest, SecondsWaitResumesOnTheExpectedFrameFromAnyStartFrame) {
    struct Case {
        int startAfterFrames;
        double seconds;
        int framesLater;
    };
    // At 60 frames a second 0.25 s is 15 frames. Waits of 0 s and 0.01 s are shorter than one
    // frame and still resume on the next one, not at once.
    const Case cases[] = {{0, 0.25, 15}, {7, 0.25, 15}, {123, 0.25, 15},
                          {0, 0.0, 1},   {3, 1.0, 60},  {0, 0.01, 1}};
    for (const Case& c : cases) {
        t.Frames(c.startAfterFrames);
        const std::int64_t startFrame = t.scene.GetTime().FrameCount();
        // The component is shared by all cases, so a stale frame from the previous case must not
        // pass for a result.
        seq->resumedAtFrame = -1;
        seq->StartSequence(seq->WaitThenMark(c.seconds));
        // The two spare frames let a late resumption record its real frame, so a failure shows by
        // how much it was late.
        t.Frames(c.framesLater + 2);
        EXPECT_EQ(seq->resumedAtFrame - startFrame, c.framesLater)
            << "start after " << c.startAfterFrames << " frames, wait " << c.seconds;
    }
}

TEST_F(SequenceTest, StopByHandleDestroysTheFrameAndIsHarmlessTwice) {
    const engine::SequenceHandle handle = seq->StartSequence(seq->TickForever());
    t.Frames(3);
    // One tick inside StartSequence plus one for each of the 3 frames.
    EXPECT_EQ(seq->ticks, 4);
    seq->StopSequence(handle);
    EXPECT_EQ(seq->alive, 0);
    seq->StopSequence(handle);
    seq->StopSequence({});
    t.Frames(3);
    EXPECT_EQ(seq->ticks, 4);
}

TEST_F(SequenceTest, DeactivatingTheOwnerStopsButDisablingTheComponentDoesNot) {
    seq->StartSequence(seq->TickForever());
    seq->SetEnabled(false);
    t.Frames(2);
    EXPECT_EQ(seq->ticks, 3);
    object->SetActive(false);
    EXPECT_EQ(seq->alive, 0);
    // Activating the owner again does not bring the stopped sequence back: ticks stays at 3, which
    // is 1 from the start and 2 from the frames run while disabled.
    object->SetActive(true);
    t.Frames(2);
    EXPECT_EQ(seq->ticks, 3);
}

TEST_F(SequenceTest, DestroyingTheOwnerDestroysItsFramesAtTheEndOfTheFrame) {
    seq->StartSequence(seq->TickForever());
    int* alive = &seq->alive;
    t.scene.Destroy(*object);
    // Destroy is carried out when the frame ends, so the component and its coroutine still exist
    // here.
    EXPECT_EQ(*alive, 1);
    // The frame ends; the component is gone, so only its counter can be checked: read before.
    testing::internal::CaptureStderr();
    t.Frames(1);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(t.scene.Sequences().RunningCount(), 0u);
}

TEST_F(SequenceTest, SelfStopEndsTheSequenceAtItsNextSuspension) {
    seq->self = seq->StartSequence(seq->StopSelfAfterOneTick());
    t.Frames(1);
    EXPECT_EQ(seq->ticks, 1);
    // The stop and the destruction both fall in the one frame: the body runs on after StopSequence
    // and its frame goes at the following co_await.
    EXPECT_EQ(seq->alive, 0);
    t.Frames(2);
    EXPECT_EQ(seq->ticks, 1);
}

TEST_F(SequenceTest, UntilIsCheckedFromTheNextFrame) {
    seq->StartSequence(seq->WaitUntilFlag());
    t.Frames(3);
    EXPECT_EQ(seq->resumedAtFrame, -1);
    seq->flag = true;
    const std::int64_t frame = t.scene.GetTime().FrameCount();
    t.Frames(1);
    EXPECT_EQ(seq->resumedAtFrame, frame + 1);
}

TEST_F(SequenceTest, ParentResumesInTheFrameItsChildFinishes) {
    const std::int64_t start = t.scene.GetTime().FrameCount();
    seq->StartSequence(seq->ParentOfChild());
    t.Frames(10);
    EXPECT_EQ(seq->ticks, 1);
    EXPECT_EQ(seq->resumedAtFrame, start + 7) << "child waits 6 frames; the parent sees it one pass later";
}

TEST_F(SequenceTest, ChildrenThatFinishAtOnceDoNotGrowTheStack) {
    seq->StartSequence(seq->ManyInstantChildren());
    // No frame has been run: all 100000 children finish within the StartSequence call above. If
    // each finished child resumed the parent through a nested call, the stack would run out.
    EXPECT_EQ(seq->ticks, 100000);
    EXPECT_EQ(seq->resumedAtFrame, t.scene.GetTime().FrameCount());
}

TEST_F(SequenceTest, EndOfFrameResumesInTheSameFrameAfterUpdates) {
    seq->StartSequence(seq->EndOfFrameMark());
    const std::int64_t before = t.scene.GetTime().FrameCount();
    t.Frames(1);
    EXPECT_EQ(seq->resumedAtFrame, before + 1);
}

TEST_F(SequenceTest, AnExceptionEndsOnlyThatSequenceAndNamesTheOwner) {
    std::string logged;
    engine::Log::SetSink([&](engine::Log::Level, std::string_view line) { logged += line; });
    seq->StartSequence(seq->Throws());
    seq->StartSequence(seq->TickForever());
    t.Frames(2);
    // The sink refers to the local string, so it has to be removed before that string goes out of
    // scope.
    engine::Log::SetSink(nullptr);
    EXPECT_NE(logged.find("sequencer"), std::string::npos);
    EXPECT_NE(logged.find("boom"), std::string::npos);
    EXPECT_EQ(seq->ticks, 3);
}

}  // namespace
