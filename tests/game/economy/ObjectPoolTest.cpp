/*
 * Checks a pool that creates its objects up front, hands out the first one that is switched off
 * and grows by one when all are on. The caller marks an object busy or free simply by switching it
 * on or off. Destroyed objects drop out of the pool, and a missing template is replaced by plain
 * objects.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/economy/ObjectPool.h"
#include "tests/support/TestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::GameObject;
using game::ObjectPool;

class ObjectPoolTest : public ::testing::Test {
protected:
    ObjectPoolTest() : parent(t.scene.Create("Parent")) {
        t.scene.Begin();
        // Moved away from the origin to tell the two kinds of re-parenting apart: keeping the
        // world place would turn the coin's local (3, 4) into (-47, -46).
        parent.GetTransform().SetPosition({50.0f, 50.0f});
    }

    /// A coin made at the scene's root with its own local placement: the pool re-parents it.
    ObjectPool::Template Coin() {
        // Ignores the parent it is given, so the pool has to attach the coin itself. It counts
        // through the fixture, so a pool using it must not outlive the test.
        return [this](GameObject&) -> GameObject& {
            ++made;
            GameObject& coin = t.scene.Create("Coin" + std::to_string(made));
            coin.GetTransform().SetLocalPosition({3.0f, 4.0f});
            return coin;
        };
    }

    tests::TestScene t;
    // Declared after `t`, because it is initialised from that scene and members are initialised in
    // order of declaration.
    GameObject& parent;
    int made = 0;
};

TEST_F(ObjectPoolTest, MakesItsInitialObjectsSwitchedOffUnderTheParent) {
    const ObjectPool pool(Coin(), 5, parent);
    ASSERT_EQ(pool.InstantiatedObjects().size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        const GameObject& object = *pool.InstantiatedObjects()[i];
        EXPECT_EQ(object.Name(), "Coin" + std::to_string(i + 1)) << "creation order";
        EXPECT_FALSE(object.ActiveSelf());
        EXPECT_EQ(object.GetTransform().Parent(), &parent.GetTransform());
        EXPECT_EQ(object.GetTransform().LocalPosition(), (engine::Vec2{3.0f, 4.0f}))
            << "local placement kept";
    }
}

TEST_F(ObjectPoolTest, GivesTheFirstFreeObjectAndGrowsByOneWhenNoneIsFree) {
    ObjectPool pool(Coin(), 3, parent);
    // A copy, so it still names the three initial objects after the pool's own list has grown.
    const std::vector<GameObject*> first = pool.InstantiatedObjects();
    const struct {
        std::vector<bool> on;  ///< the state of the first three objects before asking
        int expected;          ///< index in the pool; 3 is a new one
    } cases[] = {
        {{false, false, false}, 0}, {{true, false, false}, 1}, {{true, true, false}, 2},
        {{false, true, true}, 0},   {{true, false, true}, 1},  {{true, true, true}, 3},
    };
    for (const auto& c : cases) {
        for (std::size_t i = 0; i < 3; ++i) first[i]->SetActive(c.on[i]);
        for (std::size_t i = 3; i < pool.InstantiatedObjects().size(); ++i)
            pool.InstantiatedObjects()[i]->SetActive(true);  // grown ones stay busy
        const std::size_t before = pool.InstantiatedObjects().size();
        GameObject& got = pool.GetObject();
        if (c.expected < 3) {
            EXPECT_EQ(&got, first[static_cast<std::size_t>(c.expected)]);
            EXPECT_FALSE(got.ActiveSelf()) << "handed out as it is; the caller switches it on";
            EXPECT_EQ(pool.InstantiatedObjects().size(), before);
        } else {
            EXPECT_EQ(pool.InstantiatedObjects().size(), before + 1);
            EXPECT_EQ(&got, pool.InstantiatedObjects().back());
            EXPECT_TRUE(got.ActiveSelf()) << "a new object comes switched on";
            EXPECT_EQ(got.GetTransform().Parent(), &parent.GetTransform());
        }
    }
    // Three initial coins and one grown: the five rows with a free object made nothing new.
    EXPECT_EQ(made, 4);
}

TEST_F(ObjectPoolTest, DestroyedObjectsAreNeverHandedOut) {
    ObjectPool pool(Coin(), 2, parent);
    GameObject* second = pool.InstantiatedObjects()[1];
    // The object is only marked here and goes away during the next frame, so the pool has to check
    // for the mark as well.
    t.scene.Destroy(*pool.InstantiatedObjects()[0]);
    EXPECT_EQ(&pool.GetObject(), second) << "marked for destruction: skipped at once";
    t.Frames(1);  // the object is gone now
    // With the only survivor busy the pool must make a new object, and the final list shows that
    // the destroyed one has left it.
    second->SetActive(true);
    GameObject& fresh = pool.GetObject();
    EXPECT_NE(&fresh, second);
    EXPECT_EQ(pool.InstantiatedObjects(), (std::vector<GameObject*>{second, &fresh}));
}

TEST_F(ObjectPoolTest, WithoutATemplateItLogsAndMakesPlainObjects) {
    std::string logged;
    // Makes the log write whatever its usual setting, so that the message reaches the sink.
    engine::Log::Force(true);
    engine::Log::SetSink(
        [&logged](engine::Log::Level, std::string_view line) { logged += std::string(line); });
    ObjectPool pool({}, 2, parent);
    // The sink refers to the local string, so it has to be removed before the test ends.
    engine::Log::SetSink(nullptr);
    engine::Log::ClearForce();
    EXPECT_NE(logged.find("no template"), std::string::npos) << logged;
    ASSERT_EQ(pool.InstantiatedObjects().size(), 2u);
    EXPECT_EQ(pool.InstantiatedObjects()[0]->GetTransform().Parent(), &parent.GetTransform());
    // The plain objects start free as well: the first is handed out at once, without growth.
    EXPECT_EQ(&pool.GetObject(), pool.InstantiatedObjects()[0]);
}

}  // namespace
