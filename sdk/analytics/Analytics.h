#pragma once

#include <functional>
#include <string>

namespace sdk {

/// The analytics service: a dependency check before use, a collection switch, and named events with
/// one text parameter. Logging never fails as far as the game is concerned.
class Analytics {
public:
    enum class DependencyStatus { Available, Unavailable };

    virtual ~Analytics() = default;

    /// Checks (and where possible fixes) what the service needs; `done` is called later, possibly on
    /// another thread, and may only call back into this service. A service finishes its pending
    /// checks before it is destroyed, so `done` may hold a plain pointer to it.
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void LogEvent(const std::string& name, const std::string& parameterName,
                          const std::string& parameterValue) = 0;
};

}  // namespace sdk
