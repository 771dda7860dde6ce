#pragma once

#include "engine/app/FrameLoop.h"
#include "engine/app/SceneLoader.h"
#include "engine/app/StateRegistry.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/io/Resources.h"
#include "engine/io/SettingsStore.h"
#include "engine/ui/TapDispatcher.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Audio;
class Clock;
class HttpClient;
class PhysicsWorld;
class PixelImageLoader;
class Platform;
class Renderer;
class SceneRenderer;

/// Everything one run of the game owns, whichever backend drives it: the scene and its frame loop,
/// input, the settings store, resources, and the services that the backend provides (platform,
/// clock, renderer). Backends feed events and call `RunFrame`; the game assembles the scene.
class Application {
public:
    struct Config {
        std::string resourceRoot;  ///< the game's data/ folder
        std::uint32_t seed = 1;
        float fixedStep = 0.02f;
    };

    Application(Platform& platform, Clock& clock, Config config);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    Scene& GetScene() { return m_scene; }
    FrameLoop& Loop() { return m_loop; }
    Input& GetInput() { return m_input; }
    SettingsStore& Settings() { return m_settings; }
    Resources& GetResources() { return m_resources; }
    Platform& GetPlatform() { return m_platform; }
    Clock& GetClock() { return m_clock; }
    TapDispatcher& Taps() { return m_taps; }
    PhysicsWorld& Physics() { return *m_physics; }
    StateRegistry& State() { return m_state; }
    SceneLoader& Scenes() { return m_sceneLoader; }
    /// Background loads deliver everything before each frame, waiting for the worker: a run whose
    /// frames must replay exactly (headless) sets it.
    void SetLockstepLoading(bool lockstep) { m_lockstepLoading = lockstep; }

    /// Attaches the renderer that frames are drawn with (the window's, or an off-screen one).
    void SetRenderer(Renderer& renderer);
    bool HasRenderer() const { return m_sceneRenderer != nullptr; }
    /// Draws the scene now (outside the frame loop), for screenshots of the current frame.
    void RenderNow();
    Renderer* GetRenderer() { return m_renderer; }
    void SetHttp(HttpClient& http);
    /// Reads pictures that the game edits pixel by pixel.
    void SetImages(PixelImageLoader& images);
    /// The sound service; its time moves with the frames.
    void SetAudio(Audio& audio);

    /// One frame of the loop, a scene whose load has finished switched in first (so this is its first
    /// frame); a quit that the game or the platform asked for during it ends the session (`Shutdown`).
    /// False when the application must end: nothing more is run.
    bool RunFrame(double realSeconds, bool draw);
    /// Switches the loaded scene in now, if its load has finished: built and begun, no frame run yet.
    bool SwitchSceneIfDue();
    void Pause(bool paused);
    void Focus(bool focused);
    /// Ends the session the way a phone does: focus lost, then pause (so every pause handler
    /// saves, even in a game that was paused already), then quit. Runs once, whichever way the game
    /// ends; the backend stops after it.
    void Shutdown();
    bool IsShutDown() const { return m_shutDown; }
    /// Whether the game has the player's focus (false from a lost focus until it comes back).
    bool IsFocused() const { return m_focused; }

    /// frame, time, clock, prefs and every registered section.
    nlohmann::json DumpState() const;

private:
    Platform& m_platform;
    Clock& m_clock;
    Scene m_scene;
    Input m_input;
    FrameLoop m_loop;
    Resources m_resources;
    SettingsStore m_settings;
    TapDispatcher m_taps;
    std::unique_ptr<PhysicsWorld> m_physics;
    class AudioClock;
    std::unique_ptr<AudioClock> m_audioClock;
    StateRegistry m_state;
    SceneLoader m_sceneLoader;
    std::uint32_t m_seed;
    bool m_lockstepLoading = false;
    Renderer* m_renderer = nullptr;
    std::unique_ptr<SceneRenderer> m_sceneRenderer;
    bool m_focused = true;
    bool m_shutDown = false;
};

}  // namespace engine
