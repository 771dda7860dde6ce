#pragma once

#include "engine/core/LoadJob.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace engine {

class BackgroundLoader;

/// The scenes the game can switch to, by number, and the one background load at a time: the scene's
/// files are read and decoded on a worker thread while the current scene keeps running; once every job
/// is delivered the switch is due, and the application makes it at the start of the next frame (every
/// object of the old scene goes, the new scene is built and begun, its frame and time start at zero).
class SceneLoader {
public:
    /// Longest time per frame spent on delivering finished jobs, so the loading screen stays smooth.
    static constexpr std::chrono::microseconds kDeliveryBudget{4000};

    struct SceneEntry {
        /// The jobs of the scene's files (made on the main thread when the load starts).
        std::function<std::vector<LoadJob>()> jobs;
        /// Creates the scene's objects (main thread, in the frame of the switch).
        std::function<void()> build;
    };

    SceneLoader();
    ~SceneLoader();
    SceneLoader(const SceneLoader&) = delete;
    SceneLoader& operator=(const SceneLoader&) = delete;

    void AddScene(int index, SceneEntry entry);
    /// Starts loading scene `index` in the background; false, logged, for an unknown scene or while
    /// another load runs.
    bool LoadAsync(int index);
    /// 0 to 0.9 while loading (0.9 once every job is delivered), 1 once the scene is switched in.
    float Progress() const;
    bool Loading() const { return m_loader != nullptr; }
    /// The next frame begins the loaded scene.
    bool SwitchDue() const;
    /// Scene switches made so far.
    int Switches() const { return m_switches; }

    /// Main thread, before each frame: delivers finished jobs within the budget, or all of them, waiting
    /// for the worker, when `lockstep` (headless runs, which must replay exactly).
    void Deliver(bool lockstep);
    /// Ends a load under way, as the game quits: the worker gives up its job as soon as it can, and
    /// nothing more is delivered.
    void StopLoading();
    /// Takes the build of the loaded scene when the switch is due; empty otherwise.
    std::function<void()> TakeDueBuild();

private:
    std::map<int, SceneEntry> m_scenes;
    std::unique_ptr<BackgroundLoader> m_loader;
    std::function<void()> m_build;
    int m_switches = 0;
};

}  // namespace engine
