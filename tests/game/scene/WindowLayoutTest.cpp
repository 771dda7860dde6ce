/*
 * Checks how the window builders read their layouts from the ui folder: the shipped files must
 * read without a log line, and bad ones must fall back to built-in values with a message naming
 * file and path. Each read goes through the fixture's Read, which hands the file and the layout's
 * ranges to a WindowLayout and lets the layout take its values from it. The messages gather in
 * `logged` over a whole test, so a test that expects the text of one particular read clears it
 * first.
 */
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "game/scene/AchievementsWindowBuilder.h"
#include "game/scene/DailyPrizeWindowBuilder.h"
#include "game/scene/DailyWindowBuilder.h"
#include "game/scene/LanguageWindowBuilder.h"
#include "game/scene/NoticeWindowBuilder.h"
#include "game/scene/RateUsWindowBuilder.h"
#include "game/scene/SettingsWindowBuilder.h"
#include "game/scene/WindowLayout.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using game::WindowLayout;

class WindowLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::Force(true);
        engine::Log::SetSink(
            [this](engine::Log::Level, std::string_view line) { logged += std::string(line) + "\n"; });
    }
    void TearDown() override {
        // The sink captured this fixture, so it must be gone before the fixture is destroyed.
        engine::Log::SetSink(nullptr);
        engine::Log::ClearForce();
    }
    template <typename Layout>
    Layout Read(const engine::Resources& resources, const std::string& file) {
        WindowLayout data(&resources, file, Layout::Ranges());
        return Layout::Read(data);
    }
    std::string logged;
};

TEST_F(WindowLayoutTest, EveryShippedLayoutFileReadsWithoutAWordAndEveryNumberHasARange) {
    const engine::Resources shipped(FISHING_DATA_DIR);
    const auto settings = Read<game::SettingsWindowBuilder::Layout>(shipped, "WindowSettings");
    const auto language = Read<game::LanguageWindowBuilder::Layout>(shipped, "WindowLanguage");
    Read<game::RateUsWindowBuilder::Layout>(shipped, "WindowRateUs");
    const auto daily = Read<game::DailyWindowBuilder::Layout>(shipped, "WindowDaily");
    Read<game::DailyPrizeWindowBuilder::Layout>(shipped, "WindowDailyPrize");
    Read<game::AchievementsWindowBuilder::Layout>(shipped, "WindowAchievements");
    // The three notice windows share one Layout type and differ only in their file, so the texts
    // are checked for each.
    for (const char* notice : {"WindowAttention", "WindowPrizeForRewardedAds", "WindowThereNoVideoToShow"}) {
        const auto read = Read<game::NoticeWindowBuilder::Layout>(shipped, notice);
        EXPECT_FALSE(read.panel.titleKey.empty()) << notice;
        EXPECT_FALSE(read.messageKey.empty()) << notice;
    }
    // One check covers all nine files read above, including those whose result is dropped.
    EXPECT_EQ(logged, "");
    EXPECT_EQ(settings.rateKey, "game_rate_us");
    // Days 5 and 6, and day 7 still more, have the larger cards.
    EXPECT_GT(daily.average.size.x, daily.small.size.x);
    EXPECT_GT(daily.big.size.x, daily.average.size.x);
    // Asserted, not just expected, because the next line indexes the list.
    ASSERT_EQ(language.entries.size(), 5u);
    EXPECT_EQ(language.entries[1].label, "Русский");
}

TEST_F(WindowLayoutTest, AnUnsoundValueIsRefusedWithItsFileAndPathAndTheBuiltInOneKept) {
    tests::TempFolder folder;
    // An ofstream does not create folders, so without this the writes below would produce no file.
    std::filesystem::create_directories(folder.File("ui"));
    const auto write = [&](const std::string& name, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before it is read. Writing the same name again replaces the old text.
        std::ofstream(folder.File("ui/" + name + ".json")) << text;
    };
    const engine::Resources resources(folder.Path().string());
    const game::SettingsWindowBuilder::Layout defaults;

    write("WindowSettings", R"({"toggle": {"speed": -3, "knobX": 20}, "rows": {"sound": 7}, "extra": 1})");
    const auto settings = Read<game::SettingsWindowBuilder::Layout>(resources, "WindowSettings");
    EXPECT_EQ(settings.toggleSpeed, defaults.toggleSpeed);
    EXPECT_EQ(settings.soundRow, defaults.soundRow);
    // A good value beside a refused one in the same object is still taken: fallback is per value,
    // not per file.
    EXPECT_EQ(settings.knobX, 20.0f);
    EXPECT_NE(logged.find("ui/WindowSettings.json.toggle.speed"), std::string::npos) << logged;
    EXPECT_NE(logged.find("ui/WindowSettings.json.rows.sound"), std::string::npos) << logged;
    EXPECT_NE(logged.find("extra"), std::string::npos) << logged;

    // More languages than the panel holds, or one without its label: the built-in list.
    std::string many = R"({"languages": [)";
    for (int i = 0; i < 20; ++i)
        many += std::string(i ? "," : "") + R"({"language": "English", "label": "E"})";
    write("WindowLanguage", many + "]}");
    // Twenty entries are not cut down to what fits; the whole list is dropped for the five
    // built-in ones.
    EXPECT_EQ(Read<game::LanguageWindowBuilder::Layout>(resources, "WindowLanguage").entries.size(), 5u);
    write("WindowLanguage", R"({"languages": [{"language": "German"}]})");
    EXPECT_EQ(Read<game::LanguageWindowBuilder::Layout>(resources, "WindowLanguage").entries.size(), 5u);

    // Cleared so that the message found below can only come from the next read.
    logged.clear();
    // Broken off in the middle, so it does not parse at all; it is reported with the same words as
    // a document that is not an object.
    write("WindowRateUs", "[1, 2");
    EXPECT_EQ(Read<game::RateUsWindowBuilder::Layout>(resources, "WindowRateUs").stars, 5);
    EXPECT_NE(logged.find("ui/WindowRateUs.json: not a JSON object"), std::string::npos) << logged;
    logged.clear();
    // This file was never written to the folder, so the read must report it as missing.
    Read<game::NoticeWindowBuilder::Layout>(resources, "WindowAttention");
    EXPECT_NE(logged.find("ui/WindowAttention.json not found"), std::string::npos) << logged;
}

}  // namespace
