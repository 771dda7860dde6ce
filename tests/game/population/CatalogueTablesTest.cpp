/*
 * Checks how catalogue tables travel from CSV text into the spawner's entries. The first tests
 * cover the reader's splitting and number parsing alone; the next group writes small tables into a
 * temporary folder and lets a spawner read them into entries prepared beforehand. The last group
 * builds the population from the real scene data and checks prices, names, sizes and the art and
 * skeleton each skin needs. Rows fill entries by position, and a bad row ends the reading without
 * undoing the rows before it.
 */
#include "engine/io/Resources.h"
#include "game/localization/CSVReader.h"
#include "game/population/GenerateFishControl.h"
#include "tests/game/population/PopulationFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using game::CSVReader;
using Fields = std::vector<std::string>;

// The quote character is the single quote, and the count runs from the comma to the end of the
// line. In a,'b','c,d',e the commas have 4, 2, 1 and 0 quotes after them, so the third one does
// not split.
TEST(CSVReaderTest, ACommaSplitsOnlyWhenAnEvenNumberOfQuotesFollowsIt) {
    struct Case {
        std::string line;
        Fields fields;
    };
    // Splitting cleans nothing: quotes and carriage returns stay in the fields, and an empty line
    // still gives one empty field. Callers have to strip what they do not want.
    const std::vector<Case> cases = {
        {"0,3,fish_sardine_name,fish_sardine_descr", {"0", "3", "fish_sardine_name", "fish_sardine_descr"}},
        {"7,12.5,name,'deep, dark water'", {"7", "12.5", "name", "'deep, dark water'"}},  // quotes stay
        {"a,'b','c,d',e", {"a", "'b'", "'c,d'", "e"}},
        {"x,'y", {"x,'y"}},     // one quote after the comma: odd, no split
        {"'x,y", {"'x", "y"}},  // the quote lies before the comma: nothing after it
        {"a,,b,", {"a", "", "b", ""}},
        {"a,b\r", {"a", "b\r"}},  // a carriage return stays with the last field
        {"", {""}},
        {"no separators", {"no separators"}},
    };
    for (const Case& c : cases) EXPECT_EQ(CSVReader::SplitLine(c.line), c.fields) << c.line;
}

// A final line feed yields one more, empty line, and empty input yields one empty line rather than
// none, so a caller has to expect an empty last row.
TEST(CSVReaderTest, LinesEndAtLineFeedsAndNumbersUseThePointWhateverTheLocale) {
    EXPECT_EQ(CSVReader::SplitLines("h\r\n1,2\n"), (std::vector<std::string_view>{"h\r", "1,2", ""}));
    EXPECT_EQ(CSVReader::SplitLines(""), (std::vector<std::string_view>{""}));
    // An empty optional means the text is refused as that kind of number.
    struct Number {
        const char* text;
        std::optional<int> integer;
        std::optional<double> real;
    };
    // The whole text must be a number apart from blanks around it, so "1 2" fails. 99999999999
    // does not fit an int but is a valid double; 1e999 overflows even a double and is refused, as
    // is nan.
    const std::vector<Number> numbers = {
        {"12", 12, 12.0}, {" 7 ", 7, 7.0},
        {"+3", 3, 3.0},   {"-4", -4, -4.0},
        {"2.5", {}, 2.5}, {"1e3", {}, 1000.0},
        {"abc", {}, {}},  {"", {}, {}},
        {"1 2", {}, {}},  {"99999999999", {}, 99999999999.0},
        {"nan", {}, {}},  {"1e999", {}, {}},
    };
    for (const Number& n : numbers) {
        EXPECT_EQ(CSVReader::ParseInt(n.text), n.integer) << n.text;
        EXPECT_EQ(CSVReader::ParseDouble(n.text), n.real) << n.text;
    }
    // Quotes go wherever they stand, including the one in the middle, while the comma stays.
    EXPECT_EQ(CSVReader::RemoveQuotes("'deep, dark' water'"), "deep, dark water");
}

/// A spawner over tables written into a temporary data folder.
class CatalogueReaderTest : public ::testing::Test {
protected:
    // The spawner finds its tables through the scene's services, so the resources are put there
    // before any read.
    CatalogueReaderTest() : resources(folder.Path().string()) {
        scene.scene.GetServices().resources = &resources;
        spawner = &scene.scene.Create("Spawner").Add<game::GenerateFishControl>();
        // Reading fills existing entries and does not create them, so four are prepared, each with
        // its own data object. The Id of -1 marks an entry no row has reached.
        for (int i = 0; i < 4; ++i) {
            game::MainPool pool;
            pool.FishData = std::make_shared<game::FishDataScript>();
            pool.FishData->Id = -1;
            spawner->FishPool.push_back(pool);
        }
        engine::Log::Force(true);
        // The sink captures this fixture and collects the lines, so tests can search what was
        // logged.
        engine::Log::SetSink(
            [this](engine::Log::Level, std::string_view line) { logged += std::string(line) + "\n"; });
    }
    // The sink has to go before the fixture does, because it writes into a member through the
    // captured pointer.
    ~CatalogueReaderTest() override {
        engine::Log::SetSink(nullptr);
        engine::Log::ClearForce();
    }
    // Binary mode keeps "\r\n" and "\n" exactly as given on each platform. The stream is a
    // temporary, closed at the end of the statement, so the text is on disk before a read, and a
    // second call replaces the table.
    void Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(folder.Path() / "FishData for pool");
        std::ofstream(folder.File("FishData for pool/" + name + ".csv"), std::ios::binary) << text;
    }
    const game::FishDataScript& Entry(std::size_t i) const { return *spawner->FishPool[i].FishData; }

    // Declared before the resources, which are constructed from its path; members are built in
    // this order and destroyed in reverse.
    tests::TempFolder folder;
    engine::Resources resources;
    tests::TestScene scene;
    game::GenerateFishControl* spawner = nullptr;
    std::string logged;
};

TEST_F(CatalogueReaderTest, AMissingTableChangesNothing) {
    EXPECT_EQ(spawner->ReadRegularData(), 0);
    EXPECT_NE(logged.find("csv fille NULL"), std::string::npos);
    EXPECT_EQ(Entry(0).Id, -1);
}

// The return value counts the rows stored. In "bad price" row 0 is stored, "1;5" is no number and
// ends the reading, and the valid row 2 is never reached, so the result is 1.
TEST_F(CatalogueReaderTest, ReadingStopsAtTheFirstBadLineAndKeepsTheLinesBefore) {
    struct Case {
        const char* why;
        std::string table;
        int filled;
        bool logs;
    };
    // The first line is skipped as a header whatever it says, as "H" shows. A final line feed ends
    // the table quietly, but a fifth row for four entries is logged.
    const std::vector<Case> cases = {
        {"final line feed", "Id,P,N,D\n0,1.5,n0,d0\n1,2,n1,'deep, dark water'\n", 2, false},
        {"bad price", "Id,P,N,D\n0,1,n0,d0\n1,1;5,n1,d1\n2,3,n2,d2", 1, true},
        {"bad id", "Id,P,N,D\nzero,1,n0,d0\n", 0, true},
        {"too few fields", "Id,P,N,D\n0,1,n0,d0\n1,2,n1\n2,3,n2,d2", 1, true},
        {"more lines than entries", "H\n0,1,a,b\n1,1,a,b\n2,1,a,b\n3,1,a,b\n4,1,a,b\n", 4, true},
        {"CRLF", "Id,P,N,D\r\n0,4,n0,d0\r\n", 1, false},
    };
    for (const Case& c : cases) {
        // The entries outlive each case, so the mark is restored; otherwise Ids from the previous
        // table would pass for new ones.
        for (const game::MainPool& pool : spawner->FishPool) pool.FishData->Id = -1;
        logged.clear();
        Write("Regular", c.table);
        EXPECT_EQ(spawner->ReadRegularData(), c.filled) << c.why;
        EXPECT_EQ(logged.find("reading stops") != std::string::npos, c.logs) << c.why << ": " << logged;
        for (int i = 0; i < c.filled; ++i) EXPECT_EQ(Entry(static_cast<std::size_t>(i)).Id, i) << c.why;
        // With four rows filled there is no next entry to look at. In "bad price" the Id of the
        // failing row parses well, yet the entry must still hold -1, so a row has to be checked
        // whole before it is stored.
        if (c.filled < 4) {
            EXPECT_EQ(Entry(static_cast<std::size_t>(c.filled)).Id, -1) << c.why << ": nothing half read";
        }
    }
    // Id 5 lands in entry 0: the row's position picks the entry, and the Id is just a stored
    // value.
    Write("Regular", "Id,P,N,D\n5,2.25,fish_cod_name,'deep, dark water'\n");
    spawner->ReadRegularData();
    EXPECT_EQ(Entry(0).Id, 5);
    EXPECT_DOUBLE_EQ(Entry(0).ProfitPerCatch, 2.25);
    EXPECT_EQ(Entry(0).Name, "fish_cod_name");
    EXPECT_EQ(Entry(0).Description, "deep, dark water") << "one field, stored without its quotes";
    // Neither SplitLines nor SplitLine drops the carriage return, so the spawner's reading has to,
    // or the last column would no longer match its localization key.
    Write("Regular", "Id,P,N,D\r\n0,4,n0,d0\r\n");
    spawner->ReadRegularData();
    EXPECT_EQ(Entry(0).Description, "d0") << "no carriage return left in the key";
}

TEST_F(CatalogueReaderTest, RubbishHasNoPriceColumnAndKeepsItsConfiguredPrice) {
    game::AdditionalTypePool group;
    group.OceanRubbishData = std::make_shared<game::FishDataScript>();
    group.OceanRubbishData->ProfitPerCatch = 3.0;
    // The pool receives a copy of the group, but the shared pointer inside leads to the same data,
    // so the checks below can read through the local variable.
    spawner->GarbagePool.push_back(group);
    Write("Rubbish", "Id,Name,Description\n4,rubbish_boot_name,rubbish_boot_descr\n");
    EXPECT_EQ(spawner->ReadOceanRubbishData(), 1);
    EXPECT_EQ(group.OceanRubbishData->Id, 4);
    EXPECT_EQ(group.OceanRubbishData->Name, "rubbish_boot_name");
    EXPECT_EQ(group.OceanRubbishData->Description, "rubbish_boot_descr");
    EXPECT_DOUBLE_EQ(group.OceanRubbishData->ProfitPerCatch, 3.0);
}

class RealCatalogueTest : public tests::PopulationFixture {};

// The asserted counts come first because later lines index into these lists. They follow the scene
// data, so adding a species means changing them here too.
TEST_F(RealCatalogueTest, TheShippedTablesAndSceneFillEveryEntryWithRisingPrices) {
    Build(RealConfig());
    const game::GenerateFishControl& spawner = Spawner();
    ASSERT_EQ(spawner.FishPool.size(), 12u);
    ASSERT_EQ(spawner.RarePool.RareData.size(), 8u);
    ASSERT_EQ(spawner.GarbagePool.size(), 6u);
    EXPECT_EQ(spawner.Row, 3);
    EXPECT_EQ(spawner.RarePool.MaxRareFish, 2);
    double previous = 0.0;
    // Starts at the first pool's own size, so that pool passes its comparison as equal; later
    // sizes may stay level or shrink. Prices, starting from 0, must rise strictly.
    int previousSize = spawner.FishPool.front().FishSize;
    for (std::size_t i = 0; i < spawner.FishPool.size(); ++i) {
        const game::MainPool& pool = spawner.FishPool[i];
        const game::FishDataScript& entry = *pool.FishData;
        EXPECT_EQ(entry.Id, static_cast<int>(i));
        EXPECT_EQ(entry.Type, game::FishType::TypeRegular);
        EXPECT_EQ(entry.Name, "fish_" + entry.SkinName + "_name");
        EXPECT_EQ(entry.Description, "fish_" + entry.SkinName + "_descr");
        EXPECT_GT(entry.ProfitPerCatch, previous) << entry.SkinName << " is deeper, so worth more";
        previous = entry.ProfitPerCatch;
        EXPECT_TRUE(entry.FishSpeed >= 2 && entry.FishSpeed <= 4);
        EXPECT_TRUE(pool.FishSize >= 5 && pool.FishSize <= 48);
        EXPECT_LE(pool.FishSize, previousSize) << "the shallow sections, fished first, are the fullest";
        previousSize = pool.FishSize;
    }
    EXPECT_LT(spawner.FishPool.front().FishData->ProfitPerCatch, 10.0);
    EXPECT_GE(spawner.FishPool.back().FishData->ProfitPerCatch, 100.0);
    // The upper limit is the second species' price, not the first's, so an item may be worth more
    // than the shallowest fish.
    for (std::size_t i = 0; i < spawner.GarbagePool.size(); ++i) {
        const game::FishDataScript& entry = *spawner.GarbagePool[i].OceanRubbishData;
        EXPECT_EQ(entry.Id, static_cast<int>(i));
        EXPECT_EQ(entry.Type, game::FishType::TypeGarbage);
        EXPECT_EQ(entry.Name, "rubbish_" + entry.SkinName + "_name");
        EXPECT_TRUE(entry.ProfitPerCatch > 0.0 &&
                    entry.ProfitPerCatch < spawner.FishPool[1].FishData->ProfitPerCatch);
    }
    // Rare fish are worth 5 to 10 times the regular fish of the depth where their group first swims.
    Cast();
    // Read after the cast, because the check needs the groups placed. NumberOfSection then selects
    // the regular price to compare with: at 8 a rare fish may cost from 40 to 80.
    for (std::size_t g = 0; g < spawner.RarePool.RareData.size(); ++g) {
        const game::RareData& group = spawner.RarePool.RareData[g];
        ASSERT_FALSE(group.ListWithRareFishScript.empty()) << "every rare group is placed, group " << g;
        const game::FishDataScript& entry = *group.RareDataSctipt;
        EXPECT_EQ(entry.Id, static_cast<int>(g));
        EXPECT_EQ(entry.Type, game::FishType::TypeRare);
        const double regular =
            spawner.FishPool[static_cast<std::size_t>(group.NumberOfSection)].FishData->ProfitPerCatch;
        EXPECT_TRUE(entry.ProfitPerCatch >= 5.0 * regular && entry.ProfitPerCatch <= 10.0 * regular)
            << entry.SkinName;
    }
    EXPECT_EQ(spawner.goOceanRubbishType.size(), 6u) << "every rubbish group is placed";
}

// Skins are looked up by name in two places, the art folder and the skeleton, so a new species
// needs both a picture and a skin of exactly that name.
TEST_F(RealCatalogueTest, EverySkinHasItsPictureAndItsSkinInTheFishSkeleton) {
    const Config config = RealConfig();
    std::ifstream file(std::string(FISHING_DATA_DIR) + "/anim/fish.json");
    // Parsing throws if the file is absent or malformed, which fails the test before any skin is
    // checked.
    const nlohmann::json skeleton = nlohmann::json::parse(file);
    const auto check = [&skeleton](const std::vector<game::PopulationBuilder::EntryConfig>& entries,
                                   const char* art) {
        for (const auto& entry : entries) {
            // Skin "sardine" with art "fish" gives the path /art/fish/sardine.svg below the data
            // folder. Rubbish pictures lie in their own folder, but their skins are sought in the
            // same skeleton.
            const std::string picture =
                std::string(FISHING_DATA_DIR) + "/art/" + art + "/" + entry.SkinName + ".svg";
            EXPECT_TRUE(std::filesystem::exists(picture)) << picture;
            EXPECT_TRUE(skeleton.at("skins").contains(entry.SkinName)) << entry.SkinName;
        }
    };
    check(config.regular, "fish");
    check(config.rare, "fish");
    check(config.rubbish, "rubbish");
    EXPECT_TRUE(skeleton.at("animations").contains(config.regularTemplate.FishAnim));
    EXPECT_TRUE(skeleton.at("animations").contains(config.regularTemplate.FishAnimRot));
    EXPECT_EQ(t.logged.find("config"), std::string::npos)
        << "the population section reads cleanly: " << t.logged;
}

}  // namespace
