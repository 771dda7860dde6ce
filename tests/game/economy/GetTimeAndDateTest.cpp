/*
 * Passes raw replies to the timestamp reader, which drops the first 13 characters and the last one
 * and reads the rest as a number. A reply without a readable number gives the epoch and a
 * convertTime of 0.
 */
#include "engine/core/Clock.h"
#include "game/economy/GetTimeAndDate.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct ReplyCase {
    const char* reply;
    const char* date;  ///< what UnixTimeStampToDateTime gives
    double convertTime;
    bool hasNumber;  ///< whether a fetch could accept it
};

TEST(GetTimeAndDateTest, RepliesAreCutAndReadAsInvariantNumbers) {
    // The accepted forms are loose: commas are skipped, spaces around the number are allowed and a
    // trailing minus negates, so 86400- becomes -86400, one day before the epoch. An exponent or a
    // second decimal point makes the reply unreadable.
    const ReplyCase cases[] = {
        {R"({"timestamp":1700000000})", "2023-11-14T22:13:20", 1700000000.0, true},
        {R"({"timestamp":abc})", "1970-01-01T00:00:00", 0.0, false},
        {R"({"timestamp": 1,700,000,000.75 })", "2023-11-14T22:13:20", 1700000000.75, true},
        {R"({"timestamp":86400-})", "1969-12-31T00:00:00", -86400.0, true},
        {R"({"timestamp":+60})", "1970-01-01T00:01:00", 60.0, true},
        {R"({"timestamp":1.2.3})", "1970-01-01T00:00:00", 0.0, false},
        {R"({"timestamp":-})", "1970-01-01T00:00:00", 0.0, false},
        {R"({"timestamp":1e9})", "1970-01-01T00:00:00", 0.0, false},
        // The cut ignores what surrounds the number: any 13 characters and a last one.
        {R"(<html>error: 42!)", "1970-01-01T00:00:42", 42.0, true},
        {R"({"timestamp":})", "1970-01-01T00:00:00", 0.0, false},
    };
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.reply);
        game::GetTimeAndDate time;
        // A preset value shows that a failed read writes 0 and does not keep the earlier time.
        time.convertTime = 123.0;
        EXPECT_EQ(engine::Clock::Format(time.UnixTimeStampToDateTime(c.reply)), c.date);
        EXPECT_DOUBLE_EQ(time.convertTime, c.convertTime);
        EXPECT_EQ(game::GetTimeAndDate::CutTimestamp(c.reply).has_value(), c.hasNumber);
    }
}

TEST(GetTimeAndDateTest, RepliesTooShortToCutHoldNoNumber) {
    // The longest of these have exactly 13 characters, the length of the dropped head, so nothing
    // is left to cut a number from.
    for (const std::string reply : {"", "{}", "{\"timestamp\":", "1234567890123"}) {
        SCOPED_TRACE(reply);
        EXPECT_EQ(game::GetTimeAndDate::CutTimestamp(reply), std::nullopt);
    }
}

}  // namespace
