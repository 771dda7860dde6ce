/*
 * Finds the decimal separator for a language tag by binary search in a sorted table of locale
 * names. ForLanguageTag cuts the tag into subtags, checks the language, then looks up language
 * with region and after that the language alone. ForDevice passes it the first preferred language.
 * A search without a match ends in '.'.
 */
#include "game/core/DecimalSeparators.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/platform/Platform.h"
#include "game/core/DecimalSeparatorTable.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace game {
namespace {

using decimal_separator_table::Entry;
using decimal_separator_table::kTable;

constexpr char kDefaultSeparator = '.';
constexpr std::size_t kMaxTagLength = DecimalSeparators::kMaxTagLength;

// Looks for a neighbouring pair whose left name is greater than or equal to the right one;
// equality counts, so duplicates stop the build as well as wrong order.
static_assert(std::ranges::adjacent_find(kTable, std::ranges::greater_equal{}, &Entry::locale) ==
                  kTable.end(),
              "the table is searched by halves: its names must be sorted and unique");

// Empty text passes, so callers test the length first.
bool IsLetters(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

// Handles ASCII letters only, so the result does not depend on the C locale as toupper and tolower
// would.
char ChangeCase(char c, bool upper) {
    if (upper && c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
    if (!upper && c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
    return c;
}

std::string InCase(std::string_view text, bool upper) {
    std::string result;
    for (const char c : text) result += ChangeCase(c, upper);
    return result;
}

// The result holds at least one subtag, an empty one for an empty tag, which makes front() valid
// for the caller. The views point into the caller's text and must not outlive it.
std::vector<std::string_view> Subtags(std::string_view tag) {
    // A POSIX locale name may follow the tag with its character set or modifier ("fr_CA.UTF-8").
    tag = tag.substr(0, tag.find_first_of(".@"));
    std::vector<std::string_view> subtags;
    for (std::size_t start = 0;;) {
        const std::size_t end = tag.find_first_of("-_", start);
        // For the last subtag `end` is npos; the length is then far too large and substr cuts it
        // to what remains.
        subtags.push_back(tag.substr(start, end - start));
        if (end == std::string_view::npos) return subtags;
        start = end + 1;
    }
}

std::optional<char> Find(std::string_view locale) {
    const auto found = std::ranges::lower_bound(kTable, locale, {}, &Entry::locale);
    // lower_bound gives the first name not less than the wanted one, which for a missing locale is
    // its neighbour, hence the comparison.
    if (found == kTable.end() || found->locale != locale) return std::nullopt;
    return found->separator;
}

void LogMalformed(std::string_view tag) {
    engine::Log::Warning("decimal separator: the device language \"" +
                         std::string(tag.substr(0, kMaxTagLength)) +
                         (tag.size() > kMaxTagLength ? "...\"" : "\"") + " is not a language tag; '" +
                         kDefaultSeparator + "' is used");
}

}  // namespace

char DecimalSeparators::ForLanguageTag(std::string_view tag) {
    const std::vector<std::string_view> subtags = Subtags(tag);
    const std::string_view language = subtags.front();
    // The length limit covers the whole tag, including a character set that Subtags has cut off.
    if (tag.size() > kMaxTagLength || language.size() < 2 || language.size() > 3 || !IsLetters(language)) {
        LogMalformed(tag);
        return kDefaultSeparator;
    }
    const std::string languageKey = InCase(language, false);
    // The region follows the language, or its script ("zh-Hans-CN"); numeric regions have no locale.
    std::size_t regionAt = 1;
    // In "zh-Hans-CN" the four-letter "Hans" moves the index to 2, where "CN" gives the key
    // "zh_CN".
    if (subtags.size() > regionAt && subtags[regionAt].size() == 4 && IsLetters(subtags[regionAt]))
        ++regionAt;
    // "es-419" fails the two-letter test and goes straight to the lookup of "es".
    if (subtags.size() > regionAt && subtags[regionAt].size() == 2 && IsLetters(subtags[regionAt]))
        if (const std::optional<char> separator = Find(languageKey + "_" + InCase(subtags[regionAt], true)))
            return *separator;
    return Find(languageKey).value_or(kDefaultSeparator);
}

char DecimalSeparators::ForDevice(const engine::Scene& scene) {
    const engine::Platform* platform = scene.GetServices().platform;
    if (!platform) return kDefaultSeparator;
    const std::vector<std::string> languages = platform->PreferredLanguages();
    return languages.empty() ? kDefaultSeparator : ForLanguageTag(languages.front());
}

}  // namespace game
