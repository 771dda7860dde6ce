#pragma once

#include "game/economy/ArrayInfo.h"
#include "game/economy/OfflineData.h"
#include "game/rewards/CurrentDepthWithBonus.h"
#include "game/rewards/PropertiesForAchiev.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Resources;
}

namespace balance {

/// The daily gift and the achievement rewards against what fishing earns. A run's income at each line
/// level comes from the measured stages (income per second and seconds per run, interpolated between
/// stages by the line level). The rules, per line level:
/// - the day-1 gift pays 0.5 to 1.5 runs; the gift grows day by day, day 7 at least 1.5 times day 1;
/// - the day-7 gift and every achievement reward pay at most five runs, and at most half of the next
///   line level's price, or two runs where two runs are more than that (early on a run pays most of a
///   level, and a gift of a few runs cannot be less);
/// - an achievement reward pays at least half a run, and the tiers of an achievement pay more and more.
class RewardSizing {
public:
    /// One measured stage of play.
    struct Stage {
        int line = 0;
        int hook = 0;
        double moneyPerSecond = 0.0;
        int runs = 0;
        double seconds = 0.0;
    };
    struct Tables {
        game::ArrayInfo coil{game::UpgradeItems::Coil};
        game::ArrayInfo hook{game::UpgradeItems::Hook};
        game::OfflineData offline;
        std::vector<game::CurrentDepthWithBonus> daily;
        std::vector<game::PropertiesForAchiev> achievements;
    };
    /// The figures of one line level.
    struct Level {
        int line = 0;
        int depth = 0;
        double perRun = 0.0;
        double day1 = 0.0;
        double day7 = 0.0;
        /// None at the last level.
        std::optional<double> nextPrice;
        /// The most the day-7 gift and an achievement reward may pay here.
        double most = 0.0;
    };
    /// One achievement tier and the line level a player has when reaching it.
    struct Tier {
        std::string name;
        int line = 0;
        double reward = 0.0;
        /// Runs of the line level the reward is worth.
        double runs = 0.0;
    };

    /// The stages of a measurement file (lines "line,hook,moneyPerSecond,runs,seconds", "#" comments).
    static std::vector<Stage> ParseStages(std::string_view text);
    static Tables ReadTables(const engine::Resources& resources);

    RewardSizing(std::vector<Stage> stages, Tables tables);

    const std::vector<Level>& Levels() const { return m_levels; }
    const std::vector<Tier>& Tiers() const { return m_tiers; }
    /// One line for every rule broken; empty when all are kept.
    std::vector<std::string> Broken() const;
    /// The figures as Markdown tables: by line level, then by achievement tier.
    std::string Markdown() const;

private:
    double Interpolated(int line, double (*value)(const Stage&)) const;
    int LineWhenReached(const game::PropertiesForAchiev& achievement, int needed) const;
    void BrokenGifts(std::vector<std::string>& broken) const;
    void BrokenTiers(std::vector<std::string>& broken) const;

    std::vector<Stage> m_stages;
    Tables m_tables;
    std::vector<Level> m_levels;
    std::vector<Tier> m_tiers;
};

}  // namespace balance
