/*
 * Checks how a sold haul turns into money, offers and ads. The static rules for ad pacing and
 * video factors are called with tables of values, with no scene. The dialog itself runs in a small
 * scene: DisplayInfo takes the haul, the window is opened by its id, a click or a reward starts
 * the sale, and frames are stepped before the outcome is read. Cast count, tap flag, connection
 * state and window subscriptions are static, so the fixture resets them before and after each
 * test.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/core/GameDataScript.h"
#include "game/economy/DialogCaughtFishControl.h"
#include "game/economy/ScoreboardControl.h"
#include "game/economy/WindowdnCaughtFish.h"
#include "game/population/FishDataScript.h"
#include "game/population/FishScript.h"
#include "game/run/PlayButton.h"
#include "game/services/CheckInternetConnection.h"
#include "game/services/RewardedControl.h"
#include "game/ui/EventManager_Window.h"
#include "game/ui/UIControl.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using game::DialogCaughtFishControl;
using game::FishType;
using game::WindowStates;

using Pacing = DialogCaughtFishControl::Pacing;
using Choice = DialogCaughtFishControl::InterstitialChoice;

// Until everyNTimesonStartIsDone is set, the cast count alone decides: with N = 3 the third cast
// is due at depth 10 and at depth 500 alike. Afterwards the depth picks the divisor, 3 up to and
// including the border of 100 and 5 beyond it. The second flag of the choice is expected only
// where the first rule comes due.
TEST(DialogCaughtFishPacing, InterstitialDecisionTable) {
    Pacing firstRule;
    firstRule.everyNTimesonStart = 3;
    firstRule.everyThreeThrows = 3;
    firstRule.everyFiveThrows = 5;
    firstRule.adDisplayBorder = 100;
    Pacing paced = firstRule;
    paced.everyNTimesonStartIsDone = true;
    Pacing disabled = firstRule;
    disabled.disableAllAds = true;
    Pacing disabledPaced = paced;
    disabledPaced.disableAllAds = true;
    // An integer modulo by 0 is undefined in C++, so a zero divisor needs its own answer: due at 0
    // casts, not due at 3.
    Pacing zeroEvery = paced;
    zeroEvery.everyThreeThrows = 0;

    struct Case {
        const char* what;
        Pacing pacing;
        int casts;
        int depth;
        Choice expected;
    };
    // The "not on" rows use a count that the other divisor would accept: 5 casts at depth 80 and 3
    // casts at depth 120. Depth 100 is tried with 6 casts, which 3 divides and 5 does not, so it
    // pins the border to the shallow side.
    const Case cases[] = {
        {"first rule, first cast", firstRule, 1, 10, {false, false}},
        {"first rule, second cast", firstRule, 2, 10, {false, false}},
        {"first rule, third cast", firstRule, 3, 10, {true, true}},
        {"first rule ignores the depth", firstRule, 3, 500, {true, true}},
        {"shallow: every three", paced, 3, 80, {true, false}},
        {"shallow: not on five", paced, 5, 80, {false, false}},
        {"at the border: still every three", paced, 6, 100, {true, false}},
        {"deep: every five", paced, 5, 120, {true, false}},
        {"deep: not on three", paced, 3, 120, {false, false}},
        {"every 0 only at no cast", zeroEvery, 0, 80, {true, false}},
        {"every 0 never after a cast", zeroEvery, 3, 80, {false, false}},
        {"ads off, first rule due", disabled, 3, 10, {false, false}},
        {"ads off, every three due", disabledPaced, 3, 80, {false, false}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DialogCaughtFishControl::ChooseInterstitial(c.pacing, c.casts, c.depth), c.expected)
            << c.what;
    }
}

// Only 0 is a multiple of 0, and signs do not matter: -6 is a multiple of 3 and 5 is a multiple of
// -5. Zero is a multiple of 3 too, so a count of 0 passes any divisor tried here.
TEST(DialogCaughtFishPacing, MultiplesOfZeroAndNegatives) {
    struct Case {
        int n, m;
        bool multiple;
    };
    const Case cases[] = {{0, 0, true}, {1, 0, false}, {-2, 0, false}, {0, 3, true},
                          {6, 3, true}, {7, 3, false}, {-6, 3, true},  {5, -5, true}};
    for (const Case& c : cases)
        EXPECT_EQ(DialogCaughtFishControl::IsMultipleOf(c.n, c.m), c.multiple) << c.n << " mod " << c.m;
}

TEST(DialogCaughtFishOffer, AWatchedVideoKeepsTheFactorForTwoDialogsThenFallsBackToTwo) {
    using Offer = DialogCaughtFishControl::Offer;
    // A reward during the first x2 dialog: two more x2 dialogs, then x2 again (not x3).
    Offer offer{2, true, 2};
    // This step only uses up one of the two kept dialogs: the count goes from 2 to 1 while the
    // reward flag and the factor stay.
    offer = DialogCaughtFishControl::NextOffer(offer);
    EXPECT_EQ(offer, (Offer{1, true, 2}));
    // The last kept dialog is used up: the count restarts at 2 and the flag is cleared. The factor
    // is 2 again, although an unrewarded pair of x2 dialogs would be followed by x3.
    offer = DialogCaughtFishControl::NextOffer(offer);
    EXPECT_EQ(offer, (Offer{2, false, 2}));
    // A reward during an x3 dialog: x3 twice more, then x2.
    offer = DialogCaughtFishControl::NextOffer(Offer{2, true, 3});
    // From x3 the fall-back and the plain alternation both lead to 2, so it is the x2 case above
    // that tells them apart.
    offer = DialogCaughtFishControl::NextOffer(offer);
    EXPECT_EQ(offer, (Offer{2, false, 2}));
}

/// The sell window (shown and hidden at once) with the dialog on its content, the sell and video
/// buttons, the cast button, the money and a rewarded service that never loads.
class DialogCaughtFishTest : public ::testing::Test {
protected:
    DialogCaughtFishTest() {
        // These statics outlive a single test, so a subscription or cast count left by an earlier
        // one would otherwise change the result here.
        game::EventManager_Window::UnsubscribeAll();
        game::CheckInternetConnection::ResetClassState();
        game::PlayButton::NumberOfThrow = 0;
        // Set to the opposite of what closing the dialog must leave, so that a test finding it
        // false knows the dialog cleared it.
        game::PlayButton::TapToPlay = true;
        engine::Scene& scene = t.app.GetScene();
        manager = &scene.Create("UIControl").Add<game::UIControl>();
        money = &scene.Create("Money").Add<game::ScoreboardControl>();
        rewarded = &scene.Create("Rewarded").Add<game::RewardedControl>();
        castButton = &scene.Create("CastButton").Add<engine::Button>();
        // Starts off for the same reason: finding it on later proves that closing gave the cast
        // button back.
        castButton->interactable = false;

        engine::GameObject& windowObject = scene.Create("WindowdnCaughtFish");
        windowObject.Add<engine::UIRect>();
        window = &windowObject.Add<game::WindowdnCaughtFish>();
        window->animationType = game::AnimationType::OnOff;
        // Left shown, as a designer would: the window hides it at its first tick.
        engine::GameObject& content = scene.Create("Content", &windowObject);
        content.Add<engine::UIRect>();
        window->windowObject = &content;
        total = &scene.Create("Total", &content).Add<engine::Text>();
        doubleImg = &scene.Create("DoubleRewardImg", &content);
        threeImg = &scene.Create("ThreeTimesRewardImg", &content);
        // Matches the opening factor of 2, for which the double image is shown and the triple one
        // is not.
        threeImg->SetActive(false);
        dialog = &content.Add<DialogCaughtFishControl>();
        dialog->gameData = &record;
        dialog->rewardedControl = rewarded;
        dialog->DialogTextCaughtfish = total;
        dialog->DoubleRewardImg = doubleImg;
        dialog->ThreeTimesRewardImg = threeImg;
        dialog->MainPlayButton = castButton;
        // The order matters: Sell() and Video() index this list with kSellButton and kVideoButton,
        // so the sell button has to come first.
        dialog->InteractionButtons = {&scene.Create("Sell", &content).Add<engine::Button>(),
                                      &scene.Create("Video", &content).Add<engine::Button>()};
        // The listeners copy this pointer and so do not capture the fixture itself.
        DialogCaughtFishControl* control = dialog;
        Sell().AddListener([control] { control->ToSellFish(); });
        Video().AddListener([control] { control->DoubleProfit(); });
        record.Tutorial = false;
        // With the first rule done and ads disabled, closing a dialog leaves the cast count alone.
        // The pacing test puts both settings back before it relies on them.
        record.EveryNTimesonStartIsDone = true;
        record.DisableAllAds = true;
        scene.Begin();
        t.Frames(2);
        // The scoreboard loads its balance from the stored record, so payments are measured
        // against this value and not against 0.
        startMoney = money->ScoreTotalMoney;
    }
    // The body runs before the members are destroyed, so the scene in `t` still exists while the
    // subscriptions are dropped.
    ~DialogCaughtFishTest() override {
        game::EventManager_Window::UnsubscribeAll();
        game::CheckInternetConnection::ResetClassState();
        game::PlayButton::NumberOfThrow = 0;
        game::PlayButton::TapToPlay = false;
    }

    engine::Button& Sell() const { return *dialog->InteractionButtons[DialogCaughtFishControl::kSellButton]; }
    engine::Button& Video() const {
        return *dialog->InteractionButtons[DialogCaughtFishControl::kVideoButton];
    }

    /// A kept object of the haul; its object stays inactive, as only its catalogue entry is read.
    game::FishScript* Fish(FishType type, double price) {
        // Each fish gets an entry of its own, so giving one a price or type cannot alter another
        // in the same haul.
        auto entry = std::make_shared<game::FishDataScript>();
        entry->Type = type;
        entry->ProfitPerCatch = price;
        engine::GameObject& object = t.app.GetScene().Create("Fish");
        object.SetActive(false);
        auto& fish = object.Add<game::FishScript>();
        fish.FishData = entry;
        return &fish;
    }
    // Asks the manager by window id, as a caller in the game would, and runs two frames before the
    // test looks at the window.
    void Open() {
        manager->OpenWindow(game::WindowdnCaughtFish::kId);
        t.Frames(2);
    }
    void Frames(int count) { t.Frames(count); }

    // Owns the scene that the raw pointers below point into, so they are valid for one test only.
    tests::GameFixture t;
    game::GameDataScript record = game::GameDataScript::Fresh();
    game::UIControl* manager = nullptr;
    game::ScoreboardControl* money = nullptr;
    game::RewardedControl* rewarded = nullptr;
    engine::Button* castButton = nullptr;
    game::WindowdnCaughtFish* window = nullptr;
    engine::Text* total = nullptr;
    engine::GameObject* doubleImg = nullptr;
    engine::GameObject* threeImg = nullptr;
    DialogCaughtFishControl* dialog = nullptr;
    double startMoney = 0.0;
};

TEST_F(DialogCaughtFishTest, TheHaulCountsEveryObjectAndEveryRareFishTwiceWithTheBonuses) {
    struct Case {
        double moreProfit20, moreProfit50;
        double total;
        const char* text;
    };
    // The kept objects give 10 + 2 + 50 = 62 and the separate rare list adds its 50 again, which
    // makes 112. The bonuses are summed before they are applied: 112 * (1 + 0.2 + 0.5) = 190.4,
    // whereas compounding them would give 201.6.
    const Case cases[] = {{0.0, 0.0, 112.0, "$112"}, {0.2, 0.5, 190.4, "$190.4"}};
    const std::vector<engine::Ref<game::FishScript>> haul = {
        Fish(FishType::TypeRegular, 10.0), Fish(FishType::TypeGarbage, 2.0), Fish(FishType::TypeRare, 50.0)};
    for (const Case& c : cases) {
        record.MoreProfit20 = c.moreProfit20;
        record.MoreProfit50 = c.moreProfit50;
        // The same dialog is filled twice, so the second total must replace the first and not add
        // to it.
        dialog->DisplayInfo(haul, {50.0});
        EXPECT_DOUBLE_EQ(dialog->costAllfish, c.total);
        EXPECT_EQ(total->text, c.text);
    }
}

TEST_F(DialogCaughtFishTest, AnEmptyHaulClosesAtOnceAndCreditsNothing) {
    dialog->DisplayInfo({}, {});
    EXPECT_EQ(total->text, "$0");
    // There is nothing to multiply, so the video offer is switched off along with the empty total.
    EXPECT_FALSE(Video().interactable);
    Open();
    ASSERT_EQ(window->CurrentWindowState(), WindowStates::Active);
    Sell().Click();
    // Read before another frame runs, so the close request has to come from within the click
    // itself.
    EXPECT_EQ(manager->Requests().back(), "close:WindowdnCaughtFish") << "no coin flight first";
    EXPECT_DOUBLE_EQ(money->ScoreTotalMoney, startMoney);
    Frames(2);
    EXPECT_EQ(window->CurrentWindowState(), WindowStates::Inactive);
    EXPECT_TRUE(castButton->interactable);
    EXPECT_FALSE(game::PlayButton::TapToPlay);
    EXPECT_TRUE(Sell().Enabled()) << "ready for the next dialog";
    EXPECT_FALSE(dialog->pressButton);
}

TEST_F(DialogCaughtFishTest, ARewardMultipliesTheTotalAndCreditsItAfterTheFlight) {
    dialog->DisplayInfo({Fish(FishType::TypeRegular, 100.0)}, {});
    // The offer starts at x2, so the factor is set by hand: 100 * 3 = 300 cannot be mistaken for
    // the default doubling.
    dialog->priceMultiplier = 3;
    Open();
    // The service never loads a video here, so its reward event is raised directly, as if one had
    // been watched to the end.
    rewarded->NotifyRewarded.Invoke();
    EXPECT_DOUBLE_EQ(dialog->costAllfish, 300.0);
    EXPECT_TRUE(dialog->clickDoubleReward);
    // The count stands at its full 2 with the flag set, the state from which NextOffer keeps the
    // factor for two more dialogs.
    EXPECT_EQ(dialog->attemptsToSeeAds, 2);
    // Both buttons are off while the coins fly, so the same haul cannot be sold or multiplied
    // again by another click.
    EXPECT_FALSE(Sell().Enabled());
    EXPECT_FALSE(Video().interactable);
    EXPECT_DOUBLE_EQ(money->ScoreTotalMoney, startMoney) << "paid when the coins arrive";
    // Leaves time for the coin flight, the payment and the closing that follows it.
    Frames(240);
    EXPECT_DOUBLE_EQ(money->ScoreTotalMoney, startMoney + 300.0);
    EXPECT_EQ(window->CurrentWindowState(), WindowStates::Inactive);
}

TEST_F(DialogCaughtFishTest, TheVideoOfferAlternatesEveryTwoDialogs) {
    EXPECT_EQ(dialog->attemptsToSeeAds, 2) << "the start-up hiding of the content is not a dialog";
    // Each factor lasts two dialogs when no video is watched. The values are compared before the
    // dialog of that turn opens, so the first entry is the starting state and every later one is
    // the result of the closing before it.
    const int offered[] = {2, 2, 3, 3, 2, 2, 3};
    for (int factor : offered) {
        EXPECT_EQ(dialog->priceMultiplier, factor);
        EXPECT_EQ(doubleImg->ActiveSelf(), factor == 2);
        EXPECT_EQ(threeImg->ActiveSelf(), factor == 3);
        // An empty haul closes on the click without a coin flight, so two frames are enough to
        // complete a dialog.
        dialog->DisplayInfo({}, {});
        Open();
        Sell().Click();
        Frames(2);
    }
}

TEST_F(DialogCaughtFishTest, TheVideoButtonIsPolledOnlyWhileOnline) {
    // The haul must not be empty, because an empty one switches the video button off by itself and
    // would hide the effect of the poll.
    dialog->DisplayInfo({Fish(FishType::TypeRegular, 10.0)}, {});
    for (bool online : {false, true}) {
        game::CheckInternetConnection::IsConnectionAvailable = online;
        // Switched on again in each round, so the value read after opening shows only whether a
        // poll took place.
        Video().interactable = true;
        Open();
        // No video ever loads here, so a poll switches the button off.
        EXPECT_EQ(Video().interactable, !online) << (online ? "online" : "offline");
        manager->CloseWindow(game::WindowdnCaughtFish::kId);
        Frames(2);
    }
}

TEST_F(DialogCaughtFishTest, ClosingPacesTheInterstitialsByCasts) {
    // Undoes the fixture's settings so that the first rule is pending: casts 1 and 2 leave the
    // count as it is, while cast 3 marks the rule done in the record and resets the count to 0.
    record.DisableAllAds = false;
    record.EveryNTimesonStartIsDone = false;
    record.EveryNTimesonStart = 3;
    dialog->everyNTimesonStart = 3;
    for (int cast = 1; cast <= 3; ++cast) {
        game::PlayButton::NumberOfThrow = cast;
        // Called directly, with no window opened, since only the pacing done on closing is of
        // interest.
        dialog->CloseWindow();
        EXPECT_EQ(record.EveryNTimesonStartIsDone, cast == 3) << "cast " << cast;
        EXPECT_EQ(game::PlayButton::NumberOfThrow, cast == 3 ? 0 : cast);
    }
    record.DisableAllAds = true;
    dialog->everyThreeThrows = 3;
    // The first rule is done by now and 3 casts would be due under everyThreeThrows. Only the
    // disabled ads keep the count from being reset.
    game::PlayButton::NumberOfThrow = 3;
    dialog->CloseWindow();
    EXPECT_EQ(game::PlayButton::NumberOfThrow, 3) << "no ads, the count goes on";
}

}  // namespace
