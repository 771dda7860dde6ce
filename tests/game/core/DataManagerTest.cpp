/*
 * Puts save files on disk, starts the data manager in a scene and checks which records it holds,
 * what it logs and what it writes back. Data goes from SerializationManager::Save or raw bytes
 * into the manager at its start, and back to disk when the application pauses or loses focus. The
 * game record and the achievements lie in two separate files. Since loading belongs to the start,
 * files must be in place before it. A last test covers the screen bounds that GameControl takes
 * from the main camera.
 */
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "game/core/BinaryFormatter.h"
#include "game/core/ConstantsManager.h"
#include "game/core/DataManagerScript.h"
#include "game/core/GameControl.h"
#include "game/core/SerializationManager.h"
#include "tests/support/GameFixture.h"
#include "tests/support/RecordSamples.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

using game::DataManagerScript;
using game::SerializationManager;

class DataManagerTest : public ::testing::Test {
protected:
    // What a test wants loaded must be on disk before this call. DeleteData is set between Add and
    // Begin, because the manager acts on it while it starts.
    DataManagerScript& Start(bool deleteData = false) {
        auto& manager = t.app.GetScene().Create("DataManager").Add<DataManagerScript>();
        manager.DeleteData = deleteData;
        t.app.GetScene().Begin();
        return manager;
    }
    std::string GamePath() const { return SerializationManager::FilePath("SaveGame"); }
    std::string AchievementsPath() const { return SerializationManager::FilePath("SaveAchiev"); }
    // The folder is created first, as a fresh run has none until the first save. Binary mode keeps
    // the bytes exact, and the temporary stream closes at the end of its statement, so the file is
    // complete when the helper returns.
    void WriteFile(const std::string& path, const std::string& bytes) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    /// Saves a played game as an earlier run would have.
    void SaveEarlierRun(bool withAchievements) {
        SerializationManager::Save("SaveGame", tests::PlayedGame());
        if (withAchievements) SerializationManager::Save("SaveAchiev", tests::AllAchievements());
    }

    tests::GameFixture t;
};

TEST_F(DataManagerTest, FirstStartLoadsNothingQuietlyAndTheFirstPauseWritesBothFiles) {
    DataManagerScript& manager = Start();
    EXPECT_EQ(manager.GameData, game::GameDataScript::Fresh());
    EXPECT_EQ(t.logged.find("Failed"), std::string::npos) << t.logged;
    // The log line ends right after the label when there was no record. A loaded one puts its type
    // name there, as the next test expects.
    EXPECT_NE(t.logged.find("gameData \n"), std::string::npos) << "nothing loaded: " << t.logged;
    EXPECT_FALSE(std::filesystem::exists(SerializationManager::FolderPath()));

    manager.GameData.money = 77.5;
    t.app.Settings().SetInt("Sound", 1);
    t.app.Pause(true);
    EXPECT_TRUE(std::filesystem::exists(GamePath()));
    EXPECT_TRUE(std::filesystem::exists(AchievementsPath()));
    // Reads the file itself, so the check does not rest on the value still held by the manager.
    EXPECT_EQ(SerializationManager::LoadGameData("SaveGame")->money, 77.5);
    // A second store opened on the same path sees only what has reached the disk.
    EXPECT_EQ(engine::SettingsStore(t.app.Settings().Path()).GetInt("Sound"), 1) << "settings flushed too";
    EXPECT_NE(t.logged.find("Save game state"), std::string::npos);
}

TEST_F(DataManagerTest, SavedRecordsReplaceTheConfiguredOnesAndTheFilesAreIndependent) {
    SaveEarlierRun(false);
    DataManagerScript& manager = Start();
    EXPECT_EQ(manager.GameData, tests::PlayedGame());
    EXPECT_EQ(manager.AchievData, game::AchievementData())
        << "no achievement file: the configured record stays";
    EXPECT_NE(t.logged.find("gameData GameDataScript"), std::string::npos) << t.logged;
}

TEST_F(DataManagerTest, DamagedFilesAreLoggedKeptAsTheyAreAndOverwrittenAtTheNextSave) {
    SaveEarlierRun(true);
    const auto good = tests::ReadFile(GamePath());
    struct Case {
        const char* name;
        std::string bytes;
    };
    // No play gives a number that is not finite: such a record is damaged as a whole.
    const auto withField = [](auto damage) {
        // Spoils one field of a good record and serializes it directly. The bytes are well formed,
        // so it is the value that must get the record refused, not a decoding error.
        game::GameDataScript record = tests::PlayedGame();
        damage(record);
        const auto bytes = game::BinaryFormatter().Serialize(record).Value();
        return std::string(bytes.begin(), bytes.end());
    };
    const Case cases[] = {
        {"garbage", "this is not a save file at all"},
        {"truncated", good.substr(0, good.size() / 2)},
        {"empty", ""},
        {"money NaN", withField([](game::GameDataScript& r) { r.money = std::nan(""); })},
        {"money infinite", withField([](game::GameDataScript& r) { r.money = INFINITY; })},
        {"speed infinite", withField([](game::GameDataScript& r) { r.accelerationTop = -INFINITY; })},
    };
    for (const Case& c : cases) {
        // Each case has a fixture of its own, so a log line from one case cannot satisfy the check
        // of the next.
        tests::GameFixture run;
        WriteFile(SerializationManager::FilePath("SaveGame"), c.bytes);
        auto& manager = run.app.GetScene().Create("DataManager").Add<DataManagerScript>();
        run.app.GetScene().Begin();
        // One bad number discards the whole record: the other fields of the played game are not
        // kept either.
        EXPECT_EQ(manager.GameData, game::GameDataScript::Fresh()) << c.name;
        EXPECT_NE(run.logged.find("Failed to load file at " + SerializationManager::FilePath("SaveGame")),
                  std::string::npos)
            << c.name << ": " << run.logged;
        EXPECT_EQ(tests::ReadFile(SerializationManager::FilePath("SaveGame")), c.bytes) << "left unchanged";
        // Losing focus saves just as a pause does. Until then the damaged file stays untouched on
        // disk.
        run.app.Focus(false);
        ASSERT_TRUE(SerializationManager::LoadGameData("SaveGame"))
            << c.name << ": overwritten by the next save";
    }
}

TEST_F(DataManagerTest, ASavePathThatCannotBeReadIsLoggedAndTheGameStartsFresh) {
    struct Case {
        const char* name;
        // Puts the obstacle at the path where the save is expected. The lambdas below capture
        // nothing, so they convert to this plain function pointer.
        void (*make)(const std::string& path);
        const char* reason;
    };
    const Case cases[] = {
        {"a folder in its place", [](const std::string& path) { std::filesystem::create_directories(path); },
         "not a regular file"},
        // Sparse: it takes no room on the disk, and must take no memory or time either.
        {"far larger than any save",
         [](const std::string& path) {
             std::filesystem::create_directories(std::filesystem::path(path).parent_path());
             std::ofstream(path, std::ios::binary);
             // 256 shifted left by 20 is 268435456 bytes, 256 times the limit of 1048576 named in
             // the expected reason. The file has to be turned down by its size, before its content
             // is read.
             std::filesystem::resize_file(path, std::uintmax_t{256} << 20);
         },
         "268435456 bytes, larger than the limit of 1048576 bytes"},
    };
    for (const Case& c : cases) {
        tests::GameFixture run;
        c.make(SerializationManager::FilePath("SaveGame"));
        auto& manager = run.app.GetScene().Create("DataManager").Add<DataManagerScript>();
        run.app.GetScene().Begin();
        EXPECT_EQ(manager.GameData, game::GameDataScript::Fresh()) << c.name;
        EXPECT_NE(run.logged.find("Failed to load file at " + SerializationManager::FilePath("SaveGame") +
                                  " (" + c.reason + ")"),
                  std::string::npos)
            << c.name << ": " << run.logged;
    }
}

TEST_F(DataManagerTest, ANegativeBalanceLoadsAsZeroWithALogLine) {
    game::GameDataScript record = tests::PlayedGame();
    record.money = -250.5;
    SerializationManager::Save("SaveGame", record);
    DataManagerScript& manager = Start();
    // The saved record becomes the expected one by changing only the balance, so the comparison
    // also proves that the other fields came through. Unlike a number that is not finite, a
    // negative balance does not cost the player the record.
    record.money = 0.0;
    EXPECT_EQ(manager.GameData, record) << "everything else as saved";
    EXPECT_NE(t.logged.find(GamePath() + ": money -250.500000 is negative; 0 is used"), std::string::npos)
        << t.logged;
}

TEST_F(DataManagerTest, TemporaryFilesLeftByAnInterruptedSaveAreRemovedAtStart) {
    SaveEarlierRun(true);
    // The complete saves stay beside the leftovers, so the test can tell whether a half-written
    // file is taken for the real one.
    for (const std::string& path : {GamePath(), AchievementsPath()}) WriteFile(path + ".tmp", "half a save");
    DataManagerScript& manager = Start();
    EXPECT_EQ(manager.GameData, tests::PlayedGame()) << "the whole previous save is what loads";
    for (const std::string& path : {GamePath(), AchievementsPath()}) {
        EXPECT_FALSE(std::filesystem::exists(path + ".tmp")) << path;
        EXPECT_NE(t.logged.find("removed '" + path + ".tmp'"), std::string::npos) << t.logged;
    }
}

TEST_F(DataManagerTest, AFailureInTheMiddleOfASaveKeepsThePreviousFile) {
    DataManagerScript& manager = Start();
    // The first save is small and succeeds. Its bytes are the reference for what must survive the
    // failed one.
    manager.GameData = tests::PlayedGame(10);
    t.app.Pause(true);
    const std::string before = tests::ReadFile(GamePath());

    manager.GameData = tests::PlayedGame(5000);  // far larger than the limit below
    {
        // The limit leaves 100 bytes above the first save, so the larger record runs into it
        // partway through the writing. The braces end the limit's lifetime before the checks
        // below.
        const tests::FileSizeLimit limit(static_cast<long>(before.size()) + 100);
        t.app.Pause(true);
    }
    EXPECT_EQ(tests::ReadFile(GamePath()), before);
    EXPECT_FALSE(std::filesystem::exists(GamePath() + ".tmp"));
    EXPECT_NE(t.logged.find("Failed to save file at " + GamePath()), std::string::npos) << t.logged;
    // The old file is not only the same in its bytes, it also still loads as the first record.
    EXPECT_EQ(SerializationManager::LoadGameData("SaveGame").value(), tests::PlayedGame(10));
}

// The spares beside the saves hold the versions before them: they go too.
TEST_F(DataManagerTest, TheDeleteSwitchRemovesBothFilesAndStartsTheTutorial) {
    SaveEarlierRun(true);
    for (const std::string& path : {GamePath(), AchievementsPath()})
        WriteFile(path + ".spare", "an older save");
    // The saves hold a played game, so a Tutorial flag that is set shows that the manager starts
    // anew and does not use them.
    DataManagerScript& manager = Start(true);
    EXPECT_TRUE(DataManagerScript::DataDestroy);
    EXPECT_TRUE(manager.GameData.Tutorial);
    for (const std::string& path : {GamePath(), AchievementsPath()}) {
        EXPECT_FALSE(std::filesystem::exists(path)) << path;
        EXPECT_FALSE(std::filesystem::exists(path + ".spare")) << path;
    }
    // The flag is static and would stay set for the tests that follow. The checks above are
    // EXPECTs, so this line is reached even when one of them fails.
    DataManagerScript::DataDestroy = false;
}

TEST_F(DataManagerTest, TheManagerSavesAfterEveryOtherComponentCopiedItsValues) {
    // Stands for a component that writes its values into the shared record only when the pause
    // arrives.
    struct CopiesOnPause : engine::Component {
        void OnApplicationPause(bool) override {
            DataManagerScript::Instance()->GameData.CurrentMaxProfit = 7200.0;
        }
    };
    Start();
    // The component is added after the manager. If the pause reached them in the order of
    // creation, the manager would save first and 7200 would be missing from the file, so its save
    // has to come last.
    t.app.GetScene().Create("late component").Add<CopiesOnPause>();
    t.app.Pause(true);
    EXPECT_EQ(SerializationManager::LoadGameData("SaveGame")->CurrentMaxProfit, 7200.0);
}

TEST_F(DataManagerTest, TheSingletonIsFoundOrCreatedOnceAndNeverAfterItWasDestroyed) {
    // The scene begins without a manager, so the first call of Instance() has to create one.
    t.app.GetScene().Begin();
    DataManagerScript* created = DataManagerScript::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->GetGameObject().Name(), "DataManagerScript");
    EXPECT_TRUE(created->GetGameObject().Persistent());
    EXPECT_EQ(DataManagerScript::Instance(), created);
    // One object after two calls: the second call found the existing manager.
    EXPECT_EQ(t.app.GetScene().Objects().size(), 1u);

    t.app.GetScene().Destroy(created->GetGameObject());
    // A frame is run so that the destruction is carried out before the checks.
    t.Frames(1);
    EXPECT_TRUE(DataManagerScript::WasDestroyed());
    // After the destruction Instance() gives null for good, so code that runs during shutdown has
    // to check the result before using it.
    EXPECT_EQ(DataManagerScript::Instance(), nullptr);
    EXPECT_EQ(t.app.GetScene().Objects().size(), 0u) << "not re-created";
}

TEST(GameControlTest, ScreenBoundsRoundToOneDecimalWithTiesToEven) {
    tests::GameFixture t;
    t.app.GetScene().Begin();
    struct Case {
        float orthographicSize;
        float without;
    };
    // Half-widths (size x 1080/1920): 2.25 is a tie and goes to even, 2.8125, 2.5000001, 0.
    const Case cases[] = {{4.0f, 2.2f}, {5.0f, 2.8f}, {4.4444447f, 2.5f}, {0.0f, 0.0f}};
    // In tenths, 2.25 is 22.5, halfway between 22 and 23, and goes to the even 22, giving 2.2.
    // 2.8125 is 28.125 tenths and rounds to 2.8 in the usual way.
    for (const Case& c : cases) {
        engine::GameObject& cameraObject = t.app.GetScene().Create("camera");
        auto& camera = cameraObject.Add<engine::Camera>();
        camera.orthographicSize = c.orthographicSize;
        // The camera must be the main one, with its size set, before GameControl is created. Each
        // pass makes a new control, which overwrites the static bounds of the pass before.
        engine::Camera::SetMain(t.app.GetScene(), &camera);
        t.app.GetScene().Create("control").Add<game::GameControl>();  // measures when created
        EXPECT_FLOAT_EQ(game::GameControl::BoundsScreenWithoutOffset, c.without) << c.orthographicSize;
        // The offset is added after the rounding, so it does not affect which tenth is chosen.
        EXPECT_FLOAT_EQ(game::GameControl::BoundsScreen, c.without + game::GameControl::Offset)
            << c.orthographicSize;
    }
    EXPECT_FLOAT_EQ(game::GameControl::RoundToTenth(2.25f), 2.2f);
    EXPECT_FLOAT_EQ(game::GameControl::RoundToTenth(0.75f), 0.8f) << "7.5 tenths: the even neighbour is 8";
}

}  // namespace
