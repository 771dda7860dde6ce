#include "game/services/AnalyticsManager.h"

#include "engine/core/Log.h"
#include "sdk/analytics/Analytics.h"

namespace game {

void AnalyticsManager::Start() {
    if (!analytics) return;
    auto enabled = std::make_shared<std::atomic<bool>>(false);
    m_enabled = enabled;
    sdk::Analytics* service = analytics;
    // The service calls back from its own worker and keeps itself alive until the call has returned,
    // so `service` is valid there; this component may not be, hence the shared flag.
    service->CheckAndFixDependenciesAsync([service, enabled](sdk::Analytics::DependencyStatus status) {
        if (status != sdk::Analytics::DependencyStatus::Available) return;
        service->SetAnalyticsCollectionEnabled(true);
        enabled->store(true);
    });
}

void AnalyticsManager::Update() {
    if (!m_enabled || !m_enabled->load()) return;
    m_enabled.reset();
    engine::Log::Info("Enabling data collection.");
}

}  // namespace game
