#pragma once

#include "game/core/AchievementData.h"
#include "game/core/BinaryFormatter.h"
#include "game/core/GameDataScript.h"

#include <optional>
#include <span>
#include <string>

namespace engine {
class TrackedFile;
}  // namespace engine

namespace game {

/// Saves and loads one record to or from "<data folder>/Saves/<name>.ass" as one MS-NRBF stream.
/// A save replaces the file atomically: a failed write keeps the previous file and is logged. A load
/// of a missing folder or file gives nothing silently; a damaged file is logged as
/// "Failed to load file at <path>" and gives nothing.
/// Given the save's `TrackedFile`, a load remembers the bytes it read and a save writes only bytes that
/// differ from what the file holds.
class SerializationManager {
public:
    static void Save(const std::string& saveName, const GameDataScript& saveData,
                     engine::TrackedFile* file = nullptr);
    static void Save(const std::string& saveName, const AchievementData& saveData,
                     engine::TrackedFile* file = nullptr);
    /// Both records under their names of `ConstantsManager`, as a pause saves them: each file is
    /// written, or its failure logged, on its own, and the two are flushed to the disk together.
    static void SaveBoth(const GameDataScript& gameData, const AchievementData& achievements,
                         engine::TrackedFile* gameDataFile = nullptr,
                         engine::TrackedFile* achievementsFile = nullptr);
    static std::optional<GameDataScript> LoadGameData(const std::string& saveName,
                                                      engine::TrackedFile* file = nullptr);
    static std::optional<AchievementData> LoadAchievements(const std::string& saveName,
                                                           engine::TrackedFile* file = nullptr);

    /// A formatter with an empty surrogate selector. Save and Load use a plain one.
    static BinaryFormatter GetBinaryFormatter();

    /// "<data folder>/Saves" and the path of one save, from the current scene's platform.
    static std::string FolderPath();
    static std::string FilePath(const std::string& saveName);

private:
    /// A record to write: its save's name, its bytes (or why it could not be serialised) and its
    /// `TrackedFile`, if any.
    struct Serialized {
        const std::string& saveName;
        engine::nrbf::Result<std::vector<std::uint8_t>> bytes;
        engine::TrackedFile* file;
    };
    static void Write(std::span<const Serialized> records);
    static std::optional<std::vector<std::uint8_t>> ReadExisting(const std::string& saveName);
    template <typename Record>
    static std::optional<Record> Loaded(const std::string& saveName, engine::nrbf::Result<Record> result);
    static void Remember(engine::TrackedFile* file, const std::vector<std::uint8_t>& bytes);
};

}  // namespace game
