/*
 * Checks when game::AnalyticsManager enables data collection, given a service that answers its
 * dependency check from another thread. The log sink stores each line with the thread that logged
 * it, so counting lines also checks that they came from the main thread. The scripted service is
 * joined before the deciding frames run, while the JSON lines service is given frames until its
 * answer shows in the log.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/services/AnalyticsManager.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/analytics/JsonLinesAnalytics.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using sdk::Analytics;

/// Analytics whose dependency check reports a chosen status from a thread of its own.
class ScriptedAnalytics final : public Analytics {
public:
    explicit ScriptedAnalytics(DependencyStatus status) : m_status(status) {}
    // Destroying a std::thread that is still joinable terminates the program, so the worker is
    // finished first.
    ~ScriptedAnalytics() override { Join(); }
    ScriptedAnalytics(const ScriptedAnalytics&) = delete;
    ScriptedAnalytics& operator=(const ScriptedAnalytics&) = delete;

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override {
        ++checks;
        // Assigning over a joinable thread would terminate too, so a previous check has to end
        // before a new one begins.
        Join();
        // The callback is captured by copy, because the parameter is gone once this call returns.
        m_worker = std::thread([this, done] { done(m_status); });
    }
    void SetAnalyticsCollectionEnabled(bool enabled) override { collection = enabled; }
    void LogEvent(const std::string&, const std::string&, const std::string&) override {}
    void Join() {
        if (m_worker.joinable()) m_worker.join();
    }

    int checks = 0;
    // Atomic, so the test can read it whichever thread the manager sets it from.
    std::atomic<bool> collection{false};

private:
    DependencyStatus m_status;
    std::thread m_worker;
};

/// The fixture's scene with an analytics manager, and the log lines with the thread of each.
class AnalyticsManagerTest : public ::testing::Test {
protected:
    AnalyticsManagerTest() {
        // Lines can arrive from a worker while the main thread counts, hence the lock here and in
        // Count.
        engine::Log::SetSink([this](engine::Log::Level, std::string_view line) {
            std::lock_guard lock(m_mutex);
            m_lines.push_back({std::string(line), std::this_thread::get_id()});
        });
    }
    game::AnalyticsManager& AddManager(Analytics* analytics) {
        auto& manager = t.app.GetScene().Create("AnalyticsManager").Add<game::AnalyticsManager>();
        manager.analytics = analytics;
        return manager;
    }
    /// How often the line was logged; every line must come from the main thread.
    int Count(const std::string& wanted) {
        std::lock_guard lock(m_mutex);
        int count = 0;
        for (const auto& [line, thread] : m_lines) {
            EXPECT_EQ(thread, m_main) << line;
            if (line == wanted) ++count;
        }
        return count;
    }

    tests::GameFixture t;

private:
    std::mutex m_mutex;
    std::vector<std::pair<std::string, std::thread::id>> m_lines;
    const std::thread::id m_main = std::this_thread::get_id();
};

TEST_F(AnalyticsManagerTest, OnlyAnAvailableServiceGetsCollectionEnabled) {
    for (Analytics::DependencyStatus status :
         {Analytics::DependencyStatus::Available, Analytics::DependencyStatus::Unavailable}) {
        const bool available = status == Analytics::DependencyStatus::Available;
        SCOPED_TRACE(available ? "available" : "unavailable");
        // The log is kept across both rounds, so the count is compared with its value at the start
        // of the round: one more when available, the same when unavailable.
        const int before = Count("Enabling data collection.");
        ScriptedAnalytics analytics(status);
        game::AnalyticsManager& manager = AddManager(&analytics);
        t.app.GetScene().Begin();
        t.Frames(1);
        EXPECT_EQ(analytics.checks, 1) << "the check starts before the first frame";
        // After the join the callback has returned, so the frames below need no wall-clock wait.
        analytics.Join();
        t.Frames(3);

        EXPECT_EQ(analytics.collection.load(), available);
        EXPECT_EQ(Count("Enabling data collection."), before + (available ? 1 : 0));
        EXPECT_EQ(analytics.checks, 1);
        // The manager points at this round's analytics, so it has to go before that object leaves
        // scope.
        t.app.GetScene().Destroy(manager.GetGameObject());
        t.Frames(1);
    }
}

TEST_F(AnalyticsManagerTest, TheJsonLinesServiceIsEnabledByItsWorker) {
    sdk::JsonLinesAnalytics analytics(t.folder.File("analytics.jsonl"));
    AddManager(&analytics);
    t.app.GetScene().Begin();
    // Logged before the first frame, when collection may not be enabled yet; the last expectation
    // checks that the event does not stay queued.
    analytics.LogEvent("hook_lvl_completed", "hook_lvl", "30");
    // Bounded against a hang only: the worker is not timed.
    for (int i = 0; i < 20000 && Count("Enabling data collection.") == 0; ++i) {
        t.Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(analytics.CollectionEnabled());
    EXPECT_EQ(Count("Enabling data collection."), 1);
    EXPECT_EQ(analytics.WaitingEvents(), 0u) << "the event logged before the check is written";
}

}  // namespace
