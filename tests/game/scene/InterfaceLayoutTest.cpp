/*
 * Checks how window layouts are read from JSON: good values replace the built-in ones, bad values
 * are refused with a log line, and the built-in value stays. Some tests read the shipped files,
 * and others write small files into a temporary data folder. The fixture collects log output in a
 * string, and many checks compare that string, because the log is where a refused, missing or
 * unknown entry is reported. A layout is opened on a file, asked for its elements, and finished
 * last so that it can name the keys nobody asked for.
 */
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "game/scene/AchievementsWindowBuilder.h"
#include "game/scene/DailyPrizeWindowBuilder.h"
#include "game/scene/DailyWindowBuilder.h"
#include "game/scene/InterfaceLayout.h"
#include "game/scene/LanguageWindowBuilder.h"
#include "game/scene/MuseumBuilder.h"
#include "game/scene/NoticeWindowBuilder.h"
#include "game/scene/RateUsWindowBuilder.h"
#include "game/scene/SettingsWindowBuilder.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using game::InterfaceLayout;
using game::InterfaceLook;

/// A data folder of layout files under ui/, and the log lines written meanwhile.
class InterfaceLayoutTest : public ::testing::Test {
protected:
    InterfaceLayoutTest() {
        engine::Log::Force(true);
        // The sink captures this fixture, so the destructor must remove it before the string it
        // writes to is gone.
        engine::Log::SetSink(
            [this](engine::Log::Level, std::string_view line) { logged += std::string(line) + "\n"; });
        // Opening an output file does not create its folder, so ui has to exist before Write is
        // called.
        std::filesystem::create_directories(folder.File("ui"));
    }
    ~InterfaceLayoutTest() override {
        engine::Log::SetSink(nullptr);
        engine::Log::ClearForce();
    }
    void Write(const std::string& text, const std::string& name = "panel") {
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // when a layout reads it. An existing file is replaced.
        std::ofstream(folder.File("ui/" + name + ".json")) << text;
    }
    template <typename Layout>
    static Layout Read(const engine::Resources& resources, const std::string& file) {
        return InterfaceLayout::ReadWindow<Layout>(&resources, file);
    }

    // Declared before resources, whose initialiser asks it for the path.
    tests::TempFolder folder;
    engine::Resources resources{folder.File("")};
    std::string logged;
};

/// Calls `visit` with the key path (lists as "[]") and the numbers of every number or pair of numbers.
template <typename Visit>
void EachNumber(const nlohmann::json& value, const std::string& path, const Visit& visit) {
    // A pair such as an anchor shares one path and one range: {"a": {"size": [10, 20]}} visits
    // "a.size" twice. A list of three numbers is not a pair and is visited as "a.size[]". Strings,
    // booleans and nulls are skipped.
    const bool pair = value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number();
    if (value.is_number()) {
        visit(path, value.get<double>());
    } else if (pair) {
        visit(path, value[0].get<double>());
        visit(path, value[1].get<double>());
    } else if (value.is_array()) {
        for (const nlohmann::json& item : value) EachNumber(item, path + "[]", visit);
    } else if (value.is_object()) {
        for (const auto& [key, member] : value.items())
            EachNumber(member, path.empty() ? key : path + "." + key, visit);
    }
}

TEST_F(InterfaceLayoutTest, EveryNumberOfEveryShippedLayoutFileHasARangeAndLiesInIt) {
    int numbers = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(FISHING_DATA_DIR) + "/ui")) {
        const std::string file = entry.path().filename().string();
        const nlohmann::json document = nlohmann::json::parse(tests::ReadFile(entry.path().string()));
        EachNumber(document, "", [&](const std::string& path, double value) {
            ++numbers;
            // A null range means the table has no entry for this path, so a new numeric key in a
            // shipped file fails here until it is given a range.
            const engine::NumberRange* range = engine::JsonReader::RangeOf(InterfaceLayout::Ranges(), path);
            if (!range)
                ADD_FAILURE() << file << ": " << path << " has no range";
            else
                EXPECT_TRUE(range->Contains(value)) << file << ": " << path << " " << value;
        });
    }
    // Guards against passing without checking anything, for instance when the folder is empty.
    EXPECT_GT(numbers, 300);
}

TEST_F(InterfaceLayoutTest, EveryShippedWindowFileReadsWithoutAWord) {
    const engine::Resources shipped(FISHING_DATA_DIR);
    const auto settings = Read<game::SettingsWindowBuilder::Layout>(shipped, "WindowSettings");
    const auto language = Read<game::LanguageWindowBuilder::Layout>(shipped, "WindowLanguage");
    Read<game::RateUsWindowBuilder::Layout>(shipped, "WindowRateUs");
    const auto daily = Read<game::DailyWindowBuilder::Layout>(shipped, "WindowDaily");
    Read<game::DailyPrizeWindowBuilder::Layout>(shipped, "WindowDailyPrize");
    Read<game::AchievementsWindowBuilder::Layout>(shipped, "WindowAchievements");
    const auto museum = Read<game::MuseumBuilder::Layout>(shipped, "WindowMuseum");
    for (const char* notice : {"WindowAttention", "WindowPrizeForRewardedAds", "WindowThereNoVideoToShow"}) {
        const auto read = Read<game::NoticeWindowBuilder::Layout>(shipped, notice);
        EXPECT_FALSE(read.panel.titleKey.empty()) << notice;
        EXPECT_FALSE(read.messageKey.empty()) << notice;
    }
    (void)InterfaceLook::Load(shipped);
    // An empty log covers all the reads above at once: no file missing, no key unknown and no
    // value refused.
    EXPECT_EQ(logged, "");
    EXPECT_EQ(settings.rateKey, "game_rate_us");
    // Days 5 and 6, and day 7 still more, have the larger cards.
    EXPECT_GT(daily.average.size.x, daily.small.size.x);
    EXPECT_GT(daily.big.size.x, daily.average.size.x);
    // Asserted, not just expected, because the next line indexes into the list.
    ASSERT_EQ(language.entries.size(), 5u);
    EXPECT_EQ(language.entries[1].label, "Русский");
    EXPECT_EQ(museum.iconSize, (engine::Vec2{170.0f, 170.0f}));
}

TEST_F(InterfaceLayoutTest, AnElementChangesOnlyWhatItNamesOfItsBase) {
    Write(
        R"({"Total": {"anchor": [0.5, 0.58], "fontSize": 102.4, "color": "#5A3214FF", "label": {"key": "k"}}})");
    // The base sets a size, an image and a label margin that the file does not name, so the result
    // shows which values were inherited.
    InterfaceLook::Button base;
    base.face.size = {300.0f, 110.0f};
    base.face.image = "green.svg";
    base.label.margin = 18.0f;
    InterfaceLayout layout(&resources, "panel");
    // The element's own keys change the face and the nested label object changes the label. Naming
    // only the label's key leaves its margin at 18.
    const InterfaceLook::Button total = layout.Button("Total", base);
    layout.Finish();
    EXPECT_EQ(logged, "");
    EXPECT_EQ(total.face.anchor, (engine::Vec2{0.5f, 0.58f}));
    EXPECT_FLOAT_EQ(total.face.fontSize, 102.4f);
    EXPECT_EQ(total.face.color, (engine::Color{0x5A, 0x32, 0x14, 0xFF}));
    EXPECT_EQ(total.face.size, base.face.size);
    EXPECT_EQ(total.face.image, "green.svg");
    EXPECT_EQ(total.label.key, "k");
    EXPECT_FLOAT_EQ(total.label.margin, 18.0f);
}

TEST_F(InterfaceLayoutTest, ABadValueIsRefusedWithTheFileAndItsPathAndTheBaseIsKept) {
    struct Case {
        const char* element;
        const char* logged;
    };
    // Each row has a single fault and expects a single log line. A pair is refused as a whole: in
    // [0, 10] the 10 is within range, yet the size stays [100, 100].
    const Case cases[] = {
        {R"({"anchor": [9, 0.5]})",
         "config ui/panel.json.Total.anchor: 9 is outside [-4, 4], using the default [0.5, 0.5]"},
        {R"({"size": [0, 10]})",
         "config ui/panel.json.Total.size: 0 is outside [1, 4000], using the default [100, 100]"},
        {R"({"count": 1000})",
         "config ui/panel.json.Total.count: 1000 is outside [0, 100], using the default 1"},
        {R"({"color": [1, 2, 3, 4]})",
         "config ui/panel.json.Total.color: expected a colour \"#rrggbbaa\", using the default"},
        {R"({"color": "#12345G78"})",
         "config ui/panel.json.Total.color: expected a colour \"#rrggbbaa\", using the default"},
        {R"({"anchr": [0.5, 0.5]})", "config ui/panel.json.Total.anchr: unknown key, ignored"},
    };
    // The row is wrapped into a complete file, so {"count": 1000} becomes {"Total": {"count":
    // 1000}}, and a new layout is opened on it.
    for (const Case& c : cases) {
        Write(std::string(R"({"Total": )") + c.element + "}");
        logged.clear();
        InterfaceLayout layout(&resources, "panel");
        const InterfaceLook::Element total = layout.Element("Total", {});
        // Compares the whole log, so an extra message fails as well as a wrong one.
        EXPECT_EQ(logged, std::string(c.logged) + "\n") << c.element;
        const InterfaceLook::Element defaults;
        EXPECT_EQ(total.anchor, defaults.anchor) << c.element;
        EXPECT_EQ(total.size, defaults.size) << c.element;
        EXPECT_EQ(total.count, defaults.count) << c.element;
        EXPECT_EQ(total.color, defaults.color) << c.element;
    }
}

TEST_F(InterfaceLayoutTest, AnUnsoundWindowValueIsRefusedWithItsFileAndPathAndTheBuiltInOneKept) {
    const game::SettingsWindowBuilder::Layout defaults;
    // The knob's position is valid and sits beside a refused speed, which shows that one bad value
    // does not discard the rest of its object.
    Write(R"({"toggle": {"speed": -3, "knobX": 20}, "rows": {"sound": 7}, "extra": 1})", "WindowSettings");
    const auto settings = Read<game::SettingsWindowBuilder::Layout>(resources, "WindowSettings");
    EXPECT_EQ(settings.toggleSpeed, defaults.toggleSpeed);
    EXPECT_EQ(settings.soundRow, defaults.soundRow);
    EXPECT_EQ(settings.knobX, 20.0f);
    EXPECT_NE(logged.find("config ui/WindowSettings.json.toggle.speed: -3 is outside [0.01, 100], using the "
                          "default 4"),
              std::string::npos)
        << logged;
    EXPECT_NE(logged.find("config ui/WindowSettings.json.rows.sound: 7 is outside [0, 1]"), std::string::npos)
        << logged;
    EXPECT_NE(logged.find("ui/WindowSettings.json.extra: unknown key"), std::string::npos) << logged;

    // A path the table lists whole wins over the key's range in every object.
    Write(R"({"tiles": {"columns": 0, "margin": -5}, "tabs": {"columns": [0.1, 2]}})", "WindowMuseum");
    // The same key has two ranges here: columns is 1 to 16 under tiles but 0 to 1 under tabs, so
    // the 2 is refused in tabs although it would fit tiles.
    const game::MuseumBuilder::Layout museumDefaults;
    const auto museum = Read<game::MuseumBuilder::Layout>(resources, "WindowMuseum");
    EXPECT_EQ(museum.tileColumns, museumDefaults.tileColumns);
    EXPECT_EQ(museum.tileMargin, museumDefaults.tileMargin);
    // The pair [0.1, 2] is dropped entirely, although its first number is within range.
    EXPECT_EQ(museum.tabColumns, museumDefaults.tabColumns);
    EXPECT_NE(logged.find("tiles.columns: 0 is outside [1, 16]"), std::string::npos) << logged;
    EXPECT_NE(logged.find("tiles.margin: -5 is outside [0, 1000]"), std::string::npos) << logged;
    EXPECT_NE(logged.find("tabs.columns: 2 is outside [0, 1]"), std::string::npos) << logged;

    // More languages than the panel holds, or one without its label: the built-in list.
    std::string many = R"({"languages": [)";
    // Builds 20 valid entries, with a comma before each but the first, so only their number can be
    // the reason for refusal.
    for (int i = 0; i < 20; ++i)
        many += std::string(i ? "," : "") + R"({"language": "English", "label": "E"})";
    Write(many + "]}", "WindowLanguage");
    EXPECT_EQ(Read<game::LanguageWindowBuilder::Layout>(resources, "WindowLanguage").entries.size(), 5u);
    Write(R"({"languages": [{"language": "German"}]})", "WindowLanguage");
    // If the entry without a label were accepted or merely skipped, the size would be 1 or 0; 5
    // means the built-in list replaced the whole list.
    EXPECT_EQ(Read<game::LanguageWindowBuilder::Layout>(resources, "WindowLanguage").entries.size(), 5u);
}

TEST_F(InterfaceLayoutTest, AMissingOrBrokenFileAMissingElementAndAnElementNoBuilderAskedForAreLogged) {
    {
        // Nothing has been written yet, so opening the layout logs the missing file and asking for
        // the element logs a second line.
        InterfaceLayout layout(&resources, "panel");
        (void)layout.Element("Total", {});
    }
    EXPECT_EQ(logged,
              "ui/panel.json not found; the window keeps its built-in layout\n"
              "config ui/panel.json.Total: missing, using the default\n");
    logged.clear();
    // Cut off in the middle of an array, so it cannot be parsed; the window must still come back
    // with its built-in values.
    Write("[1, 2", "WindowRateUs");
    EXPECT_EQ(Read<game::RateUsWindowBuilder::Layout>(resources, "WindowRateUs").stars, 5);
    EXPECT_NE(logged.find("ui/WindowRateUs.json: not a JSON object; the window keeps its built-in layout"),
              std::string::npos)
        << logged;
    // Total is empty but present, which is enough: it takes its defaults without a log line.
    Write(R"({"Total": {}, "Extra": {}})");
    logged.clear();
    InterfaceLayout layout(&resources, "panel");
    (void)layout.Element("Total", {});
    // Unknown keys can be named only after the last element has been asked for; calling this
    // earlier would report elements still to be read.
    layout.Finish();
    EXPECT_EQ(logged, "config ui/panel.json.Extra: unknown key, ignored\n");
}

}  // namespace
