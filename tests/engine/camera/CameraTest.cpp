#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

namespace {

TEST(CameraTest, TheMainCameraBelongsToItsSceneAndReadsNullOnceItsObjectIsGone) {
    engine::Scene scene;
    engine::Scene other;
    engine::GameObject& object = scene.Create("Main Camera");
    auto& camera = object.Add<engine::Camera>();
    EXPECT_EQ(engine::Camera::Main(scene), nullptr);
    engine::Camera::SetMain(scene, &camera);
    EXPECT_EQ(engine::Camera::Main(scene), &camera);
    EXPECT_EQ(engine::Camera::Main(other), nullptr);

    // Never awoken (the scene has not begun), so only the scene itself can let go of it.
    scene.Destroy(object);
    EXPECT_EQ(engine::Camera::Main(scene), &camera) << "destroyed objects last until the end of the frame";
    scene.FlushDestroyed();
    EXPECT_EQ(engine::Camera::Main(scene), nullptr);
}

}  // namespace
