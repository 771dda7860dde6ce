/*
 * Checks that a moment, given in seconds since the start of 1970 in UTC, is written as the date
 * and time text of a culture and read back to the same moment, and that a text which does not fit
 * the culture gives no value.
 */
#include "game/core/CultureDateTime.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using game::CultureDateTime;

// The two moments lie 80000 seconds apart on one day. They cover the hours where 12 and 24 hour
// clocks differ: 22 is 10 PM, and 0 is 12 AM.
constexpr std::int64_t kEvening = 1700000000;   // 2023-11-14 22:13:20
constexpr std::int64_t kMidnight = 1699920000;  // 2023-11-14 00:00:00

TEST(CultureDateTimeTest, EachCultureWritesItsOwnTextAndReadsItBack) {
    struct Case {
        const char* tag;
        std::int64_t moment;
        const char* text;
    };
    const Case cases[] = {
        {"en-US", kEvening, "11/14/2023 10:13:20 PM"}, {"en", kMidnight, "11/14/2023 12:00:00 AM"},
        {"en_GB", kEvening, "14/11/2023 22:13:20"},    {"ru", kEvening, "14.11.2023 22:13:20"},
        {"de-DE", kMidnight, "14.11.2023 00:00:00"},   {"fr-CA", kEvening, "14/11/2023 22:13:20"},
        {"es-419", kEvening, "14/11/2023 22:13:20"},   {"ja", kEvening, "11/14/2023 22:13:20"},
        {"", kEvening, "11/14/2023 22:13:20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(CultureDateTime::Format(c.moment, c.tag), c.text);
        EXPECT_EQ(CultureDateTime::Parse(c.text, c.tag), c.moment);
    }
}

TEST(CultureDateTimeTest, TextsOfAnotherCultureOrOfNoRealDayDoNotRead) {
    struct Case {
        const char* tag;
        const char* text;
    };
    // Out-of-range parts are refused, not carried over: 31 February does not become March, and
    // 24:00:00 does not become the next day. A single trailing space is enough to refuse a text.
    const Case cases[] = {
        {"ru", "11/14/2023 10:13:20 PM"},
        {"en-US", "14.11.2023 22:13:20"},
        {"ru", "31.02.2023 10:00:00"},
        {"en-US", "13/1/2023 1:00:00 PM"},
        {"en-US", "1/1/2023 13:00:00 PM"},
        {"de", "14.11.2023 24:00:00"},
        {"de", "14.11.2023 22:13:20 "},
        {"de", "garbage"},
        {"de", ""},
        {"fr", "14/11/2023 22:60:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " " + c.text);
        EXPECT_EQ(CultureDateTime::Parse(c.text, c.tag), std::nullopt);
    }
}

}  // namespace
