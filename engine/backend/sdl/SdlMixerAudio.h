#pragma once

#include "engine/audio/Audio.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

class SilentAudio;
class SoundLibrary;

/// The audio service on SDL_mixer: 44.1 kHz stereo, effects as cached chunks on `kEffectChannels`
/// mixer channels, music streamed from its file. When no device can be opened it says so once and
/// behaves exactly like SilentAudio. Owns the SDL audio subsystem for its lifetime; main thread only.
class SdlMixerAudio final : public Audio {
public:
    explicit SdlMixerAudio(std::string folder);
    ~SdlMixerAudio() override;
    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

    /// False when the device could not be opened and sounds are only simulated.
    bool HasDevice() const { return m_silent == nullptr; }
    /// The channels the mixer mixes (1 when every sound is mono, else 2); 0 without a device.
    int OutputChannels() const { return m_outputChannels; }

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
    const std::string& MusicName() const override;

    void SetEffectsVolume(float volume) override;
    void SetMusicVolume(float volume) override;
    float EffectsVolume() const override;
    float MusicVolume() const override;

    void SetApplicationPaused(bool paused) override;
    void Advance(float seconds) override;

    LoadJob PreloadJob(std::string_view name) override;
    std::vector<std::string> SoundNames() const override;
    nlohmann::json DumpState() const override;

private:
    /// Logs why there is no usable mixer, releases what was set up, and plays on without a device.
    void FallBackToSilence(std::string folder, const std::string& problem);

    struct Channel {
        std::uint64_t id = 0;  // the effect the channel was last given; 0 when free
        std::size_t sound = 0;
        float volume = 1.0f;
        bool loop = false;
        bool paused = false;  // paused by the game, as opposed to the application going away
    };

    int ChannelOf(SoundHandle handle) const;
    Mix_Chunk* ChunkOf(std::size_t sound);
    void ApplyVolume(int channel);
    void FreeMusic();

    std::unique_ptr<SilentAudio> m_silent;
    std::unique_ptr<SoundLibrary> m_library;
    std::vector<Mix_Chunk*> m_chunks;  // by sound index, loaded on first use
    std::vector<bool> m_chunkFailed;
    std::vector<Channel> m_channels;
    _Mix_Music* m_music = nullptr;
    std::string m_musicName;
    std::uint64_t m_nextId = 1;
    float m_effectsVolume = 1.0f;
    float m_musicVolume = 1.0f;
    bool m_musicLoop = false;
    bool m_musicPaused = false;
    bool m_applicationPaused = false;
    bool m_warnedChannelsBusy = false;
    int m_outputChannels = 0;
};

}  // namespace engine
