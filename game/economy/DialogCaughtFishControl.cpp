/*
 * Runs the dialog that sells a finished run's catch. Showing it starts the sounds, the win
 * animation and a periodic check for ads; `DisplayInfo` works out the haul that both buttons pay.
 * A plain sale goes straight to the payout, while the video button waits for the rewarded
 * notification, which multiplies the haul first. Both ways meet in `PayOut` and end in
 * `CloseWindow`, which credits the money and gives the home screen back. Hiding the dialog moves
 * the video offer on by one step, so the factor shown next time depends on how many dialogs have
 * passed.
 */
#include "game/economy/DialogCaughtFishControl.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/sequence/Awaiters.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/ConstantsManager.h"
#include "game/core/DataManagerScript.h"
#include "game/economy/CoinsFlyAnimator.h"
#include "game/economy/ScoreboardControl.h"
#include "game/economy/UpgradeButtonsControl.h"
#include "game/economy/WindowdnCaughtFish.h"
#include "game/population/FishScript.h"
#include "game/rewards/WindowDaily.h"
#include "game/run/DepthCounter.h"
#include "game/run/GameEvents.h"
#include "game/run/PlayButton.h"
#include "game/run/WobboSkeletonAnim.h"
#include "game/services/CheckInternetConnection.h"
#include "game/services/InterstitialControl.h"
#include "game/services/RewardedControl.h"
#include "game/ui/AudioManager.h"
#include "game/ui/UIControl.h"
#include "game/ui/UIWindow.h"
#include "game/ui/WindowSettings.h"

#include <string>

namespace game {
namespace {

constexpr int kWinTrack = 0;

void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

double DialogCaughtFishControl::MoreProfit20() const {
    return gameData ? gameData->MoreProfit20 : 0.0;
}

double DialogCaughtFishControl::MoreProfit50() const {
    return gameData ? gameData->MoreProfit50 : 0.0;
}

// The bonuses add up and do not compound: 100 with 0.2 and 0.5 gives 100 + 20 + 50 = 170, not 180.
double DialogCaughtFishControl::HaulTotal(double catchSum, double moreProfit20, double moreProfit50) {
    return catchSum + catchSum * moreProfit20 + catchSum * moreProfit50;
}

// Pure step from one dialog's offer to the next. Above 1 the count just drops and the factor
// stays. At 1 the factor changes: x2 with the flag clear becomes x3 with the flag set, and the
// next change goes back to x2.
DialogCaughtFishControl::Offer DialogCaughtFishControl::NextOffer(Offer current) {
    Offer next = current;
    next.attemptsToSeeAds = current.attemptsToSeeAds - 1;
    if (current.attemptsToSeeAds != 1) return next;
    // A player who never watches alternates x2 and x3 every two dialogs; after a watched video the
    // factor stays for two more dialogs and then falls back to x2.
    next.priceMultiplier = current.clickDoubleReward ? 2 : 3;
    next.clickDoubleReward = !current.clickDoubleReward;
    next.attemptsToSeeAds = kOfferDialogs;
    return next;
}

// The remainder by zero is undefined, so an interval of 0 is handled apart and matches only a
// count of 0.
bool DialogCaughtFishControl::IsMultipleOf(int n, int m) {
    return m == 0 ? n == 0 : n % m == 0;
}

// Two rules in sequence. Until the first interstitial has been due, the starting interval counts;
// afterwards the depth picks the interval. With a border of 50, a depth of 40 or 50 uses
// `everyThreeThrows` and a depth of 51 uses `everyFiveThrows`.
DialogCaughtFishControl::InterstitialChoice DialogCaughtFishControl::ChooseInterstitial(const Pacing& pacing,
                                                                                        int numberOfThrow,
                                                                                        int displayedDepth) {
    InterstitialChoice choice;
    if (pacing.disableAllAds) return choice;
    if (!pacing.everyNTimesonStartIsDone) {
        choice.show = IsMultipleOf(numberOfThrow, pacing.everyNTimesonStart);
        choice.markFirstRuleDone = choice.show;
        return choice;
    }
    const int every =
        pacing.adDisplayBorder >= displayedDepth ? pacing.everyThreeThrows : pacing.everyFiveThrows;
    choice.show = IsMultipleOf(numberOfThrow, every);
    return choice;
}

// Fills in only what is still null, so references wired beforehand are kept. It runs at start and
// at each showing, which picks up a service that was not there the first time.
void DialogCaughtFishControl::TakeServices() {
    if (!interstitialControl) interstitialControl = InterstitialControl::Instance;
    if (!rewardedControl) rewardedControl = RewardedControl::Instance;
    if (!gameData) {
        if (DataManagerScript* manager = DataManagerScript::Instance()) gameData = &manager->GameData;
    }
}

void DialogCaughtFishControl::Start() {
    TakeServices();
    // The intervals are copied once here; later changes to these three fields of the record do not
    // reach the dialog. The flags and the depth border are read afresh for each decision.
    if (gameData) {
        everyNTimesonStart = gameData->EveryNTimesonStart;
        everyThreeThrows = gameData->EveryThreeThrows;
        everyFiveThrows = gameData->EveryFiveThrows;
    }
    Subscribe();
}

void DialogCaughtFishControl::Subscribe() {
    // A second listener would multiply and pay the haul twice for one video, so an existing
    // subscription ends the call.
    if (m_subscribedTo || !rewardedControl) return;
    m_subscribedTo = rewardedControl;
    m_rewardedListener = rewardedControl->NotifyRewarded.Add([this] { RewardedAnimation(); });
}

void DialogCaughtFishControl::Unsubscribe() {
    if (!m_subscribedTo) return;
    // Removed from the control it was added to, which is kept apart from `rewardedControl` because
    // that field is public to rewiring or may be reset.
    m_subscribedTo->NotifyRewarded.Remove(m_rewardedListener);
    m_subscribedTo = nullptr;
    m_rewardedListener = 0;
}

void DialogCaughtFishControl::OnDestroy() {
    // The listener captures this component and must not outlive it.
    Unsubscribe();
}

void DialogCaughtFishControl::OnEnable() {
    // Remembered so that `OnDisable` moves the offer on only after a real showing, not when the
    // content is switched off without having been shown by its window.
    m_shown = UIWindow::ShownByItsWindow(GetGameObject());
    if (!m_shown) return;
    TakeServices();
    Subscribe();
    if (CheckInternetConnection::IsConnectionAvailable)
        m_adsCheck = StartSequence(CheckRequestForAds(kAdsCheckPeriod));
    PlayLaugh();
    PlayWin();
    if (gameData && gameData->Tutorial) {
        SetShown(CursorImg, true);
        if (TapToSell) TapToSell->Play(kTapToSellClip);
    }
}

void DialogCaughtFishControl::OnDisable() {
    if (!m_shown) return;
    m_shown = false;
    // The step is taken on hiding, after the payout has used the current factor, so the pictures
    // below already show the next dialog's offer.
    ApplyOffer(NextOffer({attemptsToSeeAds, clickDoubleReward, priceMultiplier}));
    // The video button's picture always names the factor on offer.
    SetShown(DoubleRewardImg, priceMultiplier == 2);
    SetShown(ThreeTimesRewardImg, priceMultiplier == 3);
    // Hiding the content stops its sequences anyway; a content that is only disabled keeps them.
    StopSequence(m_adsCheck);
}

void DialogCaughtFishControl::ApplyOffer(const Offer& offer) {
    attemptsToSeeAds = offer.attemptsToSeeAds;
    clickDoubleReward = offer.clickDoubleReward;
    priceMultiplier = offer.priceMultiplier;
}

// Repeats until `OnDisable` stops it. Each round asks for whichever ad is not loaded and sets the
// video button to match, so a video that arrives while the dialog is open becomes usable at the
// next round.
engine::Sequence DialogCaughtFishControl::CheckRequestForAds(double period) {
    while (true) {
        if (interstitialControl && !interstitialControl->IsLoaded())
            interstitialControl->RequestInterstitial();
        engine::Button* video = VideoButton();
        if (!rewardedControl || !rewardedControl->IsLoaded()) {
            if (video) video->interactable = false;
            if (rewardedControl) rewardedControl->RequestRewarded();
        } else if (costAllfish > 0.0 && !pressButton && video) {
            // Turned on only with a haul to multiply and no plain sale under way; otherwise a
            // check during the coin flight could offer a video for a haul already being paid.
            video->interactable = true;
        }
        co_await engine::Seconds(period);
    }
}

void DialogCaughtFishControl::PlayLaugh() {
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return;
    std::vector<const std::string*> laughs;
    for (const std::string& name : audio->AudioFilesDatabase)
        if (name.find(kLaughSound) != std::string::npos) laughs.push_back(&name);
    if (laughs.empty()) return;
    // Drawn before the sound setting is read, so muting the game does not change how many random
    // numbers are used.
    const int pick = GetScene().GetRandom().Range(0, static_cast<int>(laughs.size()));
    if (AudioManager::IsOn(ConstantsManager::SOUND_KEY))
        audio->PlaySound(*laughs[static_cast<std::size_t>(pick)], false);
}

void DialogCaughtFishControl::PlayWin() {
    if (!fishermanFigure) return;
    const std::string win =
        WobboSkeletonAnim::Instance ? WobboSkeletonAnim::Instance->Win : kDefaultWinAnimation;
    fishermanFigure->State().SetAnimation(kWinTrack, win, false);
}

// Sums the catch, skipping fish that no longer exist or have no data. For fish worth 10 and 30
// with the 30 also in the rare list, the sum is 10 + 30 + 30 = 70; a bonus of 0.2 then makes the
// haul 84.
void DialogCaughtFishControl::DisplayInfo(const std::vector<engine::Ref<FishScript>>& list,
                                          const std::vector<double>& listRareCost) {
    double sum = 0.0;
    for (const engine::Ref<FishScript>& hooked : list)
        if (const FishScript* fish = hooked.Get(); fish && fish->FishData)
            sum += fish->FishData->ProfitPerCatch;
    // A rare fish is in both lists: its price counts twice on purpose.
    for (double rareCost : listRareCost) sum += rareCost;
    costAllfish = HaulTotal(sum, MoreProfit20(), MoreProfit50());
    if (DialogTextCaughtfish) DialogTextCaughtfish->text = ScoreboardControl::Money(costAllfish);
    if (costAllfish <= 0.0 && VideoButton()) VideoButton()->interactable = false;
}

void DialogCaughtFishControl::StopSellTutorial() {
    if (!gameData || !gameData->Tutorial) return;
    if (TapToSell) TapToSell->Stop();
    SetShown(CursorImg, false);
}

void DialogCaughtFishControl::ToSellFish() {
    // Set before the payout so that the periodic ads check leaves the video button off until
    // `CloseWindow` clears the flag.
    pressButton = true;
    StopSellTutorial();
    if (SellButton()) SellButton()->SetEnabled(false);
    if (VideoButton()) VideoButton()->interactable = false;
    PayOut();
}

// Pays nothing itself. The payout follows when the rewarded control notifies `RewardedAnimation`;
// until then the sell button stays as it was.
void DialogCaughtFishControl::DoubleProfit() {
    StopSellTutorial();
    if (!(costAllfish > 0.0)) return;
    if (VideoButton()) VideoButton()->interactable = false;
    if (rewardedControl) rewardedControl->ShowRewardedAdsToUser();
}

void DialogCaughtFishControl::RewardedAnimation() {
    // Changed in place because `CloseWindow` credits this field: 70 with a factor of 3 is credited
    // as 210.
    costAllfish *= priceMultiplier;
    attemptsToSeeAds = kOfferDialogs;
    // Together with the full count above, the set flag makes the next change of factor go to x2,
    // even when the video was watched at x2.
    clickDoubleReward = true;
    // The buttons go off before the payout: a payout that ends at once turns the sell button back on.
    if (SellButton()) SellButton()->SetEnabled(false);
    if (VideoButton()) VideoButton()->interactable = false;
    PayOut();
}

// Brings both kinds of sale to `CloseWindow`, either when the last coin has landed or at once. An
// empty haul does not ask for the animator, so none is created for it.
void DialogCaughtFishControl::PayOut() {
    CoinsFlyAnimator* coins = costAllfish > 0.0 ? CoinsFlyAnimator::Instance() : nullptr;
    // Without the coin flight the sale must still end, or the play screen would never come back.
    if (!coins) {
        CloseWindow();
        return;
    }
    coins->FlyCoins(
        &GetGameObject(), [this] { CloseWindow(); }, 1.0f);
}

void DialogCaughtFishControl::GiveUpgradesBack() {
    UpgradeButtonsControl* upgrades = UpgradeButtonsControlScript;
    if (!upgrades) return;
    for (engine::GameObject* button : upgrades->ActionButtonsGo) SetShown(button, true);
    // A line whose products are all bought keeps its button as it is; the other lines can be
    // upgraded again.
    if (!upgrades->FishingLineArray.AllProductsBuyed && upgrades->FishingLineArray.Button)
        upgrades->FishingLineArray.Button->SetEnabled(true);
    if (!upgrades->HookArray.AllProductsBuyed && upgrades->HookArray.Button)
        upgrades->HookArray.Button->SetEnabled(true);
    if (!upgrades->OfflineArray.AllProductsBuyed && upgrades->OfflineArray.Button)
        upgrades->OfflineArray.Button->SetEnabled(true);
}

void DialogCaughtFishControl::NotifyHomeScreenButtons() {
    // The settings button stays off from the cast until the haul is sold, not just to the run's end.
    if (WindowSettings::Instance) WindowSettings::Instance->EndCatching();
    if (WindowDaily::Instance) WindowDaily::Instance->EndCatching();
}

// Applies the choice and its side effects together. The throw count restarts whenever a rule is
// met, even if there is no interstitial control to show anything, so the next interval counts from
// this dialog.
void DialogCaughtFishControl::DecideInterstitial() {
    if (!gameData) return;
    Pacing pacing;
    pacing.disableAllAds = gameData->DisableAllAds;
    pacing.everyNTimesonStartIsDone = gameData->EveryNTimesonStartIsDone;
    pacing.everyNTimesonStart = everyNTimesonStart;
    pacing.everyThreeThrows = everyThreeThrows;
    pacing.everyFiveThrows = everyFiveThrows;
    pacing.adDisplayBorder = gameData->AdDisplayBorder;
    const int depth = DepthCounter::Instance ? DepthCounter::Instance->DisplayedDepth : 0;
    const InterstitialChoice choice = ChooseInterstitial(pacing, PlayButton::NumberOfThrow, depth);
    if (!choice.show) return;
    if (interstitialControl) interstitialControl->ShowInterstitialAdsToUser();
    if (choice.markFirstRuleDone) gameData->EveryNTimesonStartIsDone = true;
    PlayButton::NumberOfThrow = 0;
}

// The common end of a sale. The haul is credited here and nowhere else in the dialog, so this must
// run once for each sale. The offer step on hiding leaves `costAllfish` alone, so the amount is
// still right after the window has been closed.
void DialogCaughtFishControl::CloseWindow() {
    GiveUpgradesBack();
    UIControl* windows = UIControl::Instance();
    if (windows) windows->CloseWindow(WindowdnCaughtFish::kId);
    if (ScoreboardControl::Instance) ScoreboardControl::Instance->ReduceOrIncreaseMoney(costAllfish, '+');
    if (windows) windows->TurningOnColliders();
    NotifyHomeScreenButtons();
    if (MainPlayButton) MainPlayButton->interactable = true;
    if (GameEvents::Instance) GameEvents::Instance->EventRegenerateOffsetFish();
    DecideInterstitial();
    if (SellButton()) SellButton()->SetEnabled(true);
    // This undoes no `interactable = false`; that flag is left for the ads check of a later
    // showing, which sets it once a video is loaded and there is a haul.
    if (VideoButton()) VideoButton()->SetEnabled(true);
    PlayButton::TapToPlay = false;
    // During the tutorial the pointer moves on from the sell button, where `StopSellTutorial` hid
    // it, to the play button.
    if (gameData && gameData->Tutorial) {
        SetShown(CursorImgForPlay, true);
        if (CursorAnimForPlay) CursorAnimForPlay->Play(kButtonUpgradeClip);
    }
    pressButton = false;
}

}  // namespace game
