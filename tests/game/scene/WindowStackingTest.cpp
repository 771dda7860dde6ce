#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/backend/sdl/OffscreenTarget.h"
#include "engine/core/GameObject.h"
#include "engine/io/Resources.h"
#include "engine/ui/UIRect.h"
#include "game/core/GameDataScript.h"
#include "game/core/SerializationManager.h"
#include "game/scene/PlaySceneBuilder.h"
#include "game/scene/SceneConfig.h"
#include "game/ui/UIControl.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>

namespace {

/// The play scene in German, without any video on offer, for a player past the tutorial who has met
/// every species (so the sell dialog follows every run), drawn off screen like a headless `shot`.
class NoticeScene {
public:
    NoticeScene() : t(tests::GameFixture::Options{{"de"}}) {
        game::GameDataScript record = game::GameDataScript::Fresh();
        record.Tutorial = false;
        record.RegularId = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
        record.RareId = {0, 1, 2, 3, 4, 5, 6, 7};
        record.RubbishId = {0, 1, 2, 3, 4, 5};
        game::SerializationManager::Save("SaveGame", record);
        const engine::Resources resources(FISHING_DATA_DIR);
        game::SceneConfig config = game::SceneConfig::Parse(*resources.LoadText("scene"), "scene.json");
        config.ads.fillRate = 0.0f;
        game::PlaySceneBuilder(t.app, config).Build();
    }

    /// Runs a scenario script; true when it ends well.
    bool Play(const std::string& script) {
        const std::string path = t.folder.File("script.txt");
        std::ofstream(path) << script;
        return engine::HeadlessRunner(t.app, t.clock, {60.0, std::nullopt, "", path}).Run() == 0;
    }

    /// The pixels inside the notice's panel, away from its rounded corners, row by row.
    std::vector<engine::Color> NoticePanelPixels() {
        t.app.SetRenderer(target);
        t.app.RenderNow();
        const engine::UIRect::Box box =
            t.app.GetScene().Find("NoInternetConnectionPanel")->Get<engine::UIRect>()->CanvasBox();
        const engine::Vec2 inner = box.size * 0.4f;
        std::vector<engine::Color> pixels;
        for (int y = static_cast<int>(box.centre.y - inner.y); y < static_cast<int>(box.centre.y + inner.y);
             ++y)
            for (int x = static_cast<int>(box.centre.x - inner.x);
                 x < static_cast<int>(box.centre.x + inner.x); ++x)
                pixels.push_back(target.PixelAt(x, y));
        return pixels;
    }

    tests::GameFixture t;
    engine::OffscreenTarget target{FISHING_DATA_DIR};
};

int Differing(const std::vector<engine::Color>& a, const std::vector<engine::Color>& b) {
    const auto far = [](int x, int y) { return std::abs(x - y) > 8; };
    int count = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (far(a[i].r, b[i].r) || far(a[i].g, b[i].g) || far(a[i].b, b[i].b)) ++count;
    return count;
}

TEST(WindowStacking, NothingOfTheSellDialogShowsThroughTheNoticeOpenedOverIt) {
    NoticeScene alone;
    ASSERT_TRUE(alone.Play("wait 1.2\n"));
    game::UIControl::Instance()->OpenWindow("NoInternetConnection");
    ASSERT_TRUE(alone.Play("wait 1\nexpect windows.opened == [\"NoInternetConnection\"]\n"));
    const std::vector<engine::Color> expected = alone.NoticePanelPixels();

    // The video button of a dialog with no video loaded opens the notice over the dialog, whose
    // fisherman and price lie right under the notice's text.
    NoticeScene overDialog;
    ASSERT_TRUE(
        overDialog.Play("wait 1.2\ntap CastButton\nwait 12\n"
                        "expect windows.top == \"WindowdnCaughtFish\"\n"
                        "tap VideoButton\nwait 1\n"
                        "expect windows.opened == [\"WindowdnCaughtFish\", \"NoInternetConnection\"]\n"));
    const std::vector<engine::Color> drawn = overDialog.NoticePanelPixels();
    ASSERT_EQ(drawn.size(), expected.size());
    EXPECT_EQ(Differing(drawn, expected), 0);
}

}  // namespace
