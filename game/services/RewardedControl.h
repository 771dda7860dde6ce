#pragma once

#include "engine/anim/ListenerList.h"
#include "engine/core/Component.h"
#include "sdk/ads/AdUnit.h"

#include <memory>
#include <string>
#include <vector>

namespace sdk {
class AdNetwork;
}

namespace game {

/// Loads and shows the rewarded video and tells its subscribers when the viewer earned the reward
/// (watched to the end, then closed). The music pauses while the video is on screen. Reloading is
/// the sell dialog's periodic check; this component never reloads by itself.
class RewardedControl : public engine::Component {
public:
    using RewardedHandler = std::function<void()>;

    bool userEarnedRewarded = false;
    std::string rewardedId;
    static inline RewardedControl* Instance = nullptr;
    /// Told once per earned reward, in order of subscription.
    engine::ListenerList<> NotifyRewarded;
    std::unique_ptr<sdk::AdUnit> RewardedAd;
    /// The ad network (scene wiring); without one nothing ever loads.
    sdk::AdNetwork* network = nullptr;

    RewardedControl() = default;
    RewardedControl(const RewardedControl&) = delete;
    RewardedControl& operator=(const RewardedControl&) = delete;
    ~RewardedControl() override;

    void Awake() override;
    void OnDestroy() override;

    /// Drops the current video and loads a new one.
    void RequestRewarded();
    /// Shows the loaded video, or opens "NoInternetConnection" when none is loaded.
    void ShowRewardedAdsToUser();
    bool IsLoaded() const;
    bool IsShowing() const;

    void HandleRewardedAdOpening();
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad();
    void HandleUserEarnedReward();
    void HandleRewardedAdClosed();

private:
    /// Videos replaced while on screen: dropped, not destroyed, so their reward and close still arrive.
    std::vector<std::unique_ptr<sdk::AdUnit>> m_replacedShowing;
};

}  // namespace game
