#pragma once

#include "engine/anim/ListenerList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"

#include <array>
#include <vector>

namespace engine {
class Button;
class ClipPlayer;
class GameObject;
class SkeletonComponent;
class Text;
}  // namespace engine

namespace game {

class FishScript;
class GameDataScript;
class InterstitialControl;
class RewardedControl;
class UpgradeButtonsControl;

/// The sell dialog on the content of the window "WindowdnCaughtFish": prices the run's haul, pays it
/// out (optionally multiplied by a rewarded video) with a coin flight, then gives the play screen back
/// and decides whether an interstitial is shown. Showing and hiding the content drive it: each showing
/// polls the ads while online, each hiding moves the video offer on (x2 for two dialogs, then x3 ...).
class DialogCaughtFishControl : public engine::Component {
public:
    static constexpr const char* kTapToSellClip = "TapToSellFish";
    static constexpr const char* kButtonUpgradeClip = "ButtonUpgrade";
    /// Sounds whose name contains this are the fisherman's laughs; one plays at each showing.
    static constexpr const char* kLaughSound = "VoiceLaughYes_";
    /// Used when the scene has no fisherman component to name the win animation.
    static constexpr const char* kDefaultWinAnimation = "Win";
    static constexpr double kAdsCheckPeriod = 5.0;
    static constexpr int kOfferDialogs = 2;
    static constexpr std::size_t kSellButton = 0;
    static constexpr std::size_t kVideoButton = 1;

    /// The video offer: how many more dialogs it stays, whether the x3 offer is running (or a video was
    /// just watched), and the factor offered.
    struct Offer {
        int attemptsToSeeAds = kOfferDialogs;
        bool clickDoubleReward = false;
        int priceMultiplier = 2;

        bool operator==(const Offer&) const = default;
    };

    /// What the interstitial pacing reads.
    struct Pacing {
        bool disableAllAds = false;
        bool everyNTimesonStartIsDone = false;
        int everyNTimesonStart = 0;
        int everyThreeThrows = 0;
        int everyFiveThrows = 0;
        /// Displayed depths up to this one use the every-three rule, deeper ones the every-five rule.
        int adDisplayBorder = 0;
    };

    /// What closing the dialog does about the interstitial.
    struct InterstitialChoice {
        /// Show one and count the casts from zero again.
        bool show = false;
        /// The first-interstitial rule has just been met.
        bool markFirstRuleDone = false;

        bool operator==(const InterstitialChoice&) const = default;
    };

    // Services, taken from their singletons when the scene leaves them empty.
    InterstitialControl* interstitialControl = nullptr;
    RewardedControl* rewardedControl = nullptr;
    GameDataScript* gameData = nullptr;

    // The video offer; lives as long as the component, never saved.
    int attemptsToSeeAds = kOfferDialogs;
    bool clickDoubleReward = false;
    /// The haul total of the current dialog; overwritten by the next `DisplayInfo`.
    double costAllfish = 0.0;
    int priceMultiplier = 2;

    // Copies of the game state's pacing values, taken before the first frame.
    int everyNTimesonStart = 0;
    int everyThreeThrows = 0;
    int everyFiveThrows = 0;
    /// The sale is in progress (sell pressed); the poll then leaves the video button alone.
    bool pressButton = false;

    // Scene references.
    engine::Text* DialogTextCaughtfish = nullptr;
    /// The fisherman's figure on the dialog (a world or an interface skeleton); it plays the win
    /// animation (the fisherman component's `Win`, else `kDefaultWinAnimation`) once on track 0 at
    /// each showing.
    engine::SkeletonComponent* fishermanFigure = nullptr;
    engine::ClipPlayer* TapToSell = nullptr;
    engine::GameObject* CursorImg = nullptr;
    engine::GameObject* CursorImgForPlay = nullptr;
    engine::GameObject* DoubleRewardImg = nullptr;
    engine::GameObject* ThreeTimesRewardImg = nullptr;
    engine::ClipPlayer* CursorAnimForPlay = nullptr;
    engine::Button* MainPlayButton = nullptr;
    UpgradeButtonsControl* UpgradeButtonsControlScript = nullptr;
    /// `kSellButton` and `kVideoButton`.
    std::array<engine::Button*, 2> InteractionButtons{};

    /// The game state's haul bonus fractions; 0 without a record.
    double MoreProfit20() const;
    double MoreProfit50() const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Prices the haul (every kept object still there, plus every rare price again) with the bonus
    /// fractions and shows the total; an empty haul makes the video button not interactable.
    void DisplayInfo(const std::vector<engine::Ref<FishScript>>& list,
                     const std::vector<double>& listRareCost);
    /// The sell button.
    void ToSellFish();
    /// The video button.
    void DoubleProfit();
    /// The rewarded video was watched: multiplies the total and pays it out.
    void RewardedAnimation();
    /// Ends the sale: play screen back, window closed, money credited, interstitial decided.
    void CloseWindow();

    /// The sum the dialog pays for `catchSum` (object prices plus rare prices) with the two bonuses.
    static double HaulTotal(double catchSum, double moreProfit20, double moreProfit50);
    /// The offer after one more dialog has been hidden.
    static Offer NextOffer(Offer current);
    /// n counts as a multiple of m when n mod m is 0; of 0 only when n is 0.
    static bool IsMultipleOf(int n, int m);
    /// The interstitial decision for `numberOfThrow` casts since the last one at `displayedDepth`.
    static InterstitialChoice ChooseInterstitial(const Pacing& pacing, int numberOfThrow, int displayedDepth);

private:
    void TakeServices();
    void Subscribe();
    void Unsubscribe();
    /// Polls the ads every `period` seconds while the content is shown, the first time at once.
    engine::Sequence CheckRequestForAds(double period);
    void PlayLaugh();
    void PlayWin();
    void StopSellTutorial();
    /// Flies the coins to the balance, then closes; closes at once when there is nothing to pay.
    void PayOut();
    void GiveUpgradesBack();
    /// The settings and daily windows take their home-screen buttons back here once they exist.
    void NotifyHomeScreenButtons();
    void DecideInterstitial();
    void ApplyOffer(const Offer& offer);
    engine::Button* SellButton() const { return InteractionButtons[kSellButton]; }
    engine::Button* VideoButton() const { return InteractionButtons[kVideoButton]; }

    RewardedControl* m_subscribedTo = nullptr;
    engine::ListenerId m_rewardedListener = 0;
    engine::SequenceHandle m_adsCheck;
    /// This showing was an opening of the window (not the start-up enable of a content left shown).
    bool m_shown = false;
};

}  // namespace game
