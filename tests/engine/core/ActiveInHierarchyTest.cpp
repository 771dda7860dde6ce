/*
 * Checks that each object's ActiveInHierarchy flag stays equal to what a walk up its parents would
 * give, whatever is activated, moved or destroyed. The fixture builds a small tree, begins the
 * scene and keeps every object in a list; after each change the whole list is compared with the
 * walk, so a stale flag far from the change is found too. A watcher component covers timing,
 * recording what a deep object reports while handlers higher up are running.
 */
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "tests/support/TestScene.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace {

/// What the flag must be: the object and every parent up the chain active.
bool WalkedActivity(const engine::GameObject& object) {
    // Starts at the object itself, so its own switch counts as much as its parents'.
    for (const engine::Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (!t->GetGameObject().ActiveSelf()) return false;
    return true;
}

/// Five levels deep with a side branch at the third: root > a > b > c > d, and b > side > leaf.
class ActiveInHierarchyTest : public ::testing::Test {
protected:
    ActiveInHierarchyTest() {
        root = &Make("root", nullptr);
        a = &Make("a", root);
        b = &Make("b", a);
        c = &Make("c", b);
        d = &Make("d", c);
        side = &Make("side", b);
        leaf = &Make("leaf", side);
        other = &Make("other", nullptr);
        t.scene.Begin();
    }

    engine::GameObject& Make(const std::string& name, engine::GameObject* parent) {
        engine::GameObject& object = t.scene.Create(name, parent);
        all.push_back(&object);
        return object;
    }

    // Names the object and the last step in a failure, since steps build on each other and the
    // first mismatch is the one to look at.
    void ExpectAllMatchTheWalk(const std::string& step) const {
        for (const engine::GameObject* object : all)
            EXPECT_EQ(object->ActiveInHierarchy(), WalkedActivity(*object))
                << object->Name() << " after " << step;
    }

    tests::TestScene t;
    // Every object made through Make. It holds plain pointers, so a test that destroys objects has
    // to take them out before the next comparison.
    std::vector<engine::GameObject*> all;
    engine::GameObject* root = nullptr;
    engine::GameObject* a = nullptr;
    engine::GameObject* b = nullptr;
    engine::GameObject* c = nullptr;
    engine::GameObject* d = nullptr;
    engine::GameObject* side = nullptr;
    engine::GameObject* leaf = nullptr;
    engine::GameObject* other = nullptr;
};

TEST_F(ActiveInHierarchyTest, FollowsEveryChangeOfActivityAndParentDeepInTheTree) {
    struct Step {
        const char* what;
        std::function<void()> apply;
    };
    // The steps share one tree and their order matters. The branch side, leaf is moved under c and
    // later made a root object; only then can c go under leaf without forming a loop. At the end
    // the chain is side > leaf > c > d, apart from root > a > b.
    const std::vector<Step> steps{
        {"deactivating a middle object", [&] { b->SetActive(false); }},
        {"deactivating a leaf under it", [&] { d->SetActive(false); }},
        {"reactivating the middle object", [&] { b->SetActive(true); }},
        {"deactivating the root", [&] { root->SetActive(false); }},
        {"moving an active branch out from under the inactive root",
         [&] { side->GetTransform().SetParent(&other->GetTransform()); }},
        {"moving it back under the inactive root",
         [&] { side->GetTransform().SetParent(&c->GetTransform()); }},
        {"reactivating the root", [&] { root->SetActive(true); }},
        {"deactivating the new parent of the branch", [&] { c->SetActive(false); }},
        {"making the branch a root object", [&] { side->GetTransform().SetParent(nullptr); }},
        {"putting an inactive object under an active one",
         [&] { c->GetTransform().SetParent(&leaf->GetTransform()); }},
        {"reactivating it", [&] { c->SetActive(true); }},
        {"reactivating the leaf", [&] { d->SetActive(true); }},
        {"deactivating and reactivating while the parent is inactive",
         [&] {
             // Toggling leaf under an inactive side must not make it active in the hierarchy: its
             // own switch ends on, yet it and the objects below it stay inactive.
             side->SetActive(false);
             leaf->SetActive(false);
             leaf->SetActive(true);
         }},
    };
    ExpectAllMatchTheWalk("building");
    for (const Step& step : steps) {
        step.apply();
        ExpectAllMatchTheWalk(step.what);
    }
    EXPECT_FALSE(d->ActiveInHierarchy()) << "d sits under side, which is inactive";
    // One switch at the top has to reach d three levels down, since leaf, c and d are all switched
    // on themselves.
    side->SetActive(true);
    EXPECT_TRUE(d->ActiveInHierarchy());
}

/// Notes, in its OnDisable and OnEnable, what the deepest object of the tree reports.
class DeepWatcher : public engine::Component {
public:
    DeepWatcher(const engine::GameObject& deepest, std::vector<bool>& seen)
        : m_deepest(deepest), m_seen(seen) {}
    void OnEnable() override { m_seen.push_back(m_deepest.ActiveInHierarchy()); }
    void OnDisable() override { m_seen.push_back(m_deepest.ActiveInHierarchy()); }

private:
    const engine::GameObject& m_deepest;
    std::vector<bool>& m_seen;
};

TEST_F(ActiveInHierarchyTest, HandlersOfTheChangedObjectAlreadySeeTheWholeSubtreeUpdated) {
    std::vector<bool> seen;
    a->Add<DeepWatcher>(*d, seen);
    // The scene has already begun, so adding the component enables it at once and gives the first
    // entry.
    ASSERT_EQ(seen, std::vector<bool>{true});
    a->SetActive(false);
    a->SetActive(true);
    // The middle entry is the telling one: flags updated object by object along with the handlers
    // would still read true for d when OnDisable of a runs.
    const std::vector<bool> expected{true, false, true};
    EXPECT_EQ(seen, expected) << "OnDisable of a runs before its children's, yet d is already inactive";
}

TEST_F(ActiveInHierarchyTest, DestroyedObjectsLeaveTheirChildrenConsistent) {
    b->SetActive(false);
    t.scene.Destroy(*side);
    // A frame has to pass for the destruction to be carried out.
    t.Frames(1);
    // Destroying side takes its child leaf along, so both pointers are dropped here and six of the
    // eight objects remain.
    all = {root, a, b, c, d, other};
    ExpectAllMatchTheWalk("destroying a branch under an inactive object");
    b->SetActive(true);
    ExpectAllMatchTheWalk("reactivating it");
    EXPECT_TRUE(d->ActiveInHierarchy());
}

}  // namespace
