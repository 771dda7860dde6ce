/*
 * Tests the date and time value that scripts use: parsing its fixed text form, validating it, and
 * converting it to seconds since 1970 without any time zone. Known values are checked in both
 * directions, and the day arithmetic is compared with the standard calendar.
 */
#include "engine/script/ScriptDateTime.h"

#include <gtest/gtest.h>

#include <chrono>

namespace engine {
namespace {

// For 2000-02-29T12:34:56, 11016 days * 86400 + 45296 s = 951827696. The last second of 9999 does
// not fit in 32 bits.
TEST(ScriptDateTimeTest, ConvertsToNaiveSecondsSinceEpoch) {
    const struct {
        std::string_view text;
        std::int64_t seconds;
    } cases[] = {
        {"1970-01-01T00:00:00", 0},
        {"1970-01-01T00:00:01", 1},
        {"2000-02-29T12:34:56", 951827696},
        {"2026-01-01T00:00:00", 1767225600},
        {"9999-12-31T23:59:59", 253402300799},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.text);
        const auto dateTime = ScriptDateTime::Parse(testCase.text);
        ASSERT_TRUE(dateTime.has_value());
        EXPECT_EQ(dateTime->SecondsSinceEpoch(), testCase.seconds);
        EXPECT_EQ(dateTime->ToString(), testCase.text);
    }
}

TEST(ScriptDateTimeTest, CalendarAgreesWithStdChrono) {
    // Every day 1..31 of every month over two centuries, leap rules of 2000 and 2100 included.
    for (int year = 1970; year <= 2200; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= 31; ++day) {
                const std::chrono::year_month_day reference{std::chrono::year{year},
                                                            std::chrono::month{static_cast<unsigned>(month)},
                                                            std::chrono::day{static_cast<unsigned>(day)}};
                // Built directly from its fields, the value may hold an impossible date such as 31
                // February; IsValid is what judges it.
                const ScriptDateTime dateTime{year, month, day, 0, 0, 0};
                ASSERT_EQ(dateTime.IsValid(), reference.ok()) << dateTime.ToString();
                // Day numbers are compared for real dates only, since an impossible one has no day
                // of its own.
                if (reference.ok()) {
                    ASSERT_EQ(ScriptDateTime::DaysFromCivil(year, month, day),
                              std::chrono::sys_days{reference}.time_since_epoch().count())
                        << dateTime.ToString();
                }
            }
        }
    }
}

// The form is exact, character by character. "2026-01-01T0:00:000" has the right length but a
// misplaced colon, and "+026" would slip through a number reader that accepts signs. Second 60 is
// refused, so leap seconds cannot be written.
TEST(ScriptDateTimeTest, RejectsMalformedOrImpossibleValues) {
    for (const std::string_view text :
         {"2026-02-29T00:00:00",  // not a leap year
          "2100-02-29T00:00:00",  // century, not a leap year
          "2026-04-31T00:00:00", "2026-00-10T00:00:00", "2026-13-01T00:00:00", "2026-01-00T00:00:00",
          "2026-01-01T24:00:00", "2026-01-01T23:60:00", "2026-01-01T23:59:60",
          "1969-12-31T23:59:59",  // before the epoch
          "2026-1-01T00:00:00", "2026-01-01t00:00:00", "2026-01-01 00:00:00", "2026-01-01T00:00:00Z",
          " 2026-01-01T00:00:00", "+026-01-01T00:00:00", "2026-01-01T0:00:000", "2026-01-01"}) {
        EXPECT_FALSE(ScriptDateTime::Parse(text).has_value()) << text;
    }
}

}  // namespace
}  // namespace engine
