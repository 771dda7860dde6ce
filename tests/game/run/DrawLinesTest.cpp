/*
 * Checks that a tap and a drag clear the right pixels of a sprite's editable picture. The fixture
 * sets up a camera, a coin-sized panel and the eraser, with a loader that supplies plain pictures
 * instead of reading art. Pointer input goes in as canvas coordinates, a frame lets the eraser act
 * on it, and the test then reads alpha values back from the eraser's texture.
 */
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/PixelImage.h"
#include "engine/render/PixelImageLoader.h"
#include "engine/render/SpriteRenderer.h"
#include "game/run/DrawLines.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

/// Opaque pictures of the size asked for: what the eraser does to them is what matters here.
class OpaqueImages final : public engine::PixelImageLoader {
public:
    std::unique_ptr<engine::PixelImage> Load(const std::string& /*path*/, int width, int height) override {
        return std::make_unique<engine::PixelImage>(width, height);
    }
};

/// A 1 x 1 unit coin at the origin, 100 x 100 editable pixels, erased with a radius of 5 pixels.
class DrawLinesTest : public ::testing::Test {
protected:
    DrawLinesTest() {
        engine::Scene& scene = t.app.GetScene();
        // The loader, sprite size and eraser radius are all set before Begin, so they are in place
        // when the components start.
        t.app.SetImages(images);
        camera = &scene.Create("Main Camera").Add<engine::Camera>();
        engine::Camera::SetMain(scene, camera);
        engine::GameObject& panel = scene.Create("Panel");
        auto& sprite = panel.Add<engine::SpriteRenderer>();
        sprite.image = "art/ui/coin.svg";
        sprite.size = {1.0f, 1.0f};
        panel.Add<engine::Rigidbody2D>().SetKinematic(true);
        panel.Add<engine::BoxCollider2D>().size = {1.0f, 1.0f};
        eraser = &panel.Add<game::DrawLines>();
        eraser->erSize = 5;
        scene.Begin();
        t.Frames(2);
    }

    /// Alpha of the pixel `x` from the left and `y` from the bottom.
    int Alpha(int x, int y) const {
        // Rows are stored from the top, so y is flipped: in a 100 x 100 image (50, 50) is index 50
        // + 100 * 49 = 4950.
        const engine::PixelImage& image = *eraser->m_Texture;
        return image.Pixels()[static_cast<std::size_t>(x + image.Width() * (image.Height() - 1 - y))].a;
    }
    engine::Vec2 Canvas(float x, float y) const { return camera->WorldToCanvas({x, y}); }

    // Declared before the fixture, so it is destroyed after the app that was given it.
    OpaqueImages images;
    tests::GameFixture t;
    engine::Camera* camera = nullptr;
    game::DrawLines* eraser = nullptr;
};

TEST_F(DrawLinesTest, ATapErasesADiscAndADragABandOfTheRadius) {
    ASSERT_NE(eraser->m_Texture, nullptr);
    EXPECT_EQ(eraser->m_Texture->Width(), 100);
    ASSERT_EQ(Alpha(50, 50), 255) << "the middle of the coin is opaque";
    // The coin spans -0.5 to 0.5, so 0.005 is (0.5 + 0.005) * 100 = 50.5, the middle of pixel 50.
    t.app.GetInput().PointerDown(Canvas(0.005f, 0.005f));
    t.Frames(1);
    EXPECT_EQ(Alpha(50, 50), 0);
    EXPECT_EQ(Alpha(55, 50), 0) << "5 pixels away is inside the disc";
    EXPECT_EQ(Alpha(56, 50), 255);
    // 4 * 4 + 4 * 4 = 32 is more than the squared radius of 25.
    EXPECT_EQ(Alpha(54, 54), 255) << "the corner of the box is outside the disc";
    EXPECT_EQ(Alpha(70, 50), 255);

    // Drags to pixel 80. Pixel 65 is 15 away from both ends, beyond either disc, so only the band
    // between them can clear it.
    t.app.GetInput().PointerMove(Canvas(0.305f, 0.005f));
    t.Frames(1);
    EXPECT_EQ(Alpha(65, 50), 0) << "the stroke erases between the two points";
    EXPECT_EQ(Alpha(65, 55), 0);
    EXPECT_EQ(Alpha(65, 56), 255) << "the band is 10 pixels wide";
    t.app.GetInput().PointerUp(Canvas(0.305f, 0.005f));
    t.Frames(1);
    EXPECT_FALSE(eraser->Drawing);
}

}  // namespace
