#pragma once

#include "game/economy/ArrayInfo.h"
#include "game/economy/OfflineData.h"

#include <string_view>

namespace engine {
class Resources;
}

namespace game {

/// Reads the three upgrade tables ("CoilCSV_new", "HookCSV_new", "OfflineEarningCSV") into their
/// lines: a header line, then one level per line, columns split at every comma. Numbers are read in
/// the invariant culture (a point as the decimal separator) whatever the device's language.
class UpgradeTables {
public:
    static void ReadCoil(const engine::Resources& resources, ArrayInfo& line);
    static void ReadHook(const engine::Resources& resources, ArrayInfo& line);
    static void ReadOfflineEarning(const engine::Resources& resources, OfflineData& line);

    /// The same readers over table text (tests, tools).
    static void ParseCoil(std::string_view text, ArrayInfo& line);
    static void ParseHook(std::string_view text, ArrayInfo& line);
    static void ParseOfflineEarning(std::string_view text, OfflineData& line);
};

}  // namespace game
