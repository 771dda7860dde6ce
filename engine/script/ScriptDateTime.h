#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A local wall-clock date and time as a script writes it (`2026-03-01T08:30:00`), with no time zone.
/// Plain value; Parse only returns valid ones, and SecondsSinceEpoch treats the value as naive time
/// (as if the local zone were UTC), which is what the injectable clock of headless runs expects.
struct ScriptDateTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    static constexpr int kMinYear = 1970;
    static constexpr int kMaxYear = 9999;

    /// Exactly `YYYY-MM-DDTHH:MM:SS`; empty when malformed or not a real date and time.
    static std::optional<ScriptDateTime> Parse(std::string_view text);

    /// A real calendar date (leap years included) in kMinYear..kMaxYear and a time 00:00:00..23:59:59.
    bool IsValid() const;
    /// Seconds since 1970-01-01T00:00:00 of the same naive calendar; only meaningful when IsValid().
    std::int64_t SecondsSinceEpoch() const;
    std::string ToString() const;

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);
    /// Days from 1970-01-01 to the given proleptic Gregorian date (negative before it).
    static std::int64_t DaysFromCivil(int year, int month, int day);

    bool operator==(const ScriptDateTime&) const = default;
};

}  // namespace engine
