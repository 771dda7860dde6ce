#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "sdk/ads/AdNetwork.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sdk {

class SimulatedAdUnit;

/// The ad network of this build: a component (on a persistent object) that makes `SimulatedAdUnit`s and
/// moves them on in its Update, in unscaled time. Fills are drawn from the scene's generator, so a run
/// replays exactly with its seed, advertisements included. Set the fields before the first load.
class SimulatedAdNetwork final : public engine::Component, public AdNetwork {
public:
    /// Above every layer the interface uses, so the placeholder is drawn and tapped first.
    static constexpr int kOverlayLayer = engine::Image::kInterfaceLayer + 10000;
    static constexpr const char* kCloseButtonName = "AdCloseButton";

    /// What the placeholder says. The defaults are English; a game passes its own language through
    /// `texts`. `rewardIn` holds "{0}" where the seconds left go.
    struct Texts {
        std::string title = "Advertisement";
        std::string rewardedCopy = "A short video from our sponsors. Watch it to the end for your reward.";
        std::string interstitialCopy = "A short message from our sponsors.";
        std::string rewardIn = "Reward in {0} s";
        std::string rewardEarned = "Reward earned";
        std::string close = "Close";
    };

    double loadDelay = 2.0;  ///< seconds of unscaled time from Load to loaded or failed
    double fillRate = 1.0;   ///< 0..1, the share of loads that get an advertisement
    double countdown = 5.0;  ///< seconds a rewarded video must stay on screen to earn its reward
    /// When set and false at the end of the delay, the load fails.
    std::function<bool()> online;
    /// Asked for the placeholder's texts each time an advertisement is shown; unset, the defaults.
    std::function<Texts()> texts;

    SimulatedAdNetwork() = default;
    ~SimulatedAdNetwork() override;
    SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
    SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

    std::unique_ptr<AdUnit> Create(Format format, const std::string& unitId) override;

    void Update() override;
    void OnDestroy() override;

    /// Configuration, loads started so far, the live units (creation order) and the one on screen (null
    /// when none), for state dumps.
    nlohmann::json DumpState() const;
    std::size_t LiveUnits() const { return m_units.size(); }
    std::uint64_t LoadsStarted() const { return m_loadsStarted; }

    static const char* FormatName(Format format);

private:
    friend class SimulatedAdUnit;

    double Now() const;
    Texts CurrentTexts() const { return texts ? texts() : Texts{}; }
    void CountLoad() { ++m_loadsStarted; }
    /// Whether the load ending now is filled: false offline, else, for a fill rate strictly between 0
    /// and 1, one draw of the scene's generator against it.
    bool NextLoadFills();
    void Forget(const SimulatedAdUnit& unit);
    void DetachAll(bool sceneAlive);
    SimulatedAdUnit* FindUnit(std::uint64_t serial) const;

    std::vector<SimulatedAdUnit*> m_units;
    std::vector<std::uint64_t> m_pass;
    std::uint64_t m_nextSerial = 1;
    std::uint64_t m_loadsStarted = 0;
};

}  // namespace sdk
