/*
 * Builds the play scene over an emptied data folder and steps it by a fixed frame time, so that a
 * benchmark measures from a repeatable point. A caller constructs the rig, runs some frames,
 * starts the deep run, measures, and reports last, because the report reads the scene as it then
 * stands.
 */
#include "PlaySceneRig.h"

#include "engine/core/GameObject.h"
#include "engine/io/Resources.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/DataManagerScript.h"
#include "game/population/GenerateSections.h"
#include "game/run/CheckCatch.h"
#include "game/run/RodScript.h"
#include "game/run/TestInterfaceRegistration.h"
#include "game/scene/PlaySceneBuilder.h"
#include "game/scene/SceneConfig.h"

#include "AllocationCounter.h"
#include "ResidentMemory.h"

#include <filesystem>

namespace bench {
namespace {

// Removes what an earlier run left, so that no old save affects the scene. It runs in the
// constructor's initialiser list, before the platform receives the path.
std::string FreshFolder(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(folder);
    return folder.string();
}

}  // namespace

PlaySceneRig::PlaySceneRig(const std::string& folder, engine::Renderer* renderer)
    : m_platform(FreshFolder(folder), {}), m_app(m_platform, m_clock, {FISHING_DATA_DIR, 1, 0.02f}) {
    if (renderer) m_app.SetRenderer(*renderer);
    const engine::Resources resources(FISHING_DATA_DIR);
    const game::SceneConfig config = game::SceneConfig::Parse(*resources.LoadText("scene"), "scene.json");
    game::PlaySceneBuilder(m_app, config).Build();
}

void PlaySceneRig::Frames(int count, bool draw) {
    for (int i = 0; i < count; ++i) m_app.RunFrame(kFrame, draw);
}

void PlaySceneRig::StartDeepRun(bool draw) {
    game::DataManagerScript::Instance()->GameData.Tutorial = false;
    game::RodScript& rod = *m_app.GetScene().Find("Rod")->Get<game::RodScript>();
    // The last index: five sections give 4. The list has to be filled by now, as an empty one
    // would give -1.
    game::RodScript::CurrentSection = static_cast<int>(game::GenerateSections::TotalSections.size()) - 1;
    rod.AvailableNumberOfFish = 1000;
    rod.InterfaceRegistration->NotifyStartCatching();
    // Four seconds of game time at 60 frames a second, after which every section is enabled and
    // given another half second.
    Frames(240, draw);
    auto* sections = m_app.GetScene().FindComponent<game::GenerateSections>();
    for (std::size_t s = 0; s < game::GenerateSections::TotalSections.size(); ++s)
        sections->EnableFishComponents(static_cast<int>(s));
    Frames(30, draw);
}

void PlaySceneRig::MeasureFrames(benchmark::State& state, bool draw) {
    // Read after the setup, so that building the scene and the cast are not counted.
    const std::size_t before = AllocationCounter::Count();
    std::int64_t frames = 0;
    for (auto _ : state) {
        m_app.RunFrame(kFrame, draw);
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(AllocationCounter::Count() - before) / static_cast<double>(frames);
    state.counters["rss_MB"] = ResidentMemory::Megabytes();
}

void PlaySceneRig::ReportRun(benchmark::State& state) {
    const game::RodScript& rod = *m_app.GetScene().Find("Rod")->Get<game::RodScript>();
    state.counters["rodY"] = rod.GetTransform().Position().y;
    state.counters["climbing"] = rod.StartMovementRod ? 1.0 : 0.0;
    state.counters["caught"] = game::CheckCatch::AmountCaught;
    // The counter is left out when the scene has no physics world.
    if (const engine::PhysicsWorld* physics = m_app.GetScene().GetServices().physics)
        state.counters["awake_bodies"] = physics->AwakeBodyCount();
}

}  // namespace bench
