/*
 * Checks the order in which a scene calls the hooks of its components. Recording components append
 * their object's name and the hook's name to one shared journal; a test assembles objects, calls
 * Begin, runs frames and compares the journal with an exact list. The journal is cleared between
 * steps, so an expected list covers only what happened since the last clear. The final test uses
 * no journal and looks objects up by name instead.
 */
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "tests/support/TestScene.h"

#include <gtest/gtest.h>

namespace {

using tests::Journal;

class Recorder : public engine::Component {
public:
    explicit Recorder(Journal& journal) : m_journal(journal) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

private:
    // An entry is the object's name, a dot and the hook, such as "a.Awake", so one journal shows
    // how the hooks of several objects interleave.
    void Note(const char* hook) { m_journal.push_back(Name() + "." + hook); }
    Journal& m_journal;
};

// Logs its own update first and then, the first time only, creates another object while the scene
// is still in the middle of its update pass.
class SpawnOnUpdate : public Recorder {
public:
    explicit SpawnOnUpdate(Journal& journal) : Recorder(journal), m_journal(&journal) {}
    void Update() override {
        Recorder::Update();
        // Without this flag each later frame would create one more "late" object, and the exact
        // list expected for the second frame would not match.
        if (m_spawned) return;
        m_spawned = true;
        GetScene().Create("late").Add<Recorder>(*m_journal);
    }

private:
    // The base class keeps its journal private, so the same journal is held again here to be
    // handed to the spawned recorder.
    Journal* m_journal;
    bool m_spawned = false;
};

class LifecycleTest : public ::testing::Test {
protected:
    tests::TestScene t;
    Journal journal;
};

TEST_F(LifecycleTest, AllAwakeBeforeAnyStartThenUpdatesInCreationOrder) {
    t.scene.Create("a").Add<Recorder>(journal);
    t.scene.Create("b").Add<Recorder>(journal);
    EXPECT_TRUE(journal.empty()) << "nothing runs while the scene is assembled";
    t.scene.Begin();
    t.Frames(1);
    // Awake and OnEnable come as a pair for one object before the next object gets its own; Start,
    // Update and LateUpdate each go through both objects before the next hook begins.
    const Journal expected{"a.Awake", "a.OnEnable", "b.Awake",  "b.OnEnable",   "a.Start",
                           "b.Start", "a.Update",   "b.Update", "a.LateUpdate", "b.LateUpdate"};
    EXPECT_EQ(journal, expected);
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateAwakesAtOnceAndStartsNextFrame) {
    t.scene.Create("spawner").Add<SpawnOnUpdate>(journal);
    t.scene.Begin();
    t.Frames(1);
    // Drops the entries of the first frame, including the awakening of "late", so that the list
    // below holds the second frame alone.
    journal.clear();
    t.Frames(1);
    // The late object was awoken during frame 1; it starts before its first update in frame 2.
    const Journal expected{"late.Start", "spawner.Update", "late.Update", "spawner.LateUpdate",
                           "late.LateUpdate"};
    EXPECT_EQ(journal, expected);
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameForChildrenToo) {
    engine::GameObject& parent = t.scene.Create("parent");
    parent.Add<Recorder>(journal);
    t.scene.Create("child", &parent).Add<Recorder>(journal);
    t.scene.Begin();
    t.Frames(1);
    journal.clear();
    // Called between two frames, so the end of frame that removes the objects is that of the next
    // one: both still get Update and LateUpdate there, then the parent is disabled and destroyed
    // before its child.
    t.scene.Destroy(parent);
    EXPECT_EQ(t.scene.Find("parent"), nullptr) << "a destroyed object is no longer found";
    t.Frames(1);
    const Journal expected{"parent.Update",    "child.Update",     "parent.LateUpdate", "child.LateUpdate",
                           "parent.OnDisable", "parent.OnDestroy", "child.OnDisable",   "child.OnDestroy"};
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(t.scene.Objects().size(), 0u);
    journal.clear();
    t.Frames(1);
    EXPECT_TRUE(journal.empty());
}

TEST_F(LifecycleTest, DeactivationDisablesChildrenAndReactivationEnablesThem) {
    engine::GameObject& parent = t.scene.Create("parent");
    parent.Add<Recorder>(journal);
    engine::GameObject& child = t.scene.Create("child", &parent);
    child.Add<Recorder>(journal);
    engine::GameObject& sleeper = t.scene.Create("sleeper", &parent);
    sleeper.Add<Recorder>(journal);
    // The sleeper is switched off by itself, not through its parent, and before Begin, so its
    // awakening is still owed when the parent is toggled below.
    sleeper.SetActive(false);
    t.scene.Begin();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "sleeper.Awake"), 0)
        << "inactive objects are not awoken";
    journal.clear();

    parent.SetActive(false);
    EXPECT_EQ(journal, (Journal{"parent.OnDisable", "child.OnDisable"}));
    journal.clear();
    t.Frames(1);
    EXPECT_TRUE(journal.empty()) << "inactive objects get no Start or Update";
    // Turning the parent on does not wake the sleeper, whose own flag is still off.
    parent.SetActive(true);
    EXPECT_EQ(journal, (Journal{"parent.OnEnable", "child.OnEnable"}));
    journal.clear();
    // The missed Awake is made up for here, ahead of OnEnable and within the call, without waiting
    // for a frame.
    sleeper.SetActive(true);
    EXPECT_EQ(journal, (Journal{"sleeper.Awake", "sleeper.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdateButKeepsItsObjectActive) {
    auto& recorder = t.scene.Create("a").Add<Recorder>(journal);
    // Disabling the component leaves its object active: Awake still runs, while OnEnable, Start
    // and the updates wait until it is enabled.
    recorder.SetEnabled(false);
    t.scene.Begin();
    t.Frames(1);
    EXPECT_EQ(journal, (Journal{"a.Awake"}));
    journal.clear();
    recorder.SetEnabled(true);
    t.Frames(1);
    EXPECT_EQ(journal, (Journal{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ApplicationEventsFollowTheEventOrderThenCreationOrder) {
    auto& late = t.scene.Create("saver").Add<Recorder>(journal);
    // The saver is created first but has to hear of the pause last: 100 puts it behind "a" and
    // "b", which keep the default order and so follow their creation order.
    late.SetApplicationEventOrder(100);
    t.scene.Create("a").Add<Recorder>(journal);
    t.scene.Create("b").Add<Recorder>(journal);
    t.scene.Begin();
    journal.clear();
    t.scene.SendApplicationPause(true);
    EXPECT_EQ(journal, (Journal{"a.Pause", "b.Pause", "saver.Pause"}));
}

TEST_F(LifecycleTest, UnloadKeepsPersistentRootsWithTheirChildren) {
    engine::GameObject& keeper = t.scene.Create("keeper");
    keeper.SetPersistent(true);
    // The child is not marked persistent itself; it survives because its root is.
    t.scene.Create("keptChild", &keeper);
    t.scene.Create("level");
    t.scene.Begin();
    t.scene.UnloadNonPersistent();
    EXPECT_NE(t.scene.Find("keeper"), nullptr);
    EXPECT_NE(t.scene.Find("keptChild"), nullptr);
    EXPECT_EQ(t.scene.Find("level"), nullptr);
}

}  // namespace
