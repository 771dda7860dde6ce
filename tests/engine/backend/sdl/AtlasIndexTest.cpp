/*
 * Checks that AtlasIndex accepts a well-formed index, refuses bad ones with a single log line
 * naming the file and the value, and picks the right scale for a target size. Most cases are JSON
 * text built around one small page and parsed in memory; the size and absence checks go through
 * files. The last test reads the atlases made by the build and compares them with the game's art
 * folder, so it needs both to exist. Log lines are collected by the fixture in m_problems.
 */
#include "engine/backend/sdl/AtlasIndex.h"

#include "RenderFixture.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace engine {
namespace {

// One atlas of one 100 x 50 page; `image` is the JSON of its only picture.
std::string IndexWith(
    const std::string& image,
    const std::string& page = R"({"file": "a-100-0.png", "width": 100, "height": 50, "opaque": true})") {
    // Both arguments are pasted in as raw JSON, so a caller can break one value while the rest of
    // the index stays valid.
    return R"({"atlases": [{"name": "a", "scale": 1.0, "pages": [)" + page + R"(], "images": {"p.svg": )" +
           image + "}}]}";
}

class AtlasIndexTest : public testing_support::RenderFixture {};

TEST_F(AtlasIndexTest, ReadsPagesAndRectangles) {
    // The rectangle ends exactly on the page's edges, 10 + 90 = 100 and 20 + 30 = 50, which is the
    // largest that still fits.
    const auto index = AtlasIndex::Parse(
        IndexWith(R"({"page": 0, "rect": [10, 20, 90, 30], "opaque": true})"), "index.json");
    ASSERT_TRUE(index);
    ASSERT_EQ(index->Atlases().size(), 1U);
    const AtlasIndex::Atlas* atlas = index->Holder("p.svg", 1.0f);
    ASSERT_NE(atlas, nullptr);
    const AtlasIndex::Entry& entry = atlas->images.at("p.svg");
    EXPECT_EQ(entry.x, 10);
    EXPECT_EQ(entry.y, 20);
    EXPECT_EQ(entry.width, 90);
    EXPECT_EQ(entry.height, 30);
    EXPECT_TRUE(entry.opaque);
    EXPECT_EQ(atlas->pages[0].file, "a-100-0.png");
    // A picture is found only at the scale its atlas has; there is no falling back to another one.
    EXPECT_EQ(index->Holder("p.svg", 0.5f), nullptr);
    EXPECT_EQ(index->Holder("q.svg", 1.0f), nullptr);
    EXPECT_TRUE(m_problems.empty());
}

TEST_F(AtlasIndexTest, RefusesAnyValueOutOfRangeWithALineNamingIt) {
    struct Case {
        std::string text;
        std::string named;  // what the log line must show
    };
    // Each text has one fault, and the second string is the part of the message that points to it.
    // Values appear as the JSON library prints them, which is why 1e12 is expected as
    // 1000000000000.0. In the mirrored case 5 + 6 = 11 passes the page width of 10, so mirrored
    // rectangles are held to the same bounds.
    const std::vector<Case> cases = {
        {IndexWith(R"({"page": 0, "rect": [10, 20, 91, 30]})"), "[10,20,91,30]"},  // past the right edge
        {IndexWith(R"({"page": 0, "rect": [0, 0, 100, 51]})"), "[0,0,100,51]"},    // past the bottom
        {IndexWith(R"({"page": 0, "rect": [-1, 0, 10, 10]})"), "[-1,0,10,10]"},
        {IndexWith(R"({"page": 0, "rect": [0, 0, 0, 10]})"), "[0,0,0,10]"},  // empty
        {IndexWith(R"({"page": 0, "rect": [0, 0, 1e12, 10]})"), "[0,0,1000000000000.0,10]"},
        {IndexWith(R"({"page": 0, "rect": [0, 0, 10]})"), "[0,0,10]"},
        {IndexWith(R"({"page": 1, "rect": [0, 0, 10, 10]})"), "page = 1"},  // no such page
        {IndexWith(R"({"page": 0, "rect": [0, 0, 10, 10]})",
                   R"({"file": "../x.png", "width": 100, "height": 50})"),
         "../x.png"},
        {IndexWith(R"({"page": 0, "rect": [0, 0, 10, 10]})",
                   R"({"file": "a.png", "width": 9000, "height": 50})"),
         "9000"},
        {R"({"atlases": [{"name": "a", "scale": 0, "pages": [], "images": {}}]})", "scale = 0"},
        {R"({"atlases": [{"name": "a", "scale": 1, "pages": [{"file": "a.png", "width": 10, "height": 10}],
             "images": {}, "mirrored": {"p.svg": {"page": 0, "rect": [5, 5, 6, 5]}}}]})",
         "mirrored[p.svg].rect = [5,5,6,5]"},
        {R"({"atlases": 3})", "atlases = 3"},
        {"not json", "not json"},
    };
    for (const Case& c : cases) {
        // The list is shared by the whole test, so it is emptied for each case; otherwise the
        // check for exactly one line would count earlier refusals.
        m_problems.clear();
        EXPECT_FALSE(AtlasIndex::Parse(c.text, "build/atlas/index.json")) << c.text;
        ASSERT_EQ(m_problems.size(), 1U) << c.text;
        EXPECT_NE(m_problems[0].find("build/atlas/index.json"), std::string::npos) << m_problems[0];
        EXPECT_NE(m_problems[0].find(c.named), std::string::npos) << m_problems[0];
    }
}

TEST_F(AtlasIndexTest, RefusesAFileTooLargeOrMissing) {
    // One byte over the limit is enough. Spaces are not valid JSON either, so the message checked
    // below is what shows that the size was the reason.
    EXPECT_FALSE(AtlasIndex::Read(Write("index.json", std::string(AtlasIndex::kMaxFileBytes + 1, ' '))));
    EXPECT_FALSE(AtlasIndex::Read(Dir() + "/absent.json"));
    EXPECT_EQ(ProblemsMentioning("larger than 4 MiB"), 1U);
    EXPECT_EQ(ProblemsMentioning("absent.json"), 1U);
}

TEST(AtlasIndexScale, TakesTheSmallestNotSmallerThanTheTarget) {
    struct Case {
        float target;
        float chosen;
    };
    // The larger scale comes first, so the choice cannot rest on the list being in ascending
    // order. A target of 0.6 goes up to 1.0, 0.505 is close enough to stay at 0.5, and 1.5 gets
    // the largest there is.
    const std::vector<float> scales = {1.0f, 0.5f};
    const Case cases[] = {
        {0.25f, 0.5f}, {0.5f, 0.5f},  {0.505f, 0.5f},  // a few pixels over: not twice as large
        {0.6f, 1.0f},  {0.75f, 1.0f}, {1.0f, 1.0f},   {1.5f, 1.0f}, {0.0f, 0.5f}};
    for (const Case& c : cases) EXPECT_EQ(AtlasIndex::NearestScale(scales, c.target), c.chosen) << c.target;
    // With no scales to choose from the answer is 0, which is not a usable scale.
    EXPECT_EQ(AtlasIndex::NearestScale({}, 1.0f), 0.0f);
}

// The atlases of the build hold every SVG of the game at every scale, each inside its page.
TEST_F(AtlasIndexTest, TheBuildsAtlasesHoldEveryPicture) {
    const auto index = AtlasIndex::Read(std::string(FISHING_ATLAS_DIR) + "/index.json");
    ASSERT_TRUE(index);
    ASSERT_EQ(index->Scales(), (std::vector<float>{0.5f, 1.0f}));
    std::size_t pictures = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::string(FISHING_DATA_DIR) + "/art")) {
        if (entry.path().extension() != ".svg") continue;
        ++pictures;
        // The index names pictures by their path below the data folder with forward slashes, such
        // as art/fish/name.svg, so the path on disk is brought to that form.
        const std::string name = entry.path().lexically_relative(FISHING_DATA_DIR).generic_string();
        for (float scale : index->Scales()) {
            EXPECT_NE(index->Holder(name, scale), nullptr) << name << " at " << scale;
            // Fish swim both ways.
            if (name.rfind("art/fish/", 0) == 0) {
                // The third argument asks for the mirrored copy, which is stored apart from the
                // plain picture.
                EXPECT_NE(index->Holder(name, scale, true), nullptr) << name;
            }
        }
    }
    // Without a minimum count, an art folder with no pictures in it would let the loop pass
    // without checking anything.
    EXPECT_GT(pictures, 90U);
    EXPECT_TRUE(m_problems.empty());
}

}  // namespace
}  // namespace engine
