#pragma once

#include "engine/core/Component.h"
#include "sdk/ads/AdUnit.h"

#include <memory>
#include <string>

namespace sdk {
class AdNetwork;
}

namespace game {

/// Loads and shows the full-screen interstitial that the sell dialog asks for after some casts. A
/// failed load is retried at once while the device is online; the music pauses while it is on screen,
/// and its opening marks that the next return to the game is not an offline absence.
class InterstitialControl : public engine::Component {
public:
    static inline InterstitialControl* Instance = nullptr;
    std::unique_ptr<sdk::AdUnit> InterstitialAd;
    /// Set when an interstitial opens; read and cleared by the offline-earnings step on return.
    bool DoNotShowOfflineProfit = false;
    std::string interstitialId;
    /// The ad network (scene wiring); without one nothing ever loads.
    sdk::AdNetwork* network = nullptr;

    InterstitialControl() = default;
    InterstitialControl(const InterstitialControl&) = delete;
    InterstitialControl& operator=(const InterstitialControl&) = delete;
    ~InterstitialControl() override;

    void Start() override;
    void OnDestroy() override;

    /// Destroys the current interstitial and loads a new one.
    void RequestInterstitial();
    /// Shows the interstitial when it is loaded; otherwise nothing.
    void ShowInterstitialAdsToUser();
    bool IsLoaded() const;
    bool IsShowing() const;

    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad();
    void HandleOnAdOpened();
    void HandleOnAdClosed();
};

}  // namespace game
