/*
 * Checks the tables in FISHING_DATA_DIR against each other and against the places that name text
 * keys. English is the reference: the first test compares the raw lines and parsed entries of each
 * listed language with it, and the second looks up keys from the code list, the fish tables,
 * scene.json and the ui files in English alone. Only together do they show that a key asked for
 * there exists in every listed language. ReadData supplies raw bytes, LoadTable the entries left
 * after parsing.
 */
#include "engine/io/Resources.h"
#include "game/localization/CSVReader.h"
#include "game/localization/LocalizationManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using game::CSVReader;
using game::LocalizationManager;

const std::vector<std::string> kLanguages = {"English", "Russian", "French", "German", "Spanish"};

/// Keys the code asks for, with their English texts.
const std::map<std::string, std::string> kCodeTexts = {
    {"game_meters", "{0} m"},
    {"game_pieces", "{0} pcs"},
    {"game_improved", "MAX"},
    {"game_per_sec", "min"},
    {"game_claim", "Claim"},
    {"game_push_title", "Your boat is waiting!"},
    {"game_push_descr", "Offline earnings of {0} are ready to collect. Come back and fish!"},
    {"game_cast", "CAST"},
    {"game_quit_question", "Leave the game?"},
    {"game_quit", "Quit"},
    {"game_cancel", "Cancel"},
    {"game_upgrade_line", "Line"},
    {"game_upgrade_hook", "Hook"},
    {"game_upgrade_offline", "Offline"},
    {"game_caught_title", "Your catch"},
    {"game_sell", "Sell"},
    {"game_new_species", "New species!"},
    {"game_awesome", "Awesome!"},
    {"game_no_internet_title", "No connection"},
    {"game_no_video", "No video is available right now.\\nCheck your connection and try again."},
    {"game_ok", "OK"},
    {"game_tutorial_sell", "Tap to sell your catch"},
    {"game_tutorial_upgrade", "Upgrade your line to fish deeper"},
    {"game_tutorial_cast", "Tap to cast"},
    {"game_tutorial_swipe", "Swipe to steer the hook"},
    {"game_depth", "Depth"},
    {"game_money", "Money"},
    {"game_ad_title", "Advertisement"},
    {"game_ad_video", "A short video from our sponsors. Watch it to the end for your reward."},
    {"game_ad_message", "A short message from our sponsors."},
    {"game_ad_reward_in", "Reward in {0} s"},
    {"game_ad_reward_earned", "Reward earned"},
    {"game_ad_close", "Close"},
};

// A file that cannot be opened gives an empty string, not an error, so callers check for emptiness
// or let the JSON parser throw. Binary mode keeps '\r' visible to the carriage return check on
// every platform.
std::string ReadData(const std::string& name) {
    std::ifstream file(std::string(FISHING_DATA_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

/// The table of one language as the game reads it.
LocalizationManager::Library LoadTable(const std::string& language) {
    const std::optional<std::string> text =
        engine::Resources(FISHING_DATA_DIR).LoadText("Localization/" + language);
    if (!text) return {};
    return LocalizationManager::ParseLocalizeFile(CSVReader::SplitCsvGrid(*text));
}

/// Every value of the Name and Description columns of the fish tables.
std::set<std::string> SpeciesKeys() {
    std::set<std::string> keys;
    for (const char* table : {"Regular", "Rare", "Rubbish"}) {
        // The entries of lines are views into this string, so it has to live as long as they are
        // used.
        const std::string text = ReadData(std::string("FishData for pool/") + table + ".csv");
        const std::vector<std::string_view> lines = CSVReader::SplitLines(text);
        EXPECT_GT(lines.size(), 1u) << table;
        if (lines.empty()) continue;
        const std::vector<std::string> header = CSVReader::SplitLine(lines.front());
        for (std::size_t column = 0; column < header.size(); ++column) {
            std::string name = CSVReader::RemoveQuotes(header[column]);
            // A '\r' left on the last header would keep "Description\r" from matching, and the
            // whole column would be skipped.
            if (!name.empty() && name.back() == '\r') name.pop_back();
            if (name != "Name" && name != "Description") continue;
            for (std::size_t line = 1; line < lines.size(); ++line) {
                const std::vector<std::string> fields = CSVReader::SplitLine(lines[line]);
                // A line with fewer fields than the header counts as having an empty key here and
                // adds nothing.
                std::string key = column < fields.size() ? fields[column] : std::string();
                if (!key.empty() && key.back() == '\r') key.pop_back();
                if (!key.empty()) keys.insert(key);
            }
        }
    }
    return keys;
}

/// String values of a data file stored under a member named "key" or ending in "Key".
void CollectSceneKeys(const nlohmann::json& node, std::set<std::string>& keys) {
    if (node.is_array()) {
        for (const nlohmann::json& item : node) CollectSceneKeys(item, keys);
        return;
    }
    if (!node.is_object()) return;
    for (const auto& [name, value] : node.items()) {
        // Letter case matters: titleKey counts, hotkey does not.
        const bool keyMember = name == "key" || name.ends_with("Key");
        if (keyMember && value.is_string()) keys.insert(value.get<std::string>());
        if (keyMember && value.is_array())
            for (const nlohmann::json& item : value)
                if (item.is_string()) keys.insert(item.get<std::string>());
        // Runs for key members too, since objects inside them may hold further keys; a plain
        // string returns at once.
        CollectSceneKeys(value, keys);
    }
}

/// The "{0}", "{1}", ... of a text, with repeats.
std::multiset<std::string> Placeholders(const std::string& text) {
    std::multiset<std::string> found;
    // For "{0} m" open is 0, close stops at 2 on the '}' and "{0}" is kept. A plural group such as
    // "{0|day|days}" stops at '|' and is not counted, so languages may differ in their number of
    // forms. "{}" has no digits and is passed over, as is a brace that is never closed.
    for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        std::size_t close = open + 1;
        while (close < text.size() && text[close] >= '0' && text[close] <= '9') ++close;
        if (close > open + 1 && close < text.size() && text[close] == '}')
            found.insert(text.substr(open, close - open + 1));
    }
    return found;
}

bool IsSentence(const std::string& text) {
    // Two spaces stand for about three words: "Tap to cast" counts, "Your catch" does not.
    return std::count(text.begin(), text.end(), ' ') >= 2;
}

TEST(LocalizationTablesTest, EveryTableIsCleanAndHoldsExactlyTheEnglishKeys) {
    const LocalizationManager::Library english = LoadTable("English");
    ASSERT_FALSE(english.empty());
    for (const std::string& language : kLanguages) {
        const std::string text = ReadData("Localization/" + language + ".csv");
        ASSERT_FALSE(text.empty()) << language;
        EXPECT_NE(text.back(), '\n') << language << ": no newline at the end";
        EXPECT_EQ(text.find('\r'), std::string::npos) << language;
        // Each line is one key and one non-empty text, and no key comes twice.
        const std::vector<std::string_view> lines = CSVReader::SplitLines(text);
        EXPECT_EQ(CSVReader::SplitCsvLine(lines.front()), (std::vector<std::string>{"key", "text"}))
            << language;
        // Duplicates have to be sought in the raw lines, because the parsed library keeps only one
        // text for a key.
        std::set<std::string> seen;
        for (std::size_t i = 1; i < lines.size(); ++i) {
            const std::vector<std::string> cells = CSVReader::SplitCsvLine(lines[i]);
            // Must stop the test, because the next lines index both cells. A blank line gives no
            // cell, a missing text gives one, and an unquoted comma inside the text gives three.
            ASSERT_EQ(cells.size(), 2u) << language << " line " << i + 1 << ": " << lines[i];
            EXPECT_FALSE(cells[0].empty() || cells[1].empty()) << language << " line " << i + 1;
            EXPECT_TRUE(seen.insert(cells[0]).second) << language << ": " << cells[0] << " twice";
        }

        const LocalizationManager::Library table = LoadTable(language);
        for (const auto& [key, englishText] : english) {
            const auto found = table.find(key);
            if (found == table.end()) {
                // Reports and goes on, so one run lists every missing key without dereferencing
                // end().
                ADD_FAILURE() << language << " lacks " << key;
                continue;
            }
            // Repeats count but order does not: a translation may move {0} within the sentence,
            // not drop or double it.
            EXPECT_EQ(Placeholders(found->second), Placeholders(englishText)) << language << " " << key;
            // Short words may be spelt alike ("Sardine"); a sentence never is.
            if (language != "English" && IsSentence(englishText)) {
                EXPECT_NE(found->second, englishText) << language << " " << key << " is not translated";
            }
        }
        for (const auto& entry : table)
            EXPECT_TRUE(english.contains(entry.first)) << language << " has " << entry.first << " too";
    }
}

TEST(LocalizationTablesTest, EnglishHoldsEveryKeyTheGameAsksFor) {
    const LocalizationManager::Library english = LoadTable("English");
    for (const auto& [key, text] : kCodeTexts) {
        const auto found = english.find(key);
        ASSERT_NE(found, english.end()) << key;
        // The "\\n" in the expected texts is a backslash and an n, as the table holds it; the
        // parser does not turn it into a line break.
        EXPECT_EQ(found->second, text) << key;
    }
    const std::set<std::string> species = SpeciesKeys();
    // Two known keys guard the loop below, which would pass on an empty set with nothing checked.
    EXPECT_TRUE(species.contains("fish_sardine_name") && species.contains("rubbish_phone_descr"))
        << "the fish tables were not read";
    for (const std::string& key : species) EXPECT_TRUE(english.contains(key)) << key;

    std::set<std::string> sceneKeys;
    CollectSceneKeys(nlohmann::json::parse(ReadData("scene.json")), sceneKeys);
    for (const std::string& key : sceneKeys) EXPECT_TRUE(english.contains(key)) << "scene.json: " << key;
    // Every window's own layout file names the keys of its texts too.
    std::size_t interfaceKeys = 0;
    // Subfolders are not searched, and each entry is parsed as JSON, so a file of another kind
    // placed here ends the test with a parse exception.
    for (const auto& file : std::filesystem::directory_iterator(std::string(FISHING_DATA_DIR) + "/ui")) {
        std::set<std::string> keys;
        CollectSceneKeys(nlohmann::json::parse(ReadData("ui/" + file.path().filename().string())), keys);
        for (const std::string& key : keys) EXPECT_TRUE(english.contains(key)) << file.path() << ": " << key;
        // A key used in two files counts twice, which does not matter because the total is only
        // compared with zero.
        interfaceKeys += keys.size();
    }
    EXPECT_GT(interfaceKeys, 0u) << "the interface files were not read";
}

}  // namespace
