#pragma once

#include "tools/balance/BalancePlayer.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace balance {

/// What the tables promise a player, measured on one simulated player: the first upgrade within the
/// first runs, no long wait between two purchases in the first hour, and the last line level after
/// hours of play and days on the calendar, neither minutes nor months.
class BalancePromises {
public:
    struct Bounds {
        int firstUpgradeRuns = 2;
        double longestWaitMinutes = 15.0;  ///< between two purchases during the first hour
        double fewestLineHours = 1.0;      ///< of play, to the last line level
        double mostLineDays = 30.0;        ///< on the calendar, to the last line level
    };
    struct Figures {
        std::optional<int> firstUpgradeRun;  ///< runs cast before the first purchase
        double longestWaitMinutes = 0.0;
        /// Play and calendar hours to the last level of each line, when reached.
        std::array<std::optional<double>, 3> playHours;
        std::array<std::optional<double>, 3> calendarHours;
    };

    static Figures Measure(const BalancePlayer::Result& result);
    /// One line for every promise broken; empty when all are kept.
    static std::vector<std::string> Broken(const Figures& figures, const Bounds& bounds, bool committed);
};

}  // namespace balance
