/*
 * Holds the table of scenes and carries one load from request to switch. LoadAsync stores the
 * scene's build function and starts a loader, Deliver is called frame by frame until the loader is
 * done, and TakeDueBuild then hands the build function over. The existence of the loader is what
 * marks a load as running.
 */
#include "engine/app/SceneLoader.h"

#include "engine/core/Log.h"
#include "engine/io/BackgroundLoader.h"

#include <string>
#include <utility>

namespace engine {
namespace {

// Like the engines whose loading screens expect it: a load reports at most 0.9 until its scene is in.
constexpr float kProgressBeforeSwitch = 0.9f;

}  // namespace

SceneLoader::SceneLoader() = default;
SceneLoader::~SceneLoader() = default;

void SceneLoader::AddScene(int index, SceneEntry entry) {
    m_scenes[index] = std::move(entry);
}

bool SceneLoader::LoadAsync(int index) {
    const auto found = m_scenes.find(index);
    if (found == m_scenes.end()) {
        Log::Error("scene loading: no scene number " + std::to_string(index) + " in the build");
        return false;
    }
    if (m_loader) {
        Log::Warning("scene loading: scene " + std::to_string(index) + " asked for while another loads");
        return false;
    }
    m_build = found->second.build;
    // A scene entry without a job function gets an empty job list.
    m_loader = std::make_unique<BackgroundLoader>(found->second.jobs ? found->second.jobs()
                                                                     : std::vector<LoadJob>{});
    return true;
}

float SceneLoader::Progress() const {
    // With no load running, the switch count tells a game still in its first scene (0) from one
    // that has switched (1).
    if (!m_loader) return m_switches > 0 ? 1.0f : 0.0f;
    return m_loader->Progress() * kProgressBeforeSwitch;
}

bool SceneLoader::SwitchDue() const {
    return m_loader && m_loader->Done();
}

void SceneLoader::Deliver(bool lockstep) {
    if (!m_loader || m_loader->Done()) return;
    if (lockstep)
        m_loader->DeliverAll();
    else
        m_loader->Deliver(kDeliveryBudget);
}

void SceneLoader::StopLoading() {
    m_loader.reset();
    m_build = {};
}

std::function<void()> SceneLoader::TakeDueBuild() {
    if (!SwitchDue()) return {};
    // The loader and the stored build are cleared before the caller runs the build, so the new
    // scene may itself start another load.
    m_loader.reset();
    ++m_switches;
    return std::exchange(m_build, {});
}

}  // namespace engine
