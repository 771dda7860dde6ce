/*
 * Checks that a Ref stops giving out its target as soon as the target is destroyed, and still
 * compares by identity afterwards. The main test follows references to an object, to its child's
 * component and to an unrelated object through Destroy and the end of the frame.
 */
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "tests/support/TestScene.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class Marker : public engine::Component {};

TEST(RefTest, ReadsAsNullFromDestroyOnForTheObjectItsComponentsAndItsChildren) {
    tests::TestScene t;
    engine::GameObject& parent = t.scene.Create("parent");
    engine::GameObject& child = t.scene.Create("child", &parent);
    Marker& marker = child.Add<Marker>();
    engine::GameObject& other = t.scene.Create("other");

    // References are made from an object, from a pointer and from another reference; all must
    // behave alike.
    const engine::Ref<engine::GameObject> toParent = parent;
    const engine::Ref<engine::GameObject> toOther = &other;
    const engine::Ref<Marker> toMarker = marker;
    const engine::Ref<Marker> copy = toMarker;
    t.Frames(1);
    EXPECT_EQ(toParent.Get(), &parent);
    EXPECT_EQ(copy.Get(), &marker);

    t.scene.Destroy(parent);
    EXPECT_FALSE(toParent) << "gone for its keepers at once, even before the end of the frame";
    EXPECT_FALSE(toMarker) << "a component goes with its object, and with its parent";
    EXPECT_FALSE(copy);
    EXPECT_EQ(toOther.Get(), &other) << "others are untouched";

    t.Frames(1);
    // Freed now; objects made later take new ids and never answer for the old ones.
    std::vector<engine::GameObject*> later;
    // Same name and component type as the destroyed child, several times over, as new objects may
    // land at freed addresses: an address alone could not tell them from the old target.
    for (int i = 0; i < 8; ++i) later.push_back(&t.scene.Create("child").Add<Marker>().GetGameObject());
    EXPECT_EQ(toParent.Get(), nullptr);
    EXPECT_EQ(toMarker.Get(), nullptr);
    EXPECT_NE(toMarker.ObjectId(), 0u) << "the id stays, for messages and dumps";
    EXPECT_TRUE(toMarker == copy) << "the same target, alive or not";
    EXPECT_FALSE(toMarker == engine::Ref<Marker>(later.front()->Get<Marker>()));
}

TEST(RefTest, AnEmptyReferenceIsNullAndEqualToAnother) {
    const engine::Ref<Marker> empty;
    const engine::Ref<Marker> fromNull = static_cast<Marker*>(nullptr);
    EXPECT_EQ(empty.Get(), nullptr);
    EXPECT_FALSE(fromNull);
    // Id 0 stands for no target, which differs from a dead target, whose id stays nonzero.
    EXPECT_EQ(fromNull.ObjectId(), 0u);
    EXPECT_TRUE(empty == fromNull);
}

}  // namespace
