#pragma once

#include "engine/io/TrackedFile.h"
#include "game/core/AchievementData.h"
#include "game/core/GameDataScript.h"
#include "game/core/MonoSingleton.h"

namespace game {

/// Owns the live game state and achievement records: loads them when created (before any other
/// component reads them) and writes both files and the settings store whenever the application
/// pauses or loses focus; a file whose content has not changed since it was read or written is left
/// alone. Its pause and focus handlers run after every other component's (see the
/// constructor), so values that others copy into the records at that moment are saved too.
class DataManagerScript : public MonoSingleton<DataManagerScript> {
public:
    static constexpr const char* kTypeName = "DataManagerScript";
    /// Application events reach components in ascending order of this value; nothing else uses it.
    static constexpr int kSavesLast = 1'000'000;

    DataManagerScript();

    GameDataScript GameData = GameDataScript::Fresh();
    AchievementData AchievData;
    /// Copy of `DeleteData` taken at creation, for the achievement model.
    static inline bool DataDestroy = false;
    bool DeleteData = false;

    void Awake() override;
    void LoadSave();
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

    /// Whether the records in use came from the save files (for diagnosis and the state dump).
    bool GameDataLoaded() const { return m_gameDataLoaded; }
    bool AchievDataLoaded() const { return m_achievDataLoaded; }

private:
    void SaveAll();

    engine::TrackedFile m_gameDataFile;
    engine::TrackedFile m_achievementsFile;
    bool m_gameDataLoaded = false;
    bool m_achievDataLoaded = false;
};

}  // namespace game
