#pragma once

#include "engine/io/nrbf/Result.h"
#include "game/core/AchievementData.h"
#include "game/core/GameDataScript.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace game {

/// Turns the two saved records into MS-NRBF streams and back, the way the .NET binary formatter lays
/// out classes of the same shape: class records named after the record types (nested types joined
/// with '+'), members under the field names in declaration order, lists as List`1 objects, the tier
/// array as an array of structs, the property type as an enum value. Reading maps members by name and
/// fails, with a message, on anything missing, mistyped or malformed.
class BinaryFormatter {
public:
    /// The library the stream records for the game's own classes.
    static inline const std::string kLibrary =
        "Fishing, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

    engine::nrbf::Result<std::vector<std::uint8_t>> Serialize(const GameDataScript& record) const;
    engine::nrbf::Result<std::vector<std::uint8_t>> Serialize(const AchievementData& record) const;
    engine::nrbf::Result<GameDataScript> DeserializeGameData(std::span<const std::uint8_t> bytes) const;
    engine::nrbf::Result<AchievementData> DeserializeAchievements(std::span<const std::uint8_t> bytes) const;

    /// Surrogates would replace how some types are written; the game uses none, and a formatter made by
    /// `SerializationManager::GetBinaryFormatter` says so explicitly.
    bool HasSurrogateSelector() const { return m_surrogateSelector; }
    void SetEmptySurrogateSelector() { m_surrogateSelector = true; }
    std::size_t SurrogateCount() const { return 0; }

private:
    bool m_surrogateSelector = false;
};

}  // namespace game
