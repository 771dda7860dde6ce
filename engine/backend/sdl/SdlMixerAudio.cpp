#include "engine/backend/sdl/SdlMixerAudio.h"

#include "engine/audio/SilentAudio.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kStereo = 2;
// About 23 ms at 44.1 kHz: short enough for a tap to feel immediate, long enough not to crackle.
constexpr int kBufferFrames = 1024;
// Mix_LoadWAV decodes a whole file into memory; a sound longer than this is not one of ours.
constexpr double kMaxEffectSeconds = 600.0;

float ClampVolume(float volume) {
    return volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;
}

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(ClampVolume(volume) * MIX_MAX_VOLUME));
}

}  // namespace

SdlMixerAudio::SdlMixerAudio(std::string folder) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("no audio device (") + SDL_GetError() + "): sounds are silent");
        m_silent = std::make_unique<SilentAudio>(std::move(folder));
        return;
    }
    // Every sound of ours is Ogg Vorbis: a mixer built without it could play none of them.
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
        FallBackToSilence(std::move(folder), "SDL_mixer cannot decode Ogg Vorbis");
        return;
    }
    m_library = std::make_unique<SoundLibrary>(folder);
    // Effects are decoded whole into the mixer's format. When every sound is mono the mix is too, and
    // they take half the memory; SDL or the sound server spreads a mono device over the speakers.
    const int channels = m_library->MostChannels() == 1 ? 1 : kStereo;
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, channels, kBufferFrames) != 0) {
        m_library.reset();
        FallBackToSilence(std::move(folder), "cannot open the audio device");
        return;
    }
    Mix_AllocateChannels(kEffectChannels);
    if (Mix_QuerySpec(nullptr, nullptr, &m_outputChannels) == 0) m_outputChannels = 0;
    m_chunks.assign(m_library->Names().size(), nullptr);
    m_chunkFailed.assign(m_library->Names().size(), false);
    m_channels.resize(kEffectChannels);
}

void SdlMixerAudio::FallBackToSilence(std::string folder, const std::string& problem) {
    Log::Warning(problem + " (" + Mix_GetError() + "): sounds are silent");
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_silent = std::make_unique<SilentAudio>(std::move(folder));
}

SdlMixerAudio::~SdlMixerAudio() {
    if (m_silent) return;
    Mix_HaltChannel(-1);
    FreeMusic();
    for (Mix_Chunk* chunk : m_chunks)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SoundHandle SdlMixerAudio::PlayEffect(std::string_view name, bool loop, float volume) {
    if (m_silent) return m_silent->PlayEffect(name, loop, volume);
    const std::optional<std::size_t> sound = m_library->Find(name);
    Mix_Chunk* chunk = sound ? ChunkOf(*sound) : nullptr;
    if (!chunk) return {};
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kEffectChannels) {
        if (channel >= 0) Mix_HaltChannel(channel);
        if (!m_warnedChannelsBusy) {
            m_warnedChannelsBusy = true;
            Log::Warning("all " + std::to_string(kEffectChannels) + " effect channels are busy; '" +
                         std::string(name) + "' and later overflows are dropped");
        }
        return {};
    }
    const auto index = static_cast<std::size_t>(channel);
    m_channels[index] = {.id = m_nextId++, .sound = *sound, .volume = ClampVolume(volume), .loop = loop};
    ApplyVolume(channel);
    // A channel started while the application is away waits for it like the others.
    if (m_applicationPaused) Mix_Pause(channel);
    return {m_channels[index].id};
}

void SdlMixerAudio::Stop(SoundHandle handle) {
    if (m_silent) return m_silent->Stop(handle);
    const int channel = ChannelOf(handle);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    m_channels[static_cast<std::size_t>(channel)].id = 0;
}

void SdlMixerAudio::Pause(SoundHandle handle) {
    if (m_silent) return m_silent->Pause(handle);
    const int channel = ChannelOf(handle);
    if (channel < 0) return;
    m_channels[static_cast<std::size_t>(channel)].paused = true;
    Mix_Pause(channel);
}

void SdlMixerAudio::Resume(SoundHandle handle) {
    if (m_silent) return m_silent->Resume(handle);
    const int channel = ChannelOf(handle);
    if (channel < 0) return;
    m_channels[static_cast<std::size_t>(channel)].paused = false;
    if (!m_applicationPaused) Mix_Resume(channel);
}

void SdlMixerAudio::SetVolume(SoundHandle handle, float volume) {
    if (m_silent) return m_silent->SetVolume(handle, volume);
    const int channel = ChannelOf(handle);
    if (channel < 0) return;
    m_channels[static_cast<std::size_t>(channel)].volume = ClampVolume(volume);
    ApplyVolume(channel);
}

bool SdlMixerAudio::IsPlaying(SoundHandle handle) const {
    if (m_silent) return m_silent->IsPlaying(handle);
    const int channel = ChannelOf(handle);
    return channel >= 0 && !m_channels[static_cast<std::size_t>(channel)].paused;
}

void SdlMixerAudio::StopAll() {
    if (m_silent) return m_silent->StopAll();
    Mix_HaltChannel(-1);
    for (Channel& channel : m_channels) channel.id = 0;
}

void SdlMixerAudio::PlayMusic(std::string_view name, bool loop) {
    if (m_silent) return m_silent->PlayMusic(name, loop);
    FreeMusic();
    const std::optional<std::size_t> sound = m_library->Find(name);
    if (!sound || !m_library->Info(*sound)) return;
    m_music = Mix_LoadMUS(m_library->PathOf(*sound).c_str());
    if (!m_music) {
        m_library->WarnOnce(*sound, std::string("cannot be streamed: ") + Mix_GetError());
        return;
    }
    Mix_VolumeMusic(MixerVolume(m_musicVolume));
    if (Mix_PlayMusic(m_music, loop ? -1 : 0) != 0) {
        m_library->WarnOnce(*sound, std::string("cannot be played: ") + Mix_GetError());
        FreeMusic();
        return;
    }
    m_musicName = std::string(name);
    m_musicLoop = loop;
    if (m_applicationPaused) Mix_PauseMusic();
}

void SdlMixerAudio::StopMusic() {
    if (m_silent) return m_silent->StopMusic();
    FreeMusic();
}

void SdlMixerAudio::PauseMusic() {
    if (m_silent) return m_silent->PauseMusic();
    if (!m_music) return;
    m_musicPaused = true;
    Mix_PauseMusic();
}

void SdlMixerAudio::ResumeMusic() {
    if (m_silent) return m_silent->ResumeMusic();
    m_musicPaused = false;
    if (m_music && !m_applicationPaused) Mix_ResumeMusic();
}

bool SdlMixerAudio::MusicPlaying() const {
    if (m_silent) return m_silent->MusicPlaying();
    // The mixer counts paused music as playing; only the game's own pause makes it "not playing".
    return m_music && !m_musicPaused && Mix_PlayingMusic() != 0;
}

const std::string& SdlMixerAudio::MusicName() const {
    return m_silent ? m_silent->MusicName() : m_musicName;
}

void SdlMixerAudio::SetEffectsVolume(float volume) {
    if (m_silent) return m_silent->SetEffectsVolume(volume);
    m_effectsVolume = ClampVolume(volume);
    for (int channel = 0; channel < kEffectChannels; ++channel) ApplyVolume(channel);
}

void SdlMixerAudio::SetMusicVolume(float volume) {
    if (m_silent) return m_silent->SetMusicVolume(volume);
    m_musicVolume = ClampVolume(volume);
    Mix_VolumeMusic(MixerVolume(m_musicVolume));
}

float SdlMixerAudio::EffectsVolume() const {
    return m_silent ? m_silent->EffectsVolume() : m_effectsVolume;
}

float SdlMixerAudio::MusicVolume() const {
    return m_silent ? m_silent->MusicVolume() : m_musicVolume;
}

void SdlMixerAudio::SetApplicationPaused(bool paused) {
    if (m_silent) return m_silent->SetApplicationPaused(paused);
    if (paused == m_applicationPaused) return;
    m_applicationPaused = paused;
    if (paused) {
        Mix_Pause(-1);
        if (m_music) Mix_PauseMusic();
        return;
    }
    // Coming back must not wake what the game itself had paused.
    for (int channel = 0; channel < kEffectChannels; ++channel)
        if (!m_channels[static_cast<std::size_t>(channel)].paused) Mix_Resume(channel);
    if (m_music && !m_musicPaused) Mix_ResumeMusic();
}

void SdlMixerAudio::Advance(float seconds) {
    if (m_silent) m_silent->Advance(seconds);
}

std::vector<std::string> SdlMixerAudio::SoundNames() const {
    return m_silent ? m_silent->SoundNames() : m_library->Names();
}

nlohmann::json SdlMixerAudio::DumpState() const {
    if (m_silent) return m_silent->DumpState();
    nlohmann::json state;
    state["device"] = true;
    state["music"] = m_musicName.empty() ? nlohmann::json()
                                         : nlohmann::json{{"name", m_musicName},
                                                          {"loop", m_musicLoop},
                                                          {"playing", MusicPlaying()},
                                                          {"paused", m_musicPaused}};
    nlohmann::json effects = nlohmann::json::array();
    for (int channel = 0; channel < kEffectChannels; ++channel) {
        const Channel& entry = m_channels[static_cast<std::size_t>(channel)];
        if (entry.id != 0 && Mix_Playing(channel))
            effects.push_back(
                {{"name", m_library->Names()[entry.sound]}, {"loop", entry.loop}, {"paused", entry.paused}});
    }
    state["effects"] = std::move(effects);
    return state;
}

int SdlMixerAudio::ChannelOf(SoundHandle handle) const {
    if (!handle.IsValid()) return -1;
    for (int channel = 0; channel < kEffectChannels; ++channel)
        // A finished channel keeps its id until reused, so the mixer decides whether it still sounds.
        if (m_channels[static_cast<std::size_t>(channel)].id == handle.id)
            return Mix_Playing(channel) != 0 ? channel : -1;
    return -1;
}

LoadJob SdlMixerAudio::PreloadJob(std::string_view name) {
    if (m_silent) return m_silent->PreloadJob(name);
    const std::optional<std::size_t> sound = m_library->Find(name);
    if (!sound) return {};
    // Decoding into the device's format only reads the mixer's settings; the chunk is handed over on
    // the main thread, unless a play asked for it first.
    // A load stopped before its delivery (the game closed meanwhile) frees what it decoded.
    auto chunk = std::shared_ptr<Mix_Chunk*>(new Mix_Chunk*(nullptr), [](Mix_Chunk** decoded) {
        if (*decoded) Mix_FreeChunk(*decoded);
        delete decoded;
    });
    auto decode = [chunk, path = m_library->PathOf(*sound)](const OggInfo* info) {
        if (info && info->Duration() <= kMaxEffectSeconds) *chunk = Mix_LoadWAV(path.c_str());
    };
    auto adopt = [this, chunk, index = *sound] {
        if (!*chunk) return;
        if (m_chunks[index] || m_chunkFailed[index])
            Mix_FreeChunk(*chunk);
        else
            m_chunks[index] = *chunk;
        *chunk = nullptr;
    };
    return m_library->HeaderJob(*sound, std::move(decode), std::move(adopt));
}

Mix_Chunk* SdlMixerAudio::ChunkOf(std::size_t sound) {
    if (m_chunks[sound] || m_chunkFailed[sound]) return m_chunks[sound];
    const OggInfo* info = m_library->Info(sound);
    if (!info || info->Duration() > kMaxEffectSeconds) {
        if (info) m_library->WarnOnce(sound, "too long for an effect");
        m_chunkFailed[sound] = true;
        return nullptr;
    }
    m_chunks[sound] = Mix_LoadWAV(m_library->PathOf(sound).c_str());
    if (!m_chunks[sound]) {
        m_chunkFailed[sound] = true;
        m_library->WarnOnce(sound, std::string("cannot be loaded: ") + Mix_GetError());
    }
    return m_chunks[sound];
}

void SdlMixerAudio::ApplyVolume(int channel) {
    Mix_Volume(channel, MixerVolume(m_effectsVolume * m_channels[static_cast<std::size_t>(channel)].volume));
}

void SdlMixerAudio::FreeMusic() {
    if (m_music) {
        Mix_HaltMusic();
        Mix_FreeMusic(m_music);
    }
    m_music = nullptr;
    m_musicName.clear();
    m_musicPaused = false;
}

}  // namespace engine
