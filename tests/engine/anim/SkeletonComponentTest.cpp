/*
 * Checks the two components that show a skeleton: one placed in the world and drawn through the
 * camera, one fitted into an interface rectangle. The fixture writes a one-slot skeleton file into
 * a temporary folder, points the scene's resources there and sets a main camera. The drawing tests
 * call Draw directly with a list of their own and examine the single sprite in it, while the
 * others run frames and count events or log lines.
 */
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UIRect.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

namespace engine {
namespace {

// One slot one unit right of the origin; "Tick" loops every 0.5 s with an event at its start.
constexpr const char* kSkeleton = R"({
  "bounds": [-0.5, -0.5, 2, 1],
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 1}],
  "slots": [{"name": "arm", "bone": "arm", "attachment": {"image": "art/arm.svg", "width": 1, "height": 0.5}}],
  "skins": {"red": {"arm": {"image": "art/red.svg"}}},
  "animations": {"Tick": {"duration": 0.5, "events": [{"time": 0, "name": "tick"}]}}
})";

class SkeletonComponentTest : public ::testing::Test {
protected:
    SkeletonComponentTest() : resources(folder.Path().string()) {
        std::filesystem::create_directories(folder.Path() / "anim");
        std::ofstream(folder.Path() / "anim/test.json") << kSkeleton;
        t.scene.GetServices().resources = &resources;
        camera = &t.scene.Create("camera").Add<Camera>();
        engine::Camera::SetMain(t.scene, camera);
        t.scene.Begin();
    }

    template <typename T>
    T& Make(const char* name = "skeleton") {
        GameObject& object = t.scene.Create(name);
        T& component = object.Add<T>();
        component.dataFile = "anim/test.json";  // after Awake, as a builder would: loaded when first used
        component.GetSkeleton();
        return component;
    }

    // Gives null when the list does not hold exactly one sprite. The EXPECT does not stop the
    // test, so callers have to check the pointer. It points into `list`, which must outlive it and
    // stay unchanged.
    static const DrawList::Sprite* OnlySprite(const DrawList& list) {
        EXPECT_EQ(list.Size(), 1u);
        return list.Size() == 1 ? std::get_if<DrawList::Sprite>(&list[0].shape) : nullptr;
    }

    // Must stay above `resources`, which is built from this folder's path.
    tests::TempFolder folder;
    Resources resources;
    tests::TestScene t;
    Camera* camera = nullptr;
};

TEST_F(SkeletonComponentTest, WorldSkeletonsFollowTheirObjectThroughTheCamera) {
    // Canvas pixels for one world unit. The arm sits one unit right of the origin, so this is also
    // how far from the canvas centre the plain case draws it.
    const float pixels = 1.0f / camera->WorldPerPixel();
    struct Case {
        const char* what;
        Vec2 scale;
        float rotation;
        Vec2 centre;  ///< canvas, relative to the canvas centre
        float spriteRotation;
        bool flipX;
    };
    // A quarter turn moves the arm from right of the origin to above it. The canvas counts y
    // downwards, so the offset becomes -pixels and the sprite's angle -90.
    for (const Case c : {Case{"plain", {1, 1}, 0, {pixels, 0}, 0, false},
                         Case{"mirrored", {-1, 1}, 0, {-pixels, 0}, 0, true},
                         Case{"turned a quarter", {1, 1}, 90, {0, -pixels}, -90, false},
                         Case{"twice the size", {2, 2}, 0, {2 * pixels, 0}, 0, false}}) {
        SkeletonAnimation& skeleton = Make<SkeletonAnimation>();
        skeleton.GetTransform().SetLocalScale(c.scale);
        skeleton.GetTransform().SetLocalRotation(c.rotation);
        DrawList list;
        skeleton.Draw(list, camera);
        const DrawList::Sprite* drawn = OnlySprite(list);
        ASSERT_NE(drawn, nullptr) << c.what;
        const DrawList::Sprite& sprite = *drawn;
        EXPECT_NEAR(sprite.centre.x, Camera::kCanvasWidth / 2 + c.centre.x, 0.01) << c.what;
        EXPECT_NEAR(sprite.centre.y, Camera::kCanvasHeight / 2 + c.centre.y, 0.01) << c.what;
        // Sizes stay positive under a mirrored scale; the mirroring shows in `flipX` alone.
        EXPECT_NEAR(sprite.size.x, pixels * std::fabs(c.scale.x), 0.01) << c.what;
        EXPECT_NEAR(sprite.size.y, 0.5f * pixels * std::fabs(c.scale.y), 0.01) << c.what;
        EXPECT_NEAR(sprite.rotation, c.spriteRotation, 0.01) << c.what;
        EXPECT_EQ(sprite.flipX, c.flipX) << c.what;
        EXPECT_EQ(list[0].text, "art/arm.svg");
    }
}

TEST_F(SkeletonComponentTest, InterfaceSkeletonsFitTheirFrameIntoTheRectangle) {
    SkeletonGraphic& graphic = Make<SkeletonGraphic>();
    UIRect& rect = graphic.GetGameObject().Add<UIRect>();
    rect.Place({0.5f, 0.5f}, {0, 0}, {400, 100});  // the 2 x 1 frame fits at 100 pixels per unit
    // This skin names only an image, so the width checked below is inherited from the slot.
    graphic.SetSkin("red");
    DrawList list;
    // Drawn with no camera: the place comes from the rectangle on the canvas.
    graphic.Draw(list, nullptr);
    const DrawList::Sprite* drawn = OnlySprite(list);
    ASSERT_NE(drawn, nullptr);
    const DrawList::Sprite& sprite = *drawn;
    // The frame's centre (0.5, 0) sits on the rectangle's centre; the part is 0.5 units right of it.
    EXPECT_NEAR(sprite.centre.x, Camera::kCanvasWidth / 2 + 50.0f, 0.01);
    EXPECT_NEAR(sprite.centre.y, Camera::kCanvasHeight / 2, 0.01);
    // The part is 1 unit wide. The rectangle would allow 400 / 2 = 200 pixels per unit across but
    // only 100 / 1 = 100 down, and the smaller scale wins, so the frame keeps its proportions.
    EXPECT_NEAR(sprite.size.x, 100.0f, 0.01);
    EXPECT_EQ(list[0].layer, Image::kInterfaceLayer);
    EXPECT_EQ(list[0].text, "art/red.svg") << "a skin set before the data arrived still applies";
}

TEST_F(SkeletonComponentTest, SkeletonsShareParsedDataAndAdvanceOnlyWhileEnabled) {
    SkeletonAnimation& first = Make<SkeletonAnimation>("first");
    SkeletonAnimation& second = Make<SkeletonAnimation>("second");
    // Compares addresses, so two equal but separate parses would fail.
    EXPECT_EQ(first.GetSkeleton().Data(), second.GetSkeleton().Data()) << "one parse for every fish";
    int ticks = 0;
    first.State().OnEvent([&](TrackEntry, const AnimationEvent&) { ++ticks; });
    first.State().SetAnimation(0, "Tick", true);
    t.Frames(31);  // the first frame has no time: 30 steps, 0.5 s
    EXPECT_EQ(ticks, 2) << "at 0 and at the wrap";
    first.SetEnabled(false);
    // One more second would pass two further wraps, at 1 and 1.5 s, if the disabled component
    // still advanced.
    t.Frames(60);
    EXPECT_EQ(ticks, 2);
    // The track time counts on over the loops; the position within the animation would be 0 here,
    // as 0.5 s is exactly one pass.
    EXPECT_NEAR(first.State().GetCurrent(0).TrackTime(), 0.5, 1e-6);
}

TEST_F(SkeletonComponentTest, AMissingFileLogsOnceAndLeavesAHarmlessSkeleton) {
    std::vector<std::string> logged;
    Log::SetSink([&](Log::Level, std::string_view line) { logged.emplace_back(line); });
    SkeletonAnimation& skeleton = t.scene.Create("lost").Add<SkeletonAnimation>();
    skeleton.dataFile = "anim/nothing.json";
    // Several frames, so that a component trying the missing file again on each frame would show
    // up as extra log lines.
    t.Frames(3);
    EXPECT_FALSE(skeleton.State().SetAnimation(0, "Tick", true).Valid());
    DrawList list;
    skeleton.Draw(list, camera);
    // Has to happen before the ASSERT below, which can leave the test while the sink still refers
    // to `logged`.
    Log::SetSink(nullptr);
    EXPECT_TRUE(list.Empty());
    ASSERT_EQ(logged.size(), 2u) << "the read, then the refused animation";
    EXPECT_NE(logged[0].find("anim/nothing.json"), std::string::npos) << logged[0];
}

}  // namespace
}  // namespace engine
