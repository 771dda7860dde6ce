#include "game/services/RewardedControl.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/core/ConstantsManager.h"
#include "game/ui/AudioManager.h"
#include "game/ui/UIControl.h"
#include "game/ui/WindowNoInternetConnection.h"
#include "sdk/ads/AdNetwork.h"

#include <algorithm>

namespace game {

RewardedControl::~RewardedControl() {
    if (Instance == this) Instance = nullptr;
}

void RewardedControl::Awake() {
    Instance = this;
    RequestRewarded();
}

void RewardedControl::OnDestroy() {
    // The videos go with this component, so no callback can reach it once it is gone.
    if (RewardedAd) RewardedAd->SetCallbacks({});
    for (const std::unique_ptr<sdk::AdUnit>& video : m_replacedShowing) video->SetCallbacks({});
    RewardedAd.reset();
    m_replacedShowing.clear();
}

void RewardedControl::RequestRewarded() {
    rewardedId = ConstantsManager::RewardedIdAndroid;
    // The sell dialog's reload check also runs while a video is on screen (it is no longer "loaded"
    // then); destroying that video would cost the viewer the reward, so it is kept until it closes.
    if (RewardedAd && RewardedAd->IsShowing()) m_replacedShowing.push_back(std::move(RewardedAd));
    RewardedAd = network ? network->Create(sdk::AdNetwork::Format::Rewarded, rewardedId) : nullptr;
    if (RewardedAd) {
        RewardedAd->SetCallbacks({.loaded = [this] { HandleRewardedAdLoaded(); },
                                  .failedToLoad = [this] { HandleRewardedAdFailedToLoad(); },
                                  .opening = [this] { HandleRewardedAdOpening(); },
                                  .earnedReward = [this] { HandleUserEarnedReward(); },
                                  .closed = [this] { HandleRewardedAdClosed(); }});
        // Our network takes no ad request, so the test-device list of a real request has no place here.
        RewardedAd->Load();
    }
    engine::Log::Info(std::string("RewardedAd.IsLoaded() ") + (IsLoaded() ? "True" : "False"));
}

void RewardedControl::ShowRewardedAdsToUser() {
    if (IsLoaded()) {
        RewardedAd->Show();
        return;
    }
    if (UIControl* windows = UIControl::Instance()) windows->OpenWindow(WindowNoInternetConnection::kId);
}

bool RewardedControl::IsLoaded() const {
    return RewardedAd && RewardedAd->IsLoaded();
}

bool RewardedControl::IsShowing() const {
    return (RewardedAd && RewardedAd->IsShowing()) ||
           std::any_of(m_replacedShowing.begin(), m_replacedShowing.end(),
                       [](const std::unique_ptr<sdk::AdUnit>& video) { return video->IsShowing(); });
}

void RewardedControl::HandleRewardedAdOpening() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PauseMelody();
}

void RewardedControl::HandleRewardedAdLoaded() {}

void RewardedControl::HandleRewardedAdFailedToLoad() {}

void RewardedControl::HandleUserEarnedReward() {
    userEarnedRewarded = true;
}

void RewardedControl::HandleRewardedAdClosed() {
    if (userEarnedRewarded) {
        NotifyRewarded.Invoke();
        userEarnedRewarded = false;
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->ResumeMelody();
    // A replaced video that has just closed is of no more use. The network allows dropping a unit
    // from inside its own callback.
    std::erase_if(m_replacedShowing,
                  [](const std::unique_ptr<sdk::AdUnit>& video) { return !video->IsShowing(); });
}

}  // namespace game
