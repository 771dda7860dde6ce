#include "game/services/InterstitialControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/core/ConstantsManager.h"
#include "game/services/CheckInternetConnection.h"
#include "game/ui/AudioManager.h"
#include "sdk/ads/AdNetwork.h"

namespace game {

InterstitialControl::~InterstitialControl() {
    if (Instance == this) Instance = nullptr;
}

void InterstitialControl::Start() {
    GetGameObject().SetPersistent(true);
    Instance = this;
    RequestInterstitial();
}

void InterstitialControl::OnDestroy() {
    // The interstitial goes with this component, so no callback can reach it once it is gone.
    if (InterstitialAd) InterstitialAd->SetCallbacks({});
    InterstitialAd.reset();
}

void InterstitialControl::RequestInterstitial() {
    // The sell dialog's reload check may come while the interstitial is on screen; destroying it then
    // would take it off without its closed callback, and the paused music would never resume.
    if (IsShowing()) return;
    interstitialId = ConstantsManager::InterstitialIdAndroid;
    // May run inside a callback of the very unit it destroys (a failed load retried); the network
    // allows that.
    InterstitialAd.reset();
    if (!network) return;
    InterstitialAd = network->Create(sdk::AdNetwork::Format::Interstitial, interstitialId);
    InterstitialAd->SetCallbacks({.loaded = [this] { HandleOnAdLoaded(); },
                                  .failedToLoad = [this] { HandleOnAdFailedToLoad(); },
                                  .opening = [this] { HandleOnAdOpened(); },
                                  .earnedReward = {},
                                  .closed = [this] { HandleOnAdClosed(); }});
    // Our network takes no ad request, so the test-device list of a real request has no place here.
    InterstitialAd->Load();
}

void InterstitialControl::ShowInterstitialAdsToUser() {
    engine::Log::Info(std::string("InterstitialAd.IsLoaded()  ") + (IsLoaded() ? "True" : "False"));
    if (IsLoaded()) InterstitialAd->Show();
}

bool InterstitialControl::IsLoaded() const {
    return InterstitialAd && InterstitialAd->IsLoaded();
}

bool InterstitialControl::IsShowing() const {
    return InterstitialAd && InterstitialAd->IsShowing();
}

void InterstitialControl::HandleOnAdLoaded() {}

void InterstitialControl::HandleOnAdFailedToLoad() {
    // Offline, the sell dialog's periodic check asks again later; online, a retry costs only the
    // network's load delay, so it cannot spin.
    if (CheckInternetConnection::IsConnectionAvailable) RequestInterstitial();
}

void InterstitialControl::HandleOnAdOpened() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PauseMelody();
    DoNotShowOfflineProfit = true;
}

void InterstitialControl::HandleOnAdClosed() {
    if (AudioManager* audio = AudioManager::Instance()) audio->ResumeMelody();
}

}  // namespace game
