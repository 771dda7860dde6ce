#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "game/scene/SceneConfig.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using game::SceneConfig;

/// Parses `text` as scene.json, with the log lines written meanwhile in `logged`.
SceneConfig Parsed(const std::string& text, std::string& logged) {
    engine::Log::Force(true);
    engine::Log::SetSink(
        [&logged](engine::Log::Level, std::string_view line) { logged += std::string(line) + "\n"; });
    SceneConfig config = SceneConfig::Parse(text, "scene.json");
    engine::Log::SetSink(nullptr);
    engine::Log::ClearForce();
    return config;
}

nlohmann::json Shipped() {
    return nlohmann::json::parse(*engine::Resources(FISHING_DATA_DIR).LoadText("scene"));
}

TEST(SceneConfigTest, EveryNumberOfTheShippedFileHasARangeAndLiesInIt) {
    std::string logged;
    (void)Parsed(Shipped().dump(), logged);
    EXPECT_EQ(logged.find("no range"), std::string::npos) << logged;
    EXPECT_EQ(logged.find("is outside"), std::string::npos) << logged;
}

TEST(SceneConfigTest, ANumberOutsideItsRangeIsRefusedWithItsPathAndTheDefaultIsKept) {
    const SceneConfig defaults;
    struct Case {
        nlohmann::json::json_pointer where;
        nlohmann::json value;
        std::string logged;
        bool (*kept)(const SceneConfig& config, const SceneConfig& defaults);
    };
    const Case cases[] = {
        {"/camera/orthographicSize"_json_pointer, 1e308,
         "config scene.json.camera.orthographicSize: 1e+308 is outside [0.5, 100], using the default 5",
         [](const SceneConfig& c, const SceneConfig& d) { return c.cameraSize == d.cameraSize; }},
        {"/run/rod/SpeedOfTheThrowDown"_json_pointer, -15,
         "config scene.json.run.rod.SpeedOfTheThrowDown: -15 is outside [0.001, 1000], using the default 15",
         [](const SceneConfig& c, const SceneConfig& d) {
             return c.run.SpeedOfTheThrowDown == d.run.SpeedOfTheThrowDown;
         }},
        {"/run/hook/size"_json_pointer,
         {0.22, -0.38},
         "config scene.json.run.hook.size: -0.38 is outside [0.001, 1000], using the default [0.22, 0.38]",
         [](const SceneConfig& c, const SceneConfig& d) { return c.run.hookSize.y == d.run.hookSize.y; }},
        {"/dressing/frogs/1/scale"_json_pointer, 1e9,
         "config scene.json.dressing.frogs[1].scale: 1e+09 is outside [-100, 100], using the default 1",
         [](const SceneConfig& c, const SceneConfig&) { return c.dressing.frogs.at(1).scale == 1.0f; }},
        {"/population/spawner/Row"_json_pointer, 0,
         "config scene.json.population.spawner.Row: 0 is outside [1, 100], using the default 3",
         [](const SceneConfig& c, const SceneConfig& d) { return c.population.Row == d.population.Row; }},
        {"/population/regular/0/FishSize"_json_pointer, 100000,
         "config scene.json.population.regular[0].FishSize: 100000 is outside [0, 256], using the default 0",
         [](const SceneConfig& c, const SceneConfig&) { return c.population.regular.at(0).FishSize == 0; }},
        {"/ads/fillRate"_json_pointer, 1.5,
         "config scene.json.ads.fillRate: 1.5 is outside [0, 1], using the default 1",
         [](const SceneConfig& c, const SceneConfig& d) { return c.ads.fillRate == d.ads.fillRate; }},
    };
    for (const Case& c : cases) {
        nlohmann::json document = Shipped();
        document[c.where] = c.value;
        std::string logged;
        const SceneConfig config = Parsed(document.dump(), logged);
        EXPECT_EQ(logged, c.logged + "\n") << c.where;
        EXPECT_TRUE(c.kept(config, defaults)) << c.where;
    }
}

}  // namespace
