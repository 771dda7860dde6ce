#pragma once

#include "game/rewards/PropertiesForAchiev.h"

#include <optional>
#include <string_view>
#include <vector>

namespace engine {
class Resources;
}

namespace game {

/// The achievement definitions "AchievementCSV": a header line, then one tier a line: the kind by its
/// name, the tier's name, its caption key, its needed value (1 to 1000000) and its reward (0 to 1e15).
/// Tiers of one kind form one achievement in the order of the file, and their needed values must grow.
/// A line that breaks a rule is logged with its line number and left out.
class AchievementTable {
public:
    static constexpr const char* kName = "AchievementCSV";

    static std::vector<PropertiesForAchiev> Parse(std::string_view text);
    static std::vector<PropertiesForAchiev> Read(const engine::Resources& resources);
    static std::optional<PropertyTypeForAchiev> KindByName(std::string_view name);
};

}  // namespace game
