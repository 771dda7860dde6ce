#pragma once

#include "sdk/analytics/Analytics.h"

#include <nlohmann/json_fwd.hpp>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sdk {

/// Analytics that appends each event to a file as one JSON line, {"event":..,"params":{..},"time":<unix s>}.
/// Collection starts off, as while a service waits for its set-up: events logged meanwhile wait in memory,
/// in order, and are written once it is enabled. Safe from any thread; the check completes on a worker.
class JsonLinesAnalytics final : public Analytics {
public:
    struct Event {
        std::string name;
        std::string parameterName;
        std::string parameterValue;
        std::int64_t time = 0;  ///< seconds since 1970-01-01 UTC
    };
    /// Seconds since 1970-01-01 UTC.
    using TimeSource = std::function<std::int64_t()>;

    /// At most this many events are kept in memory, and at most this many wait for collection; the
    /// oldest go first.
    static constexpr std::size_t kMemoryLimit = 1000;

    /// `utcNow` defaults to the system clock; it is called on the thread that logs.
    explicit JsonLinesAnalytics(std::string path, TimeSource utcNow = {});
    ~JsonLinesAnalytics() override;
    JsonLinesAnalytics(const JsonLinesAnalytics&) = delete;
    JsonLinesAnalytics& operator=(const JsonLinesAnalytics&) = delete;

    /// Reports Available from a worker thread.
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    /// Any thread. Enabling writes the waiting events at once.
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    /// Writes the event now, or keeps it waiting while collection is off. A failed write logs one line
    /// (from the main thread, later if it happened on a worker) and those events are not retried.
    void LogEvent(const std::string& name, const std::string& parameterName,
                  const std::string& parameterValue) override;

    bool CollectionEnabled() const { return m_enabled.load(); }
    /// Every event logged (written or waiting), oldest first.
    std::vector<Event> Events() const;
    std::size_t WaitingEvents() const;
    const std::string& Path() const { return m_path; }
    /// Collection switch, waiting count and the events, for state dumps.
    nlohmann::json DumpState() const;

    /// The line written for an event (without the newline). Text that is not valid UTF-8 is replaced
    /// character by character, so any input gives a valid line.
    static std::string ToLine(const Event& event);

private:
    /// Appends the events' lines; call with `m_mutex` held. A failure is kept for `ReportDeferred`.
    void WriteLocked(const std::vector<Event>& events);
    /// Logs a kept write failure; does nothing off the main thread (the line waits for it).
    void ReportDeferred() const;

    const std::string m_path;
    const TimeSource m_utcNow;
    const std::thread::id m_mainThread;
    std::atomic<bool> m_enabled{false};

    mutable std::mutex m_mutex;  // guards the file, the lists and the deferred report
    std::deque<Event> m_events;
    std::vector<Event> m_waiting;
    mutable std::string m_deferredReport;

    std::mutex m_workersMutex;
    std::vector<std::thread> m_workers;
};

}  // namespace sdk
