#include "engine/app/Application.h"

#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/FreedMemory.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/RectMask.h"

#include <cstdio>
#include <ctime>

namespace engine {
namespace {

nlohmann::json DumpSettings(const SettingsStore& settings) {
    nlohmann::json prefs = nlohmann::json::object();
    for (const auto& entry : settings.Values())
        std::visit([&prefs, &entry](const auto& v) { prefs[entry.first] = v; }, entry.second);
    return prefs;
}

}  // namespace

/// Moves the sound service's time on by each frame's real duration.
class Application::AudioClock final : public FrameSystem {
public:
    AudioClock(Audio& audio, const Time& time) : m_audio(audio), m_time(time) {}
    void OnUpdate(float /*deltaTime*/) override { m_audio.Advance(m_time.UnscaledDeltaTime()); }

private:
    Audio& m_audio;
    const Time& m_time;
};

Application::Application(Platform& platform, Clock& clock, Config config)
    : m_platform(platform),
      m_clock(clock),
      m_loop(m_scene, &m_input),
      m_resources(std::move(config.resourceRoot)),
      m_settings(platform.DataFolder() + "settings.json"),
      m_taps(m_scene, m_input),
      m_physics(std::make_unique<PhysicsWorld>(m_scene)),
      m_seed(config.seed) {
    m_scene.GetRandom().Seed(m_seed);
    m_scene.GetTime().SetFixedDeltaTime(config.fixedStep);
    Services& services = m_scene.GetServices();
    services.input = &m_input;
    services.clock = &m_clock;
    services.settings = &m_settings;
    services.resources = &m_resources;
    services.platform = &m_platform;
    services.physics = m_physics.get();
    services.sceneLoader = &m_sceneLoader;
    m_loop.AddSystem(*m_physics);
    m_loop.AddSystem(m_taps);
    m_taps.SetWorldPicker([this](Vec2 world) { return m_physics->PickAt(world); });
    m_scene.MakeCurrent();
}

Application::~Application() {
    // Components remove their bodies from the world as they go: the objects go before the world.
    m_scene.UnloadAll();
}

bool Application::SwitchSceneIfDue() {
    const std::function<void()> build = m_sceneLoader.TakeDueBuild();
    if (!build) return false;
    // Everything of the old scene goes, persistent objects too: singletons that it made on the way
    // (the records, the language) are made again, once, by the new one.
    m_scene.UnloadAll();
    m_scene.StartAnew();
    // Each scene draws from the seeded sequence from its start, however long the one before it ran.
    m_scene.GetRandom().Seed(m_seed);
    m_loop.StartAnew();
    build();
    // The old scene and the load's decoded files are gone: what they freed goes back to the system.
    FreedMemory::ReturnToSystem();
    return true;
}

void Application::SetRenderer(Renderer& renderer) {
    if (m_sceneRenderer) m_loop.RemoveSystem(*m_sceneRenderer);
    m_renderer = &renderer;
    m_scene.GetServices().renderer = &renderer;
    m_sceneRenderer = std::make_unique<SceneRenderer>(m_scene, renderer);
    m_sceneRenderer->SetClipSource(RectMask::ClipOf);
    m_loop.AddSystem(*m_sceneRenderer);
}

void Application::RenderNow() {
    if (m_sceneRenderer) m_sceneRenderer->RenderNow();
}

void Application::SetHttp(HttpClient& http) {
    m_scene.GetServices().http = &http;
}

void Application::SetImages(PixelImageLoader& images) {
    m_scene.GetServices().images = &images;
}

bool Application::RunFrame(double realSeconds, bool draw) {
    if (!SwitchSceneIfDue()) m_sceneLoader.Deliver(m_lockstepLoading);
    if (!m_loop.RunFrame(realSeconds, draw)) return false;
    if (!m_platform.QuitRequested()) return true;
    Shutdown();
    return false;
}

void Application::Pause(bool paused) {
    // Sound stops with the app in the background and comes back with it.
    if (Audio* audio = m_scene.GetServices().audio) audio->SetApplicationPaused(paused);
    m_scene.SendApplicationPause(paused);
}

void Application::Focus(bool focused) {
    m_focused = focused;
    m_scene.SendApplicationFocus(focused);
}

void Application::Shutdown() {
    if (m_shutDown) return;
    m_shutDown = true;
    if (m_focused) Focus(false);
    // Paused once more even when it already is: a minimised window keeps running frames, and what
    // they changed since that pause must be saved too.
    Pause(true);
    m_scene.SendApplicationQuit();
}

void Application::SetAudio(Audio& audio) {
    if (m_audioClock) m_loop.RemoveSystem(*m_audioClock);
    m_scene.GetServices().audio = &audio;
    m_audioClock = std::make_unique<AudioClock>(audio, m_scene.GetTime());
    m_loop.AddSystem(*m_audioClock);
}

nlohmann::json Application::DumpState() const {
    nlohmann::json state;
    state["frame"] = m_scene.GetTime().FrameCount();
    state["time"] = m_scene.GetTime().GameTime();
    state["clock"] = Clock::Format(m_clock.LocalNow());
    state["prefs"] = DumpSettings(m_settings);
    m_state.WriteTo(state);
    return state;
}

}  // namespace engine
