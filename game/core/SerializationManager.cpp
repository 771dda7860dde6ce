/*
 * Turns the two save records into bytes and back, and moves those bytes between memory and the
 * save folder. Both kinds of save end in one write step that takes a batch, so a single record and
 * a pair follow the same path. A load reads the bytes, decodes them, checks the game record's
 * numbers and only then tells the `TrackedFile` what the file holds. Failures are logged and never
 * thrown on purpose: the caller gets an empty optional, or nothing at all from a save.
 */
#include "game/core/SerializationManager.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/FileReader.h"
#include "engine/io/TrackedFile.h"
#include "engine/io/nrbf/ReadLimits.h"
#include "engine/platform/Platform.h"
#include "game/core/ConstantsManager.h"

#include <filesystem>

namespace game {

std::string SerializationManager::FolderPath() {
    const engine::Scene* scene = engine::Scene::Current();
    const engine::Platform* platform = scene ? scene->GetServices().platform : nullptr;
    // Trailing slashes are dropped so that the joined path has a single separator: "data//"
    // becomes "data". A lone "/" is kept, because it names the root.
    std::string dataFolder = platform ? platform->DataFolder() : std::string(".");
    while (dataFolder.size() > 1 && dataFolder.back() == '/') dataFolder.pop_back();
    return dataFolder + "/" + ConstantsManager::folderName;
}

std::string SerializationManager::FilePath(const std::string& saveName) {
    return FolderPath() + "/" + saveName + ConstantsManager::fileExtension;
}

BinaryFormatter SerializationManager::GetBinaryFormatter() {
    BinaryFormatter formatter;
    formatter.SetEmptySurrogateSelector();
    return formatter;
}

void SerializationManager::Save(const std::string& saveName, const GameDataScript& saveData,
                                engine::TrackedFile* file) {
    const Serialized record{saveName, BinaryFormatter().Serialize(saveData), file};
    Write({&record, 1});
}

void SerializationManager::Save(const std::string& saveName, const AchievementData& saveData,
                                engine::TrackedFile* file) {
    const Serialized record{saveName, BinaryFormatter().Serialize(saveData), file};
    Write({&record, 1});
}

// Serialises both records before anything is written, then passes them on as one batch, which lets
// the two files be flushed together.
void SerializationManager::SaveBoth(const GameDataScript& gameData, const AchievementData& achievements,
                                    engine::TrackedFile* gameDataFile,
                                    engine::TrackedFile* achievementsFile) {
    const BinaryFormatter formatter;
    const Serialized records[] = {
        {ConstantsManager::SaveGame, formatter.Serialize(gameData), gameDataFile},
        {ConstantsManager::SaveAchiev, formatter.Serialize(achievements), achievementsFile}};
    Write(records);
}

void SerializationManager::Write(std::span<const Serialized> records) {
    std::error_code error;
    // The error code keeps a failure from throwing and is not read; the save goes on to the write,
    // which reports its own failures.
    std::filesystem::create_directories(FolderPath(), error);
    // A record without a TrackedFile of its own is written whatever the file holds.
    std::vector<engine::TrackedFile> untracked;
    // `changes` keeps pointers to elements of this vector, so it must not reallocate while the
    // loop adds to it. One slot for each record is the most that can be needed.
    untracked.reserve(records.size());
    std::vector<engine::TrackedFile::Change> changes;
    for (const Serialized& record : records) {
        if (!record.bytes) {
            // A record that could not be serialised is left out of the batch, so its file is not
            // touched and the other record is still written.
            engine::Log::Error("Serialization failed: " + record.bytes.Message());
            continue;
        }
        engine::TrackedFile* file =
            record.file ? record.file : &untracked.emplace_back(FilePath(record.saveName));
        // The change only views the bytes held in `records`, which must therefore stay alive until
        // `WriteTogether` has returned.
        changes.push_back({file, std::as_bytes(std::span<const std::uint8_t>(record.bytes.Value()))});
    }
    // The old files stay whole until the new ones are complete on the disk; a failure is only logged,
    // so that the other save and the settings of the same pause are still written.
    const std::vector<std::string> failures = engine::TrackedFile::WriteTogether(changes);
    // Failures are matched to `changes`, not to `records`: if the first of two records was
    // skipped, index 0 here is the second one.
    for (std::size_t i = 0; i < changes.size(); ++i)
        if (!failures[i].empty())
            engine::Log::Error("Failed to save file at " + changes[i].file->Path() + ": " + failures[i]);
}

// Gives the raw bytes of a save. A missing folder or file is the normal state of a new player and
// stays silent; another read failure is logged. Callers see the same empty result for both.
std::optional<std::vector<std::uint8_t>> SerializationManager::ReadExisting(const std::string& saveName) {
    std::error_code error;
    if (!std::filesystem::is_directory(FolderPath(), error)) return std::nullopt;
    const std::string path = FilePath(saveName);
    // Larger than any save the reader accepts: refused before it costs memory and time.
    engine::FileReader::Outcome file =
        engine::FileReader::Read(path, engine::nrbf::ReadLimits{}.maxInputBytes);
    if (file.missing) return std::nullopt;
    if (!file.Ok()) {
        engine::Log::Error("Failed to load file at " + path + " (" + file.error + ")");
        return std::nullopt;
    }
    return std::move(file.bytes);
}

template <typename Record>
std::optional<Record> SerializationManager::Loaded(const std::string& saveName,
                                                   engine::nrbf::Result<Record> result) {
    if (result) return std::move(result).Value();
    engine::Log::Error("Failed to load file at " + FilePath(saveName) + " (" + result.Message() + ")");
    return std::nullopt;
}

// Called after a load has succeeded, so a file that was refused is not recorded as the known
// content.
void SerializationManager::Remember(engine::TrackedFile* file, const std::vector<std::uint8_t>& bytes) {
    if (file) file->Remember(std::as_bytes(std::span(bytes)));
}

std::optional<GameDataScript> SerializationManager::LoadGameData(const std::string& saveName,
                                                                 engine::TrackedFile* file) {
    const std::optional<std::vector<std::uint8_t>> bytes = ReadExisting(saveName);
    if (!bytes) return std::nullopt;
    std::optional<GameDataScript> record = Loaded(saveName, BinaryFormatter().DeserializeGameData(*bytes));
    if (!record) return std::nullopt;
    // This check has to come before the one for negative money: NaN compares false with 0 and
    // would pass that one unnoticed.
    if (const char* field = record->NonFiniteField()) {
        engine::Log::Error("Failed to load file at " + FilePath(saveName) + " (" + field +
                           " is not a finite number)");
        return std::nullopt;
    }
    if (record->money < 0.0) {
        engine::Log::Error(FilePath(saveName) + ": money " + std::to_string(record->money) +
                           " is negative; 0 is used");
        record->money = 0.0;
    }
    // The bytes are remembered as read, not as corrected. If money of -5 was replaced by 0, the
    // next save differs from them and so is written.
    Remember(file, *bytes);
    return record;
}

std::optional<AchievementData> SerializationManager::LoadAchievements(const std::string& saveName,
                                                                      engine::TrackedFile* file) {
    const std::optional<std::vector<std::uint8_t>> bytes = ReadExisting(saveName);
    if (!bytes) return std::nullopt;
    std::optional<AchievementData> record =
        Loaded(saveName, BinaryFormatter().DeserializeAchievements(*bytes));
    if (record) Remember(file, *bytes);
    return record;
}

}  // namespace game
