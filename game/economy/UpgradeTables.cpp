#include "game/economy/UpgradeTables.h"

#include "engine/core/Log.h"
#include "engine/io/Resources.h"

#include <charconv>
#include <optional>
#include <string>
#include <vector>

namespace game {
namespace {

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos;
         at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// Surrounding white space, a carriage return included, is allowed around a number.
std::string_view Trimmed(std::string_view field) {
    const auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
    };
    while (!field.empty() && blank(field.front())) field.remove_prefix(1);
    while (!field.empty() && blank(field.back())) field.remove_suffix(1);
    return field;
}

template <typename Number>
std::optional<Number> Parse(std::string_view field) {
    field = Trimmed(field);
    if (!field.empty() && field.front() == '+') field.remove_prefix(1);
    Number value{};
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (field.empty() || error != std::errc() || end != field.data() + field.size()) return std::nullopt;
    return value;
}

// A number in the device's notation: its decimal separator in place of the point, and a point there
// is no number at all.
std::optional<double> ParseInCulture(std::string_view field, char decimalSeparator) {
    if (decimalSeparator == '.') return Parse<double>(field);
    std::string invariant(field);
    for (char& c : invariant) {
        if (c == '.') return std::nullopt;
        if (c == decimalSeparator) c = '.';
    }
    return Parse<double>(invariant);
}

/// Fills one level per data line; `fill` returns false when the line's second column is missing or
/// does not parse, which stops the reading with the levels before it kept.
template <typename Level, typename Fill>
void ReadLevels(std::string_view text, std::vector<Level>& levels, Fill fill) {
    const std::vector<std::string_view> lines = Split(text, '\n');
    levels.assign(lines.size() - 1, Level{});
    for (std::size_t row = 1; row < lines.size(); ++row) {
        const std::vector<std::string_view> columns = Split(lines[row], ',');
        if (!fill(columns, levels[row - 1])) return;
    }
}

void ParseArrayInfo(std::string_view text, ArrayInfo& line, bool costIsSingle) {
    ReadLevels(text, line.CurrInfo,
               [costIsSingle](const std::vector<std::string_view>& columns, ArrayInfo::Info& level) {
                   level.Ability = Parse<int>(columns[0]).value_or(0);
                   if (columns.size() < 2) return false;
                   // The hook table's costs are 32-bit floats by design (16777217 reads as 16777216).
                   std::optional<double> cost;
                   if (!costIsSingle)
                       cost = Parse<double>(columns[1]);
                   else if (const std::optional<float> single = Parse<float>(columns[1]))
                       cost = *single;
                   if (!cost) return false;
                   level.CurrentCost = *cost;
                   return true;
               });
    // The tables are read at start-up, after the scene has set the line's kind, button and clip.
    if (line.CurrInfo.empty()) {
        ArrayInfo empty(line.TypeFish);
        empty.Button = line.Button;
        empty.AnimButton = line.AnimButton;
        line = empty;
    }
}

std::optional<std::string> LoadTable(const engine::Resources& resources, const char* name, bool logMissing) {
    std::optional<std::string> text = resources.LoadText(name);
    if (!text && logMissing) engine::Log::Error("csv fille NULL");
    return text;
}

}  // namespace

void UpgradeTables::ParseCoil(std::string_view text, ArrayInfo& line) {
    ParseArrayInfo(text, line, false);
}
void UpgradeTables::ParseHook(std::string_view text, ArrayInfo& line) {
    ParseArrayInfo(text, line, true);
}

void UpgradeTables::ParseOfflineEarning(std::string_view text, OfflineData& line, char decimalSeparator) {
    ReadLevels(
        text, line.ArrOfflineData,
        [decimalSeparator](const std::vector<std::string_view>& columns, OfflineData::OfflineStruct& level) {
            level.UpgradeCost = ParseInCulture(columns[0], decimalSeparator).value_or(0.0);
            if (columns.size() < 2) return false;
            const std::optional<float> perSecond = Parse<float>(columns[1]);
            if (!perSecond) return false;
            level.MoneyPerSec = *perSecond;
            return true;
        });
    if (line.ArrOfflineData.empty()) {
        OfflineData empty;
        empty.Button = line.Button;
        empty.AnimButton = line.AnimButton;
        line = empty;
    }
}

void UpgradeTables::ReadCoil(const engine::Resources& resources, ArrayInfo& line) {
    if (const auto text = LoadTable(resources, "CoilCSV_new", false)) ParseCoil(*text, line);
}

void UpgradeTables::ReadHook(const engine::Resources& resources, ArrayInfo& line) {
    if (const auto text = LoadTable(resources, "HookCSV_new", true)) ParseHook(*text, line);
}

void UpgradeTables::ReadOfflineEarning(const engine::Resources& resources, OfflineData& line,
                                       char decimalSeparator) {
    if (const auto text = LoadTable(resources, "OfflineEarningCSV", true))
        ParseOfflineEarning(*text, line, decimalSeparator);
}

}  // namespace game
