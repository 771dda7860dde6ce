#include "game/core/DataManagerScript.h"

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/SettingsStore.h"
#include "game/core/ConstantsManager.h"
#include "game/core/SerializationManager.h"

#include <filesystem>

namespace game {

DataManagerScript::DataManagerScript() {
    // The one place where the order of pause handlers is decided: everyone else first.
    SetApplicationEventOrder(kSavesLast);
}

void DataManagerScript::Awake() {
    engine::Log::SetEnabled(false);
    DataDestroy = DeleteData;
    GetGameObject().SetPersistent(true);
    m_gameDataPath = SerializationManager::FilePath(ConstantsManager::SaveGame);
    m_achievementsPath = SerializationManager::FilePath(ConstantsManager::SaveAchiev);
    engine::AtomicFile::RemoveLeftover(m_gameDataPath);
    engine::AtomicFile::RemoveLeftover(m_achievementsPath);
    if (!DataDestroy) {
        LoadSave();
        return;
    }
    GameData.Tutorial = true;
    std::error_code ignored;
    std::filesystem::remove(m_gameDataPath, ignored);
    std::filesystem::remove(m_achievementsPath, ignored);
}

void DataManagerScript::LoadSave() {
    std::optional<GameDataScript> gameData = SerializationManager::LoadGameData(ConstantsManager::SaveGame);
    engine::Log::Info(std::string("gameData ") + (gameData ? "GameDataScript" : ""));
    std::optional<AchievementData> achievements =
        SerializationManager::LoadAchievements(ConstantsManager::SaveAchiev);
    engine::Log::Info(std::string("gameDataAchiev ") + (achievements ? "AchievementData" : ""));
    DataManagerScript* instance = Instance();
    if (!instance) return;
    if (gameData) instance->GameData = std::move(*gameData);
    if (achievements) instance->AchievData = std::move(*achievements);
    instance->m_gameDataLoaded = gameData.has_value();
    instance->m_achievDataLoaded = achievements.has_value();
}

void DataManagerScript::OnApplicationFocus(bool focused) {
    if (focused) return;
    engine::Log::Info("Save game state on focus lost");
    SaveAll();
}

void DataManagerScript::OnApplicationPause(bool paused) {
    if (!paused) return;
    engine::Log::Info("Save game state");
    SaveAll();
}

void DataManagerScript::SaveAll() {
    SerializationManager::Save(ConstantsManager::SaveGame, GameData);
    SerializationManager::Save(ConstantsManager::SaveAchiev, AchievData);
    if (engine::SettingsStore* settings = GetScene().GetServices().settings) settings->Save();
}

}  // namespace game
