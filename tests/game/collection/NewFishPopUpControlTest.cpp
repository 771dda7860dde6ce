/*
 * Drives the new-species pop-up through the window manager: a test writes the hook's list of
 * caught species, opens the window by its id, reads the skin on show and acknowledges it until the
 * window closes. Whether the sell dialog followed is read from the manager's log of requests. The
 * museum flag decides which of two uses is tested: announcing the hook's list, or describing one
 * chosen species. That flag and the window event subscriptions are static, so they are reset
 * around each test.
 */
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/collection/NewFishPopUpControl.h"
#include "game/collection/WindowMuseum.h"
#include "game/collection/WindowNewFish.h"
#include "game/economy/WindowdnCaughtFish.h"
#include "game/localization/LocalizationManager.h"
#include "game/population/FishDataScript.h"
#include "game/run/CheckCatch.h"
#include "game/run/WobboSkeletonAnim.h"
#include "game/ui/EventManager_Window.h"
#include "game/ui/GoBackOneStep.h"
#include "game/ui/UIControl.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

using game::FishType;
using game::NewFishPopUpControl;
using game::WindowStates;
using Entry = std::shared_ptr<game::FishDataScript>;

// One slot with three skins, so the skin's name alone tells which species is on show. The skins
// are named after the entries' SkinName, and FishAnim is the animation the first test expects on
// track 0.
constexpr const char* kFishSkeleton = R"({
  "bones": [{"name": "root"}],
  "slots": [{"name": "body", "bone": "root", "attachment": {"image": "art/fish.svg", "width": 1, "height": 1}}],
  "skins": {"carp": {"body": {"image": "art/carp.svg"}}, "perch": {"body": {"image": "art/perch.svg"}},
            "bottle": {"body": {"image": "art/bottle.svg"}}},
  "animations": {"FishAnim": {"duration": 1}}
})";

// The skin also makes the text keys: "carp" gives "carp_name" and "carp_descr", which the first
// test looks up again to get the expected texts.
Entry MakeEntry(int id, FishType type, const char* skin) {
    auto entry = std::make_shared<game::FishDataScript>();
    entry->Id = id;
    entry->Type = type;
    entry->SkinName = skin;
    entry->Name = std::string(skin) + "_name";
    entry->Description = std::string(skin) + "_descr";
    return entry;
}

/// The pop-up window and the sell window (both shown and hidden at once), the fisherman who opens the
/// sell dialog, and a hook whose list of new species the test writes.
class NewFishPopUpTest : public ::testing::Test {
protected:
    // The windows, the pop-up and the catalogue are wired before scene.Begin(), so the components
    // start with their references in place. The two frames after it let the start-up hiding of the
    // content pass before a test opens anything.
    NewFishPopUpTest() {
        // Both resets touch static state, which outlives a fixture: a subscription or a museum
        // flag left by an earlier test would change how the windows behave here.
        game::EventManager_Window::UnsubscribeAll();
        game::WindowMuseum::OpenMuseum = false;
        engine::Scene& scene = t.app.GetScene();
        manager = &scene.Create("UIControl").Add<game::UIControl>();
        back = &scene.Create("GoBackOneStep").Add<game::GoBackOneStep>();
        scene.Create("Fisherman").Add<game::WobboSkeletonAnim>();
        engine::GameObject& hookObject = scene.Create("Hook");
        hookObject.SetActive(false);  // only its list is used
        hook = &hookObject.Add<game::CheckCatch>();

        engine::GameObject& sellObject = scene.Create("WindowdnCaughtFish");
        sell = &sellObject.Add<game::WindowdnCaughtFish>();
        sell->animationType = game::AnimationType::OnOff;
        sell->windowObject = &scene.Create("SellContent", &sellObject);

        engine::GameObject& popupObject = scene.Create("NewFish");
        window = &popupObject.Add<game::WindowNewFish>();
        window->animationType = game::AnimationType::OnOff;
        engine::GameObject& content = scene.Create("NewFishContent", &popupObject);
        window->windowObject = &content;
        popup = &content.Add<NewFishPopUpControl>();
        popup->window = window;
        popup->CheckCatch = hook;
        popup->Name = &scene.Create("Name", &content).Add<engine::Text>();
        popup->Description = &scene.Create("Description", &content).Add<engine::Text>();
        engine::GameObject& picture = scene.Create("FishContentRect", &content);
        picture.Add<engine::UIRect>();
        popup->FishContentRect = &picture;
        popup->SkeletonGraphic = &scene.Create("Fish", &picture).Add<engine::SkeletonGraphic>();
        const engine::SkeletonData::LoadResult skeleton = engine::SkeletonData::Load(kFishSkeleton, "fish");
        // An ASSERT cannot stand in a constructor, because it returns from the function. EXPECT_NE
        // reports the loader's error and lets the set-up go on.
        EXPECT_NE(skeleton.data, nullptr) << skeleton.error;
        popup->SkeletonGraphic->SetData(skeleton.data);
        // The carp stands twice in the first list on purpose: a repeated element must still give a
        // single announcement. The second list is empty, so a species of TypeRare finds no
        // element.
        popup->SetCatalogue({carp, perch, carp}, {}, {bottle});
        scene.Begin();
        t.Frames(2);
    }
    ~NewFishPopUpTest() override {
        game::EventManager_Window::UnsubscribeAll();
        game::WindowMuseum::OpenMuseum = false;
    }

    // The request goes through the manager, not straight to the window, so it takes the same path
    // as the sell dialog's. The two frames let the opening and what it sets off finish before the
    // test looks.
    void Open() {
        manager->OpenWindow(game::WindowNewFish::kId);
        t.Frames(2);
    }
    // Stands for the player pressing the button: the pop-up goes on to the next species due or,
    // when none is left, closes and asks for the sell dialog, unless the museum is open.
    void Acknowledge() {
        popup->PressAwesome();
        t.Frames(2);
    }
    /// What the pop-up shows now: the skin, or "closed".
    std::string Shown() const {
        // The state is asked first, so a skin counts only while the window is Active. In any other
        // state the answer is "closed", whatever skin the skeleton carries.
        if (window->CurrentWindowState() != WindowStates::Active) return "closed";
        return popup->SkeletonGraphic->GetSkeleton().SkinName();
    }
    // Counts the matching entries in the manager's request log. The count runs on over the whole
    // test and closing the dialog does not lower it, so a second opening is expected as 2.
    int SellOpenings() const {
        const auto& requests = manager->Requests();
        return static_cast<int>(std::count(requests.begin(), requests.end(), "open:WindowdnCaughtFish"));
    }
    float Scale() const { return popup->FishContentRect->GetTransform().LocalScale().x; }

    tests::GameFixture t;
    // These members are initialised before the constructor's body runs, which puts them into the
    // catalogue. Carp and bottle share the id 1 and differ only in type, so a species has to be
    // told apart by both values.
    Entry carp = MakeEntry(1, FishType::TypeRegular, "carp");
    Entry perch = MakeEntry(2, FishType::TypeRegular, "perch");
    Entry bottle = MakeEntry(1, FishType::TypeGarbage, "bottle");
    game::UIControl* manager = nullptr;
    game::GoBackOneStep* back = nullptr;
    game::CheckCatch* hook = nullptr;
    game::WindowdnCaughtFish* sell = nullptr;
    game::WindowNewFish* window = nullptr;
    NewFishPopUpControl* popup = nullptr;
};

TEST_F(NewFishPopUpTest, EachNewSpeciesIsAnnouncedOnceThenTheSellDialogOpens) {
    EXPECT_EQ(SellOpenings(), 0) << "the start-up hiding of the content is not a showing";
    // The list is written before the window opens, because the opening is what starts the
    // announcements. Carp and bottle then come up in list order.
    hook->ListData = {carp, bottle};
    Open();
    EXPECT_EQ(Shown(), "carp");
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_EQ(popup->Name->text, game::LocalizationManager::GetTextByKey("carp_name"));
    EXPECT_EQ(popup->Description->text, game::LocalizationManager::GetTextByKey("carp_descr"));
    EXPECT_EQ(popup->SkeletonGraphic->State().GetCurrent(0).AnimationName(), "FishAnim");
    Acknowledge();
    EXPECT_EQ(Shown(), "bottle") << "same id as the carp, another kind";
    EXPECT_FLOAT_EQ(Scale(), NewFishPopUpControl::kRubbishScale);
    EXPECT_EQ(SellOpenings(), 0);
    Acknowledge();
    EXPECT_EQ(Shown(), "closed");
    EXPECT_FALSE(popup->SkeletonGraphic->State().GetCurrent(0).Valid()) << "picture track emptied";
    EXPECT_EQ(SellOpenings(), 1);
    EXPECT_EQ(sell->CurrentWindowState(), WindowStates::Active);
    EXPECT_TRUE(popup->initializeOnce);

    // The list keeps every species of the launch: the next run's showing announces only the new one.
    manager->CloseWindow(game::WindowdnCaughtFish::kId);
    hook->ListData.push_back(perch);
    Open();
    EXPECT_EQ(Shown(), "perch");
    // The bottle was the last one shown, at kRubbishScale. A fish after it must be back at 1, so
    // the scale may not carry over from one showing to the next.
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    Acknowledge();
    EXPECT_EQ(Shown(), "closed");
    EXPECT_EQ(SellOpenings(), 2);
}

TEST_F(NewFishPopUpTest, TheMuseumDescriptionNeitherOpensTheSellDialogNorUsesUpAnAnnouncement) {
    // The flag must be set before the window opens, since it is what keeps the closing of the
    // pop-up from opening the sell dialog.
    game::WindowMuseum::OpenMuseum = true;
    // The entry is put on the back stack by hand, so that the check below can see the
    // acknowledgement take it off.
    back->Add(NewFishPopUpControl::kBackEntry);
    // The bottle is also due as a new species. Describing it in the museum must leave that
    // announcement pending.
    hook->ListData = {bottle};
    Open();
    popup->ShowDescription(*bottle);
    EXPECT_EQ(Shown(), "bottle");
    EXPECT_FLOAT_EQ(Scale(), 1.0f) << "full size in the museum";
    EXPECT_FALSE(popup->SkeletonGraphic->State().GetCurrent(0).Valid()) << "no animation in the museum";
    Acknowledge();
    EXPECT_EQ(Shown(), "closed");
    EXPECT_EQ(SellOpenings(), 0);
    EXPECT_FALSE(back->Contains(NewFishPopUpControl::kBackEntry));

    // The list is untouched since the museum visit. The bottle now comes up as an announcement at
    // its reduced scale, and acknowledging it gives the first sell request of the test.
    game::WindowMuseum::OpenMuseum = false;
    Open();
    EXPECT_EQ(Shown(), "bottle");
    EXPECT_FLOAT_EQ(Scale(), NewFishPopUpControl::kRubbishScale);
    Acknowledge();
    EXPECT_EQ(SellOpenings(), 1);
}

TEST_F(NewFishPopUpTest, ASpeciesWithoutAnElementIsPassedOver) {
    // The skin exists in the skeleton, so what rules this entry out is the catalogue, which has no
    // element for id 9 of TypeRare. The perch behind it must still get its turn.
    const Entry unknown = MakeEntry(9, FishType::TypeRare, "carp");
    hook->ListData = {unknown, perch};
    Open();
    EXPECT_EQ(Shown(), "perch");
    Acknowledge();
    EXPECT_EQ(Shown(), "closed");
    EXPECT_EQ(SellOpenings(), 1);

    // Nothing at all to announce: the pop-up that has just started opening still goes away.
    manager->CloseWindow(game::WindowdnCaughtFish::kId);
    t.Frames(2);
    hook->ListData = {unknown};
    Open();
    // Two frames more than Open() runs already, to let the window that was still opening close
    // again.
    t.Frames(2);
    EXPECT_EQ(Shown(), "closed");
    // One opening from the first half and one from here: the sell dialog follows even when no
    // species could be announced, so the player is not left without it.
    EXPECT_EQ(SellOpenings(), 2);
    EXPECT_EQ(sell->CurrentWindowState(), WindowStates::Active);
}

}  // namespace
