/*
 * Exercises catching, hauling and pricing against the play scene built from the real scene data.
 * The fixture builds the scene and runs a frame before it looks up the hook, the rod and the
 * registry. A test then usually casts through the registry, picks live fish, sets the rod's
 * direction and hands a fish's collider straight to the hook, so a touch does not wait for
 * physics. Some of the run's state, such as the caught count and the current section, belongs to
 * classes rather than to the scene, so tests in one process share it.
 */
#include "engine/core/GameObject.h"
#include "engine/io/Resources.h"
#include "engine/physics/Collider2D.h"
#include "game/core/DataManagerScript.h"
#include "game/economy/DialogCaughtFishControl.h"
#include "game/population/FishDataScript.h"
#include "game/population/FishScript.h"
#include "game/run/CheckCatch.h"
#include "game/run/RodScript.h"
#include "game/run/TestInterfaceRegistration.h"
#include "game/scene/PlaySceneBuilder.h"
#include "game/scene/SceneConfig.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <vector>

namespace {

using game::CheckCatch;
using game::DirectionRod;
using game::FishScript;
using game::FishType;

/// The real play scene, built from the real data/scene.json, after its first frame.
class CatchTest : public ::testing::Test {
protected:
    CatchTest() {
        const engine::Resources resources(FISHING_DATA_DIR);
        config = game::SceneConfig::Parse(*resources.LoadText("scene"), "scene.json");
        game::PlaySceneBuilder(t.app, config).Build();
        t.Frames(1);
        engine::Scene& scene = t.app.GetScene();
        hook = scene.Find("Hook")->Get<CheckCatch>();
        rod = scene.Find("Rod")->Get<game::RodScript>();
        registry = rod->InterfaceRegistration;
    }

    /// Casts, so that the regular fish are in place and the rare fish and rubbish exist.
    void Cast() { registry->NotifyStartCatching(); }

    // Keeps the fish of one type whose whole parent chain is active, in the order the scene lists
    // its components; hidden fish are left out. The pointers belong to the scene and hold only
    // until their object is destroyed.
    std::vector<FishScript*> FishOf(FishType type) {
        std::vector<FishScript*> fish;
        for (engine::Component* component : t.app.GetScene().Components()) {
            auto* candidate = dynamic_cast<FishScript*>(component);
            if (candidate && candidate->FishData && candidate->FishData->Type == type &&
                candidate->GetGameObject().ActiveInHierarchy())
                fish.push_back(candidate);
        }
        return fish;
    }

    // The fish must have a collider, since the result of Get is dereferenced.
    void Touch(FishScript& fish) { hook->OnTriggerEnter2D(*fish.GetGameObject().Get<engine::Collider2D>()); }

    // Owns the scene that the three pointers below look into; the fixture never frees them itself.
    tests::GameFixture t;
    game::SceneConfig config;
    CheckCatch* hook = nullptr;
    game::RodScript* rod = nullptr;
    game::TestInterfaceRegistration* registry = nullptr;
};

TEST_F(CatchTest, TheTurningDepthIsTheLineStepInItsSectionForTheHooksLowerEdge) {
    // Sections are 12 units high with three line steps each; the hook hangs 1 unit below the rod.
    engine::Transform& hookTransform = hook->GetTransform();
    hookTransform.SetPosition({hookTransform.Position().x, -1.0f});
    struct Case {
        int section;
        int step;
        float depth;
    };
    // Each step is 4 units, a third of a section, and the first turns at 2.5 below the section's
    // top. Section 2, step 2 gives -(2 * 12 + 4 + 2.5) = -30.5; section 11, step 3 gives -(132 + 8
    // + 2.5) = -142.5.
    const Case cases[] = {{0, 1, -2.5f}, {0, 3, -10.5f}, {2, 2, -30.5f}, {11, 3, -142.5f}};
    for (const Case& c : cases) {
        game::RodScript::CurrentSection = c.section;
        game::RodScript::StepForDepth = c.step;
        EXPECT_FLOAT_EQ(rod->DepthCalculation(), c.depth) << c.section << "/" << c.step;
    }
}

TEST_F(CatchTest, NothingIsCaughtOnTheWayDownAndTheSameFishIsCaughtOnTheWayUp) {
    Cast();
    FishScript& fish = *FishOf(FishType::TypeRegular).front();
    rod->Direction = DirectionRod::DirectionBottom;
    Touch(fish);
    EXPECT_EQ(CheckCatch::AmountCaught, 0);
    EXPECT_FALSE(fish.CatchedFish);
    // The same fish is offered again, which shows that the refused touch did not mark it or take
    // it out of play.
    rod->Direction = DirectionRod::DirectionTop;
    Touch(fish);
    EXPECT_EQ(CheckCatch::AmountCaught, 1);
    EXPECT_TRUE(fish.CatchedFish);
    EXPECT_EQ(fish.GetTransform().Parent(), hook->BoxForCaughtFish);
    EXPECT_TRUE(hook->ShowNewFishPopup);
}

TEST_F(CatchTest, RareFishCountInBothListsAndASpeciesIsRecordedOnce) {
    Cast();
    rod->Direction = DirectionRod::DirectionTop;
    const std::vector<FishScript*> rare = FishOf(FishType::TypeRare);
    ASSERT_GE(rare.size(), 2u);
    FishScript* first = rare[0];
    FishScript* sameSpecies = nullptr;
    // Fish of one species share a FishData object, so comparing pointers is enough to find a
    // second one.
    for (FishScript* candidate : rare)
        if (candidate != first && candidate->FishData == first->FishData) sameSpecies = candidate;
    Touch(*first);
    // The population may hold no second fish of that species, so the expected counts below follow
    // what was found.
    if (sameSpecies) Touch(*sameSpecies);
    const int caught = sameSpecies ? 2 : 1;
    EXPECT_EQ(hook->ListFishesWithInfo.size(), static_cast<std::size_t>(caught));
    EXPECT_EQ(hook->fishRareCost.size(), static_cast<std::size_t>(caught));
    EXPECT_EQ(hook->fishRareCost.front(), first->FishData->ProfitPerCatch);
    // Exactly one id is expected even when two fish of the species were hooked: the haul counts
    // fish, the record counts species.
    EXPECT_EQ(game::DataManagerScript::Instance()->GameData.RareId, std::vector<int>{first->FishData->Id});
    EXPECT_EQ(hook->ListData.size(), 1u);
}

TEST_F(CatchTest, AtMostTenHookedObjectsShowAndTheHiddenOnesComeBackAtTheNextCast) {
    Cast();
    rod->Direction = DirectionRod::DirectionTop;
    // Room for 20 keeps the line's capacity out of the way, so that the limit of ten shown objects
    // is what takes effect.
    rod->AvailableNumberOfFish = 20;
    const std::vector<FishScript*> regular = FishOf(FishType::TypeRegular);
    // Reads indices 0 to 10, so the scene has to offer at least eleven active regular fish.
    for (int i = 0; i < 11; ++i) Touch(*regular[static_cast<std::size_t>(i)]);
    EXPECT_EQ(CheckCatch::AmountCaught, 11);
    EXPECT_FALSE(regular[0]->GetGameObject().ActiveSelf()) << "the first one attached is hidden";
    for (int i = 1; i < 11; ++i)
        EXPECT_TRUE(regular[static_cast<std::size_t>(i)]->GetGameObject().ActiveSelf());
    // The hidden fish still counts as caught and waits in tmpGO for the next cast to bring it
    // back.
    ASSERT_EQ(hook->tmpGO.size(), 1u);
    Cast();
    EXPECT_TRUE(regular[0]->GetGameObject().ActiveSelf());
    EXPECT_NE(regular[0]->GetTransform().Parent(), hook->BoxForCaughtFish) << "back in its section";
    t.Frames(1);
    EXPECT_EQ(hook->BoxForCaughtFish->Children().size(), 0u);
}

TEST_F(CatchTest, AHookedObjectDestroyedBeforeTheRunEndsLeavesTheHaulAndItsPrice) {
    Cast();
    rod->Direction = DirectionRod::DirectionTop;
    const std::vector<FishScript*> regular = FishOf(FishType::TypeRegular);
    const std::vector<FishScript*> rubbish = FishOf(FishType::TypeGarbage);
    ASSERT_FALSE(regular.empty());
    ASSERT_FALSE(rubbish.empty());
    Touch(*regular[0]);
    Touch(*rubbish[0]);
    ASSERT_EQ(hook->ListFishesWithInfo.size(), 2u);
    const double price = regular[0]->FishData->ProfitPerCatch;
    // Destroy takes effect during the following frame, so the haul is inspected only after that
    // frame has run.
    t.app.GetScene().Destroy(rubbish[0]->GetGameObject());
    t.Frames(1);  // freed now

    registry->NotifyEndCatching();
    game::DialogCaughtFishControl& dialog = *hook->DialogCaughtFishControllerScr;
    // The expected total uses the dialog's own bonuses, so the test holds whatever they are; only
    // the price of the surviving fish goes in.
    EXPECT_DOUBLE_EQ(dialog.costAllfish, game::DialogCaughtFishControl::HaulTotal(
                                             price, dialog.MoreProfit20(), dialog.MoreProfit50()))
        << "priced without the object that is gone";
    const nlohmann::json haul = t.app.DumpState().at("hook").at("haul");
    EXPECT_EQ(haul.size(), 1u) << haul;
    hook->RemoveUnnecessary(2);
    Cast();  // the next cast walks what the last one left
    EXPECT_TRUE(hook->ListFishesWithInfo.empty());
}

TEST_F(CatchTest, TwoObjectsInOneStepWithOnePlaceLeftAreBothHookedThenTheLaterIsDropped) {
    Cast();
    game::DataManagerScript::Instance()->GameData.Tutorial = false;
    rod->AvailableNumberOfFish = 2;
    rod->Direction = DirectionRod::DirectionTop;
    rod->StartMovementRod = true;
    // Puts the rod halfway up from a turning depth of -20, away from both ends of the run, so that
    // only the full hook can stop it.
    game::RodScript::CurrentDepth = -20.0f;
    rod->GetTransform().SetPosition({0.0f, -10.0f});
    const std::vector<FishScript*> regular = FishOf(FishType::TypeRegular);
    Touch(*regular[0]);
    FishScript* later = nullptr;
    // Picks a fish of another species than the first, so the first catch cannot have recorded its
    // id.
    for (FishScript* fish : regular)
        if (fish->FishData != regular[0]->FishData) later = fish;
    ASSERT_NE(later, nullptr);
    // No frame runs between these touches. The capacity is checked in the frame, not at the touch,
    // so the count reaches 3 with room for 2 and falls back to 2 afterwards.
    Touch(*regular[1]);
    Touch(*later);
    EXPECT_EQ(CheckCatch::AmountCaught, 3);
    t.Frames(1);
    EXPECT_EQ(CheckCatch::AmountCaught, 2);
    EXPECT_EQ(hook->ListFishesWithInfo.size(), 2u);
    EXPECT_FALSE(later->GetGameObject().ActiveSelf()) << "the excess is dropped from the haul";
    EXPECT_NE(std::find(hook->IdRegularFishes->begin(), hook->IdRegularFishes->end(), later->FishData->Id),
              hook->IdRegularFishes->end())
        << "its species stays recorded";
    EXPECT_FALSE(hook->HookCollider()->Enabled()) << "a full hook catches nothing more";

    const float filledAt = rod->GetTransform().Position().y;
    // At 60 frames a second 1.2 s is 72 frames. The frame that trimmed the haul plus these 71 just
    // reach it, and the 3 frames after them go past it.
    t.Frames(71);
    EXPECT_EQ(rod->GetTransform().Position().y, filledAt) << "a full hook waits 1.2 s";
    t.Frames(3);
    EXPECT_GT(rod->GetTransform().Position().y, filledAt) << "then it is pulled out";
}

}  // namespace
