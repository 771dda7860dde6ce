#pragma once

#include "engine/audio/Audio.h"
#include "engine/audio/SoundLibrary.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace engine {

/// The audio service without a device (headless runs, tests, a machine whose device cannot be
/// opened). It keeps the state a device would have: an effect plays for the length its Ogg pages
/// give, a loop plays until stopped, and time moves only through `Advance`. Every play request is
/// remembered for tests and state dumps.
class SilentAudio final : public Audio {
public:
    struct Request {
        std::string name;
        bool loop = false;
        bool music = false;
        bool played = false;  ///< false when the sound is unknown or no channel was free
    };
    /// Recent() keeps at most this many requests.
    static constexpr std::size_t kRecentCapacity = 64;

    explicit SilentAudio(std::string folder);

    SoundHandle PlayEffect(std::string_view name, bool loop, float volume = 1.0f) override;
    void Stop(SoundHandle handle) override;
    void Pause(SoundHandle handle) override;
    void Resume(SoundHandle handle) override;
    void SetVolume(SoundHandle handle, float volume) override;
    bool IsPlaying(SoundHandle handle) const override;
    void StopAll() override;

    void PlayMusic(std::string_view name, bool loop) override;
    void StopMusic() override;
    void PauseMusic() override;
    void ResumeMusic() override;
    bool MusicPlaying() const override;
    const std::string& MusicName() const override { return m_music.name; }

    void SetEffectsVolume(float volume) override;
    void SetMusicVolume(float volume) override;
    float EffectsVolume() const override { return m_effectsVolume; }
    float MusicVolume() const override { return m_musicVolume; }

    void SetApplicationPaused(bool paused) override { m_applicationPaused = paused; }
    void Advance(float seconds) override;

    LoadJob PreloadJob(std::string_view name) override;
    std::vector<std::string> SoundNames() const override { return m_library.Names(); }
    nlohmann::json DumpState() const override;

    /// Play requests, oldest first.
    const std::deque<Request>& Recent() const { return m_recent; }
    /// Effects started and not yet ended or stopped (paused ones included).
    std::size_t ActiveEffects() const { return m_voices.size(); }
    bool MusicLoops() const { return m_music.loop; }
    /// Paused by the game, as opposed to the application being away.
    bool MusicPaused() const { return m_music.paused; }
    bool ApplicationPaused() const { return m_applicationPaused; }
    /// The id of the next effect's handle: a service taking over from this one starts there, so that no
    /// handle given out here names one of its effects.
    std::uint64_t NextEffectId() const { return m_nextId; }

private:
    struct Voice {
        std::uint64_t id = 0;
        std::size_t sound = 0;
        double duration = 0.0;
        double elapsed = 0.0;
        float volume = 1.0f;
        bool loop = false;
        bool paused = false;
    };
    struct Music {
        std::string name;
        double duration = 0.0;
        double elapsed = 0.0;
        bool loop = false;
        bool paused = false;
        bool finished = false;
    };

    void Remember(std::string_view name, bool loop, bool music, bool played);
    Voice* FindVoice(SoundHandle handle);
    const Voice* FindVoice(SoundHandle handle) const;

    SoundLibrary m_library;
    std::vector<Voice> m_voices;  // in start order, at most kEffectChannels
    Music m_music;
    std::deque<Request> m_recent;
    std::uint64_t m_nextId = 1;
    float m_effectsVolume = 1.0f;
    float m_musicVolume = 1.0f;
    bool m_applicationPaused = false;
    bool m_warnedChannelsBusy = false;
};

}  // namespace engine
