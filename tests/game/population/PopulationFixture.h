#pragma once

#include "engine/anim/SkeletonAnimation.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/GameControl.h"
#include "game/economy/UpgradeButtonsControl.h"
#include "game/population/FishScript.h"
#include "game/population/GenerateFishControl.h"
#include "game/population/GenerateSections.h"
#include "game/run/RodScript.h"
#include "game/run/TestInterfaceRegistration.h"
#include "game/scene/ClassWideState.h"
#include "game/scene/PopulationBuilder.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tests {

/// A play scene reduced to what the fish need: camera, screen bounds, physics, the run's registry and
/// the population built by the real builder from data/scene.json (trimmed or changed per test). The
/// scene begins and runs one frame in `Build`, so the sections exist afterwards.
class PopulationFixture : public ::testing::Test {
protected:
    using Config = game::PopulationBuilder::Config;

    PopulationFixture() : physics(t.app.GetScene(), {0.0f, -9.81f}) {
        engine::Scene& scene = t.app.GetScene();
        scene.GetServices().physics = &physics;
        t.app.Loop().AddSystem(physics);
        engine::GameObject& cameraObject = scene.Create("Main Camera");
        camera = &cameraObject.Add<engine::Camera>();
        engine::Camera::SetMain(scene, camera);
        scene.Create("GameControl").Add<game::GameControl>();
        registry = &scene.Create("Registry").Add<game::TestInterfaceRegistration>();
        game::ClassWideState::ResetForNewScene();
    }
    ~PopulationFixture() override {
        t.app.Loop().RemoveSystem(physics);
        t.app.GetScene().GetServices().physics = nullptr;
    }

    /// The "population" section of the real data/scene.json.
    static Config RealConfig() {
        std::ifstream file(std::string(FISHING_DATA_DIR) + "/scene.json");
        std::stringstream text;
        text << file.rdbuf();
        const nlohmann::json document = nlohmann::json::parse(text.str());
        return Config::Parse(document.at("population"), "scene.json.population");
    }
    /// The real configuration with `sections` regular species (the real ones repeated), `rare` rare
    /// groups and `rubbish` rubbish groups.
    static Config Sized(int sections, int fishSize, int rare, int rubbish) {
        Config config = RealConfig();
        const auto resize = [](std::vector<game::PopulationBuilder::EntryConfig>& list, int count) {
            const std::vector<game::PopulationBuilder::EntryConfig> model = list;
            list.clear();
            for (int i = 0; i < count; ++i) list.push_back(model[static_cast<std::size_t>(i) % model.size()]);
        };
        resize(config.regular, sections);
        for (auto& entry : config.regular) entry.FishSize = fishSize;
        resize(config.rare, rare);
        resize(config.rubbish, rubbish);
        return config;
    }

    void Build(const Config& config) {
        built = game::PopulationBuilder::Build(t.app.GetScene(), *registry, camera, config);
        t.app.GetScene().Begin();
        t.Frames(1);
    }
    /// One frame of one physics step.
    void Step() { t.app.RunFrame(0.02, false); }
    void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) t.app.RunFrame(1.0 / 60.0, false);
    }
    void Cast() { registry->NotifyStartCatching(); }
    void EndRun() { registry->NotifyEndCatching(); }
    void MoveCamera(float y) { camera->GetTransform().SetPosition({0.0f, y}); }

    game::GenerateSections& Sections() const { return *built.sections; }
    game::GenerateFishControl& Spawner() const { return *built.spawner; }
    /// The living fish of a list.
    static std::vector<game::FishScript*> Alive(const std::vector<engine::Ref<game::FishScript>>& list) {
        std::vector<game::FishScript*> alive;
        for (const engine::Ref<game::FishScript>& fish : list)
            if (fish) alive.push_back(fish.Get());
        return alive;
    }
    std::vector<game::FishScript*> Regular(int section) const {
        return Alive(Spawner().DictionaryWithRegularFishScript.at(section));
    }
    /// Awake means behaviour on, collider on, skeleton running and body dynamic, all together.
    static bool IsAwake(const game::FishScript& fish) {
        const bool awake = fish.Enabled();
        EXPECT_EQ(fish.CurrentCollider->Enabled(), awake);
        EXPECT_EQ(!fish.SkeletonAnim->paused, awake);
        EXPECT_EQ(!fish.CurrentRgbody2d->IsKinematic(), awake);
        return awake;
    }
    /// Sections whose regular fish are all awake; every other section must be fully asleep.
    std::vector<int> AwakeSections() const {
        std::vector<int> awake;
        for (int s = 0; s < static_cast<int>(game::GenerateSections::TotalSections.size()); ++s) {
            int count = 0;
            for (const game::FishScript* fish : Regular(s)) count += IsAwake(*fish) ? 1 : 0;
            EXPECT_TRUE(count == 0 || count == static_cast<int>(Regular(s).size()))
                << "section " << s << " half awake";
            if (count > 0) awake.push_back(s);
        }
        return awake;
    }

    GameFixture t;
    engine::PhysicsWorld physics;
    engine::Camera* camera = nullptr;
    game::TestInterfaceRegistration* registry = nullptr;
    game::PopulationBuilder::Result built;
};

}  // namespace tests
