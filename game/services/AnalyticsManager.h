#pragma once

#include "engine/core/Component.h"

#include <atomic>
#include <memory>

namespace sdk {
class Analytics;
}

namespace game {

/// Switches analytics collection on once the service reports that it can run. The service's check is
/// started before the first frame and completes on a worker thread, where only the service is touched;
/// the log line about it is written later by Update, on the main thread. Events are logged by the
/// upgrade lines themselves, without waiting for this.
class AnalyticsManager : public engine::Component {
public:
    /// The analytics service (scene wiring); without one nothing happens.
    sdk::Analytics* analytics = nullptr;

    void Start() override;
    void Update() override;

private:
    /// Set by the completion (any thread) once collection was enabled; shared so that a completion
    /// arriving after this component is gone writes into memory that still exists.
    std::shared_ptr<std::atomic<bool>> m_enabled;
};

}  // namespace game
