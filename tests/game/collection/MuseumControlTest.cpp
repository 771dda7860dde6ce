#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIRect.h"
#include "game/collection/AquariumControl.h"
#include "game/collection/MovementFishInAquarium.h"
#include "game/collection/MuseumButton.h"
#include "game/collection/MuseumControl.h"
#include "game/core/DataManagerScript.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::AquariumControl;
using game::MuseumControl;
using State = MuseumControl::MuseumClickState;

constexpr int kTilesPerTab = 8;
// Two tiles a row, 300 high: ids 0 and 1 stand in the first row.
constexpr float kTileHeight = 300.0f;

/// The museum's model with three tabs of eight tiles each, two a row, in scroll views of 600 pixels,
/// over a fresh game state that each test fills before the first frame.
class MuseumTest : public ::testing::Test {
protected:
    MuseumTest() {
        engine::Scene& scene = t.app.GetScene();
        manager = &scene.Create("DataManager").Add<game::DataManagerScript>();
        museum = &scene.Create("Museum").Add<MuseumControl>();
        MuseumButton(museum->RegularFishBttn, "regular");
        MuseumButton(museum->RareFishBttn, "rare");
        MuseumButton(museum->OceanRubbishBttn, "rubbish");
        for (State state : MuseumControl::kTabs) BuildTab(state);
        scene.Begin();
        data = &manager->GameData;
    }

    void MuseumButton(game::MuseumButton*& button, const std::string& name) {
        engine::GameObject& object = t.app.GetScene().Create(name + "Tab");
        object.Add<engine::Button>();
        button = &object.Add<game::MuseumButton>();
        button->Alert = &t.app.GetScene().Create(name + "Mark", &object);
        button->Alert->SetActive(false);
        button->Shadow = &t.app.GetScene().Create(name + "Shade", &object);
    }

    void BuildTab(State state) {
        engine::Scene& scene = t.app.GetScene();
        const std::string name = MuseumControl::TabName(state);
        engine::GameObject& view = scene.Create(name + "View");
        view.Add<engine::UIRect>().Place({0.5f, 0.5f}, {}, {600.0f, 600.0f});
        auto& scroll = view.Add<engine::ScrollRect>();
        engine::GameObject& content = scene.Create(name + "Content", &view);
        const float height = kTileHeight * kTilesPerTab / 2;
        content.Add<engine::UIRect>().Place({0.5f, 0.0f}, {0.0f, height / 2.0f}, {600.0f, height});
        scroll.content = content.Get<engine::UIRect>();
        MuseumControl::Tab tab = museum->TabOf(state);
        for (int id = 0; id < kTilesPerTab; ++id) {
            engine::GameObject& object = scene.Create(name + std::to_string(id), &content);
            auto& rect = object.Add<engine::UIRect>();
            rect.Place({0.5f, 0.0f}, {0.0f, kTileHeight * static_cast<float>(id / 2) + kTileHeight / 2.0f},
                       {300.0f, kTileHeight});
            object.Add<engine::Image>();
            object.Add<engine::Button>();
            auto& tile = object.Add<AquariumControl>();
            tile.FishId = id;
            tile.RectAquariumBlock = &rect;
            tile.AllContentRect = content.Get<engine::UIRect>();
            tile.BadgeNew = &scene.Create(name + std::to_string(id) + "Badge", &object);
            tile.BadgeNew->SetActive(false);
            tab.tiles->push_back(&tile);
        }
        view.SetActive(false);
        switch (state) {
            case State::Regular:
                museum->RegularScroll = &scroll, museum->RegularObj = &view;
                break;
            case State::Rare:
                museum->RareScroll = &scroll, museum->RareObj = &view;
                break;
            case State::OceanRubbish:
                museum->OceanScroll = &scroll, museum->RubbishObj = &view;
                break;
        }
    }

    AquariumControl& Tile(State state, int id) {
        return *museum->TabOf(state).tiles->at(static_cast<std::size_t>(id));
    }
    bool Mark(State state) { return museum->TabOf(state).button->AlertShown(); }
    /// The ids of the tab whose badges show.
    std::vector<int> Badges(State state) {
        std::vector<int> ids;
        for (const AquariumControl* tile : *museum->TabOf(state).tiles)
            if (tile->BadgeShown()) ids.push_back(tile->FishId);
        return ids;
    }
    /// A run that ends with these species caught in all.
    void RunEnds(std::vector<int> regular, std::vector<int> rare = {}) {
        data->RegularId = std::move(regular);
        data->RareId = std::move(rare);
        museum->EndCatching();
    }

    tests::GameFixture t;
    game::DataManagerScript* manager = nullptr;
    game::GameDataScript* data = nullptr;
    MuseumControl* museum = nullptr;
};

TEST_F(MuseumTest, ATileGoesFromClosedToAdvertisedToViewedToQuiet) {
    t.Frames(1);
    EXPECT_FALSE(Tile(State::Regular, 3).isOpen);
    RunEnds({3});
    // Caught, tab not yet selected.
    EXPECT_TRUE(Tile(State::Regular, 3).isOpen);
    EXPECT_EQ(Badges(State::Regular), std::vector<int>{3});
    EXPECT_EQ(data->RegularFishNotViewed, std::vector<int>{3});
    EXPECT_TRUE(Mark(State::Regular));
    EXPECT_TRUE(museum->RepeatAlertAnim);
    EXPECT_FALSE(MuseumControl::IsTheRegularFishViewed);
    EXPECT_TRUE(Tile(State::Regular, 3).VerticalScroll);
    // Selected, the player still on it: the badge stays, the list is empty.
    museum->ClickRegularBttn();
    EXPECT_EQ(Badges(State::Regular), std::vector<int>{3});
    EXPECT_TRUE(data->RegularFishNotViewed.empty());
    EXPECT_TRUE(museum->RegularObj->ActiveSelf());
    // Left: badge and mark gone, the tile open for good.
    museum->ClickRareBttn();
    EXPECT_TRUE(Badges(State::Regular).empty());
    EXPECT_FALSE(Mark(State::Regular));
    EXPECT_TRUE(Tile(State::Regular, 3).isOpen);
    EXPECT_FALSE(museum->RegularObj->ActiveSelf());
    EXPECT_TRUE(museum->RareObj->ActiveSelf());
    // Closed with every list empty: the icon goes idle.
    museum->CloseTabs();
    EXPECT_FALSE(museum->RepeatAlertAnim);
    EXPECT_FALSE(data->RepeatAlertAnimationInHomes);
    EXPECT_EQ(museum->LastClickState, State::Regular);
    EXPECT_FALSE(museum->RareObj->ActiveSelf());
}

TEST_F(MuseumTest, TheSameTabSelectedTwiceClearsItsListAgainButHidesNoBadge) {
    t.Frames(1);
    RunEnds({2, 4});
    museum->ClickRegularBttn();
    data->RegularFishNotViewed = {4};
    museum->ClickRegularBttn();
    EXPECT_TRUE(data->RegularFishNotViewed.empty());
    EXPECT_EQ(Badges(State::Regular), (std::vector<int>{2, 4}));
    EXPECT_TRUE(Mark(State::Regular));
}

TEST_F(MuseumTest, OnlyASmallestNewIdBeyondTheFirstRowSetsAScrollTarget) {
    t.Frames(1);
    struct Case {
        std::vector<int> caught;
        int flagged;  ///< -1: none
    };
    const Case cases[] = {{{0}, -1}, {{1}, -1}, {{1, 6}, -1}, {{2}, 2}, {{5, 3}, 3}};
    for (const Case& c : cases) {
        data->RegularFishNotViewed.clear();
        for (AquariumControl* tile : museum->ListRegularAqua) tile->isOpen = tile->VerticalScroll = false;
        RunEnds(c.caught);
        for (int id = 0; id < kTilesPerTab; ++id)
            EXPECT_EQ(Tile(State::Regular, id).VerticalScroll, id == c.flagged)
                << "id " << id << ", first " << c.caught[0];
    }
}

TEST_F(MuseumTest, AnIdIsNeverListedTwiceAndOldSpeciesOpenNothing) {
    data->RegularFishNotViewed = {2};
    data->RegularId = {0};
    t.Frames(1);
    RunEnds({0, 2});
    RunEnds({0, 2, 4});
    EXPECT_EQ(data->RegularFishNotViewed, (std::vector<int>{2, 4}));
    // Species caught before open nothing new.
    museum->ClickRegularBttn();
    museum->ClickRareBttn();
    museum->CloseTabs();
    RunEnds({0, 2, 4});
    EXPECT_TRUE(data->RegularFishNotViewed.empty());
    EXPECT_TRUE(Badges(State::Regular).empty());
    EXPECT_FALSE(museum->RepeatAlertAnim);
}

TEST_F(MuseumTest, NewRareFishStayAdvertisedAfterTheMuseumClosesWithoutTheirTab) {
    t.Frames(1);
    RunEnds({}, {3});
    museum->ClickRegularBttn();
    museum->CloseTabs();
    EXPECT_TRUE(Mark(State::Rare));
    EXPECT_EQ(Badges(State::Rare), std::vector<int>{3});
    EXPECT_EQ(data->RareFishNotViewed, std::vector<int>{3});
    EXPECT_TRUE(museum->RepeatAlertAnim);
}

TEST_F(MuseumTest, AtStartTheRecordBringsBackOpenTilesBadgesAndMarksAndTheFlagsAreSavedOnPause) {
    data->RegularId = {0, 2, 5};
    data->RegularFishNotViewed = {5, 2};
    data->RareId = {1};
    data->RareFishNotViewed = {1};
    data->IsTheRareFishViewed = true;
    // A corrupted list naming a tile that does not exist is skipped.
    data->RubbishNotViewed = {99};
    t.Frames(1);
    EXPECT_TRUE(Tile(State::Regular, 5).isOpen);
    EXPECT_FALSE(Tile(State::Regular, 1).isOpen);
    EXPECT_EQ(Badges(State::Regular), (std::vector<int>{2, 5}));
    EXPECT_TRUE(Mark(State::Regular));
    EXPECT_TRUE(Tile(State::Regular, 2).VerticalScroll);
    // The rare tab was already scrolled to: its badge is back, but no mark and no scroll.
    EXPECT_EQ(Badges(State::Rare), std::vector<int>{1});
    EXPECT_FALSE(Mark(State::Rare));
    EXPECT_NE(t.logged.find("museum: the rubbish tab has no tile at id 99"), std::string::npos) << t.logged;
    EXPECT_TRUE(museum->RepeatAlertAnim);

    museum->ClickRegularBttn();
    museum->TabOf(State::Regular).scroll->KillTween();
    t.app.GetScene().SendApplicationPause(true);
    EXPECT_TRUE(data->RepeatAlertAnimationInHomes);
    EXPECT_FALSE(data->IsTheRubbishFishViewed);
}

TEST_F(MuseumTest, ShownTheTabScrollsToItsFirstNewTileOnceAndOnlyBeyondTheFirstRow) {
    // Content 1200 in a view of 600: the tile at the top of row 2 (y = -600) scrolls to
    // (300 - 600) / 600 + 1 = 0.5, leaving it one tile height below the top of the view.
    EXPECT_FLOAT_EQ(*AquariumControl::ScrollTarget(300.0f, -600.0f, 1200.0f, 600.0f), 0.5f);
    EXPECT_FALSE(AquariumControl::ScrollTarget(300.0f, -600.0f, 600.0f, 600.0f).has_value());
    t.Frames(1);
    RunEnds({4});
    AquariumControl& tile = Tile(State::Regular, 4);
    tile.heightOfTheVisibleAreaMuseum = 600.0f;
    museum->ClickRegularBttn();
    EXPECT_FALSE(tile.VerticalScroll);
    EXPECT_TRUE(MuseumControl::IsTheRegularFishViewed);
    t.Frames(2 * 60 + 1);
    EXPECT_FLOAT_EQ(museum->RegularScroll->VerticalNormalizedPosition(), 0.5f);
    // Another tab: the view went back to the top; the flag is spent.
    museum->ClickRareBttn();
    EXPECT_FLOAT_EQ(museum->RegularScroll->VerticalNormalizedPosition(), 1.0f);

    // A flagged tile of the first row keeps its flag and scrolls nothing; on a tab already viewed a
    // flagged tile spends its flag without scrolling.
    Tile(State::Rare, 1).VerticalScroll = true;
    Tile(State::Rare, 6).VerticalScroll = true;
    MuseumControl::IsTheRareFishViewed = true;
    museum->ClickRegularBttn();
    museum->ClickRareBttn();
    EXPECT_TRUE(Tile(State::Rare, 1).VerticalScroll);
    EXPECT_FALSE(Tile(State::Rare, 6).VerticalScroll);
    EXPECT_FALSE(museum->RareScroll->Tweening());
}

TEST_F(MuseumTest, AShownTileIgnoresTapsForHalfASecondAndOnlyAnOpenOneIsTappable) {
    data->RegularId = {0};
    t.Frames(1);
    museum->ClickRegularBttn();
    const engine::Image* open = Tile(State::Regular, 0).GetGameObject().Get<engine::Image>();
    EXPECT_FALSE(open->raycastTarget);
    t.Frames(29);
    EXPECT_FALSE(open->raycastTarget);
    t.Frames(2);
    EXPECT_TRUE(open->raycastTarget);
    EXPECT_TRUE(Tile(State::Regular, 0).GetGameObject().Get<engine::Button>()->Enabled());
    EXPECT_FALSE(Tile(State::Regular, 1).GetGameObject().Get<engine::Button>()->Enabled());
}

TEST_F(MuseumTest, AFishAtTheBoundTurnsOnlyOnceItHasPassedIt) {
    engine::GameObject& object = t.app.GetScene().Create("fish");
    auto& rect = object.Add<engine::UIRect>();
    auto& skeleton = object.Add<engine::SkeletonGraphic>();
    auto& fish = object.Add<game::MovementFishInAquarium>();
    fish.selfRect = &rect;
    fish.skeletonAnimation = &skeleton;
    fish.boundsAquarium = 80.0f;
    fish.speedFish = 60;
    struct Case {
        float x;
        float facing;
        float x1, facing1;  ///< after one step of 0.1 s
    };
    const Case cases[] = {
        {80.0f, -1.0f, 86.0f, -1.0f},  // at the right bound, swimming right: one more step
        {86.0f, -1.0f, 86.0f, 1.0f},   // past it: back to the bound, turned, still the old step
        {-80.0f, 1.0f, -86.0f, 1.0f},  // the same on the left
        {-86.0f, 1.0f, -86.0f, -1.0f}, {0.0f, 1.0f, -6.0f, 1.0f},  // facing 1 swims left
    };
    for (const Case& c : cases) {
        rect.position.x = c.x;
        skeleton.GetSkeleton().scaleX = c.facing;
        fish.StartMovementFish(0.1f);
        EXPECT_FLOAT_EQ(rect.position.x, c.x1) << c.x;
        EXPECT_EQ(skeleton.GetSkeleton().scaleX, c.facing1) << c.x;
    }
}

}  // namespace
