// The three upgrade tables over arbitrary text, the offline one in both decimal notations: every level
// kept has finite, non-negative numbers. Seeds: fuzz/corpus/upgrade (the shipped tables).

#include "game/economy/UpgradeTables.h"

#include "fuzz/support/FuzzCheck.h"

#include <cmath>

namespace {

bool Sound(double value) {
    return std::isfinite(value) && value >= 0.0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const std::string_view text = fuzz::Text(data, size);
    for (const bool coil : {true, false}) {
        game::ArrayInfo line(coil ? game::UpgradeItems::Coil : game::UpgradeItems::Hook);
        coil ? game::UpgradeTables::ParseCoil(text, line) : game::UpgradeTables::ParseHook(text, line);
        for (const auto& level : line.CurrInfo)
            if (!Sound(level.CurrentCost)) fuzz::Die("upgrade fuzz", "a level with an unsound cost");
    }
    for (const char separator : {'.', ','}) {
        game::OfflineData offline;
        game::UpgradeTables::ParseOfflineEarning(text, offline, separator);
        for (const auto& level : offline.ArrOfflineData)
            if (!Sound(level.UpgradeCost) || !Sound(level.MoneyPerSec))
                fuzz::Die("upgrade fuzz", "an offline level with an unsound number");
    }
    return 0;
}
