/*
 * Checks that settings keep their values and types through a save and a reload, and that a bad
 * file or a failed save never costs more than it must. Tests save with one store and build another
 * on the same path to see what reached the disk. Problems are not thrown at the caller but show up
 * as log lines, which the fixture collects.
 */
#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/SettingsStore.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetSink(
            [this](engine::Log::Level, std::string_view line) { logged += std::string(line) + "\n"; });
    }
    // The global sink writes into this fixture's string and must not stay set after the test.
    void TearDown() override { engine::Log::SetSink(nullptr); }

    tests::TempFolder folder;
    std::string path = folder.File("settings.json");
    std::string logged;
};

TEST_F(SettingsStoreTest, ValuesSurviveASaveAndKeepTheirTypes) {
    engine::SettingsStore store(path);
    store.SetInt("Sound", -1);
    store.SetFloat("volume", 0.25f);
    store.SetString("localization", "Русский");
    // The lowest 32-bit value, to show that the full range survives the text form.
    store.SetInt("extreme", INT32_MIN);
    ASSERT_TRUE(store.Save());

    const engine::SettingsStore reloaded(path);
    EXPECT_EQ(reloaded.GetInt("Sound"), -1);
    // An exact comparison works because 0.25 is a power of two and has no rounding error.
    EXPECT_EQ(reloaded.GetFloat("volume"), 0.25f);
    EXPECT_EQ(reloaded.GetString("localization"), "Русский");
    EXPECT_EQ(reloaded.GetInt("extreme"), INT32_MIN);
    EXPECT_EQ(reloaded.GetInt("volume", 7), 7) << "a key of another type reads as the default";
    EXPECT_EQ(reloaded.GetInt("missing"), 0);
    // Stays empty from the first store on, so starting without a settings file is not reported as
    // a problem.
    EXPECT_TRUE(logged.empty()) << logged;
}

TEST_F(SettingsStoreTest, AFailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
    engine::SettingsStore store(path);
    store.SetString("localization", "English");
    ASSERT_TRUE(store.Save());
    const std::string before = tests::ReadFile(path);

    // A value of 100000 characters cannot fit under the 4096 bytes allowed below, so the write
    // fails partway.
    store.SetString("localization", std::string(100000, 'x'));
    {
        // Limited to this block, so that the limit is lifted again before the checks and the later
        // tests.
        const tests::FileSizeLimit limit(4096);
        EXPECT_FALSE(store.Save());
    }
    EXPECT_EQ(tests::ReadFile(path), before);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    EXPECT_NE(logged.find("settings not saved"), std::string::npos);
    EXPECT_EQ(engine::SettingsStore(path).GetString("localization"), "English");
}

TEST_F(SettingsStoreTest, DamagedOrBadFilesStartEmptyWithALogLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"not json at all", "damaged"},
        {"[1, 2, 3]", "damaged"},
        {R"({"Sound": {"int": 1}, "bad": {"int": "one"}, "huge": {"int": 99999999999}})",
         "bad value of 'bad'"},
    };
    for (const auto& [content, message] : cases) {
        // Each case replaces the file's whole content. In the last one, "one" is no number and
        // 99999999999 is above the 32-bit maximum of 2147483647, so both keys are dropped.
        std::ofstream(path, std::ios::trunc) << content;
        logged.clear();
        const engine::SettingsStore store(path);
        EXPECT_NE(logged.find(message), std::string::npos) << content << "\n" << logged;
        EXPECT_FALSE(store.HasKey("bad"));
        EXPECT_FALSE(store.HasKey("huge"));
    }
    // The file of the last case is still on disk, so this store reads its one good key.
    EXPECT_EQ(engine::SettingsStore(path).GetInt("Sound"), 1) << "good keys of a partly bad file are kept";
}

TEST_F(SettingsStoreTest, AtomicWriteIntoAMissingFolderFailsCleanly) {
    const std::string error = engine::AtomicFile::Write(folder.File("no/such/folder/file"), "x");
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
}

TEST_F(SettingsStoreTest, ATemporaryFileLeftByAnInterruptedSaveIsRemovedAtStart) {
    engine::SettingsStore store(path);
    store.SetInt("Music", -1);
    ASSERT_TRUE(store.Save());
    // Cut off in the middle of a key, as a save that stopped early would leave it, next to the
    // complete file of the save before.
    std::ofstream(path + ".tmp") << "{\"Mus";
    const engine::SettingsStore restarted(path);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    EXPECT_EQ(restarted.GetInt("Music"), -1);
    EXPECT_NE(logged.find("removed '" + path + ".tmp', left by an interrupted save"), std::string::npos)
        << logged;
}

TEST_F(SettingsStoreTest, AnUnreadableOrOversizedFileStartsAnEmptyStoreWithALogLine) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, as the lambdas below capture nothing and get the
        // path as their argument.
        void (*make)(const std::string& file);
        const char* logged;
    };
    const Case cases[] = {
        {"folder", [](const std::string& file) { std::filesystem::create_directory(file); },
         "' cannot be read (not a regular file)"},
        {"huge",
         [](const std::string& file) {
             std::ofstream(file, std::ios::binary);
             // 1 << 30 is 1073741824 bytes, the number expected in the message; the file is
             // stretched, not filled.
             std::filesystem::resize_file(file, std::uintmax_t{1} << 30);
         },
         "' cannot be read (1073741824 bytes, larger than the limit of 65536 bytes)"},
        {"infinite float",
         [](const std::string& file) { std::ofstream(file) << R"({"volume": {"float": 1e300}})"; },
         "ignoring bad value of 'volume': {\"float\":1e+300}"},
    };
    // The expected texts of the first two cases begin with the quote that closes the path, so the
    // path itself need not be known. 1e300 is a valid JSON number but far beyond the largest
    // float, about 3.4e38, so it counts as a bad value.
    for (const Case& c : cases) {
        logged.clear();
        const std::string file = folder.File(c.name);
        c.make(file);
        const engine::SettingsStore store(file);
        EXPECT_TRUE(store.Values().empty()) << c.name;
        EXPECT_NE(logged.find(c.logged), std::string::npos) << c.name << ": " << logged;
    }
}

}  // namespace
