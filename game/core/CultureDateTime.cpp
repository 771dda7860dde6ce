/*
 * Writes and reads local date-times in one of four layouts picked by a language tag. Format splits
 * the seconds into calendar fields and prints them; Parse moves one position through the text,
 * collects the fields and turns them back into seconds. Both pick the layout through PatternOf, so
 * a text has to be read with a tag that gives the layout it was written in: "03/04/2023 10:00:00"
 * is 4 March in the invariant layout and 3 April in the French one.
 */
#include "game/core/CultureDateTime.h"

#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"

#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <vector>

namespace game {
namespace {

enum class Pattern {
    Invariant,     // MM/dd/yyyy HH:mm:ss
    MonthFirst12,  // M/d/yyyy h:mm:ss AM
    DaySlash,      // dd/MM/yyyy HH:mm:ss
    DayDot,        // dd.MM.yyyy HH:mm:ss
};

struct Culture {
    const char* tag;
    Pattern pattern;
};

// Looked up by the whole tag first, then by its language.
constexpr std::array kCultures{
    Culture{"en", Pattern::MonthFirst12}, Culture{"en-gb", Pattern::DaySlash},
    Culture{"en-ie", Pattern::DaySlash},  Culture{"ru", Pattern::DayDot},
    Culture{"de", Pattern::DayDot},       Culture{"uk", Pattern::DayDot},
    Culture{"pl", Pattern::DayDot},       Culture{"fr", Pattern::DaySlash},
    Culture{"es", Pattern::DaySlash},     Culture{"it", Pattern::DaySlash},
    Culture{"pt", Pattern::DaySlash},
};

// Brings a tag to the spelling of the table, lower case with hyphens, so "en_GB" matches "en-gb".
// New table entries must be spelled that way or they are not found.
std::string Lowered(std::string_view tag) {
    std::string lowered;
    for (const char c : tag)
        lowered += c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lowered;
}

Pattern PatternOf(std::string_view languageTag) {
    const std::string tag = Lowered(languageTag.substr(0, CultureDateTime::kMaxTextLength));
    // Without a hyphen, find gives npos and the language is the whole tag.
    const std::string language = tag.substr(0, tag.find('-'));
    // The order lets a regional entry win over its language: "en-GB" finds "en-gb" and puts the
    // day first, while "en-AU" has no entry of its own and falls back to "en", month first.
    for (const std::string& wanted : {tag, language})
        for (const Culture& culture : kCultures)
            if (wanted == culture.tag) return culture.pattern;
    return Pattern::Invariant;
}

struct Fields {
    int year, month, day, hour, minute, second;
};

Fields Split(std::int64_t localSeconds) {
    using namespace std::chrono;
    const sys_seconds moment{seconds{localSeconds}};
    // floor goes to the earlier day even for negative times, which keeps the time of day from
    // being negative: -1 becomes 31 December 1969, 23:59:59.
    const sys_days date = floor<days>(moment);
    const year_month_day ymd{date};
    const hh_mm_ss time{moment - date};
    return {static_cast<int>(ymd.year()),
            static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day())),
            static_cast<int>(time.hours().count()),
            static_cast<int>(time.minutes().count()),
            static_cast<int>(time.seconds().count())};
}

// Reads `count` digits (or, when `exact` is false, one or two) at `at`.
std::optional<int> Digits(std::string_view text, std::size_t& at, std::size_t count, bool exact) {
    int value = 0;
    std::size_t read = 0;
    while (read < count && at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
        value = value * 10 + (text[at] - '0');
        ++at;
        ++read;
    }
    // An inexact field still needs one digit. On failure `at` may already have moved, so the
    // caller can't retry from the same place.
    if (read == 0 || (exact && read != count)) return std::nullopt;
    return value;
}

bool Literal(std::string_view text, std::size_t& at, std::string_view expected) {
    // substr throws if `at` is beyond the end, but Digits and Literal advance only over characters
    // they have matched. At the very end it gives an empty view, which simply doesn't match.
    if (text.substr(at, expected.size()) != expected) return false;
    at += expected.size();
    return true;
}

}  // namespace

std::string CultureDateTime::Format(std::int64_t localSeconds, std::string_view languageTag) {
    const Fields f = Split(localSeconds);
    char text[kMaxTextLength];
    switch (PatternOf(languageTag)) {
        case Pattern::MonthFirst12:
            // Hours 0 and 12 are both written as 12, told apart by the suffix: 0 gives "12 AM", 12
            // gives "12 PM" and 13 gives "1 PM".
            std::snprintf(text, sizeof text, "%d/%d/%04d %d:%02d:%02d %s", f.month, f.day, f.year,
                          f.hour % 12 == 0 ? 12 : f.hour % 12, f.minute, f.second, f.hour < 12 ? "AM" : "PM");
            break;
        case Pattern::DaySlash:
            std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", f.day, f.month, f.year, f.hour,
                          f.minute, f.second);
            break;
        case Pattern::DayDot:
            std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d:%02d", f.day, f.month, f.year, f.hour,
                          f.minute, f.second);
            break;
        case Pattern::Invariant:
            std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", f.month, f.day, f.year, f.hour,
                          f.minute, f.second);
            break;
    }
    return text;
}

std::optional<std::int64_t> CultureDateTime::Parse(std::string_view text, std::string_view languageTag) {
    if (text.size() > kMaxTextLength) return std::nullopt;
    const Pattern pattern = PatternOf(languageTag);
    const bool twelveHour = pattern == Pattern::MonthFirst12;
    // The twelve-hour layout is written without leading zeros in month, day and hour, so those
    // fields may have one or two digits; the other layouts require two.
    const bool exact = !twelveHour;
    const char separator = pattern == Pattern::DayDot ? '.' : '/';
    const bool dayFirst = pattern == Pattern::DaySlash || pattern == Pattern::DayDot;
    std::size_t at = 0;
    // The steps below run on even after one has failed. Their results are tested together
    // afterwards, before any of the optionals is dereferenced.
    const std::optional<int> first = Digits(text, at, 2, exact);
    const bool afterFirst = Literal(text, at, std::string_view(&separator, 1));
    const std::optional<int> second = Digits(text, at, 2, exact);
    const bool afterSecond = Literal(text, at, std::string_view(&separator, 1));
    const std::optional<int> year = Digits(text, at, 4, true);
    const bool afterDate = Literal(text, at, " ");
    const std::optional<int> hour = Digits(text, at, 2, exact);
    const bool afterHour = Literal(text, at, ":");
    const std::optional<int> minute = Digits(text, at, 2, true);
    const bool afterMinute = Literal(text, at, ":");
    const std::optional<int> secondOfMinute = Digits(text, at, 2, true);
    if (!first || !second || !year || !hour || !minute || !secondOfMinute || !afterFirst || !afterSecond ||
        !afterDate || !afterHour || !afterMinute)
        return std::nullopt;
    int hours = *hour;
    if (twelveHour) {
        const bool pm = Literal(text, at, " PM");
        // A failed Literal leaves `at` where it was, so " AM" is tried at the same place as " PM".
        if (!pm && !Literal(text, at, " AM")) return std::nullopt;
        if (hours < 1 || hours > 12) return std::nullopt;
        // The remainder turns 12 into 0 before the afternoon is added: 12 AM gives 0, 12 PM gives
        // 12 and 10 PM gives 22.
        hours = hours % 12 + (pm ? 12 : 0);
    }
    // Text left over after the last field is refused too. Lower bounds need no test, since Digits
    // reads no sign.
    if (at != text.size() || hours > 23 || *minute > 59 || *secondOfMinute > 59) return std::nullopt;
    using namespace std::chrono;
    const year_month_day date{std::chrono::year{*year},
                              month{static_cast<unsigned>(dayFirst ? *second : *first)},
                              day{static_cast<unsigned>(dayFirst ? *first : *second)}};
    // Catches what the digit counts let through, such as month 13, day 0 or 31 April.
    if (!date.ok()) return std::nullopt;
    // The long long factors keep the sum in 64 bits. For 14 November 2023, 22:13:20 it is 19675
    // days * 86400 + 80000 = 1700000000.
    return sys_days{date}.time_since_epoch().count() * 86400LL + hours * 3600LL + *minute * 60LL +
           *secondOfMinute;
}

std::string CultureDateTime::DeviceTag(const engine::Scene& scene) {
    const engine::Platform* platform = scene.GetServices().platform;
    // An empty tag matches no table entry, so Format and Parse then use the invariant layout.
    if (!platform) return {};
    const std::vector<std::string> languages = platform->PreferredLanguages();
    return languages.empty() ? std::string() : languages.front();
}

}  // namespace game
