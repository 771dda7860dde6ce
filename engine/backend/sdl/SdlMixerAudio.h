#pragma once

#include "engine/audio/Audio.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

class SilentAudio;
class SoundLibrary;

/// The audio service on SDL_mixer: 44.1 kHz (mono when every sound is), effects as cached chunks on
/// `kEffectChannels` mixer channels, music streamed from its file. SDL_mixer and the device are opened after
/// the game has started, not before its first frame: by the first sound load, on the loading worker, or else
/// once the first frame is on screen. Until then it plays silently, like SilentAudio, and the music asked for
/// meanwhile starts on the device (effects asked for meanwhile are not played late). When no device can be
/// opened it says so once and behaves exactly like SilentAudio. Owns the SDL audio subsystem while the device
/// is open; main thread only, except the work of its load jobs.
class SdlMixerAudio final : public Audio {
public:
    explicit SdlMixerAudio(std::string folder);
    ~SdlMixerAudio() override;
    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

    /// Opens the device now, or waits for a load that is opening it, and plays on it from here on;
    /// false when there is none. Main thread.
    bool StartDevice();
    /// False until the device is open and in use, and for good when it could not be opened.
    bool HasDevice() const { return m_silent == nullptr; }
    /// The channels the mix was opened with (1 when every sound is mono, else 2); 0 without a device.
    int OutputChannels() const { return DeviceOpened() ? m_opening.channels : 0; }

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
    /// The device is opened once, from whichever thread asks first; `problem` is empty when it opened.
    struct Opening {
        std::once_flag once;
        std::atomic<bool> done{false};
        std::string problem;
        int channels = 0;
    };

    /// Any thread: opens SDL_mixer and the device the first time; false when they cannot be opened.
    bool OpenDevice();
    bool DeviceOpened() const;
    /// Main thread: once the opening is over, plays on the device what was asked for meanwhile, or,
    /// without one, says so and stays silent for good.
    void TakeOverIfOpened();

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

    Opening m_opening;
    bool m_tookOver = false;
    bool m_loadMade = false;
    int m_silentFrames = 0;
    std::unique_ptr<SilentAudio> m_silent;  // until the device is in use, and for good without one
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
};

}  // namespace engine
