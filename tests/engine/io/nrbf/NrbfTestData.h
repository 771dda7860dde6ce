#pragma once

#include "engine/io/nrbf/Nrbf.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// Shared fixtures of the save-format tests: byte helpers, two streams written by the .NET
// BinaryFormatter itself, and the two save records with a builder and a reader each, written
// the way the game's mapping code is meant to use the nrbf API.
namespace nrbf_test {

inline constexpr std::string_view kLibrary =
    "FishingGameCore, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

/// Hex digits; whitespace is ignored.
std::vector<std::uint8_t> FromHex(std::string_view hex);
std::vector<std::uint8_t> FromBase64(std::string_view base64);
std::string ToHex(const std::vector<std::uint8_t>& bytes);

/// Pieces for hand-made streams.
using Bytes = std::vector<std::uint8_t>;
Bytes Cat(std::initializer_list<Bytes> parts);
Bytes Le32(std::int32_t value);
/// A LengthPrefixedString.
Bytes Lps(std::string_view text);
/// SerializationHeaderRecord with that root id, HeaderId -1, version 1.0.
Bytes Header(std::int32_t rootId = 1);
Bytes Library(std::int32_t id, std::string_view name);
/// ClassWithMembersAndTypes of library 2 whose members are all Int32: the record up to its
/// member values.
Bytes Int32Class(std::int32_t id, std::string_view name, std::initializer_list<std::string_view> members);

/// Streams the .NET BinaryFormatter wrote for the two records (values below).
std::vector<std::uint8_t> AchievementsByReferenceWriter();
std::vector<std::uint8_t> GameStateByReferenceWriter();

struct Tier {
    std::int32_t neededValue = 0;
    std::int32_t progress = 0;
    bool pickUpTheReward = false;
    bool unlocked = false;
    friend bool operator==(const Tier&, const Tier&) = default;
};

enum class PropertyKind : std::int32_t {
    Empty = 0,
    ImproveFishingLine = 3,
    ReachTheDepth = 6,
    CatchFirstRareFish = 7
};

struct Achievement {
    std::vector<Tier> tiers;
    PropertyKind propertyType = PropertyKind::Empty;
    bool completed = false;
    friend bool operator==(const Achievement&, const Achievement&) = default;
};

struct AchievementsFixture {
    std::vector<Achievement> entries;
    bool windowViewed = false;
    bool allComplete = false;
    std::int32_t fishingLineNumber = 1;
    std::int32_t hookNumber = 1;
    std::int32_t offlineNumber = 1;
    friend bool operator==(const AchievementsFixture&, const AchievementsFixture&) = default;
};

/// The values of AchievementsByReferenceWriter().
AchievementsFixture ReferenceAchievements();
engine::nrbf::Graph BuildAchievements(const AchievementsFixture& record);
engine::nrbf::Result<AchievementsFixture> ReadAchievements(const engine::nrbf::Graph& graph);

struct GameStateFixture {
    double money = 0;
    std::int32_t currDepthDefault = 10;
    std::int32_t currentSection = 0;
    std::int32_t stepForDepth = 1;
    std::int32_t availableNumberOfFish = 5;
    std::int32_t totalSpawnSections = 0;
    std::int32_t currHookQuantityDefault = 0;
    float accelerationTop = 1;
    float accelerationBottom = 1;
    float requiredDistance = 4;
    std::int32_t fishingLineState = 0;
    bool fishingLineProductsBuyed = false;
    std::int32_t hookState = 0;
    bool hookProductsBuyed = false;
    std::int32_t offlineEarningState = 0;
    bool offlineProductsBuyed = false;
    float currentMoneyPerSec = 1;
    std::vector<std::int32_t> museumsRegular;
    std::vector<std::int32_t> regularFishNotViewed;
    std::vector<std::int32_t> rareFishNotViewed;
    std::vector<std::int32_t> rubbishNotViewed;
    std::int32_t everyNTimesOnStart = 10;
    std::int32_t everyThreeThrows = 3;
    std::int32_t everyFiveThrows = 5;
    bool everyNTimesOnStartIsDone = false;
    std::int32_t adDisplayBorder = 300;
    bool disableAllAds = false;
    std::int32_t totalBonusForAGoodBuy = 0;
    double moreProfit20 = 0;
    double moreProfit50 = 0;
    std::int32_t lastBuyIndex = 0;
    std::int32_t hookSkin = 0;
    bool tutorial = true;
    std::int32_t identifierForPush = 0;
    double currentMaxProfit = 0;
    bool pushInitialize = false;
    std::vector<std::int32_t> regularId;
    std::vector<std::int32_t> rareId;
    std::vector<std::int32_t> rubbishId;
    bool isTheRegularFishViewed = false;
    bool isTheRareFishViewed = false;
    bool isTheRubbishFishViewed = false;
    bool repeatAlertAnimationInHomes = false;
    friend bool operator==(const GameStateFixture&, const GameStateFixture&) = default;
};

/// The values of GameStateByReferenceWriter().
GameStateFixture ReferenceGameState();
engine::nrbf::Graph BuildGameState(const GameStateFixture& record);
engine::nrbf::Result<GameStateFixture> ReadGameState(const engine::nrbf::Graph& graph);

/// One graph using every record kind the reader and writer support beyond the save records:
/// strings (shared and not), object[] and string[] with mixed items, typed primitives in
/// object slots, rectangular, offset and jagged arrays, every fixed-width primitive, a
/// reference cycle and an object shared by two members.
engine::nrbf::Graph BuildAllKinds();
/// A small record of every common member kind: int, float, double, bool, string, null and a List<int>.
engine::nrbf::Graph BuildSmallRecord();

}  // namespace nrbf_test
