#include "game/core/BinaryFormatter.h"
#include "tests/interop/InteropCases.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The files under tests/interop/reference/ were written by a real .NET BinaryFormatter (Mono's, which
// runs the .NET Framework's own serializer) from the interop samples; tests/interop/run-interop.sh
// writes them afresh. They keep the reader honest about real .NET output on machines without Mono.
namespace {

using game::BinaryFormatter;
using tests::InteropCase;

std::vector<std::uint8_t> ReferenceFile(const InteropCase& sample, const std::string& file) {
    const std::string bytes =
        tests::ReadFile(std::string(FISHING_TEST_DIR) + "/interop/reference/" + sample.name + "/" + file);
    return {bytes.begin(), bytes.end()};
}

/// Where two byte strings first differ, for a message that a dump of two vectors would bury.
std::optional<std::string> FirstDifferentByte(const std::vector<std::uint8_t>& expected,
                                              const std::vector<std::uint8_t>& actual) {
    for (std::size_t i = 0; i < expected.size() && i < actual.size(); ++i)
        if (expected[i] != actual[i])
            return "byte " + std::to_string(i) + ": .NET wrote " + std::to_string(expected[i]) +
                   ", we write " + std::to_string(actual[i]);
    if (expected.size() != actual.size())
        return ".NET wrote " + std::to_string(expected.size()) + " bytes, we write " +
               std::to_string(actual.size());
    return std::nullopt;
}

class ReferenceFilesTest : public testing::TestWithParam<InteropCase> {};

TEST_P(ReferenceFilesTest, DotNetFilesReadBackAsTheSample) {
    const InteropCase& sample = GetParam();
    const BinaryFormatter formatter;
    const std::vector<std::uint8_t> gameBytes = ReferenceFile(sample, "SaveGame.ass");
    const std::vector<std::uint8_t> achievementBytes = ReferenceFile(sample, "SaveAchiev.ass");
    ASSERT_FALSE(gameBytes.empty() || achievementBytes.empty())
        << "reference files of " << sample.name << " missing";

    const auto game = formatter.DeserializeGameData(gameBytes);
    ASSERT_TRUE(game) << game.Message();
    // Compared through the bits of every number, so NaN payloads and -0.0 count.
    EXPECT_EQ(
        tests::FirstDifference(tests::ToJson(sample.game), tests::ToJson(game.Value()), "GameDataScript"),
        std::nullopt);

    const auto achievements = formatter.DeserializeAchievements(achievementBytes);
    ASSERT_TRUE(achievements) << achievements.Message();
    EXPECT_EQ(tests::FirstDifference(tests::ToJson(sample.achievements), tests::ToJson(achievements.Value()),
                                     "AchievementData"),
              std::nullopt);
}

// Our writer copies the reference layout (ids, record order, metadata reuse, list capacities), so
// for lists filled one Add at a time its output is the .NET output byte for byte.
TEST_P(ReferenceFilesTest, OurWriterLaysTheSampleOutAsDotNetDoes) {
    const InteropCase& sample = GetParam();
    const BinaryFormatter formatter;
    const auto game = formatter.Serialize(sample.game);
    const auto achievements = formatter.Serialize(sample.achievements);
    ASSERT_TRUE(game && achievements);
    EXPECT_EQ(FirstDifferentByte(ReferenceFile(sample, "SaveGame.ass"), game.Value()), std::nullopt);
    EXPECT_EQ(FirstDifferentByte(ReferenceFile(sample, "SaveAchiev.ass"), achievements.Value()),
              std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Samples, ReferenceFilesTest, testing::ValuesIn(tests::InteropCases()),
                         [](const testing::TestParamInfo<InteropCase>& testCase) {
                             return testCase.param.name;
                         });

}  // namespace
