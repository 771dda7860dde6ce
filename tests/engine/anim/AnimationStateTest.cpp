/*
 * Drives an animation state with chosen time steps and checks which notices it reports, in what
 * order, and what pose it gives a skeleton. Most tests set animations on tracks, call Update, and
 * compare the lines a recorder gathered or the handles the state returned. Listeners have to be
 * subscribed before the Update that is to reach them. The pose test also applies the state to a
 * skeleton, as its checks are on bone rotations.
 */
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace engine {
namespace {

// "Beat" loops over 1 s with events at its very start, in its middle and at its very end; "Once" plays
// 1 s with two events; "Turn" turns the arm from 0 to 90 degrees over 1 s.
constexpr const char* kTestSkeleton = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "rotation": 10}],
  "slots": [{"name": "arm", "bone": "arm", "attachment": {"image": "art/arm.svg", "width": 1, "height": 1}}],
  "animations": {
    "Beat": {"duration": 1, "events": [{"time": 0, "name": "start"}, {"time": 0.5, "name": "middle"},
                                       {"time": 1, "name": "end"}]},
    "Once": {"duration": 1, "events": [{"time": 0.3, "name": "first", "int": 7, "string": "x"},
                                       {"time": 0.31, "name": "second"}]},
    "Turn": {"duration": 1, "bones": {"arm": {"rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 90}]}}},
    "Hold": {"duration": 1, "bones": {"arm": {"rotate": [{"time": 0, "value": -10}]}}}
  }
})";

std::shared_ptr<const SkeletonData> TestData() {
    // Parsed once and shared by the tests, which is possible because the data is const: what
    // changes over time lives in the state and the skeleton.
    static const auto data = SkeletonData::Load(kTestSkeleton, "test skeleton").data;
    return data;
}

std::shared_ptr<const SkeletonData> FishermanData() {
    // A file that cannot be opened leaves the text empty, and loading that fails: the EXPECT then
    // reports the error and the caller gets null, which it has to check before use.
    std::ifstream file(std::filesystem::path(FISHING_DATA_DIR) / "anim/fisherman.json");
    std::stringstream text;
    text << file.rdbuf();
    const auto result = SkeletonData::Load(text.str(), "anim/fisherman.json");
    EXPECT_NE(result.data, nullptr) << result.error;
    return result.data;
}

/// Records what the state reports, as "Kind:animation:detail".
class Recorder {
public:
    // The listeners capture this recorder, so it must not be copied or moved elsewhere, and it has
    // to live as long as the state is updated.
    explicit Recorder(AnimationState& state) {
        state.OnStart([this](TrackEntry entry) { Note("start", entry); });
        state.OnEvent(
            [this](TrackEntry entry, const AnimationEvent& event) { Note("event", entry, event.name); });
        state.OnComplete([this](TrackEntry entry) { Note("complete", entry); });
        state.OnEnd([this](TrackEntry entry) { Note("end", entry); });
    }
    // Compares whole lines: "event:Once" does not count "event:Once:first".
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    std::vector<std::string> lines;

private:
    void Note(const char* kind, TrackEntry entry, const std::string& detail = "") {
        lines.push_back(std::string(kind) + ":" + std::string(entry.AnimationName()) +
                        (detail.empty() ? "" : ":" + detail));
    }
};

struct StepCase {
    const char* what;
    const char* animation;
    bool loop;
    std::vector<float> steps;
    // `starts`, `middles` and `ends` count the events of those names in "Beat", not the start and
    // end notices of the state; `completes` counts the complete notices.
    int starts, middles, ends, completes;
};

TEST(AnimationStateTest, AnEventFiresOncePerPassHoweverTheStepsFall) {
    // The run stops at 1.5 s, right on the "middle" of the second pass, so the looping case also
    // depends on rounding not losing that event.
    const std::vector<float> sixtieths(90, 1.0f / 60.0f);  // 1.5 s
    // The counts follow from the times passed. Looping for 3.2 s meets "start" at 0, 1, 2 and 3 s,
    // "middle" at 0.5, 1.5 and 2.5 s, and "end" at 1, 2 and 3 s, which gives 4, 3, 3 and 3
    // completes. Quarter steps add up to exactly 0.5 and 1 in binary. Steps of zero fire nothing,
    // not even the event at time 0.
    const StepCase cases[] = {
        {"frames, once", "Beat", false, sixtieths, 1, 1, 1, 1},
        {"one step over everything, once", "Beat", false, {5.0f}, 1, 1, 1, 1},
        {"landing exactly on the event", "Beat", false, {0.25f, 0.25f, 0.25f, 0.25f}, 1, 1, 1, 1},
        {"frames, looping", "Beat", true, sixtieths, 2, 2, 1, 1},
        {"a step across the wrap", "Beat", true, {0.9f, 0.2f}, 2, 1, 1, 1},
        {"one step over three passes", "Beat", true, {3.2f}, 4, 3, 3, 3},
        {"a held playhead", "Beat", true, {0.0f, 0.0f, 0.0f}, 0, 0, 0, 0},
    };
    for (const StepCase& c : cases) {
        // A new state for each case, so no track time or count carries over.
        AnimationState state(TestData());
        Recorder recorder(state);
        state.SetAnimation(0, c.animation, c.loop);
        for (float step : c.steps) state.Update(step);
        EXPECT_EQ(recorder.Count("event:Beat:start"), c.starts) << c.what;
        EXPECT_EQ(recorder.Count("event:Beat:middle"), c.middles) << c.what;
        EXPECT_EQ(recorder.Count("event:Beat:end"), c.ends) << c.what;
        EXPECT_EQ(recorder.Count("complete:Beat"), c.completes) << c.what;
    }
}

TEST(AnimationStateTest, TheCastAndThePullOutCarryTheirEventOnce) {
    const auto data = FishermanData();
    ASSERT_NE(data, nullptr);
    struct Case {
        const char* animation;
        const char* event;
        float step;
    };
    // Each animation runs once in frame steps and once in coarse ones, where an event is likely to
    // fall inside a step rather than on its edge.
    for (const Case c :
         {Case{"ThrowHook", "EventThrowHook", 1.0f / 60.0f}, Case{"ThrowHook", "EventThrowHook", 0.3f},
          Case{"PoolOffHook", "EventPoolOffHook", 1.0f / 60.0f},
          Case{"PoolOffHook", "EventPoolOffHook", 0.45f}}) {
        AnimationState state(data);
        Recorder recorder(state);
        // The idles loop on lower tracks meanwhile, so the count of all events below also covers
        // them.
        state.SetAnimation(1, "IdleWobbo", true);
        state.SetAnimation(2, "IdleBoat", true);
        // Building a std::string makes this a comparison of text; two char pointers would compare
        // addresses.
        state.SetAnimation(c.animation == std::string("ThrowHook") ? 4 : 5, c.animation, false);
        for (float time = 0.0f; time < 3.0f; time += c.step) state.Update(c.step);
        EXPECT_EQ(recorder.Count(std::string("event:") + c.animation + ":" + c.event), 1)
            << c.animation << " " << c.step;
        // `rfind` with position 0 can only match at the start of the line, so this counts the
        // lines that begin with "event:".
        EXPECT_EQ(std::count_if(recorder.lines.begin(), recorder.lines.end(),
                                [](const std::string& line) { return line.rfind("event:", 0) == 0; }),
                  1)
            << "no other event anywhere on the fisherman";
    }
}

TEST(AnimationStateTest, EntryListenersSeeOnlyTheirEntryAndRunBeforeTheState) {
    AnimationState state(TestData());
    std::vector<std::string> order;
    state.OnEvent([&](TrackEntry entry, const AnimationEvent& event) {
        order.push_back("state:" + std::to_string(entry.TrackIndex()) + ":" + event.name);
    });
    TrackEntry once = state.SetAnimation(1, "Once", false);
    state.SetAnimation(2, "Beat", true);
    once.OnEvent([&](TrackEntry entry, const AnimationEvent& event) {
        EXPECT_EQ(entry, once);
        // Only "first" sets "int" in the test data; "second" has none and reads as 0.
        EXPECT_EQ(event.intValue, event.name == "first" ? 7 : 0);
        order.push_back("entry:" + event.name);
    });
    state.Update(0.4f);
    // In 0.4 s track 1 passes 0.3 and 0.31 and track 2 passes its event at 0; "middle" at 0.5 is
    // not reached. Events come track by track, lower index first, and for each event the entry's
    // listener runs before the state's.
    const std::vector<std::string> expected{"entry:first", "state:1:first", "entry:second", "state:1:second",
                                            "state:2:start"};
    EXPECT_EQ(order, expected);
}

TEST(AnimationStateTest, ClearingATrackFromAListenerStopsItsEventsAtOnce) {
    AnimationState state(TestData());
    Recorder recorder(state);
    // The pull-out pattern: on its event the handler clears the track and restarts the idle elsewhere.
    TrackEntry once = state.SetAnimation(5, "Once", false);
    once.OnEvent([&](TrackEntry, const AnimationEvent&) {
        state.ClearTrack(5);
        state.SetAnimation(1, "Beat", true);
    });
    state.Update(0.5f);  // passes "first" and "second" in one step
    EXPECT_EQ(recorder.Count("event:Once:first"), 1);
    EXPECT_EQ(recorder.Count("event:Once:second"), 0) << "found in the same step, but after the clear";
    EXPECT_EQ(recorder.Count("end:Once"), 1);
    EXPECT_EQ(recorder.Count("start:Beat"), 1) << "a call from a listener is reported in the same update";
    EXPECT_FALSE(state.GetCurrent(5));
    EXPECT_EQ(state.GetCurrent(1).AnimationName(), "Beat");
    // Two more seconds would bring up anything still waiting from the cleared entry.
    state.Update(2.0f);
    EXPECT_EQ(recorder.Count("event:Once:second"), 0);
    EXPECT_EQ(recorder.Count("complete:Once"), 0);
}

TEST(AnimationStateTest, TimeScalesOfStateAndEntryMultiply) {
    struct Case {
        float stateScale, entryScale, step;
        bool reached;
    };
    // "middle" lies at 0.5 s, and the track moves by step x state scale x entry scale: 0.26 x 2 =
    // 0.52 reaches it, 0.9 x 0.5 = 0.45 does not, and 0.26 x 4 x 0.5 = 0.52 does. An entry scale
    // of 0 holds the track however long the step is.
    for (const Case c :
         {Case{1.0f, 1.0f, 0.49f, false}, Case{2.0f, 1.0f, 0.26f, true}, Case{1.0f, 0.5f, 0.9f, false},
          Case{4.0f, 0.5f, 0.26f, true}, Case{3.0f, 0.0f, 10.0f, false}}) {
        AnimationState state(TestData());
        Recorder recorder(state);
        state.SetTimeScale(c.stateScale);
        state.SetAnimation(0, "Beat", false).SetTimeScale(c.entryScale);
        state.Update(c.step);
        EXPECT_EQ(recorder.Count("event:Beat:middle"), c.reached ? 1 : 0)
            << c.stateScale << " x " << c.entryScale << " over " << c.step;
    }
}

TEST(AnimationStateTest, ReplayingWithoutUpdatesKeepsOnlyWhatAListenerWaitsFor) {
    // An object out of sight is told to swim again at every cast but is not updated meanwhile.
    AnimationState unheard(TestData());
    for (int i = 0; i < 1000; ++i) unheard.SetAnimation(0, i % 2 ? "Beat" : "Once", true);
    // The bound is a small constant: with nobody listening, the number of waiting notices must not
    // grow with the number of replays.
    EXPECT_LE(unheard.PendingNotices(), 3u);

    AnimationState heard(TestData());
    const Recorder recorder(heard);
    for (int i = 0; i < 3; ++i) heard.SetAnimation(0, i % 2 ? "Beat" : "Once", true);
    // A step of zero moves no playhead but still delivers the waiting notices. The calls were
    // "Once", "Beat", "Once": two starts of "Once", but only the first of them was replaced and so
    // ended.
    heard.Update(0.0f);
    EXPECT_EQ(recorder.Count("start:Once"), 2);
    EXPECT_EQ(recorder.Count("end:Once"), 1) << "a listener still hears of every entry";
}

TEST(AnimationStateTest, AStaleHandleIsHarmless) {
    // Declared outside the inner block on purpose, so that the handle outlives both its entry and
    // its state.
    TrackEntry stale;
    {
        AnimationState state(TestData());
        stale = state.SetAnimation(0, "Beat", true);
        EXPECT_TRUE(stale.Valid());
        state.ClearTrack(0);
        EXPECT_FALSE(stale.Valid()) << "off its track at once";
        state.Update(0.1f);
        // The id 0 means that nothing was subscribed. The listener fails the test if it ever runs,
        // and the "Once" set below on the same track passes two events that would show it.
        EXPECT_EQ(stale.OnEvent([](TrackEntry, const AnimationEvent&) { ADD_FAILURE(); }), 0u);
        stale.SetTimeScale(3.0f);
        state.SetAnimation(0, "Once", false);
        state.Update(1.0f);
    }
    // The state is gone too.
    EXPECT_FALSE(stale.Valid());
    EXPECT_EQ(stale.AnimationName(), "");
    EXPECT_EQ(stale.TrackIndex(), -1);
    stale.SetLoop(false);
    stale.Unsubscribe(42);
    EXPECT_EQ(stale.OnEnd([](TrackEntry) {}), 0u);
}

TEST(AnimationStateTest, UnknownNamesLogOneLineAndLeaveTheTrackAlone) {
    std::vector<std::string> logged;
    Log::SetSink([&](Log::Level, std::string_view line) { logged.emplace_back(line); });
    AnimationState state(TestData());
    state.SetAnimation(0, "Beat", true);
    const TrackEntry unknown = state.SetAnimation(0, "Dance", true);
    // `kMaxTracks` is itself out of range, being the first index past the limit.
    const TrackEntry outOfRange = state.SetAnimation(AnimationState::kMaxTracks, "Beat", true);
    // Removed before the first ASSERT, which may return early and would leave the sink holding a
    // reference to a dead local.
    Log::SetSink(nullptr);
    EXPECT_FALSE(unknown.Valid());
    EXPECT_FALSE(outOfRange.Valid());
    EXPECT_EQ(state.GetCurrent(0).AnimationName(), "Beat");
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_NE(logged[0].find("test skeleton: no animation 'Dance'"), std::string::npos) << logged[0];
}

TEST(AnimationStateTest, ListenersMaySubscribeAndUnsubscribeWhileCalled) {
    AnimationState state(TestData());
    int first = 0;
    int added = 0;
    // Needs to exist before the lambda, which captures it by reference: the id is known only once
    // OnEvent has returned.
    ListenerId self = 0;
    self = state.OnEvent([&](TrackEntry, const AnimationEvent&) {
        ++first;
        // The lambda goes on using its captures after this line, so the state has to keep a
        // listener alive until its call has returned, even when it was removed meanwhile.
        state.Unsubscribe(self);
        state.OnEvent([&](TrackEntry, const AnimationEvent&) { ++added; });
    });
    state.SetAnimation(0, "Beat", true);
    state.Update(0.6f);  // start, middle
    EXPECT_EQ(first, 1) << "removed itself after its first call";
    EXPECT_EQ(added, 1) << "added during the first event, called from the second on";
}

TEST(AnimationStateTest, HigherTracksOverrideMixesBlendAndClearedTracksLetGo) {
    AnimationState state(TestData());
    Skeleton skeleton(TestData());
    // Applies the state at every reading, so each check sees the tracks as they are at that
    // moment. Bone 1 is the arm, with a setup rotation of 10.
    const auto armRotation = [&] {
        state.Apply(skeleton);
        return skeleton.Bones()[1].rotation;
    };
    state.SetAnimation(0, "Turn", false);
    state.Update(0.5f);
    EXPECT_FLOAT_EQ(armRotation(), 10.0f + 45.0f) << "keys add to the setup rotation";
    state.SetAnimation(3, "Hold", true);
    // "Hold" keys -10, which added to the setup rotation of 10 gives 0; the 55 from track 0 does
    // not show through.
    EXPECT_FLOAT_EQ(armRotation(), 0.0f) << "the higher track wins where both key";
    state.SetEmptyAnimation(3, 1.0f);
    state.Update(0.5f);  // Turn now at 1.0 (90), the fade out half way
    // Half way through the fade the result is the mean of what track 3 held, 0, and what lies
    // below it, 10 + 90 = 100: so 50.
    EXPECT_FLOAT_EQ(armRotation(), (0.0f + 100.0f) / 2.0f);
    // Only 0.5 s of the fade was left, so this step runs past its end.
    state.Update(0.6f);
    EXPECT_FALSE(state.GetCurrent(3)) << "an emptied track is left empty once faded";
    state.ClearTrack(0);
    EXPECT_FLOAT_EQ(armRotation(), 10.0f) << "nothing keys the arm: the setup pose";
}

TEST(AnimationStateTest, QueuedAnimationsFollowAfterTheirDelay) {
    AnimationState state(TestData());
    Recorder recorder(state);
    state.SetAnimation(0, "Once", false);
    state.AddAnimation(0, "Beat", false, 0.5f);
    // "Once" ends at 1 s and the delay adds 0.5 s, so the change is due at 1.5 s: not yet at 1.2
    // s, but passed at 1.6 s.
    state.Update(1.2f);
    EXPECT_EQ(state.GetCurrent(0).AnimationName(), "Once");
    state.Update(0.4f);
    EXPECT_EQ(state.GetCurrent(0).AnimationName(), "Beat");
    // The order matters: "Once" completes at its end, but its end notice comes only when "Beat"
    // takes the track. No event of "Beat" is listed, not even the one at time 0: the update that
    // switches over reports only its start.
    const std::vector<std::string> expected{"start:Once",    "event:Once:first", "event:Once:second",
                                            "complete:Once", "end:Once",         "start:Beat"};
    EXPECT_EQ(recorder.lines, expected);
}

}  // namespace
}  // namespace engine
