#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/io/FileLayer.h"
#include "engine/io/Resources.h"
#include "game/core/DataManagerScript.h"
#include "game/core/SerializationManager.h"
#include "game/scene/PlaySceneBuilder.h"
#include "game/scene/SceneConfig.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using engine::FileLayer;
using game::SerializationManager;

constexpr FileLayer::Call kCalls[] = {FileLayer::Call::Open, FileLayer::Call::Write, FileLayer::Call::Fsync,
                                      FileLayer::Call::Close, FileLayer::Call::Rename};

/// The play scene of a player past the tutorial who has met every species (so a sale follows every
/// run), started from an earlier save and then paused once, so that all three files exist.
class SavedGame {
public:
    SavedGame() {
        game::GameDataScript record = game::GameDataScript::Fresh();
        record.Tutorial = false;
        record.money = 1000.0;
        record.RegularId = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
        record.RareId = {0, 1, 2, 3, 4, 5, 6, 7};
        record.RubbishId = {0, 1, 2, 3, 4, 5};
        SerializationManager::Save("SaveGame", record);
        const engine::Resources resources(FISHING_DATA_DIR);
        game::SceneConfig config = game::SceneConfig::Parse(*resources.LoadText("scene"), "scene.json");
        config.ads.fillRate = 0.0f;
        game::PlaySceneBuilder(t.app, config).Build();
        t.Frames(2);
        t.app.Pause(true);
        t.app.Pause(false);
    }

    /// The save files and the settings file, in the order a pause writes them.
    std::array<std::string, 3> Paths() {
        return {SerializationManager::FilePath("SaveGame"), SerializationManager::FilePath("SaveAchiev"),
                t.app.Settings().Path()};
    }
    std::array<std::string, 3> Contents() {
        std::array<std::string, 3> contents;
        for (std::size_t i = 0; i < contents.size(); ++i) contents[i] = tests::ReadFile(Paths()[i]);
        return contents;
    }

    /// Plays one run to its sale; true when the script ends well.
    bool PlayRun() {
        const std::string script = t.folder.File("run.txt");
        std::ofstream(script) << "wait 1.2\ntap CastButton\nwait 12\ntap SellButton\nwait 2\n";
        return engine::HeadlessRunner(t.app, t.clock, {60.0, std::nullopt, "", script}).Run() == 0;
    }
    double ShownMoney() { return t.app.DumpState()["money"]["ScoreTotalMoney"].get<double>(); }
    double SavedMoney() const { return SerializationManager::LoadGameData("SaveGame").value().money; }

    tests::GameFixture t;
};

std::size_t LinesContaining(const std::string& log, const std::string& text) {
    std::istringstream lines(log);
    std::size_t count = 0;
    for (std::string line; std::getline(lines, line);) count += line.find(text) != std::string::npos;
    return count;
}

// A pause writes a file only when its content differs from what the file holds: nothing changed,
// nothing written; one change, that file alone, with one call of every kind.
TEST(SaveWriteFaultTest, APauseWritesOnlyTheFilesThatChanged) {
    struct Case {
        const char* what;
        void (*change)(SavedGame&);
        std::array<bool, 3> written;
    };
    const Case cases[] = {
        {"nothing", [](SavedGame&) {}, {false, false, false}},
        {"money",
         [](SavedGame&) { game::DataManagerScript::Instance()->GameData.money += 1.0; },
         {true, false, false}},
        {"an achievement",
         [](SavedGame&) { game::DataManagerScript::Instance()->AchievData.ImproveOffline += 1; },
         {false, true, false}},
        {"a setting",
         [](SavedGame& game) { game.t.app.Settings().SetInt("Music", -1); },
         {false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SavedGame game;
        const std::array<std::string, 3> previous = game.Contents();
        c.change(game);
        FileLayer::Reset();
        game.t.app.Pause(true);
        const int files = static_cast<int>(std::count(c.written.begin(), c.written.end(), true));
        for (const FileLayer::Call call : kCalls)
            EXPECT_EQ(FileLayer::Count(call), files) << FileLayer::NameOf(call);
        for (std::size_t file = 0; file < previous.size(); ++file)
            EXPECT_EQ(game.Contents()[file] != previous[file], c.written[file]) << game.Paths()[file];
        FileLayer::Reset();
    }
}

// Walks the failure over every call of a pause, for both errors a full or broken disk gives: the file
// whose call failed keeps its previous content whole, the other two take the new one, one log line
// names the file and the error; the next pause writes that file again, and the game plays on and saves
// everything.
TEST(SaveWriteFaultTest, EveryFailingCallOfAPauseKeepsThatFilesPreviousVersion) {
    for (const FileLayer::Call call : kCalls) {
        for (int nth = 1; nth <= 3; ++nth) {
            for (const int error : {ENOSPC, EIO}) {
                SavedGame game;
                const std::string where = std::string(FileLayer::NameOf(call)) + " #" + std::to_string(nth) +
                                          " " + std::strerror(error);
                const std::array<std::string, 3> previous = game.Contents();
                const double previousMoney = game.SavedMoney();
                ASSERT_TRUE(game.PlayRun()) << game.t.logged;
                ASSERT_NE(game.ShownMoney(), previousMoney) << "the sale changed the balance";
                // Every file has something new to write.
                game::DataManagerScript::Instance()->AchievData.ImproveOffline += nth;
                game.t.app.Settings().SetInt("fault case", nth);
                game.t.logged.clear();

                FileLayer::FailNth(call, nth, error);
                game.t.app.Pause(true);
                FileLayer::Reset();
                game.t.app.Pause(false);

                const std::size_t failed = static_cast<std::size_t>(nth - 1);
                const std::array<std::string, 3> after = game.Contents();
                for (std::size_t file = 0; file < after.size(); ++file) {
                    EXPECT_EQ(after[file] == previous[file], file == failed)
                        << where << ": " << game.Paths()[file];
                    EXPECT_FALSE(std::filesystem::exists(game.Paths()[file] + ".tmp")) << where;
                }
                EXPECT_EQ(LinesContaining(game.t.logged, std::strerror(error)), 1u) << where << ":\n"
                                                                                    << game.t.logged;
                EXPECT_EQ(LinesContaining(game.t.logged, game.Paths()[failed]), 1u) << where << ":\n"
                                                                                    << game.t.logged;
                EXPECT_EQ(game.SavedMoney(), failed == 0 ? previousMoney : game.ShownMoney()) << where;

                // Nothing changed since, yet the file that failed is still to be written: only it is.
                const std::array<std::string, 3> written = game.Contents();
                game.t.app.Pause(true);
                game.t.app.Pause(false);
                EXPECT_EQ(FileLayer::Count(FileLayer::Call::Rename), 1) << where;
                for (std::size_t file = 0; file < after.size(); ++file)
                    EXPECT_EQ(game.Contents()[file] == written[file], file != failed)
                        << where << ": retry of " << game.Paths()[file];

                ASSERT_TRUE(game.PlayRun()) << where << ": the game goes on\n" << game.t.logged;
                game.t.app.Pause(true);
                EXPECT_EQ(game.SavedMoney(), game.ShownMoney()) << where;
                EXPECT_EQ(engine::SettingsStore(game.Paths()[2]).GetInt("fault case"), nth) << where;
            }
        }
    }
}

}  // namespace
