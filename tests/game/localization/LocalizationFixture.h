#pragma once

#include "engine/app/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/RecordingPlatform.h"
#include "game/core/DataManagerScript.h"
#include "game/localization/LocalizationManager.h"
#include "tests/support/GameFixture.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tests {

/// An application whose game data folder holds only the localization tables a test writes, with the
/// class-wide language state reset around the test and the log captured into `logged`.
class LocalizationFixture : public GameFixture {
public:
    explicit LocalizationFixture(std::vector<std::string> languages = {"en"})
        : GameFixture(Options{std::move(languages), true}) {
        game::LocalizationManager::ResetClassState();
    }
    ~LocalizationFixture() { game::LocalizationManager::ResetClassState(); }
    LocalizationFixture(const LocalizationFixture&) = delete;
    LocalizationFixture& operator=(const LocalizationFixture&) = delete;

    /// Writes the table of `language` byte for byte.
    void WriteTable(const std::string& language, const std::string& text) {
        const std::filesystem::path path = folder.Path() / "res" / "Localization" / (language + ".csv");
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }

    /// Creates the data manager (with its delete switch) and the localization manager, and wakes them.
    game::LocalizationManager& StartManager(bool deleteData = false) {
        app.GetScene().Create("DataManager").Add<game::DataManagerScript>().DeleteData = deleteData;
        auto& manager = app.GetScene().Create("LocalizationManager").Add<game::LocalizationManager>();
        app.GetScene().Begin();
        return manager;
    }

    engine::SettingsStore& Settings() { return app.Settings(); }
};

}  // namespace tests
