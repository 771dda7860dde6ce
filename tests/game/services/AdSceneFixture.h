#pragma once

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIRect.h"
#include "game/core/ConstantsManager.h"
#include "game/services/CheckInternetConnection.h"
#include "game/ui/AudioManager.h"
#include "game/ui/EventManager_Window.h"
#include "game/ui/UIControl.h"
#include "sdk/ads/SimulatedAdNetwork.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace tests {

/// Only the music of an audio service, with a count of what was asked of it: a restarted track is a new
/// `PlayMusic`, a track that goes on is a `ResumeMusic`.
class MusicRecorder final : public engine::Audio {
public:
    int starts = 0;
    int pauses = 0;
    int resumes = 0;

    engine::SoundHandle PlayEffect(std::string_view, bool, float) override { return {}; }
    void Stop(engine::SoundHandle) override {}
    void Pause(engine::SoundHandle) override {}
    void Resume(engine::SoundHandle) override {}
    void SetVolume(engine::SoundHandle, float) override {}
    bool IsPlaying(engine::SoundHandle) const override { return false; }
    void StopAll() override { StopMusic(); }

    void PlayMusic(std::string_view name, bool) override {
        ++starts;
        m_name = std::string(name);
        m_paused = false;
    }
    void StopMusic() override {
        m_name.clear();
        m_paused = false;
    }
    void PauseMusic() override {
        ++pauses;
        m_paused = true;
    }
    void ResumeMusic() override {
        ++resumes;
        m_paused = false;
    }
    bool MusicPlaying() const override { return !m_name.empty() && !m_paused; }
    const std::string& MusicName() const override { return m_name; }

    void SetEffectsVolume(float) override {}
    void SetMusicVolume(float) override {}
    float EffectsVolume() const override { return 1.0f; }
    float MusicVolume() const override { return 1.0f; }
    void SetApplicationPaused(bool) override {}
    void Advance(float) override {}
    engine::LoadJob PreloadJob(std::string_view /*name*/) override { return {}; }
    std::vector<std::string> SoundNames() const override { return {}; }
    nlohmann::json DumpState() const override { return {}; }

private:
    std::string m_name;
    bool m_paused = false;
};

/// The pieces an advertisement controller meets in the play scene: the simulated network, the audio
/// manager with its music source, the window manager, and the stored "Music" switch (absent when
/// `music` is empty; "Sound" is always stored, so the audio manager leaves "Music" as it is). Add the
/// controller with `Add`, then `Begin`.
class AdSceneFixture {
public:
    struct Options {
        std::optional<int> music = game::ConstantsManager::MUSIC_ON;
        double loadDelay = 1.0;
        double fillRate = 1.0;
        double countdown = 2.0;
    };

    explicit AdSceneFixture(const Options& options) {
        game::EventManager_Window::UnsubscribeAll();
        game::CheckInternetConnection::ResetClassState();
        t.app.SetAudio(audio);
        engine::SettingsStore& settings = t.app.Settings();
        settings.SetInt(game::ConstantsManager::SOUND_KEY, game::ConstantsManager::SOUND_ON);
        if (options.music) settings.SetInt(game::ConstantsManager::MUSIC_KEY, *options.music);
        engine::Scene& scene = t.app.GetScene();
        network = &scene.Create("AdNetwork").Add<sdk::SimulatedAdNetwork>();
        network->loadDelay = options.loadDelay;
        network->fillRate = options.fillRate;
        network->countdown = options.countdown;
        engine::GameObject& audioObject = scene.Create("AudioManager");
        audioManager = &audioObject.Add<game::AudioManager>();
        music = &scene.Create("Music", &audioObject).Add<engine::AudioSource>();
        music->music = true;
        music->loop = true;
        music->clip = "bg_sea";
        audioManager->MusicSource = music;
        windows = &scene.Create("UIControl").Add<game::UIControl>();
    }
    ~AdSceneFixture() {
        game::EventManager_Window::UnsubscribeAll();
        game::CheckInternetConnection::ResetClassState();
    }
    AdSceneFixture(const AdSceneFixture&) = delete;
    AdSceneFixture& operator=(const AdSceneFixture&) = delete;

    template <typename Control>
    Control& Add(const std::string& name) {
        Control& control = t.app.GetScene().Create(name).template Add<Control>();
        control.network = network;
        return control;
    }
    /// Begins the scene and runs its first frame (every Start).
    void Begin() {
        t.app.GetScene().Begin();
        t.Frames(1);
    }
    void Frames(int count) { t.Frames(count); }
    bool Showing() { return t.app.GetScene().Find(sdk::SimulatedAdNetwork::kCloseButtonName) != nullptr; }
    /// Press and release on the close button, one frame each.
    void TapClose() {
        const engine::GameObject* close = t.app.GetScene().Find(sdk::SimulatedAdNetwork::kCloseButtonName);
        ASSERT_NE(close, nullptr) << "no advertisement on screen";
        const engine::Vec2 point = close->Get<engine::UIRect>()->CanvasBox().centre;
        t.app.GetInput().PointerDown(point);
        Frames(1);
        t.app.GetInput().PointerUp(point);
        Frames(1);
    }
    int Count(const std::string& line) const {
        int count = 0;
        for (std::size_t at = t.logged.find(line); at != std::string::npos; at = t.logged.find(line, at + 1))
            ++count;
        return count;
    }

    // The audio service first: the application's objects stop their sounds through it as they go.
    MusicRecorder audio;
    GameFixture t;
    sdk::SimulatedAdNetwork* network = nullptr;
    game::AudioManager* audioManager = nullptr;
    engine::AudioSource* music = nullptr;
    game::UIControl* windows = nullptr;
};

}  // namespace tests
