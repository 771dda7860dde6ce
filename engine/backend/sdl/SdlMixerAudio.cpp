#include "engine/backend/sdl/SdlMixerAudio.h"

#include "engine/audio/SilentAudio.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/backend/sdl/MixerLibrary.h"
#include "engine/backend/sdl/SdlThreadCleanup.h"
#include "engine/core/Log.h"

#include <SDL.h>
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

const MixerLibrary& Mixer() {
    std::string ignored;
    return *MixerLibrary::Open(ignored);
}

// SDL_mixer and the device, opened; what failed otherwise (what was opened is closed again).
std::string OpenMixer(int channels) {
    std::string error;
    const MixerLibrary* mixer = MixerLibrary::Open(error);
    if (mixer == nullptr) return "SDL_mixer cannot be opened (" + error + ")";
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return std::string("no audio device (") + SDL_GetError() + ")";
    std::string problem;
    // Every sound of ours is Ogg Vorbis: a mixer built without it could play none of them.
    if ((mixer->init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        problem = "SDL_mixer cannot decode Ogg Vorbis";
    else if (mixer->openAudio(kFrequency, MIX_DEFAULT_FORMAT, channels, kBufferFrames) != 0)
        problem = "cannot open the audio device";
    if (problem.empty()) {
        mixer->allocateChannels(Audio::kEffectChannels);
        return problem;
    }
    problem += std::string(" (") + SDL_GetError() + ")";
    mixer->quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return problem;
}

}  // namespace

SdlMixerAudio::SdlMixerAudio(std::string folder)
    : m_silent(std::make_unique<SilentAudio>(folder)), m_library(std::make_unique<SoundLibrary>(folder)) {
    m_chunks.assign(m_library->Names().size(), nullptr);
    m_chunkFailed.assign(m_library->Names().size(), false);
    m_channels.resize(kEffectChannels);
}

SdlMixerAudio::~SdlMixerAudio() {
    // A device opened by a load that was stopped before its delivery is closed all the same.
    if (!DeviceOpened()) return;
    if (!m_silent) {
        Mixer().haltChannel(-1);
        FreeMusic();
    }
    for (Mix_Chunk* chunk : m_chunks)
        if (chunk) Mixer().freeChunk(chunk);
    Mixer().closeAudio();
    Mixer().quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerAudio::StartDevice() {
    OpenDevice();
    TakeOverIfOpened();
    return HasDevice();
}

bool SdlMixerAudio::OpenDevice() {
    std::call_once(m_opening.once, [this] {
        // Effects are decoded whole into the mix's format. When every sound is mono the mix is too,
        // and they take half the memory; SDL or the sound server spreads it over the speakers.
        m_opening.channels = m_library->MostChannels() == 1 ? 1 : kStereo;
        m_opening.problem = OpenMixer(m_opening.channels);
        m_opening.done = true;
    });
    return m_opening.problem.empty();
}

bool SdlMixerAudio::DeviceOpened() const {
    return m_opening.done && m_opening.problem.empty();
}

void SdlMixerAudio::TakeOverIfOpened() {
    if (m_tookOver || !m_opening.done) return;
    m_tookOver = true;
    if (!m_opening.problem.empty()) {
        Log::Warning(m_opening.problem + ": sounds are silent");
        return;
    }
    const std::unique_ptr<SilentAudio> before = std::move(m_silent);
    m_nextId = before->NextEffectId();
    m_effectsVolume = before->EffectsVolume();
    m_musicVolume = before->MusicVolume();
    m_applicationPaused = before->ApplicationPaused();
    // Effects asked for before are short and would sound late: only the music goes on, from its start.
    if (!before->MusicPlaying() && !before->MusicPaused()) return;
    PlayMusic(before->MusicName(), before->MusicLoops());
    if (before->MusicPaused()) PauseMusic();
}

SoundHandle SdlMixerAudio::PlayEffect(std::string_view name, bool loop, float volume) {
    if (m_silent) return m_silent->PlayEffect(name, loop, volume);
    const std::optional<std::size_t> sound = m_library->Find(name);
    Mix_Chunk* chunk = sound ? ChunkOf(*sound) : nullptr;
    if (!chunk) return {};
    const int channel = Mixer().playChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kEffectChannels) {
        if (channel >= 0) Mixer().haltChannel(channel);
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
    if (m_applicationPaused) Mixer().pause(channel);
    return {m_channels[index].id};
}

void SdlMixerAudio::Stop(SoundHandle handle) {
    if (m_silent) return m_silent->Stop(handle);
    const int channel = ChannelOf(handle);
    if (channel < 0) return;
    Mixer().haltChannel(channel);
    m_channels[static_cast<std::size_t>(channel)].id = 0;
}

void SdlMixerAudio::Pause(SoundHandle handle) {
    if (m_silent) return m_silent->Pause(handle);
    const int channel = ChannelOf(handle);
    if (channel < 0) return;
    m_channels[static_cast<std::size_t>(channel)].paused = true;
    Mixer().pause(channel);
}

void SdlMixerAudio::Resume(SoundHandle handle) {
    if (m_silent) return m_silent->Resume(handle);
    const int channel = ChannelOf(handle);
    if (channel < 0) return;
    m_channels[static_cast<std::size_t>(channel)].paused = false;
    if (!m_applicationPaused) Mixer().resume(channel);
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
    Mixer().haltChannel(-1);
    for (Channel& channel : m_channels) channel.id = 0;
}

void SdlMixerAudio::PlayMusic(std::string_view name, bool loop) {
    if (m_silent) return m_silent->PlayMusic(name, loop);
    FreeMusic();
    const std::optional<std::size_t> sound = m_library->Find(name);
    if (!sound || !m_library->Info(*sound)) return;
    m_music = Mixer().loadMusic(m_library->PathOf(*sound).c_str());
    if (!m_music) {
        m_library->WarnOnce(*sound, std::string("cannot be streamed: ") + Mix_GetError());
        return;
    }
    Mixer().volumeMusic(MixerVolume(m_musicVolume));
    if (Mixer().playMusic(m_music, loop ? -1 : 0) != 0) {
        m_library->WarnOnce(*sound, std::string("cannot be played: ") + Mix_GetError());
        FreeMusic();
        return;
    }
    m_musicName = std::string(name);
    m_musicLoop = loop;
    if (m_applicationPaused) Mixer().pauseMusic();
}

void SdlMixerAudio::StopMusic() {
    if (m_silent) return m_silent->StopMusic();
    FreeMusic();
}

void SdlMixerAudio::PauseMusic() {
    if (m_silent) return m_silent->PauseMusic();
    if (!m_music) return;
    m_musicPaused = true;
    Mixer().pauseMusic();
}

void SdlMixerAudio::ResumeMusic() {
    if (m_silent) return m_silent->ResumeMusic();
    m_musicPaused = false;
    if (m_music && !m_applicationPaused) Mixer().resumeMusic();
}

bool SdlMixerAudio::MusicPlaying() const {
    if (m_silent) return m_silent->MusicPlaying();
    // The mixer counts paused music as playing; only the game's own pause makes it "not playing".
    return m_music && !m_musicPaused && Mixer().playingMusic() != 0;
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
    Mixer().volumeMusic(MixerVolume(m_musicVolume));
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
        Mixer().pause(-1);
        if (m_music) Mixer().pauseMusic();
        return;
    }
    // Coming back must not wake what the game itself had paused.
    for (int channel = 0; channel < kEffectChannels; ++channel)
        if (!m_channels[static_cast<std::size_t>(channel)].paused) Mixer().resume(channel);
    if (m_music && !m_musicPaused) Mixer().resumeMusic();
}

void SdlMixerAudio::Advance(float seconds) {
    if (!m_silent) return;
    // Without a sound load to open it on the worker, the device opens here once the first frame is
    // on screen, which it is by the update of the second.
    if (++m_silentFrames == 2 && !m_loadMade) OpenDevice();
    TakeOverIfOpened();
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
        if (entry.id != 0 && Mixer().playing(channel))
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
            return Mixer().playing(channel) != 0 ? channel : -1;
    return -1;
}

LoadJob SdlMixerAudio::PreloadJob(std::string_view name) {
    if (m_silent && m_tookOver) return m_silent->PreloadJob(name);
    const std::optional<std::size_t> sound = m_library->Find(name);
    if (!sound) return {};
    m_loadMade = true;
    // Decoding into the device's format only reads the mixer's settings; the chunk is handed over on
    // the main thread, unless a play asked for it first.
    // A load stopped before its delivery (the game closed meanwhile) frees what it decoded.
    auto chunk = std::shared_ptr<Mix_Chunk*>(new Mix_Chunk*(nullptr), [](Mix_Chunk** decoded) {
        if (*decoded) Mixer().freeChunk(*decoded);
        delete decoded;
    });
    // The first load opens the device, on the worker, so that the loading screen never waits for it.
    auto decode = [this, chunk, path = m_library->PathOf(*sound)](const OggInfo* info) {
        if (OpenDevice() && info && info->Duration() <= kMaxEffectSeconds)
            *chunk = Mixer().loadWav(path.c_str());
        SdlThreadCleanup::OnLoadWorker();
    };
    auto adopt = [this, chunk, index = *sound] {
        TakeOverIfOpened();
        if (!*chunk) return;
        if (m_chunks[index] || m_chunkFailed[index])
            Mixer().freeChunk(*chunk);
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
    m_chunks[sound] = Mixer().loadWav(m_library->PathOf(sound).c_str());
    if (!m_chunks[sound]) {
        m_chunkFailed[sound] = true;
        m_library->WarnOnce(sound, std::string("cannot be loaded: ") + Mix_GetError());
    }
    return m_chunks[sound];
}

void SdlMixerAudio::ApplyVolume(int channel) {
    Mixer().volume(channel,
                   MixerVolume(m_effectsVolume * m_channels[static_cast<std::size_t>(channel)].volume));
}

void SdlMixerAudio::FreeMusic() {
    if (m_music) {
        Mixer().haltMusic();
        Mixer().freeMusic(m_music);
    }
    m_music = nullptr;
    m_musicName.clear();
    m_musicPaused = false;
}

}  // namespace engine
