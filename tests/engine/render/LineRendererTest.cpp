/*
 * Draws a line through a camera into a draw list and reads back the canvas points, width and
 * colour. The ends come from world points, from local points that follow the object, or from the
 * object and a target's position. World y grows upwards and canvas y downwards, so the expected y
 * values are 960 minus 192 for each unit above the camera.
 */
#include "engine/camera/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/LineRenderer.h"

#include "support/TestScene.h"
#include <gtest/gtest.h>

namespace engine {
namespace {

// A camera of half-height 5 at the origin: 192 canvas pixels per world unit, the origin at (540, 960).
class LineRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        camera = &test.scene.Create("Camera").Add<Camera>();
        camera->orthographicSize = 5.0f;
        line = &test.scene.Create("Line").Add<LineRenderer>();
    }

    // Clears the list first, so the count tells whether this one call drew anything; null means it
    // did not. The pointer leads into `list`, so the next call makes it stale.
    const DrawList::Line* Drawn() {
        list.Clear();
        line->Draw(list, camera);
        return list.Size() == 1 ? &std::get<DrawList::Line>(list[0].shape) : nullptr;
    }

    tests::TestScene test;
    Camera* camera = nullptr;
    LineRenderer* line = nullptr;
    DrawList list;
};

TEST_F(LineRendererTest, DrawsBetweenTheCanvasPointsOfItsEnds) {
    struct Case {
        const char* name;
        Vec2 cameraAt, from, to;
        Vec2 canvasFrom, canvasTo;
    };
    // With the camera at y = -10, the point at y = -5 is 5 units above its centre: 960 - 5 * 192 =
    // 0, the top of the canvas.
    const Case cases[] = {
        {"at the origin", {0, 0}, {0, 0}, {1, 2}, {540, 960}, {732, 576}},
        {"below the surface", {0, -10}, {-1, -5}, {0.5f, -12.5f}, {348, 0}, {636, 1440}},
    };
    line->width = 0.05f;
    line->color = Color{10, 20, 30, 255};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        camera->GetTransform().SetPosition(c.cameraAt);
        line->SetPosition(0, c.from);
        line->SetPosition(1, c.to);
        const DrawList::Line* drawn = Drawn();
        ASSERT_NE(drawn, nullptr);
        EXPECT_FLOAT_EQ(drawn->from.x, c.canvasFrom.x);
        EXPECT_FLOAT_EQ(drawn->from.y, c.canvasFrom.y);
        EXPECT_FLOAT_EQ(drawn->to.x, c.canvasTo.x);
        EXPECT_FLOAT_EQ(drawn->to.y, c.canvasTo.y);
        // 0.05 world units * 192 pixels = 9.6.
        EXPECT_FLOAT_EQ(drawn->width, 9.6f);
        EXPECT_EQ(drawn->color, (Color{10, 20, 30, 255}));
    }
    // Thinner than a pixel still shows as a hairline.
    line->width = 0.001f;
    ASSERT_NE(Drawn(), nullptr);
    EXPECT_FLOAT_EQ(Drawn()->width, 1.0f);
}

TEST_F(LineRendererTest, LocalPointsFollowTheObject) {
    line->useWorldSpace = false;
    line->GetTransform().SetPosition({1, 0});
    line->GetTransform().SetLocalScale({2, 2});
    line->SetPosition(0, {0, 0});
    // Scaled by 2 and moved by (1, 0), this point becomes (1, -2) in the world, which is 384
    // pixels below the centre.
    line->SetPosition(1, {0, -1});
    const DrawList::Line* drawn = Drawn();
    ASSERT_NE(drawn, nullptr);
    EXPECT_FLOAT_EQ(drawn->from.x, 732.0f);
    EXPECT_FLOAT_EQ(drawn->to.y, 960.0f + 384.0f);
}

TEST_F(LineRendererTest, ATargetLineRunsToTheTargetUntilItIsDestroyed) {
    GameObject& hook = test.scene.Create("Hook");
    hook.GetTransform().SetPosition({0, -3});
    line->GetTransform().SetPosition({1, 0});
    line->SetTarget(&hook.GetTransform());
    const DrawList::Line* drawn = Drawn();
    ASSERT_NE(drawn, nullptr);
    EXPECT_FLOAT_EQ(drawn->from.x, 732.0f);
    EXPECT_FLOAT_EQ(drawn->to.x, 540.0f);
    EXPECT_FLOAT_EQ(drawn->to.y, 960.0f + 576.0f);

    // `hook` must not be used from here on. The line vanishes at once and stays away after a frame
    // has run; it does not fall back to its own points until SetTarget(nullptr).
    test.scene.Destroy(hook);
    EXPECT_EQ(Drawn(), nullptr);
    test.Frames(1);
    EXPECT_EQ(Drawn(), nullptr);
    line->SetTarget(nullptr);
    EXPECT_NE(Drawn(), nullptr);
}

}  // namespace
}  // namespace engine
