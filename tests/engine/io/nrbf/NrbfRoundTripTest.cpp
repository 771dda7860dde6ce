/*
 * Each test builds a graph from a fixture or from BuildAllKinds, passes it through RoundTrip and
 * checks what comes back. The two save records are read out into fixture structs again and
 * compared as whole values. The last test stays on the graph itself, because raw bit patterns and
 * shared objects would be lost in a plain value comparison.
 */
#include "engine/io/nrbf/NrbfReader.h"
#include "engine/io/nrbf/NrbfWriter.h"
#include "tests/engine/io/nrbf/NrbfTestData.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

namespace engine::nrbf {
namespace {

using nrbf_test::Bytes;

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Writes, reads back, checks the graphs agree and that writing what was read gives the same
// bytes again; returns the graph read back.
Graph RoundTrip(const Graph& graph) {
    // A failed write or read records a failure and yields an empty Graph. EXPECT is used because
    // gtest's fatal ASSERT macros only compile in functions returning void.
    Result<Bytes> bytes = NrbfWriter().Write(graph);
    EXPECT_TRUE(bytes.Ok()) << (bytes.Ok() ? "" : bytes.Message());
    if (!bytes.Ok()) return Graph();
    Result<Graph> read = NrbfReader().Read(bytes.Value());
    EXPECT_TRUE(read.Ok()) << (read.Ok() ? "" : read.Message());
    if (!read.Ok()) return Graph();
    Result<void> same = Graph::Compare(graph, read.Value());
    EXPECT_TRUE(same.Ok()) << (same.Ok() ? "" : same.Message());
    Result<Bytes> again = NrbfWriter().Write(read.Value());
    EXPECT_TRUE(again.Ok() && again.Value() == bytes.Value()) << "second write differs";
    return std::move(read).Value();
}

TEST(NrbfRoundTripTest, AchievementRecordWithEveryShape) {
    nrbf_test::AchievementsFixture record;
    record.windowViewed = true;
    record.allComplete = true;
    record.fishingLineNumber = kMin;
    record.hookNumber = kMax;
    record.offlineNumber = -1;
    // Entry counts past one capacity step (4, 8, 16) leave a null tail of 4 in the backing array.
    for (std::int32_t entry = 0; entry < 12; ++entry) {
        nrbf_test::Achievement achievement;
        // PropertyKind has a fixed 32-bit underlying type, so values without an enumerator are
        // valid here: entry 2 stores 2 and entry 1 stores kMax - 1.
        achievement.propertyType =
            static_cast<nrbf_test::PropertyKind>(entry % 2 == 0 ? entry : kMax - entry);
        achievement.completed = entry % 3 == 0;
        // The tier count cycles from 0 to 5, so entries 0 and 6 have no tiers. Entry 2 gets {kMin,
        // 0, false, true} and {1000, kMax, true, false}.
        for (std::int32_t tier = 0; tier < entry % 6; ++tier) {
            achievement.tiers.push_back(
                {tier == 0 ? kMin : tier * 1000, tier == 1 ? kMax : -tier, tier % 2 == 1, tier % 2 == 0});
        }
        record.entries.push_back(std::move(achievement));
    }
    Result<nrbf_test::AchievementsFixture> read =
        nrbf_test::ReadAchievements(RoundTrip(nrbf_test::BuildAchievements(record)));
    ASSERT_TRUE(read.Ok()) << read.Message();
    EXPECT_EQ(read.Value(), record);

    // A default record has no entries, which covers a list of length zero.
    nrbf_test::AchievementsFixture empty;
    Result<nrbf_test::AchievementsFixture> readEmpty =
        nrbf_test::ReadAchievements(RoundTrip(nrbf_test::BuildAchievements(empty)));
    ASSERT_TRUE(readEmpty.Ok()) << readEmpty.Message();
    EXPECT_EQ(readEmpty.Value(), empty);
}

TEST(NrbfRoundTripTest, GameStateRecordWithExtremeValues) {
    nrbf_test::GameStateFixture record;
    record.money = -1.7976931348623157e308;
    record.moreProfit20 = -0.0;
    record.moreProfit50 = std::numeric_limits<double>::denorm_min();
    record.currentMaxProfit = 1e-300;
    record.accelerationTop = -0.0f;
    record.accelerationBottom = -3.25f;
    record.requiredDistance = std::numeric_limits<float>::max();
    record.currentMoneyPerSec = -std::numeric_limits<float>::denorm_min();
    record.currDepthDefault = kMin;
    record.adDisplayBorder = kMax;
    record.tutorial = false;
    record.repeatAlertAnimationInHomes = true;
    // The ids run from -300000 to 7611081 and turn positive at i = 38, so both signs occur in one
    // long list.
    for (std::int32_t i = 0; i < 1000; ++i) record.regularId.push_back(i * 7919 - 300000);
    record.rareId = {kMin, kMax, 0, -1};  // exactly one capacity step: no unused slot
    record.rubbishId = {kMax};
    record.museumsRegular = {5, 4, 3, 2, 1};
    Result<nrbf_test::GameStateFixture> read =
        nrbf_test::ReadGameState(RoundTrip(nrbf_test::BuildGameState(record)));
    ASSERT_TRUE(read.Ok()) << read.Message();
    EXPECT_EQ(read.Value(), record);
    // The defaulted operator== treats -0.0 and 0.0 as equal, so a lost sign would pass the
    // comparison above; only signbit shows it.
    EXPECT_TRUE(std::signbit(read.Value().moreProfit20));
    EXPECT_TRUE(std::signbit(read.Value().accelerationTop));
}

// Returns 0 after recording a failure when the member is absent or not primitive. The patterns
// expected below are all non-zero, so 0 cannot match one by accident.
std::uint64_t BitsOf(const ClassObject& object, std::string_view member) {
    const Value* value = object.Find(member);
    const Primitive* primitive = value != nullptr ? value->PrimitiveValue() : nullptr;
    EXPECT_NE(primitive, nullptr) << member;
    return primitive != nullptr ? primitive->Bits() : 0;
}

// Returns the address rather than the text, so that callers can test whether two members hold the
// same string object and not merely equal characters.
const std::string* StringOf(const Value* value) {
    return value != nullptr ? value->StringValue() : nullptr;
}

TEST(NrbfRoundTripTest, EveryRecordKindKeepsItsBitsAndSharing) {
    const Graph read = RoundTrip(nrbf_test::BuildAllKinds());
    const ClassObject& root = *read.GetClass(read.Root()).Value();
    const ClassObject& primitives = *read.ResolveClass(*root.FindMember("primitives").Value()).Value();
    EXPECT_EQ(BitsOf(primitives, "b"), 0x02u);  // kept, and reads as true
    EXPECT_TRUE(primitives.GetBool("b").Value());
    // A NaN compares unequal even to itself, so its payload 0x1234 can only be checked through the
    // bits.
    EXPECT_EQ(BitsOf(primitives, "nan"), 0x7FF8'0000'0000'1234u);
    EXPECT_EQ(BitsOf(primitives, "negativeZero"), 0x8000'0000u);
    // One string object reached from three places stays one object.
    const ArrayObject& objects = *read.ResolveArray(*root.FindMember("objects").Value()).Value();
    const ArrayObject& texts = *read.ResolveArray(*root.FindMember("texts").Value()).Value();
    const std::string* again = StringOf(root.Find("again"));
    ASSERT_NE(again, nullptr);
    // The indexes follow the order of the items in BuildAllKinds: the shared string is item 1 of
    // objects and item 2 of texts.
    EXPECT_EQ(again, objects.At(1).StringValue());
    EXPECT_EQ(again, texts.At(2).StringValue());
    EXPECT_NE(StringOf(root.Find("title")), again);
    // Both members were given the reference to the first node of the cycle, so they must still
    // name one object after reading.
    EXPECT_EQ(root.GetReference("ring").Value(), root.GetReference("sameRing").Value());
}

}  // namespace
}  // namespace engine::nrbf
