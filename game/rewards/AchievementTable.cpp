/*
 * Turns the achievement table's text into definitions, one tier per line. Each line is cut into
 * trimmed cells, and AddTier checks them in order and either appends a tier or returns the reason
 * for refusing it, an empty string meaning success. The table under construction is passed from
 * line to line, because a tier is checked against the one before it of the same kind.
 */
#include "game/rewards/AchievementTable.h"

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "game/rewards/TableLines.h"

#include <charconv>
#include <cmath>
#include <string>
#include <utility>

namespace game {
namespace {

// Names must match exactly, including case. A kind missing from this list cannot be used in the
// table, as its lines are refused.
constexpr std::pair<const char*, PropertyTypeForAchiev> kKinds[] = {
    {"CollectNthPassiveIncomeAtATime", PropertyTypeForAchiev::CollectNthPassiveIncomeAtATime},
    {"AccumulateNthMoney", PropertyTypeForAchiev::AccumulateNthMoney},
    {"ImproveFishingLine", PropertyTypeForAchiev::ImproveFishingLine},
    {"ImproveHook", PropertyTypeForAchiev::ImproveHook},
    {"ImproveOffline", PropertyTypeForAchiev::ImproveOffline},
    {"ReachTheDepth", PropertyTypeForAchiev::ReachTheDepth},
    {"CatchFirstRareFish", PropertyTypeForAchiev::CatchFirstRareFish},
    {"CatchAllRareFishes", PropertyTypeForAchiev::CatchAllRareFishes},
    {"CatchNthRareFishes", PropertyTypeForAchiev::CatchNthRareFishes},
};

// The carriage return counts as blank, so a line ending in CR LF leaves no stray character in its
// last cell.
std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// Every comma separates, with no quoting, and empty cells are kept: "a,,b," gives four cells, the
// second and fourth empty. The cells are views into the line and must not outlive its text.
std::vector<std::string_view> Cells(std::string_view line) {
    std::vector<std::string_view> cells;
    for (std::size_t at = line.find(','); at != std::string_view::npos; at = line.find(',')) {
        cells.push_back(Trimmed(line.substr(0, at)));
        line.remove_prefix(at + 1);
    }
    cells.push_back(Trimmed(line));
    return cells;
}

template <typename Number>
std::optional<Number> Read(std::string_view text, Number min, Number max) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole cell has to be a number, so "12x" is refused although from_chars would read 12
    // from it.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // Written as a negated test so that NaN, which from_chars accepts for a double, is refused
    // too.
    if (!(value >= min && value <= max)) return std::nullopt;
    return value;
}

/// Adds the tier of one line, or says why it cannot.
std::string AddTier(const std::vector<std::string_view>& cells, std::vector<PropertiesForAchiev>& table) {
    if (cells.size() != 5) return "has " + std::to_string(cells.size()) + " cells, 5 are needed";
    const std::optional<PropertyTypeForAchiev> kind = AchievementTable::KindByName(cells[0]);
    // Quoted cells are cut to 40 characters to keep a broken line from flooding the message.
    if (!kind) return "names no kind of achievement ('" + std::string(cells[0].substr(0, 40)) + "')";
    if (cells[2].empty()) return "has no caption key";
    const std::optional<int> needed = Read<int>(cells[3], 1, 1'000'000);
    if (!needed) return "needed value '" + std::string(cells[3].substr(0, 40)) + "' is not 1 to 1000000";
    const std::optional<double> reward = Read<double>(cells[4], 0.0, 1e15);
    if (!reward) return "reward '" + std::string(cells[4].substr(0, 40)) + "' is not 0 to 1e15";
    PropertiesForAchiev* achievement = nullptr;
    for (PropertiesForAchiev& existing : table)
        if (existing.PropertyType == *kind) achievement = &existing;
    // A new achievement is added only after the cells have passed their checks, so a refused line
    // leaves no achievement without tiers behind.
    if (!achievement) achievement = &table.emplace_back(PropertiesForAchiev{{}, *kind, false});
    // After a tier needing 50, another 50 is refused and 51 is accepted. Lines of other kinds in
    // between do not matter.
    if (!achievement->NumberOfUpdates.empty() && achievement->NumberOfUpdates.back().NeededValue >= *needed)
        return "needed value " + std::to_string(*needed) + " does not grow from the tier before";
    achievement->NumberOfUpdates.push_back(
        {std::string(cells[1]), std::string(cells[2]), *needed, 0, *reward, false, false});
    return {};
}

}  // namespace

std::optional<PropertyTypeForAchiev> AchievementTable::KindByName(std::string_view name) {
    for (const auto& [known, kind] : kKinds)
        if (name == known) return kind;
    return std::nullopt;
}

std::vector<PropertiesForAchiev> AchievementTable::Parse(std::string_view text) {
    std::vector<PropertiesForAchiev> table;
    TableLines::Read(text, kName, [&table](std::string_view line) { return AddTier(Cells(line), table); });
    return table;
}

// A missing table is logged and gives an empty list, so the caller carries on without definitions.
std::vector<PropertiesForAchiev> AchievementTable::Read(const engine::Resources& resources) {
    const std::optional<std::string> text = resources.LoadText(kName);
    if (!text) {
        engine::Log::Error("csv fille NULL");
        return {};
    }
    return Parse(*text);
}

}  // namespace game
