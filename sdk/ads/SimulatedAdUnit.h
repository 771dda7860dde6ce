#pragma once

#include "engine/core/Ref.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/AdUnit.h"
#include "sdk/ads/SimulatedAdNetwork.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Text;
}

namespace sdk {

/// One advertisement of the simulated network, moved on by its network every frame; shown, it puts a
/// full-screen placeholder with a close button above the whole interface. Callbacks come on the main
/// thread (network Update, `Show`, the close button) and may drop or replace this very unit.
class SimulatedAdUnit final : public AdUnit {
public:
    enum class State { Idle, Loading, Loaded, FailedToLoad, Showing, Closed };

    SimulatedAdUnit(SimulatedAdNetwork& network, std::uint64_t serial, AdNetwork::Format format,
                    std::string unitId);
    /// Cancels a load or a showing without any callback and takes the placeholder off the screen.
    ~SimulatedAdUnit() override;
    SimulatedAdUnit(const SimulatedAdUnit&) = delete;
    SimulatedAdUnit& operator=(const SimulatedAdUnit&) = delete;

    void SetCallbacks(Callbacks callbacks) override;
    /// Starts a new load unless one is running or the unit is on screen; ignored once the network is gone.
    void Load() override;
    bool IsLoaded() const override { return m_state == State::Loaded; }
    bool IsShowing() const override { return m_state == State::Showing; }
    /// Puts the placeholder on screen and calls `opening` before returning.
    void Show() override;

    AdNetwork::Format GetFormat() const { return m_format; }
    const std::string& UnitId() const { return m_unitId; }
    State GetState() const { return m_state; }
    /// The viewer of the current (or last) showing watched the whole countdown.
    bool RewardEarned() const { return m_earned; }
    std::uint64_t Serial() const { return m_serial; }
    /// With the placeholder's texts by object name while it is on screen.
    nlohmann::json DumpState() const;

    static const char* StateName(State state);

private:
    friend class SimulatedAdNetwork;

    /// Resolves a due load or moves the countdown on; `now` is the network's unscaled time.
    void Advance(double now);
    /// The network is going away. With `sceneAlive` the placeholder is removed as well.
    void Detach(bool sceneAlive);
    void Close();
    void BuildOverlay();
    void RemoveOverlay();
    void RefreshCountdown(double now);
    /// Calls a copy of `slot`; false when this unit was destroyed by the callback.
    bool Notify(const std::function<void()>& slot);

    SimulatedAdNetwork* m_network;
    std::uint64_t m_serial;
    AdNetwork::Format m_format;
    std::string m_unitId;
    Callbacks m_callbacks;
    State m_state = State::Idle;
    double m_since = 0.0;  // unscaled time at which the load or the showing began
    bool m_earned = false;
    SimulatedAdNetwork::Texts m_texts;  // of the current showing
    engine::Ref<engine::GameObject> m_overlay;
    engine::Ref<engine::Text> m_countdown;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace sdk
