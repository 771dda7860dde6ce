/*
 * Works out, from measured stages of play and the game's tables, what a run earns at each line
 * level and how many runs an achievement reward is worth there, then lists the gifts and rewards
 * that break the pay rules. The constructor does the main calculation: it sorts the stages, builds
 * the levels from the coil table, then places the achievement tiers, which need the levels'
 * income. Broken and Markdown only read the results, so their order does not matter.
 */
#include "tools/balance/RewardSizing.h"

#include "engine/io/Resources.h"
#include "game/economy/UpgradeTables.h"
#include "game/rewards/AchievementTable.h"
#include "game/rewards/DailyRewardTable.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <sstream>

namespace balance {
namespace {

// The messages in BrokenGifts and BrokenTiers spell out 0.50, 1.50 and 1.5 as text, so a changed
// limit has to be changed there too.
constexpr double kDay1FewestRuns = 0.5;
constexpr double kDay1MostRuns = 1.5;
constexpr double kDay7OverDay1 = 1.5;
constexpr double kMostRuns = 5.0;
constexpr double kShareOfNextPrice = 0.5;
constexpr double kRunsAlwaysAllowed = 2.0;
constexpr double kFewestTierRuns = 0.5;

// Two decimals below 10 and none from 10 up: 3.456 becomes 3.46 and 1234.6 becomes 1235.
std::string Figure(double value) {
    char text[32];
    std::snprintf(text, sizeof text, value < 10.0 ? "%.2f" : "%.0f", value);
    return text;
}

// Adds up the first `levels` rows, since row n holds the price of going from level n to n + 1:
// reaching level 3 costs rows 0, 1 and 2. A level past the table costs the whole table; `levels`
// must not be negative.
double CostOfReaching(const game::ArrayInfo& line, int levels) {
    const auto end = line.CurrInfo.begin() + std::min<std::ptrdiff_t>(levels, std::ssize(line.CurrInfo));
    return std::accumulate(
        line.CurrInfo.begin(), end, 0.0,
        [](double sum, const game::ArrayInfo::Info& level) { return sum + level.CurrentCost; });
}

}  // namespace

std::vector<RewardSizing::Stage> RewardSizing::ParseStages(std::string_view text) {
    std::vector<Stage> stages;
    std::istringstream lines{std::string(text)};
    for (std::string row; std::getline(lines, row);) {
        if (row.empty() || row.front() == '#') continue;
        std::istringstream cells(row);
        Stage stage;
        char comma = 0;
        cells >> stage.line >> comma >> stage.hook >> comma >> stage.moneyPerSecond >> comma >> stage.runs >>
            comma >> stage.seconds;
        // A missing or unreadable cell fails the stream and drops the row without a message. Runs
        // must be positive because the constructor divides by them.
        if (cells && stage.runs > 0 && stage.seconds > 0.0) stages.push_back(stage);
    }
    return stages;
}

RewardSizing::Tables RewardSizing::ReadTables(const engine::Resources& resources) {
    Tables tables;
    game::UpgradeTables::ReadCoil(resources, tables.coil);
    game::UpgradeTables::ReadHook(resources, tables.hook);
    game::UpgradeTables::ReadOfflineEarning(resources, tables.offline);
    if (const std::optional<std::string> daily = resources.LoadText(game::DailyRewardTable::kName))
        tables.daily = game::DailyRewardTable::Parse(*daily);
    tables.achievements = game::AchievementTable::Read(resources);
    return tables;
}

RewardSizing::RewardSizing(std::vector<Stage> stages, Tables tables)
    : m_stages(std::move(stages)), m_tables(std::move(tables)) {
    // Interpolated and LineWhenReached walk the stages in order and rely on rising line levels.
    std::sort(m_stages.begin(), m_stages.end(),
              [](const Stage& a, const Stage& b) { return a.line < b.line; });
    // Interpolated reads the first stage without a check, so no level may be built without stages.
    // Broken reports the empty result.
    if (m_stages.empty()) return;
    const std::vector<game::ArrayInfo::Info>& coil = m_tables.coil.CurrInfo;
    for (std::size_t line = 0; line < coil.size(); ++line) {
        Level level;
        level.line = static_cast<int>(line);
        level.depth = coil[line].Ability;
        // Income per second and seconds per run are interpolated separately and then multiplied.
        // Halfway between a stage with 2 a second and 10 s a run and one with 4 and 20 s, a run
        // earns 3 * 15 = 45, not the 50 halfway between 20 and 80.
        level.perRun = Interpolated(level.line, [](const Stage& s) { return s.moneyPerSecond; }) *
                       Interpolated(level.line, [](const Stage& s) { return s.seconds / s.runs; });
        const int row = game::DailyRewardTable::ChooseRow(m_tables.daily, static_cast<float>(level.depth));
        if (row >= 0) {
            level.day1 = m_tables.daily[static_cast<std::size_t>(row)].RewardForFirstDay;
            level.day7 = m_tables.daily[static_cast<std::size_t>(row)].RewardForSeventhDay;
        }
        if (line + 1 < coil.size()) level.nextPrice = coil[line].CurrentCost;
        // With 100 a run, a next price of 300 allows 200 (two runs beat half the price), 800
        // allows 400, and 2000 would allow 1000 but the cut to five runs below leaves 500.
        const double byPrice = level.nextPrice ? std::max(*level.nextPrice * kShareOfNextPrice,
                                                          kRunsAlwaysAllowed * level.perRun)
                                               : kMostRuns * level.perRun;
        level.most = std::min(kMostRuns * level.perRun, byPrice);
        m_levels.push_back(level);
    }
    for (const game::PropertiesForAchiev& achievement : m_tables.achievements)
        for (const game::PropertiesForAchiev::PropData& tier : achievement.NumberOfUpdates) {
            const int line = LineWhenReached(achievement, tier.NeededValue);
            const double perRun = m_levels[static_cast<std::size_t>(line)].perRun;
            m_tiers.push_back({tier.Name, line, tier.RewardValue, tier.RewardValue / perRun});
        }
}

double RewardSizing::Interpolated(int line, double (*value)(const Stage&)) const {
    const Stage* below = &m_stages.front();
    for (const Stage& stage : m_stages) {
        if (stage.line == line) return value(stage);
        if (stage.line > line) {
            if (&stage == below) return value(stage);
            // The cast keeps the division from being done in integers, which would give 0 for
            // every line between two stages.
            const double share = static_cast<double>(line - below->line) / (stage.line - below->line);
            return value(*below) + (value(stage) - value(*below)) * std::clamp(share, 0.0, 1.0);
        }
        below = &stage;
    }
    return value(*below);
}

/// Line upgrades and depths name their level; a hook level comes with the line of the first stage
/// played with it; an offline level with the line of the last stage a player has reached by the time
/// the line and the hook have cost what the offline levels cost.
int RewardSizing::LineWhenReached(const game::PropertiesForAchiev& achievement, int needed) const {
    using Kind = game::PropertyTypeForAchiev;
    const int lastLine = static_cast<int>(m_levels.size()) - 1;
    switch (achievement.PropertyType) {
        case Kind::ImproveFishingLine:
            return std::clamp(needed, 0, lastLine);
        case Kind::ReachTheDepth:
            // The first level deep enough wins; a depth beyond all levels counts as reached at the
            // last one.
            for (const Level& level : m_levels)
                if (level.depth >= needed) return level.line;
            return lastLine;
        case Kind::ImproveHook:
            for (const Stage& stage : m_stages)
                if (stage.hook >= needed) return stage.line;
            return lastLine;
        case Kind::ImproveOffline: {
            // For offline levels costing 100 and 200 and a need of 2 the price is 300; with stages
            // whose line and hook cost 50, 280 and 900, the second gives the line. The walk does
            // not stop early, so the last stage within the price wins, and the first stage stands
            // in when none is.
            double price = 0.0;
            for (int level = 0; level < needed && level < std::ssize(m_tables.offline.ArrOfflineData);
                 ++level)
                price += m_tables.offline.ArrOfflineData[static_cast<std::size_t>(level)].UpgradeCost;
            int line = m_stages.front().line;
            for (const Stage& stage : m_stages)
                if (CostOfReaching(m_tables.coil, stage.line) + CostOfReaching(m_tables.hook, stage.hook) <=
                    price)
                    line = stage.line;
            return line;
        }
        default:
            return 0;
    }
}

std::vector<std::string> RewardSizing::Broken() const {
    std::vector<std::string> broken;
    if (m_levels.empty()) broken.push_back("no measured stages or no line levels");
    BrokenGifts(broken);
    BrokenTiers(broken);
    return broken;
}

void RewardSizing::BrokenGifts(std::vector<std::string>& broken) const {
    // Checks the whole table, including rows that no line level picks. Equal pay on two days
    // passes; only a drop is reported.
    for (const game::CurrentDepthWithBonus& row : m_tables.daily)
        for (int day = 2; day <= 7; ++day)
            if (row.RewardFor(static_cast<game::DailyItems>(day)) <
                row.RewardFor(static_cast<game::DailyItems>(day - 1)))
                broken.push_back("the gift of " + Figure(row.Depth) + " m pays less on day " +
                                 std::to_string(day) + " than the day before");
    for (const Level& level : m_levels) {
        const std::string where = "line level " + std::to_string(level.line) + " (" +
                                  std::to_string(level.depth) + " m, " + Figure(level.perRun) + " a run): ";
        const double day1Runs = level.day1 / level.perRun;
        if (day1Runs < kDay1FewestRuns || day1Runs > kDay1MostRuns)
            broken.push_back(where + "day 1 pays " + Figure(day1Runs) + " runs, not 0.50 to 1.50");
        if (level.day7 < kDay7OverDay1 * level.day1)
            broken.push_back(where + "day 7 pays " + Figure(level.day7) + ", less than 1.5 times day 1");
        if (level.day7 > level.most)
            broken.push_back(where + "day 7 pays " + Figure(level.day7) + ", more than " +
                             Figure(level.most));
    }
}

void RewardSizing::BrokenTiers(std::vector<std::string>& broken) const {
    for (std::size_t i = 0; i < m_tiers.size(); ++i) {
        const Tier& tier = m_tiers[i];
        const Level& level = m_levels[static_cast<std::size_t>(tier.line)];
        const std::string where = tier.name + " (line level " + std::to_string(tier.line) + "): ";
        if (tier.runs < kFewestTierRuns)
            broken.push_back(where + "pays " + Figure(tier.runs) + " runs, fewer than 0.50");
        if (tier.reward > level.most)
            broken.push_back(where + "pays " + Figure(tier.reward) + ", more than " + Figure(level.most));
    }
    // Equal rewards are reported here, unlike equal days of a gift. Starting at 1 leaves an
    // achievement with one tier nothing to compare.
    for (const game::PropertiesForAchiev& achievement : m_tables.achievements)
        for (std::size_t i = 1; i < achievement.NumberOfUpdates.size(); ++i)
            if (achievement.NumberOfUpdates[i].RewardValue <= achievement.NumberOfUpdates[i - 1].RewardValue)
                broken.push_back(achievement.NumberOfUpdates[i].Name + " pays no more than the tier before");
}

std::string RewardSizing::Markdown() const {
    std::string text =
        "| line level | depth (m) | income per run | day 1 gift | day 7 gift | next line level | most a "
        "day-7 "
        "gift or reward may pay |\n| --- | --- | --- | --- | --- | --- | --- |\n";
    for (const Level& level : m_levels)
        text += "| " + std::to_string(level.line) + " | " + std::to_string(level.depth) + " | " +
                Figure(level.perRun) + " | " + Figure(level.day1) + " | " + Figure(level.day7) + " | " +
                (level.nextPrice ? Figure(*level.nextPrice) : std::string("(last)")) + " | " +
                Figure(level.most) + " |\n";
    text +=
        "\n| achievement tier | line level when reached | reward | runs there |\n| --- | --- | --- | --- |\n";
    for (const Tier& tier : m_tiers)
        text += "| " + tier.name + " | " + std::to_string(tier.line) + " | " + Figure(tier.reward) + " | " +
                Figure(tier.runs) + " |\n";
    return text;
}

}  // namespace balance
