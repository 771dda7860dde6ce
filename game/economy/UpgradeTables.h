#pragma once

#include "game/economy/ArrayInfo.h"
#include "game/economy/OfflineData.h"

#include <string_view>

namespace engine {
class Resources;
}

namespace game {

/// Reads the three upgrade tables ("CoilCSV_new", "HookCSV_new", "OfflineEarningCSV") into their
/// lines: a header line, then one level per line, columns split at every comma. Numbers are read with
/// a point as the decimal separator, except the offline prices, written in the device's own notation
/// (`decimalSeparator`). The first line that is not a sound level (a cell that is no number, a value out
/// of its range such as a negative cost, a missing column) is logged with the table and its line number
/// and ends the table: the levels before it are kept, none is made up. A table without levels empties
/// its line but keeps the scene's button and clip.
class UpgradeTables {
public:
    static void ReadCoil(const engine::Resources& resources, ArrayInfo& line);
    static void ReadHook(const engine::Resources& resources, ArrayInfo& line);
    static void ReadOfflineEarning(const engine::Resources& resources, OfflineData& line,
                                   char decimalSeparator = '.');

    /// The same readers over table text (tests, tools).
    static void ParseCoil(std::string_view text, ArrayInfo& line);
    static void ParseHook(std::string_view text, ArrayInfo& line);
    static void ParseOfflineEarning(std::string_view text, OfflineData& line, char decimalSeparator = '.');
};

}  // namespace game
