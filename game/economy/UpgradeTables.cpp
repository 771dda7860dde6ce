#include "game/economy/UpgradeTables.h"

#include "engine/core/Log.h"
#include "engine/io/Resources.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace game {
namespace {

constexpr const char* kCoilTable = "CoilCSV_new";
constexpr const char* kHookTable = "HookCSV_new";
constexpr const char* kOfflineTable = "OfflineEarningCSV";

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

/// What one column of a table may hold.
struct Column {
    double min;
    double max;
    const char* rule;
};

constexpr Column kAbility{1.0, 1'000'000.0, "a whole number from 1 to 1000000"};
constexpr Column kAmount{0.0, std::numeric_limits<double>::max(), "a number of 0 or more"};

/// Column `index` read by `parse` into `out`; otherwise why the line is not a level.
template <typename Parser>
std::string ReadCell(const std::vector<std::string_view>& columns, std::size_t index, const Column& column,
                     Parser parse, double& out) {
    if (index >= columns.size()) return "too few fields";
    const std::optional<double> value = parse(columns[index]);
    if (!value || !std::isfinite(*value) || *value < column.min || *value > column.max)
        return "'" + std::string(Trimmed(columns[index])).substr(0, 40) + "' is not " + column.rule;
    out = *value;
    return {};
}

template <typename Number>
std::optional<double> Widened(std::string_view field) {
    const std::optional<Number> value = Parse<Number>(field);
    return value ? std::optional<double>(*value) : std::nullopt;
}

/// One level per data line, in order, up to the first line that is not a sound level: that line is
/// logged with the table and its number and is left out with every line after it, so that no level is
/// ever made up. The empty line after a final line feed ends a table quietly.
template <typename Level, typename Fill>
void ReadLevels(std::string_view text, const char* table, std::vector<Level>& levels, Fill fill) {
    const std::vector<std::string_view> lines = Split(text, '\n');
    levels.clear();
    for (std::size_t row = 1; row < lines.size(); ++row) {
        if (row + 1 == lines.size() && Trimmed(lines[row]).empty()) return;
        Level level{};
        const std::string problem = fill(Split(lines[row], ','), level);
        if (!problem.empty()) {
            engine::Log::Warning(std::string(table) + " line " + std::to_string(row + 1) + ": " + problem +
                                 ", reading stops");
            return;
        }
        levels.push_back(level);
    }
}

/// Ability and cost of a line or hook level; the hook table's costs are 32-bit floats by design
/// (16777217 reads as 16777216).
template <typename CostNumber>
void ParseArrayInfo(std::string_view text, const char* table, ArrayInfo& line) {
    ReadLevels(text, table, line.CurrInfo,
               [](const std::vector<std::string_view>& columns, ArrayInfo::Info& level) {
                   double ability = 0.0;
                   std::string problem = ReadCell(columns, 0, kAbility, Widened<int>, ability);
                   if (problem.empty())
                       problem = ReadCell(columns, 1, kAmount, Widened<CostNumber>, level.CurrentCost);
                   level.Ability = static_cast<int>(ability);
                   return problem;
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
    ParseArrayInfo<double>(text, kCoilTable, line);
}
void UpgradeTables::ParseHook(std::string_view text, ArrayInfo& line) {
    ParseArrayInfo<float>(text, kHookTable, line);
}

void UpgradeTables::ParseOfflineEarning(std::string_view text, OfflineData& line, char decimalSeparator) {
    const auto inCulture = [decimalSeparator](std::string_view field) {
        return ParseInCulture(field, decimalSeparator);
    };
    ReadLevels(text, kOfflineTable, line.ArrOfflineData,
               [&inCulture](const std::vector<std::string_view>& columns, OfflineData::OfflineStruct& level) {
                   double perSecond = 0.0;
                   std::string problem = ReadCell(columns, 0, kAmount, inCulture, level.UpgradeCost);
                   if (problem.empty()) problem = ReadCell(columns, 1, kAmount, Widened<float>, perSecond);
                   level.MoneyPerSec = static_cast<float>(perSecond);
                   return problem;
               });
    if (line.ArrOfflineData.empty()) {
        OfflineData empty;
        empty.Button = line.Button;
        empty.AnimButton = line.AnimButton;
        line = empty;
    }
}

void UpgradeTables::ReadCoil(const engine::Resources& resources, ArrayInfo& line) {
    if (const auto text = LoadTable(resources, kCoilTable, false)) ParseCoil(*text, line);
}

void UpgradeTables::ReadHook(const engine::Resources& resources, ArrayInfo& line) {
    if (const auto text = LoadTable(resources, kHookTable, true)) ParseHook(*text, line);
}

void UpgradeTables::ReadOfflineEarning(const engine::Resources& resources, OfflineData& line,
                                       char decimalSeparator) {
    if (const auto text = LoadTable(resources, kOfflineTable, true))
        ParseOfflineEarning(*text, line, decimalSeparator);
}

}  // namespace game
