#pragma once

// The sample records that the save files are cross-checked with against a real .NET BinaryFormatter,
// and their JSON form: the expectation file the C# harness compares with and builds its records from.
// Shared by the interop_sample tool and the unit test on the committed .NET-written files.
//
// JSON form: one object per record, members in declaration order; ints and enums as numbers, bools
// as true/false, lists and arrays as arrays, doubles and floats as the hex string of their bits, so
// that every bit (the sign of -0.0, NaN payloads) is compared.

#include "engine/io/Resources.h"
#include "game/core/AchievementData.h"
#include "game/core/GameDataScript.h"
#include "game/economy/ArrayInfo.h"
#include "game/economy/UpgradeTables.h"
#include "game/rewards/AchievementManager.h"
#include "game/rewards/AchievementTable.h"
#include "tests/support/RecordSamples.h"

#include <nlohmann/json.hpp>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tests {

struct InteropCase {
    /// Also the folder of its files under tests/interop/reference/.
    std::string name;
    game::GameDataScript game;
    game::AchievementData achievements;
};

/// The achievement record of a player after eleven line, five hook and two offline upgrades, with
/// the depths the line reached on the way: the shipped definitions fed through the model as the
/// upgrades and the depth readout feed it. The first line tier and the first two hook tiers are
/// claimed; the second line tier, the first offline tier and the first depth tier are reached and
/// not claimed.
inline game::AchievementData ProgressedAchievements() {
    using Kind = game::PropertyTypeForAchiev;
    const engine::Resources shipped(FISHING_DATA_DIR);
    game::ArrayInfo coil(game::UpgradeItems::Coil);
    game::UpgradeTables::ReadCoil(shipped, coil);
    game::AchievementData record;
    game::AchievementManager model;
    model.Definitions = game::AchievementTable::Read(shipped);
    game::AchievementManager::AlignRecord(model.Definitions, record);
    model.achievData = &record;
    game::AchievementManager* const previous = game::AchievementManager::Instance;
    game::AchievementManager::Instance = &model;
    const auto upgrade = [&](Kind kind, int& counter, int count) {
        for (int i = 0; i < count; ++i) {
            game::AchievementManager::SetValue(kind, counter++);
            if (kind == Kind::ImproveFishingLine)
                game::AchievementManager::SetValue(
                    Kind::ReachTheDepth, coil.CurrInfo[static_cast<std::size_t>(counter) - 1].Ability);
        }
    };
    game::AchievementManager::SetValue(Kind::ReachTheDepth, coil.CurrInfo.front().Ability);
    upgrade(Kind::ImproveFishingLine, record.ImproveFishingLineIncreseNumber, 11);
    upgrade(Kind::ImproveHook, record.ImproveHookIncreseNumber, 5);
    upgrade(Kind::ImproveOffline, record.ImproveOffline, 2);
    game::AchievementManager::Instance = previous;
    // Claims take a reached tier's reward, the first ones first.
    const auto claim = [&record](Kind kind, std::size_t tiers) {
        for (game::AchievementData::AchievementDataProperties& entry : record.AchievementDataProp)
            for (std::size_t tier = 0; entry.PropertyType == kind && tier < tiers; ++tier)
                entry.NumberOfUpdates[tier].PickUpTheReward = true;
    };
    claim(Kind::ImproveFishingLine, 1);
    claim(Kind::ImproveHook, 2);
    record.AchievementWindowViewed = true;
    return record;
}

/// Each case aims at layouts the others miss:
/// - played: every field away from its default, lists with spare capacity, nine achievements
///   (capacity 16, so a run of seven nulls), five tiers each;
/// - fresh: what the data manager holds before loading, so never-filled lists sharing one empty
///   array and an empty achievement list;
/// - edges: NaN payloads, infinities, subnormals, -0.0f, a list filled to its capacity, an
///   achievement without tiers and a single null after three achievements;
/// - long: 513 achievements, so a null run longer than 255, and id lists of 1000;
/// - progressed: the achievement record the game itself keeps after some play.
inline std::vector<InteropCase> InteropCases() {
    std::vector<InteropCase> cases;
    cases.push_back({"played", PlayedGame(), AllAchievements()});
    cases.push_back({"fresh", game::GameDataScript::Fresh(), game::AchievementData()});

    InteropCase edges{"edges", game::GameDataScript::Fresh(), game::AchievementData()};
    edges.game.money = std::bit_cast<double>(std::uint64_t{0x7FF8'0000'0000'0123});
    edges.game.MoreProfit20 = std::numeric_limits<double>::infinity();
    edges.game.MoreProfit50 = std::numeric_limits<double>::denorm_min();
    edges.game.CurrentMaxProfit = -std::numeric_limits<double>::infinity();
    edges.game.accelerationTop = std::bit_cast<float>(std::uint32_t{0x7FC0'0001});
    edges.game.accelerationBottom = -0.0f;
    edges.game.requiredDistance = std::numeric_limits<float>::denorm_min();
    edges.game.currentMoneyPerSec = std::numeric_limits<float>::max();
    edges.game.RegularId = {5, 6, 7, 8};
    edges.game.RareId = {1, 2, 3, 4, 5};
    edges.game.RubbishId = {-1};
    edges.game.Tutorial = false;
    edges.achievements.AchievementDataProp = {
        {{}, game::PropertyTypeForAchiev::Empty, true},
        {{{1, 1, true, true}}, game::PropertyTypeForAchiev::CatchFirstRareFish, true},
        {{{500, 499, false, false}, {1000, 0, false, false}},
         game::PropertyTypeForAchiev::ReachTheDepth,
         false},
    };
    edges.achievements.ImproveOffline = 0;
    cases.push_back(std::move(edges));

    InteropCase longLists{"long", PlayedGame(1000), game::AchievementData()};
    for (int i = 0; i < 513; ++i) {
        longLists.achievements.AchievementDataProp.push_back(
            {{{i, i / 2, i % 2 == 0, i % 3 == 0}},
             static_cast<game::PropertyTypeForAchiev>(i % 10),
             i % 5 == 0});
    }
    cases.push_back(std::move(longLists));
    cases.push_back({"progressed", PlayedGame(), ProgressedAchievements()});
    return cases;
}

inline std::optional<InteropCase> InteropCaseNamed(std::string_view name) {
    for (InteropCase& sample : InteropCases())
        if (sample.name == name) return std::move(sample);
    return std::nullopt;
}

namespace interop {

using Json = nlohmann::ordered_json;

inline std::string HexBits(std::uint64_t bits, int digits) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%0*llX", digits, static_cast<unsigned long long>(bits));
    return text;
}

/// Adds one member per field, in the record's order.
class JsonFields {
public:
    explicit JsonFields(Json& json) : m_json(json) {}
    void operator()(const char* name, double value) {
        m_json[name] = HexBits(std::bit_cast<std::uint64_t>(value), 16);
    }
    void operator()(const char* name, float value) {
        m_json[name] = HexBits(std::bit_cast<std::uint32_t>(value), 8);
    }
    void operator()(const char* name, int value) { m_json[name] = value; }
    void operator()(const char* name, bool value) { m_json[name] = value; }
    void operator()(const char* name, const std::vector<int>& values) { m_json[name] = values; }

private:
    Json& m_json;
};

}  // namespace interop

inline interop::Json ToJson(const game::GameDataScript& record) {
    interop::Json json = interop::Json::object();
    game::GameDataScript::VisitFields(record, interop::JsonFields(json));
    return json;
}

inline interop::Json ToJson(const game::AchievementData& record) {
    using game::AchievementData;
    interop::Json json = interop::Json::object();
    interop::Json entries = interop::Json::array();
    for (const AchievementData::AchievementDataProperties& properties : record.AchievementDataProp) {
        interop::Json tiers = interop::Json::array();
        for (const AchievementData::PropData& tier : properties.NumberOfUpdates) {
            interop::Json tierJson = interop::Json::object();
            AchievementData::PropData::VisitFields(tier, interop::JsonFields(tierJson));
            tiers.push_back(std::move(tierJson));
        }
        interop::Json entry = interop::Json::object();
        entry["NumberOfUpdates"] = std::move(tiers);
        entry["PropertyType"] = static_cast<std::int32_t>(properties.PropertyType);
        entry["AchievementCompleted"] = properties.AchievementCompleted;
        entries.push_back(std::move(entry));
    }
    json["AchievementDataProp"] = std::move(entries);
    AchievementData::VisitScalarFields(record, interop::JsonFields(json));
    return json;
}

/// The expectation file of a case: {"GameDataScript": {...}, "AchievementData": {...}}.
inline interop::Json ToJson(const InteropCase& sample) {
    interop::Json json = interop::Json::object();
    json["GameDataScript"] = ToJson(sample.game);
    json["AchievementData"] = ToJson(sample.achievements);
    return json;
}

/// Where two JSON forms first differ ("path: expected X, read Y"), or nothing when they are equal.
inline std::optional<std::string> FirstDifference(const interop::Json& expected, const interop::Json& actual,
                                                  const std::string& path) {
    if (expected.type() != actual.type() || (!expected.is_structured() && expected != actual))
        return path + ": expected " + expected.dump() + ", read " + actual.dump();
    if (expected.size() != actual.size())
        return path + ": expected " + std::to_string(expected.size()) + " items, read " +
               std::to_string(actual.size());
    if (expected.is_array()) {
        for (std::size_t i = 0; i < expected.size(); ++i)
            if (auto difference =
                    FirstDifference(expected[i], actual[i], path + "[" + std::to_string(i) + "]"))
                return difference;
    } else if (expected.is_object()) {
        for (auto e = expected.begin(), a = actual.begin(); e != expected.end(); ++e, ++a) {
            if (e.key() != a.key())
                return path + ": member '" + e.key() + "' expected, '" + a.key() + "' read";
            if (auto difference = FirstDifference(e.value(), a.value(), path + "." + e.key()))
                return difference;
        }
    }
    return std::nullopt;
}

}  // namespace tests
