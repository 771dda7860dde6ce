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

// The calls made for each file written; the folder's are made once for the files a pause writes together.
constexpr FileLayer::Call kCalls[] = {FileLayer::Call::Open, FileLayer::Call::Write, FileLayer::Call::Fsync,
                                      FileLayer::Call::Close, FileLayer::Call::Exchange};
constexpr FileLayer::Call kFolderCalls[] = {FileLayer::Call::OpenFolder, FileLayer::Call::SyncFolder};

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
    /// Plays a run to its sale and changes an achievement and a setting, so that every file has
    /// something new to write.
    void ChangeEveryFile(int nth) {
        const double previousMoney = SavedMoney();
        ASSERT_TRUE(PlayRun()) << t.logged;
        ASSERT_NE(ShownMoney(), previousMoney) << "the sale changed the balance";
        game::DataManagerScript::Instance()->AchievData.ImproveOffline += nth;
        t.app.Settings().SetInt("fault case", nth);
        t.logged.clear();
    }
    /// Pauses with the `nth` call of `call` failing.
    void PauseFailing(FileLayer::Call call, int nth, int error) {
        FileLayer::FailNth(call, nth, error);
        t.app.Pause(true);
        FileLayer::Reset();
        t.app.Pause(false);
    }
    /// After a failed pause: the game plays on and the next pause saves everything.
    void PlaysOnAndSavesEverything(const std::string& where, int nth) {
        ASSERT_TRUE(PlayRun()) << where << ": the game goes on\n" << t.logged;
        t.app.Pause(true);
        EXPECT_EQ(SavedMoney(), ShownMoney()) << where;
        EXPECT_EQ(engine::SettingsStore(Paths()[2]).GetInt("fault case"), nth) << where;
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
        for (const FileLayer::Call call : kFolderCalls)
            EXPECT_EQ(FileLayer::Count(call), files > 0 ? 1 : 0) << FileLayer::NameOf(call);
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
                game.ChangeEveryFile(nth);
                game.PauseFailing(call, nth, error);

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
                EXPECT_EQ(FileLayer::Count(FileLayer::Call::Exchange), 1) << where;
                for (std::size_t file = 0; file < after.size(); ++file)
                    EXPECT_EQ(game.Contents()[file] == written[file], file != failed)
                        << where << ": retry of " << game.Paths()[file];

                game.PlaysOnAndSavesEverything(where, nth);
            }
        }
    }
}

// The saves of a pause share one flush of their folder and the settings another, so a failure of the
// folder is that of every file written with it: the first folder call is the saves', the second the
// settings'. Opening the folder fails before the renames (the previous versions stay); flushing it
// fails after them (the new ones are there, not yet for good). Either way every such file is named
// with the error and written again at the next pause.
TEST(SaveWriteFaultTest, AFailingFolderCallFailsEveryFileWrittenWithIt) {
    for (const FileLayer::Call call : kFolderCalls) {
        for (int nth = 1; nth <= 2; ++nth) {
            SavedGame game;
            const std::string where = std::string(FileLayer::NameOf(call)) + " #" + std::to_string(nth);
            const std::array<bool, 3> failed = {nth == 1, nth == 1, nth == 2};
            const bool renamed = call == FileLayer::Call::SyncFolder;
            const std::array<std::string, 3> previous = game.Contents();
            game.ChangeEveryFile(nth);
            game.PauseFailing(call, nth, EIO);

            const std::array<std::string, 3> after = game.Contents();
            for (std::size_t file = 0; file < after.size(); ++file) {
                EXPECT_EQ(after[file] == previous[file], failed[file] && !renamed)
                    << where << ": " << game.Paths()[file];
                EXPECT_EQ(LinesContaining(game.t.logged, game.Paths()[file]), failed[file] ? 1u : 0u)
                    << where << ":\n"
                    << game.t.logged;
            }
            const auto failures = static_cast<std::size_t>(std::count(failed.begin(), failed.end(), true));
            EXPECT_EQ(LinesContaining(game.t.logged, std::strerror(EIO)), failures) << where << ":\n"
                                                                                    << game.t.logged;

            game.t.app.Pause(true);
            game.t.app.Pause(false);
            EXPECT_EQ(FileLayer::Count(FileLayer::Call::Exchange), static_cast<int>(failures)) << where;
            EXPECT_EQ(FileLayer::Count(FileLayer::Call::SyncFolder), 1) << where;
            game.PlaysOnAndSavesEverything(where, nth);
        }
    }
}

}  // namespace
