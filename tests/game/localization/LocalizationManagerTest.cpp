/*
 * Starts the localization manager on tables written for each test and checks which language it
 * settles on, what it stores and logs, and what lookups answer; the two code mappings and the
 * table parser are called directly. Tables and settings are written before StartManager, because
 * the language is chosen and its table loaded during that call. The language, the loaded table and
 * the subscribers belong to the class, not to a manager object, so the fixture resets them around
 * each use.
 */
#include "game/core/ConstantsManager.h"
#include "game/localization/CSVReader.h"
#include "game/localization/LocalizationManager.h"
#include "tests/game/localization/LocalizationFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using game::LocalizationManager;

// Each table gives greeting a different text, so one lookup tells which table is loaded. The key
// only_english is in this table alone.
const std::string kEnglish = "key,text\ngreeting,Hello\nonly_english,Only here";
const std::string kRussian = "key,text\ngreeting,Привет";
const std::string kFrench = "key,text\ngreeting,Bonjour";
const std::string kGerman = "key,text\ngreeting,Hallo";

std::string StoredLanguage(tests::LocalizationFixture& t) {
    return t.Settings().GetString(game::ConstantsManager::LOCALIZATION_KEY, "<none>");
}

TEST(LocalizationManagerTest, StartsInTheStoredChoiceElseTheDeviceLanguageElseEnglish) {
    struct Case {
        std::vector<std::string> device;
        std::optional<std::string> stored;
        std::string chosen;  ///< as logged at start
        std::string language;
        std::string greeting;
    };
    const std::vector<Case> cases = {
        {{"uk-UA"}, {}, "Russian", "Russian", "Привет"},
        {{"be_BY", "en"}, {}, "Russian", "Russian", "Привет"},
        {{"fr-CA"}, {}, "French", "French", "Bonjour"},
        {{"it-IT"}, {}, "Italian", "English", "Hello"},      // no Italian table: English, and it is stored
        {{"es"}, {}, "Spanish", "English", "Hello"},         // no Spanish table in this fixture
        {{}, {}, "English", "English", "Hello"},             // the device names no language
        {{"fr"}, "German", "German", "German", "Hallo"},     // the stored choice wins
        {{"de"}, "Klingon", "Klingon", "English", "Hello"},  // a stored choice without a table
    };
    for (const Case& c : cases) {
        tests::LocalizationFixture t(c.device);
        // Italian, Spanish and Klingon get no table here, so the cases that pick them go through
        // the fallback to English.
        for (const auto& [language, text] : {std::pair{"English", kEnglish}, std::pair{"Russian", kRussian},
                                             std::pair{"French", kFrench}, std::pair{"German", kGerman}})
            t.WriteTable(language, text);
        if (c.stored) t.Settings().SetString(game::ConstantsManager::LOCALIZATION_KEY, *c.stored);
        t.StartManager();
        const std::string where = c.device.empty() ? "no device language" : c.device.front();
        EXPECT_EQ(LocalizationManager::Localization(), c.language) << where;
        EXPECT_EQ(StoredLanguage(t), c.language) << where;
        EXPECT_EQ(LocalizationManager::GetTextByKey("greeting"), c.greeting) << where;
        // The log carries the language as picked, before the fallback for a missing table: for
        // it-IT it says Italian while Localization() answers English. The newline in the pattern
        // makes the whole name match, not just its beginning.
        EXPECT_NE(t.logged.find("LOCALIZE >> > " + c.chosen + "\n"), std::string::npos) << t.logged;
        EXPECT_NE(t.logged.find("Localization CALLL\n"), std::string::npos) << t.logged;
    }
}

TEST(LocalizationManagerTest, DeviceLanguageCodesMapToTableNames) {
    struct Case {
        const char* code;
        const char* name;
    };
    // The part before the first '-' or '_' decides, in any letter case: EN-gb is read as en,
    // zh-Hant-TW as zh. The codes uk and be share the Russian name, and an unknown or empty code
    // gives English.
    const Case cases[] = {
        {"ru", "Russian"},    {"uk-UA", "Russian"},      {"be", "Russian"},
        {"fr_FR", "French"},  {"de-AT", "German"},       {"es-419", "Spanish"},
        {"EN-gb", "English"}, {"it", "Italian"},         {"pt_BR.UTF-8", "Portuguese"},
        {"ja", "Japanese"},   {"zh-Hant-TW", "Chinese"}, {"xx", "English"},
        {"C", "English"},     {"", "English"},
    };
    for (const Case& c : cases) EXPECT_EQ(LocalizationManager::LanguageNameFor(c.code), c.name) << c.code;
}

TEST(LocalizationManagerTest, LanguageNamesGiveTheirOwnCodeInAnyCase) {
    struct Case {
        const char* name;
        std::optional<std::string> code;
    };
    // The whole name must match apart from letter case, so Russia finds nothing, and there is no
    // fallback to English. Russian gives ru, though uk and be map to that name as well.
    const Case cases[] = {
        {"Russian", "ru"}, {"russian", "ru"}, {"SPANISH", "es"}, {"Norwegian", "nb"},
        {"English", "en"}, {"Russia", {}},    {"Russian ", {}},  {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(LocalizationManager::LanguageCodeFor(c.name), c.code) << c.name;
}

TEST(LocalizationManagerTest, TableLinesGiveTheFirstTextOfTheFirstOccurrenceOfEachKey) {
    // The header gives no entry, nor does the line with an empty key. For gap the empty second
    // cell is passed over and the third is taken; for twice the first line wins. The first no_text
    // line has no text, so the key stays open and the next line fills it with "Later text".
    const std::string table =
        "key,text\n"
        "plain,Plain text\n"
        "twice,First\n"
        "twice,Second\n"
        "gap,,Third column\n"
        "quoted,\"Comma, and \"\"quotes\"\"\"\n"
        "escaped,Line one\\nLine two\n"
        ",No key\n"
        "no_text,\n"
        "no_text,Later text\n"
        "Plain,Other case\n"
        "placeholder,{0} m";
    const LocalizationManager::Library expected = {
        {"plain", "Plain text"},
        {"twice", "First"},
        {"gap", "Third column"},
        {"quoted", "Comma, and \"quotes\""},
        {"escaped", "Line one\\nLine two"},  // the line break is the text component's business
        {"no_text", "Later text"},           // a line without text does not claim the key
        {"Plain", "Other case"},
        {"placeholder", "{0} m"},
    };
    // The same table with CRLF line ends. Each '\r' adds an empty cell to its line, and the parser
    // must pass over it as it does over the one in gap.
    std::string crlf;
    for (const char c : table) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    for (const std::string& text : {table, crlf, table + "\n"}) {
        EXPECT_EQ(LocalizationManager::ParseLocalizeFile(game::CSVReader::SplitCsvGrid(text)), expected)
            << text;
    }
    EXPECT_TRUE(LocalizationManager::ParseLocalizeFile({}).empty());
    // The grid is columns by lines, so this is a single column of two keys with no text column
    // beside it.
    EXPECT_TRUE(LocalizationManager::ParseLocalizeFile({{"key", "only_a_key"}}).empty());
}

TEST(LocalizationManagerTest, LookupsAnswerEmptyAndErrorTextsAndTheEnglishFallbackReadsEnglish) {
    // Russian is current while English has a table too, so the two lookups read different ones. A
    // key missing from Russian is not silently taken from English: GetTextByKey answers
    // only_english with an error text.
    tests::LocalizationFixture t({"ru"});
    t.WriteTable("English", kEnglish);
    t.WriteTable("Russian", kRussian);
    t.StartManager();
    struct Case {
        std::string key;
        std::string current;
        std::string english;
    };
    const std::vector<Case> cases = {
        {"greeting", "Привет", "Hello"},
        {"only_english", "[ERROR KEY only_english]", "Only here"},
        {"Greeting", "[ERROR KEY Greeting]", "[ERROR KEY Greeting]"},  // keys are case-sensitive
        {"", "[EMPTY]", "[EMPTY]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LocalizationManager::GetTextByKey(c.key), c.current) << c.key;
        EXPECT_EQ(LocalizationManager::GetDefaultLanguageTextByKey(c.key), c.english) << c.key;
    }
    EXPECT_EQ(LocalizationManager::GetTextByKeyWithLocalize("greeting", "", false), "[EMPTY]");

    // The English fallback is read afresh, whatever has become of the file since the start.
    t.WriteTable("English", "key,text\ngreeting,Hi again");
    EXPECT_EQ(LocalizationManager::GetDefaultLanguageTextByKey("greeting"), "Hi again");
}

TEST(LocalizationManagerTest, WithoutAnyTableEveryLookupIsAnErrorKey) {
    tests::LocalizationFixture t({"de"});
    t.StartManager();
    // English is the end of the fallback even without a table of its own: the name is still set
    // and stored.
    EXPECT_EQ(LocalizationManager::Localization(), "English");
    EXPECT_EQ(StoredLanguage(t), "English");
    EXPECT_EQ(LocalizationManager::GetTextByKey("greeting"), "[ERROR KEY greeting]");
    EXPECT_EQ(LocalizationManager::GetDefaultLanguageTextByKey("greeting"), "[ERROR KEY greeting]");
    EXPECT_NE(t.logged.find("localization table 'Localization/German' not found"), std::string::npos)
        << t.logged;
}

TEST(LocalizationManagerTest, TheDeleteSwitchWipesStoredSettingsBeforeTheLanguageIsChosen) {
    for (const bool deleteData : {false, true}) {
        // Device and stored language differ and both have tables, so the result shows the order:
        // French can only come out if the wipe ran before the stored German was read.
        tests::LocalizationFixture t({"fr"});
        t.WriteTable("English", kEnglish);
        t.WriteTable("French", kFrench);
        t.WriteTable("German", kGerman);
        t.Settings().SetString(game::ConstantsManager::LOCALIZATION_KEY, "German");
        // A second setting that shows the wipe by its absence. LOCALIZATION_KEY cannot do that,
        // because the start stores a language there again.
        t.Settings().SetInt(game::ConstantsManager::SOUND_KEY, 1);
        t.StartManager(deleteData);
        const std::string expected = deleteData ? "French" : "German";
        EXPECT_EQ(LocalizationManager::Localization(), expected) << deleteData;
        EXPECT_EQ(StoredLanguage(t), expected) << deleteData;
        EXPECT_EQ(t.Settings().HasKey(game::ConstantsManager::SOUND_KEY), !deleteData) << deleteData;
    }
}

TEST(LocalizationManagerTest, EveryChangeReloadsStoresAndNotifiesOnce) {
    tests::LocalizationFixture t({"en"});
    t.WriteTable("English", kEnglish);
    t.WriteTable("Russian", kRussian);
    std::vector<std::string> heard;
    // Subscribed before the start, so the first load is heard as well. The handler looks up a text
    // itself, which proves that language and table are both in place when subscribers are called.
    // It refers to a local vector and is dropped when the fixture resets the class state.
    LocalizationManager::OnChangeLocalization.Add([&heard] {
        heard.push_back(LocalizationManager::Localization() + ":" +
                        LocalizationManager::GetTextByKey("greeting"));
    });
    t.StartManager();
    EXPECT_EQ(heard, (std::vector<std::string>{"English:Hello"})) << "the start is a change too";

    struct Step {
        std::string choose;
        std::string heard;
        std::string stored;
    };
    const std::vector<Step> steps = {
        {"Russian", "Russian:Привет", "Russian"},
        {"Russian", "Russian:Привет", "Russian"},  // the same language again: reloaded, announced
        {"Italian", "English:Hello", "English"},
        {"", "English:Hello", "English"},
    };
    for (const Step& step : steps) {
        // Clearing first turns the comparison with a one-element list into a count: a failed try
        // for Italian and the fallback to English must give one notice together, not two.
        heard.clear();
        LocalizationManager::SetLocalization(step.choose);
        EXPECT_EQ(heard, std::vector<std::string>{step.heard}) << step.choose;
        EXPECT_EQ(StoredLanguage(t), step.stored) << step.choose;
    }

    // A change reads the table again: an edited file shows at the next change.
    t.WriteTable("Russian", "key,text\ngreeting,Здравствуйте");
    LocalizationManager::SetLocalization("Russian");
    EXPECT_EQ(LocalizationManager::GetTextByKey("greeting"), "Здравствуйте");
}

TEST(LocalizationManagerTest, ResettingTheClassStateForgetsLanguageTableAndSubscribers) {
    tests::LocalizationFixture t({"ru"});
    t.WriteTable("English", kEnglish);
    t.WriteTable("Russian", kRussian);
    LocalizationManager::OnChangeLocalization.Add([] {});
    t.StartManager();
    // Stops here unless Russian is active, because a class already in English would pass the next
    // language check without any reset.
    ASSERT_EQ(LocalizationManager::Localization(), "Russian");
    LocalizationManager::ResetClassState();
    EXPECT_EQ(LocalizationManager::Localization(), "English");
    // English still has its table on disk, yet the lookup fails: the reset returns to the English
    // name without loading anything.
    EXPECT_EQ(LocalizationManager::GetTextByKey("greeting"), "[ERROR KEY greeting]");
    EXPECT_TRUE(LocalizationManager::OnChangeLocalization.Empty());
}

}  // namespace
