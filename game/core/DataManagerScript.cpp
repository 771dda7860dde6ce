/*
 * Carries the two records between memory and their save files. Awake names the files first, then
 * either loads them or, when deletion is switched on, removes them and stays with the records in
 * memory. Losing focus and pausing both end in SaveAll. Loading and saving share the same tracked
 * file objects, so these must be set before either runs.
 */
#include "game/core/DataManagerScript.h"

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/SettingsStore.h"
#include "game/core/ConstantsManager.h"
#include "game/core/SerializationManager.h"

namespace game {

DataManagerScript::DataManagerScript() {
    // The one place where the order of pause handlers is decided: everyone else first.
    SetApplicationEventOrder(kSavesLast);
}

void DataManagerScript::Awake() {
    engine::Log::SetEnabled(false);
    DataDestroy = DeleteData;
    GetGameObject().SetPersistent(true);
    m_gameDataFile = engine::TrackedFile(SerializationManager::FilePath(ConstantsManager::SaveGame));
    m_achievementsFile = engine::TrackedFile(SerializationManager::FilePath(ConstantsManager::SaveAchiev));
    engine::AtomicFile::RemoveLeftover(m_gameDataFile.Path());
    engine::AtomicFile::RemoveLeftover(m_achievementsFile.Path());
    if (!DataDestroy) {
        LoadSave();
        return;
    }
    GameData.Tutorial = true;
    engine::AtomicFile::Remove(m_gameDataFile.Path());
    engine::AtomicFile::Remove(m_achievementsFile.Path());
}

void DataManagerScript::LoadSave() {
    DataManagerScript* instance = Instance();
    // Loading works without an instance too, but then no tracked file is passed and the results
    // are dropped below.
    std::optional<GameDataScript> gameData = SerializationManager::LoadGameData(
        ConstantsManager::SaveGame, instance ? &instance->m_gameDataFile : nullptr);
    engine::Log::Info(std::string("gameData ") + (gameData ? "GameDataScript" : ""));
    std::optional<AchievementData> achievements = SerializationManager::LoadAchievements(
        ConstantsManager::SaveAchiev, instance ? &instance->m_achievementsFile : nullptr);
    engine::Log::Info(std::string("gameDataAchiev ") + (achievements ? "AchievementData" : ""));
    if (!instance) return;
    // The records are taken independently: one that did not load leaves its counterpart in memory
    // as it was, without holding back the other.
    if (gameData) instance->GameData = std::move(*gameData);
    if (achievements) instance->AchievData = std::move(*achievements);
    // Moving the value out does not empty the optional, so has_value still tells whether the load
    // succeeded.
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
    SerializationManager::SaveBoth(GameData, AchievData, &m_gameDataFile, &m_achievementsFile);
    // The settings service may be absent; the records have been handed over for saving by then
    // either way.
    if (engine::SettingsStore* settings = GetScene().GetServices().settings) settings->Save();
}

}  // namespace game
