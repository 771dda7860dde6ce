/*
 * Runs JsonLinesAnalytics over a file in a temporary folder and reads that file back to see what
 * was written and when. Events go to memory first and reach the file once collection is enabled,
 * whether that call comes from the test or from the worker that completes the dependency check.
 * The fixture redirects the process-wide log into a list guarded by a mutex, together with the
 * calling thread's id, so a test can check both what was logged and from where.
 */
#include "engine/core/Log.h"
#include "sdk/analytics/JsonLinesAnalytics.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <future>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using sdk::Analytics;
using sdk::JsonLinesAnalytics;

// A file that does not exist gives an empty list, because the first getline on an unopened stream
// fails. The tests rely on this to check that nothing has been written yet.
std::vector<std::string> Lines(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}

/// Log lines with the thread that wrote each, captured for the life of the fixture.
class AnalyticsTest : public ::testing::Test {
protected:
    AnalyticsTest() {
        engine::Log::Force(true);
        // The sink runs on whichever thread logs, possibly the worker, so it locks before
        // appending, and the id it stores is that of the logging thread.
        engine::Log::SetSink([this](engine::Log::Level, std::string_view line) {
            std::lock_guard lock(m_mutex);
            m_logged.push_back({std::string(line), std::this_thread::get_id()});
        });
    }
    ~AnalyticsTest() override {
        // The sink holds `this`, and the mutex and list are destroyed after this body ends, so it
        // has to be removed here first.
        engine::Log::SetSink(nullptr);
        engine::Log::ClearForce();
    }

    struct Logged {
        std::string line;
        std::thread::id thread;
    };
    // Returns a copy made under the lock, so the caller can walk it while another thread goes on
    // logging.
    std::vector<Logged> Logs() {
        std::lock_guard lock(m_mutex);
        return m_logged;
    }
    /// Runs the dependency check and waits for its completion, which calls `then` on the worker.
    Analytics::DependencyStatus Check(JsonLinesAnalytics& analytics, std::function<void()> then = {}) {
        std::promise<std::pair<Analytics::DependencyStatus, std::thread::id>> done;
        std::future<std::pair<Analytics::DependencyStatus, std::thread::id>> result = done.get_future();
        analytics.CheckAndFixDependenciesAsync([&done, then](Analytics::DependencyStatus status) {
            // `then` runs before the promise is set, so whatever it did, such as enabling
            // collection, is finished and visible to the test once Check returns.
            if (then) then();
            done.set_value({status, std::this_thread::get_id()});
        });
        // A bound against a hang only; nothing here depends on how fast the worker is.
        if (result.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
            ADD_FAILURE() << "the dependency check never completed";
            return Analytics::DependencyStatus::Unavailable;
        }
        const auto [status, thread] = result.get();
        EXPECT_NE(thread, std::this_thread::get_id()) << "completion on a worker thread";
        return status;
    }

    tests::TempFolder folder;
    // Built from `folder`, so it has to stay declared after it.
    std::string path = folder.File("analytics.jsonl");

private:
    std::mutex m_mutex;
    std::vector<Logged> m_logged;
};

TEST_F(AnalyticsTest, EachEventAppendsOneJsonLine) {
    {
        // A line already in the file shows that events are appended and the file is not truncated.
        // The inner scope closes the stream, which flushes the line before the analytics object is
        // made.
        std::ofstream earlier(path, std::ios::binary);
        earlier << "{\"event\":\"from_an_earlier_run\",\"params\":{},\"time\":1}\n";
    }
    std::int64_t now = 1'700'000'000;
    // The clock hands out its value and then steps by one, so event i carries 1700000000 + i. It
    // must be read exactly once per event for the times below to match.
    JsonLinesAnalytics analytics(path, [&now] { return now++; });
    analytics.SetAnalyticsCollectionEnabled(true);
    struct Case {
        std::string name, parameter, value, writtenValue;
    };
    // The values are texts, so "1,5" has to come back unchanged. The third case needs JSON
    // escaping in both name and parameter. The last holds the byte FF, which is not valid UTF-8
    // and is written as the replacement character, EF BF BD. Its literal is split because "\xffb"
    // would be read as one longer hex escape.
    const std::vector<Case> cases = {
        {"bobbin_lvl_completed", "bobbin_lvl", "250", "250"},
        {"farm_lvl_completed", "farm_lvl", "1,5", "1,5"},
        {"quotes \"and\" \\ back", "p\n", "ünïcødé ✓", "ünïcødé ✓"},
        {"bad_bytes", "value",
         std::string("a\xff"
                     "b"),
         "a\xEF\xBF\xBD"
         "b"},
    };
    for (const Case& c : cases) analytics.LogEvent(c.name, c.parameter, c.value);

    const std::vector<std::string> lines = Lines(path);
    // One more than the cases, for the line of the earlier run at index 0; case i is therefore at
    // lines[i + 1].
    ASSERT_EQ(lines.size(), cases.size() + 1);
    // Compared as text to pin the order of the members and the lack of spaces, which the parsed
    // comparison below cannot see.
    EXPECT_EQ(lines[1],
              R"({"event":"bobbin_lvl_completed","params":{"bobbin_lvl":"250"},"time":1700000000})");
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        // With exceptions switched off, a malformed line gives a discarded value, and the
        // assertion can then print it.
        const nlohmann::json line = nlohmann::json::parse(lines[i + 1], nullptr, false);
        ASSERT_FALSE(line.is_discarded()) << lines[i + 1];
        EXPECT_EQ(line, (nlohmann::json{{"event", cases[i].name},
                                        {"params", {{cases[i].parameter, cases[i].writtenValue}}},
                                        {"time", 1'700'000'000 + static_cast<std::int64_t>(i)}}));
    }
    // Events holds what this object was given, not what the file contains, so the earlier run's
    // line is not counted.
    const std::vector<JsonLinesAnalytics::Event> events = analytics.Events();
    ASSERT_EQ(events.size(), cases.size());
    EXPECT_EQ(events[1].name, "farm_lvl_completed");
    EXPECT_EQ(events[1].parameterValue, "1,5");
    EXPECT_EQ(analytics.DumpState()["events"].size(), cases.size());
    EXPECT_TRUE(Logs().empty());
}

TEST_F(AnalyticsTest, EventsWaitInMemoryWhileCollectionIsOff) {
    JsonLinesAnalytics analytics(path, [] { return std::int64_t{5}; });
    EXPECT_FALSE(analytics.CollectionEnabled());
    analytics.LogEvent("first", "p", "1");
    analytics.LogEvent("second", "p", "2");
    EXPECT_TRUE(Lines(path).empty());
    EXPECT_EQ(analytics.WaitingEvents(), 2u);
    // Waiting events are already listed here, so Events does not depend on whether they have been
    // written.
    EXPECT_EQ(analytics.Events().size(), 2u);

    // Enabling writes out the waiting events before it returns, oldest first, and leaves none
    // waiting.
    analytics.SetAnalyticsCollectionEnabled(true);
    EXPECT_EQ(analytics.WaitingEvents(), 0u);
    std::vector<std::string> lines = Lines(path);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("\"first\""), std::string::npos);
    EXPECT_NE(lines[1].find("\"second\""), std::string::npos);

    // Switching off again holds back new events but leaves the two written lines alone; the third
    // follows at the next enabling.
    analytics.SetAnalyticsCollectionEnabled(false);
    analytics.LogEvent("third", "p", "3");
    EXPECT_EQ(Lines(path).size(), 2u);
    analytics.SetAnalyticsCollectionEnabled(true);
    EXPECT_EQ(Lines(path).size(), 3u);
}

TEST_F(AnalyticsTest, TheWorkersCompletionEnablesCollection) {
    JsonLinesAnalytics analytics(path);
    analytics.LogEvent("before_the_check", "p", "x");
    // Collection is enabled from inside the completion, on the worker, while the event logged by
    // the test's thread is still waiting.
    EXPECT_EQ(Check(analytics, [&analytics] { analytics.SetAnalyticsCollectionEnabled(true); }),
              Analytics::DependencyStatus::Available);
    EXPECT_TRUE(analytics.CollectionEnabled());
    EXPECT_EQ(Lines(path).size(), 1u) << "the waiting event was written by the worker's call";
    analytics.LogEvent("after_the_check", "p", "y");
    EXPECT_EQ(Lines(path).size(), 2u);
}

TEST_F(AnalyticsTest, AFailedWriteLogsOneLineOnTheMainThreadAndIsIgnored) {
    // The folder "missing" is not created, so the file cannot be opened for writing.
    const std::string unwritable = folder.File("missing/analytics.jsonl");
    for (bool enabledByWorker : {false, true}) {
        SCOPED_TRACE(enabledByWorker);
        // The log keeps growing over both rounds, so each round is measured from its own starting
        // count.
        const std::size_t logsBefore = Logs().size();
        {
            // The object is destroyed before the log is read, so a line written as late as its
            // destruction is still counted.
            JsonLinesAnalytics analytics(unwritable);
            analytics.LogEvent("lost", "p", "1");
            if (enabledByWorker)
                Check(analytics, [&analytics] { analytics.SetAnalyticsCollectionEnabled(true); });
            else
                analytics.SetAnalyticsCollectionEnabled(true);
            EXPECT_EQ(analytics.Events().size(), 1u);
            EXPECT_TRUE(analytics.CollectionEnabled());
        }
        const std::vector<Logged> logs = Logs();
        ASSERT_EQ(logs.size(), logsBefore + 1);
        EXPECT_NE(logs.back().line.find(unwritable), std::string::npos) << logs.back().line;
        // Holds in the second round too, where the failing write was started by the worker: the
        // line must still be logged from the test's own thread.
        EXPECT_EQ(logs.back().thread, std::this_thread::get_id());
    }
}

}  // namespace
