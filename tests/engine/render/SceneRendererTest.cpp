#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TapDispatcher.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

#include "support/NullRenderer.h"
#include "support/TestScene.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using tests::NullRenderer;

/// Interface elements of one layer, each tagged with a number: a picture carries it in its red, a
/// text as its string. They all cover the same middle of the canvas.
class SceneRendererTest : public ::testing::Test {
protected:
    GameObject& Picture(int tag, GameObject* parent) {
        GameObject& object = Element(tag, parent);
        object.Add<Image>().color = {static_cast<std::uint8_t>(tag), 0, 0, 255};
        object.Add<Button>();
        return object;
    }
    GameObject& Label(int tag, GameObject* parent) {
        GameObject& object = Element(tag, parent);
        object.Add<Text>().text = std::to_string(tag);
        return object;
    }

    std::vector<int> DrawnTags() {
        renderer.RenderNow();
        std::vector<int> tags;
        for (const DrawList::Item* item : renderer.LastList().Sorted()) {
            if (const auto* rect = std::get_if<DrawList::Rect>(&item->shape))
                tags.push_back(rect->color.r);
            else
                tags.push_back(std::stoi(item->text));
        }
        return tags;
    }
    /// The tag of the picture that a tap in the middle reaches.
    int TappedTag() {
        const TapDispatcher::Target hit = taps.HitTest({540.0f, 960.0f});
        const GameObject* object = test.scene.FindById(hit.buttonObjectId);
        return object ? object->Get<Image>()->color.r : -1;
    }

    tests::TestScene test;
    NullRenderer target;
    SceneRenderer renderer{test.scene, target};
    TapDispatcher taps{test.scene, test.input};

private:
    GameObject& Element(int tag, GameObject* parent) {
        GameObject& object = test.scene.Create("element" + std::to_string(tag), parent);
        object.Add<UIRect>().Place({0.5f, 0.5f}, {}, {400.0f, 400.0f});
        return object;
    }
};

TEST_F(SceneRendererTest, AWindowDrawsWholeOverTheWindowsBeneathItWhateverTheKindOfElement) {
    // Two windows: the lower one, then the upper one, each a panel with a title and a picture.
    GameObject& lower = Picture(10, nullptr);
    Label(11, &lower);
    GameObject& lowerPicture = Picture(12, &lower);
    GameObject& upper = Picture(20, nullptr);
    Label(21, &upper);
    EXPECT_EQ(DrawnTags(), (std::vector<int>{10, 11, 12, 20, 21}));

    // Elements made later for the lower window (a price, a picture) stay beneath the upper one, and the
    // children of an element draw right after it, before its later siblings.
    Label(13, &lower);
    Picture(14, &lowerPicture);
    Label(22, &upper);
    EXPECT_EQ(DrawnTags(), (std::vector<int>{10, 11, 12, 14, 13, 20, 21, 22}));
    EXPECT_EQ(TappedTag(), 20);

    // Moved into the upper window, an element draws and catches taps over it; gone, it draws nowhere.
    lowerPicture.GetTransform().SetParent(&upper.GetTransform());
    EXPECT_EQ(DrawnTags(), (std::vector<int>{10, 11, 13, 20, 21, 22, 12, 14}));
    EXPECT_EQ(TappedTag(), 14);
    test.scene.Destroy(lowerPicture);
    test.scene.FlushDestroyed();
    EXPECT_EQ(DrawnTags(), (std::vector<int>{10, 11, 13, 20, 21, 22}));
    EXPECT_EQ(TappedTag(), 20);
}

TEST_F(SceneRendererTest, LayersStillComeBeforeTheHierarchy) {
    GameObject& window = Picture(10, nullptr);
    GameObject& flyingCoin = Picture(30, &window);
    flyingCoin.Get<Image>()->layer = Image::kInterfaceLayer + 1;
    Picture(20, nullptr);
    EXPECT_EQ(DrawnTags(), (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(TappedTag(), 30);
}

TEST_F(SceneRendererTest, AButtonShowsItsPressedPictureWhileTheFingerHoldsItAndItsDisabledOneWhenLocked) {
    GameObject& object = Picture(1, nullptr);
    object.Get<Image>()->sprite = "normal.svg";
    auto& button = *object.Get<Button>();
    button.pressedSprite = "pressed.svg";
    button.disabledSprite = "disabled.svg";
    const auto shownAfter = [&](auto touch) {
        touch();
        test.input.BeginFrame();
        taps.OnInput();
        renderer.RenderNow();
        return renderer.LastList().Sorted()[0]->text;
    };
    const Vec2 on{540.0f, 960.0f};
    const Vec2 off{100.0f, 100.0f};
    EXPECT_EQ(shownAfter([&] { test.input.PointerDown(on); }), "pressed.svg");
    EXPECT_EQ(shownAfter([&] { test.input.PointerMove(off); }), "normal.svg");
    EXPECT_EQ(shownAfter([&] { test.input.PointerMove(on); }), "pressed.svg");
    EXPECT_EQ(shownAfter([&] { test.input.PointerUp(on); }), "normal.svg");
    button.interactable = false;
    EXPECT_EQ(shownAfter([&] { test.input.PointerDown(on); }), "disabled.svg");
    // The locked picture is shown as drawn, not dimmed a second time.
    EXPECT_EQ(std::get<DrawList::Sprite>(renderer.LastList().Sorted()[0]->shape).tint.r, 1);
}

}  // namespace
}  // namespace engine
