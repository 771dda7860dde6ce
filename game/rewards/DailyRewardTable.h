#pragma once

#include "game/rewards/CurrentDepthWithBonus.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

/// The daily reward table "DailyReward": a header line, then one row a line, a depth and the seven
/// days' money. Cells are split at commas, and a double-quoted run is a cell of its own, so a quoted
/// reward may use a decimal comma ("1,5" is 1.5). Depths are written in the device's notation.
/// A line that is not a sound row (too few cells, a number that does not read or lies outside its
/// range, a depth not deeper than the row before) is logged with its line number and left out.
class DailyRewardTable {
public:
    static constexpr const char* kName = "DailyReward";
    static constexpr float kMaxDepth = 1'000'000.0f;
    static constexpr double kMaxReward = 1e15;

    /// The cells of one line by the splitting rule above; empty pieces are dropped.
    static std::vector<std::string> SplitCells(std::string_view line);
    /// The rows of a whole table text.
    static std::vector<CurrentDepthWithBonus> Parse(std::string_view text, char decimalSeparator = '.');
    /// The row for line depth `depth`: the first row deeper than it or the row before, whichever is
    /// nearer (a depth at the midpoint takes the shallower); beyond the last row, the last row.
    /// -1 for an empty table.
    static int ChooseRow(const std::vector<CurrentDepthWithBonus>& rows, float depth);
};

}  // namespace game
