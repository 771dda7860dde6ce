#pragma once

#include "tools/balance/BalancePlayer.h"
#include "tools/balance/BalancePromises.h"

#include <string>
#include <vector>

namespace balance {

/// The simulator's outputs beyond each player's own CSV files: a figures row per player, the summary
/// of every row, and the gnuplot script with its PNG plots.
class BalanceReport {
public:
    /// <folder>/<name>-figures.csv: a header and one row.
    static bool WriteFigures(const BalancePlayer::Plan& plan, const BalancePromises::Figures& figures,
                             double playedHours);
    /// <out>/summary.csv: the figures rows of every player, in plan order.
    static bool WriteSummary(const std::string& out, const std::vector<BalancePlayer::Plan>& plans);
    /// The hours a finished player played, read back from its figures file (nothing when unreadable).
    static std::optional<double> PlayedHours(const BalancePlayer::Plan& plan);
    /// Writes <out>/plots.gp and runs gnuplot on it; false when gnuplot fails or is missing.
    static bool Plot(const std::string& out, const std::vector<BalancePlayer::Plan>& plans);
};

}  // namespace balance
