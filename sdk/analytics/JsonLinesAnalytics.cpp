/*
 * Keeps the latest events in memory and appends them to a file, or holds them back until
 * collection is switched on. LogEvent and SetAnalyticsCollectionEnabled both write through
 * WriteLocked, which works under m_mutex and leaves a failure as text in m_deferredReport.
 * ReportDeferred logs that text later; it takes the same non-recursive mutex, so callers release
 * theirs first. Dependency checks run on threads of their own, which are listed under a second
 * mutex and joined by the destructor.
 */
#include "sdk/analytics/JsonLinesAnalytics.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <exception>
#include <fstream>
#include <system_error>
#include <utility>

namespace sdk {
namespace {

std::int64_t SystemUtcNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

// The constructing thread is remembered as the main one, and ReportDeferred logs on no other. An
// empty `utcNow` falls back to the system clock.
JsonLinesAnalytics::JsonLinesAnalytics(std::string path, TimeSource utcNow)
    : m_path(std::move(path)),
      m_utcNow(utcNow ? std::move(utcNow) : TimeSource(SystemUtcNow)),
      m_mainThread(std::this_thread::get_id()) {}

JsonLinesAnalytics::~JsonLinesAnalytics() {
    // The completions may call back into this object: they end before any member does.
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(m_workersMutex);
        workers.swap(m_workers);
    }
    for (std::thread& worker : workers)
        if (worker.joinable()) worker.join();
    // Comes after the joins, so that a failure left by the last completion can still be logged.
    ReportDeferred();
}

void JsonLinesAnalytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    ReportDeferred();
    auto check = [this, done = std::move(done)] {
        // Nothing to install for a file in the data folder: the check always passes.
        if (!done) return;
        // An exception leaving a thread's function would end the program, so it is turned into a
        // deferred report.
        try {
            done(DependencyStatus::Available);
        } catch (const std::exception& error) {
            // engine::Log is not for worker threads: the line waits for the main thread.
            std::lock_guard lock(m_mutex);
            m_deferredReport =
                std::string("analytics: the dependency check's completion failed: ") + error.what();
        }
    };
    try {
        std::lock_guard lock(m_workersMutex);
        m_workers.emplace_back(check);  // a copy: a thread that fails to start may have taken it
    } catch (const std::system_error& error) {
        engine::Log::Warning(std::string("analytics: no worker thread for the dependency check (") +
                             error.what() + "); completing it here");
        // The lock ended with the try block, so a completion run here does not find m_workersMutex
        // held by its own thread.
        check();
    }
}

void JsonLinesAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    {
        std::lock_guard lock(m_mutex);
        // The switch changes under the mutex that LogEvent holds while testing it; otherwise an
        // event could join m_waiting just after the flush and stay there.
        m_enabled.store(enabled);
        if (enabled && !m_waiting.empty()) {
            std::vector<Event> waiting;
            waiting.swap(m_waiting);
            WriteLocked(waiting);
        }
    }
    ReportDeferred();
}

void JsonLinesAnalytics::LogEvent(const std::string& name, const std::string& parameterName,
                                  const std::string& parameterValue) {
    Event event{name, parameterName, parameterValue, m_utcNow()};
    {
        std::lock_guard lock(m_mutex);
        m_events.push_back(event);
        // With 1000 events held, the next makes 1001 and the oldest is dropped from memory; the
        // file is not touched.
        if (m_events.size() > kMemoryLimit) m_events.pop_front();
        if (m_enabled.load()) {
            WriteLocked({std::move(event)});
        } else {
            if (m_waiting.size() >= kMemoryLimit) m_waiting.erase(m_waiting.begin());
            m_waiting.push_back(std::move(event));
        }
    }
    ReportDeferred();
}

std::vector<JsonLinesAnalytics::Event> JsonLinesAnalytics::Events() const {
    std::vector<Event> events;
    {
        std::lock_guard lock(m_mutex);
        events.assign(m_events.begin(), m_events.end());
    }
    ReportDeferred();
    return events;
}

std::size_t JsonLinesAnalytics::WaitingEvents() const {
    std::lock_guard lock(m_mutex);
    return m_waiting.size();
}

nlohmann::json JsonLinesAnalytics::DumpState() const {
    nlohmann::json events = nlohmann::json::array();
    for (const Event& event : Events())
        events.push_back(nlohmann::json::parse(ToLine(event), nullptr, false));
    return {{"collectionEnabled", CollectionEnabled()},
            {"waiting", WaitingEvents()},
            {"events", std::move(events)}};
}

std::string JsonLinesAnalytics::ToLine(const Event& event) {
    const nlohmann::json line = {{"event", event.name},
                                 {"params", {{event.parameterName, event.parameterValue}}},
                                 {"time", event.time}};
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void JsonLinesAnalytics::WriteLocked(const std::vector<Event>& events) {
    std::string text;
    // The batch becomes one string, so three waiting events cost one open and one write.
    for (const Event& event : events) text += ToLine(event) + '\n';
    std::ofstream file(m_path, std::ios::binary | std::ios::app);
    // Flushing here lets the next test see a failed write as well as a failed open.
    if (file) file << text << std::flush;
    if (file) return;
    // Reported by the caller once the lock is released, or later by the main thread when this ran on a
    // worker: engine::Log is main-thread only.
    m_deferredReport = "analytics: cannot append to " + m_path + "; " + std::to_string(events.size()) +
                       (events.size() == 1 ? " event" : " events") + " not written";
}

void JsonLinesAnalytics::ReportDeferred() const {
    if (std::this_thread::get_id() != m_mainThread) return;
    std::string line;
    {
        std::lock_guard lock(m_mutex);
        // Swapping the text out leaves the member empty, so one failure is logged once, and
        // logging happens outside the lock.
        line.swap(m_deferredReport);
    }
    if (!line.empty()) engine::Log::Warning(line);
}

}  // namespace sdk
