#pragma once

#include "engine/core/Component.h"
#include "engine/sequence/Sequence.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class JsonReader;
}  // namespace engine

namespace game {

/// Keeps the process-wide online flag current: from creation on it fetches `probeUrl` and, 5 s after
/// each completed fetch, fetches it again, for as long as it lives (its object survives scene changes).
/// A reply of any HTTP status means online; only a network-level failure means offline.
class CheckInternetConnection : public engine::Component {
public:
    static constexpr double kProbePeriod = 5.0;
    static constexpr const char* kDefaultProbeUrl = "https://www.google.com/generate_204";

    /// The scene configuration's "connectivity" object.
    struct Config {
        std::string probeUrl = kDefaultProbeUrl;
    };

    /// True when the last completed probe reached the server; false until the first one completes.
    static inline bool IsConnectionAvailable = false;
    /// Set once the first probe has come back, so that `IsConnectionAvailable` means something.
    static inline bool ProbeCompleted = false;

    /// Back to the state of a process that has not probed yet. Called before a new scene is built,
    /// and by tests.
    static void ResetClassState();

    /// Reads {"probeUrl": "https://..."}; a missing, mistyped or non-http(s) value is logged with its
    /// path and the default is kept.
    static Config ReadConfig(engine::JsonReader reader);
    /// http:// or https:// (any letter case) followed by something; the only addresses the probe sends.
    static bool IsUsableProbeUrl(std::string_view url);

    /// Set before the first frame; later changes apply from the next probe on.
    std::string probeUrl = kDefaultProbeUrl;

    void Awake() override;
    /// Starts the probe loop, so the first request goes out on the first frame.
    void Start() override;

    /// The probe loop: fetches `probeUrl`, hands `action` whether the server was reached, waits `delay`
    /// seconds of game time and starts again, until the component goes away.
    engine::Sequence CheckInternetConnect(std::function<void(bool)> action, double delay);

private:
    bool m_reportedNoHttp = false;
};

}  // namespace game
