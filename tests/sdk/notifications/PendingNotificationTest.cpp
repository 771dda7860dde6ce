/*
 * Checks the record that keeps a scheduled notification between runs: writing it as JSON text,
 * reading it back with limits on its fields, and working out the next fire time and the next id.
 * Reading either gives a whole record or gives nothing and logs a line naming the file and the
 * reason. The tests start from one valid record and change a single thing, so the logged reason
 * can be tied to that change.
 */
#include "engine/core/Log.h"
#include "sdk/notifications/PendingNotification.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using sdk::PendingNotification;

// A record that passes the checks, with each field set to something other than zero or empty, so a
// field lost on the way shows up.
PendingNotification Reminder() {
    return {7, "daily", 3, {"Come back", "$3600 waiting", "icon_0", "icon_1", 1'800'000'000, 86400, true}};
}

class PendingNotificationTest : public ::testing::Test {
protected:
    PendingNotificationTest() {
        engine::Log::Force(true);
        engine::Log::SetSink(
            [this](engine::Log::Level, std::string_view line) { logged.emplace_back(line); });
    }
    ~PendingNotificationTest() override {
        engine::Log::SetSink(nullptr);
        engine::Log::ClearForce();
    }
    std::vector<std::string> logged;
};

TEST_F(PendingNotificationTest, AKeptRecordReadsBackWhole) {
    const PendingNotification kept = Reminder();
    // The second argument is just the name used for the file in log lines; nothing is opened.
    const std::optional<PendingNotification> read = PendingNotification::FromFileText(kept.FileText(), "f");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->id, 7);
    EXPECT_EQ(read->channelId, "daily");
    EXPECT_EQ(read->importance, 3);
    EXPECT_EQ(read->notification.title, "Come back");
    EXPECT_EQ(read->notification.text, "$3600 waiting");
    EXPECT_EQ(read->notification.largeIcon, "icon_1");
    EXPECT_EQ(read->notification.fireTime, 1'800'000'000);
    EXPECT_EQ(read->notification.repeatSeconds, 86400);
    EXPECT_TRUE(logged.empty());
}

TEST_F(PendingNotificationTest, ABadFieldRefusesTheRecordNamingFileAndValue) {
    struct Case {
        const char* key;
        nlohmann::json value;
        const char* logged;
    };
    // 3e9 is stored as a floating-point number and written as 3000000000.0, so it is refused for
    // its type before its range matters. 18446744073709551615 would turn into -1 in a signed
    // 64-bit integer, so the message must show the unsigned value. A repeat of 1 lies between 0
    // and the maximum but in the gap below 60, which has its own wording.
    const Case cases[] = {
        {"id", 0, "id is 0, expected 1 to 2147483647"},
        {"id", 3e9, "id is 3000000000.0, expected a whole number"},
        {"importance", 6, "importance is 6, expected 0 to 5"},
        {"fireTime", -1, "fireTime is -1, expected 0 to 253402300799"},
        {"fireTime", 18446744073709551615u, "fireTime is 18446744073709551615, expected 0 to"},
        {"repeatSeconds", 1, "repeatSeconds is 1, expected 0 or 60 to 31622400"},
        {"repeatSeconds", 40'000'000, "repeatSeconds is 40000000, expected 0 to 31622400"},
        {"title", std::string(5000, 'x'), "title is 5000 bytes, expected at most 4096 bytes"},
        {"text", 12, "text is 12, expected a text"},
        {"autoCancel", "yes", "autoCancel is \"yes\", expected true or false"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the count of one below covers this case alone.
        logged.clear();
        nlohmann::json record = nlohmann::json::parse(Reminder().FileText());
        record[c.key] = c.value;
        EXPECT_FALSE(PendingNotification::FromFileText(record.dump(), "/data/reminder.json")) << c.key;
        ASSERT_EQ(logged.size(), 1u) << c.key;
        EXPECT_NE(logged[0].find("/data/reminder.json: " + std::string(c.logged)), std::string::npos)
            << logged[0];
    }
}

TEST_F(PendingNotificationTest, AMissingMemberOrABrokenFileIsRefused) {
    nlohmann::json record = nlohmann::json::parse(Reminder().FileText());
    record.erase("channel");
    EXPECT_FALSE(PendingNotification::FromFileText(record.dump(), "f"));
    EXPECT_FALSE(PendingNotification::FromFileText("{\"id\":", "f"));
    EXPECT_FALSE(PendingNotification::FromFileText("[1,2]", "f"));
    // One byte over the limit of 16384, which gives the 16385 in the message. The text is nothing
    // but spaces, yet the reason logged is its size, not broken JSON.
    EXPECT_FALSE(
        PendingNotification::FromFileText(std::string(PendingNotification::kMaxFileBytes + 1, ' '), "f"));
    // One line per refusal in the order of the calls, so index 0 is the missing channel and index
    // 3 the oversized text.
    ASSERT_EQ(logged.size(), 4u);
    EXPECT_NE(logged[0].find("channel is missing"), std::string::npos) << logged[0];
    EXPECT_NE(logged[3].find("16385 bytes"), std::string::npos) << logged[3];
}

TEST_F(PendingNotificationTest, ARepeatFallsDueAtTheFirstStepAfterNow) {
    PendingNotification pending = Reminder();
    const std::int64_t due = pending.notification.fireTime;
    struct Case {
        std::int64_t now;
        std::int64_t next;
    };
    // The result is the first step strictly after now, counted from the original due time so the
    // hour of day never drifts. Exactly at `due` gives the next day, and 10 days and 3 seconds
    // late skips the missed steps and gives day 11. Before `due` the time stays as it is.
    const Case cases[] = {
        {due - 5, due},
        {due, due + 86400},
        {due + 1, due + 86400},
        {due + 86399, due + 86400},
        {due + 86400, due + 2 * 86400},
        {due + 10 * 86400 + 3, due + 11 * 86400},
    };
    for (const Case& c : cases) EXPECT_EQ(pending.NextFireAfter(c.now), c.next) << c.now - due;
    // Without a repeat there is no next time, so the result is empty.
    pending.notification.repeatSeconds = 0;
    EXPECT_FALSE(pending.NextFireAfter(due));
}

TEST_F(PendingNotificationTest, IdsCountUpAndWrapToOne) {
    EXPECT_EQ(PendingNotification::IdAfter(0), 1);
    EXPECT_EQ(PendingNotification::IdAfter(41), 42);
    // The largest id goes back to 1 and not 0, because a record with id 0 is refused when read.
    EXPECT_EQ(PendingNotification::IdAfter(PendingNotification::kMaxId), 1);
}

}  // namespace
