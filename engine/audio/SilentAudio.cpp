/*
 * Turns play requests into plain bookkeeping. A name is looked up in the sound library, whose
 * header data gives the duration, and the effect then lives in m_voices until Advance carries it
 * past that duration or a caller stops it. Music takes the same route into a single slot, which
 * stays filled after the track has ended. Requests of both kinds are noted by Remember, whether
 * played or refused. Handles hold only an id, so each operation on an effect searches the list
 * again. Volumes are stored but have no influence on timing.
 */
#include "engine/audio/SilentAudio.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float ClampVolume(float volume) {
    // NaN from a bad configuration value must not reach a mixer as a volume.
    if (!(volume > 0.0f)) return 0.0f;
    // Only the upper end is left to limit here: 1.7 becomes 1, 0.4 stays.
    return std::min(volume, 1.0f);
}

// Advances a position through a sound of `duration`; returns false once a single play has ended.
bool AdvancePosition(double& elapsed, double duration, bool loop, double seconds) {
    elapsed += seconds;
    // Reaching the duration exactly counts as the end, so an empty sound played once is over after
    // its first advance.
    if (elapsed < duration) return true;
    // A loop keeps the overshoot so that it stays in phase: a 2 s loop at 1.5 s, advanced by 5 s,
    // reaches 6.5 s and wraps to 0.5 s.
    if (!loop) return false;
    // An empty sound loops silently for ever rather than dividing by its zero length.
    elapsed = duration > 0.0 ? std::fmod(elapsed, duration) : 0.0;
    return true;
}

}  // namespace

SilentAudio::SilentAudio(std::string folder) : m_library(std::move(folder)) {
    m_voices.reserve(kEffectChannels);
}

SoundHandle SilentAudio::PlayEffect(std::string_view name, bool loop, float volume) {
    const std::optional<std::size_t> sound = m_library.Find(name);
    // May read the file here, unless an earlier use or a delivered preload job has already filled
    // in the header.
    const OggInfo* info = sound ? m_library.Info(*sound) : nullptr;
    if (!info) {
        Remember(name, loop, false, false);
        return {};
    }
    // Paused effects are still in the list and so hold their channel.
    if (m_voices.size() >= static_cast<std::size_t>(kEffectChannels)) {
        // The flag is not reset, so this warning appears once in the life of the service.
        if (!m_warnedChannelsBusy) {
            m_warnedChannelsBusy = true;
            Log::Warning("all " + std::to_string(kEffectChannels) + " effect channels are busy; '" +
                         std::string(name) + "' and later overflows are dropped");
        }
        Remember(name, loop, false, false);
        return {};
    }
    Remember(name, loop, false, true);
    // The id is taken only after both refusals, so refused requests use none up.
    const Voice voice{.id = m_nextId++,
                      .sound = *sound,
                      .duration = info->Duration(),
                      .volume = ClampVolume(volume),
                      .loop = loop};
    m_voices.push_back(voice);
    return {voice.id};
}

// A stale or empty handle matches no voice, and nothing happens.
void SilentAudio::Stop(SoundHandle handle) {
    std::erase_if(m_voices, [handle](const Voice& voice) { return voice.id == handle.id; });
}

void SilentAudio::Pause(SoundHandle handle) {
    if (Voice* voice = FindVoice(handle)) voice->paused = true;
}

void SilentAudio::Resume(SoundHandle handle) {
    if (Voice* voice = FindVoice(handle)) voice->paused = false;
}

void SilentAudio::SetVolume(SoundHandle handle, float volume) {
    if (Voice* voice = FindVoice(handle)) voice->volume = ClampVolume(volume);
}

// Only the effect's own pause counts; the answer does not change while the application is paused.
bool SilentAudio::IsPlaying(SoundHandle handle) const {
    const Voice* voice = FindVoice(handle);
    return voice && !voice->paused;
}

void SilentAudio::StopAll() {
    m_voices.clear();
}

void SilentAudio::PlayMusic(std::string_view name, bool loop) {
    // The old track ends even when the new name turns out to be unusable.
    m_music = {};
    const std::optional<std::size_t> sound = m_library.Find(name);
    const OggInfo* info = sound ? m_library.Info(*sound) : nullptr;
    Remember(name, loop, true, info != nullptr);
    if (!info) return;
    // A non-empty name marks the slot as taken; pausing, MusicPlaying and the dump go by it.
    m_music.name = std::string(name);
    m_music.duration = info->Duration();
    m_music.loop = loop;
}

void SilentAudio::StopMusic() {
    m_music = {};
}

void SilentAudio::PauseMusic() {
    if (!m_music.name.empty()) m_music.paused = true;
}

void SilentAudio::ResumeMusic() {
    m_music.paused = false;
}

bool SilentAudio::MusicPlaying() const {
    return !m_music.name.empty() && !m_music.paused && !m_music.finished;
}

void SilentAudio::SetEffectsVolume(float volume) {
    m_effectsVolume = ClampVolume(volume);
}

void SilentAudio::SetMusicVolume(float volume) {
    m_musicVolume = ClampVolume(volume);
}

void SilentAudio::Advance(float seconds) {
    // The negated comparison also refuses NaN, which would end single sounds and leave loops with
    // a NaN position for good.
    if (m_applicationPaused || !(seconds > 0.0f)) return;
    std::erase_if(m_voices, [seconds](Voice& voice) {
        return !voice.paused && !AdvancePosition(voice.elapsed, voice.duration, voice.loop, seconds);
    });
    if (MusicPlaying() && !AdvancePosition(m_music.elapsed, m_music.duration, m_music.loop, seconds))
        m_music.finished = true;
}

nlohmann::json SilentAudio::DumpState() const {
    nlohmann::json state;
    state["device"] = false;
    // Without music the entry is null; a finished track is still listed, with "playing" false.
    state["music"] = m_music.name.empty() ? nlohmann::json()
                                          : nlohmann::json{{"name", m_music.name},
                                                           {"loop", m_music.loop},
                                                           {"playing", MusicPlaying()},
                                                           {"paused", m_music.paused}};
    nlohmann::json effects = nlohmann::json::array();
    for (const Voice& voice : m_voices)
        effects.push_back(
            {{"name", m_library.Names()[voice.sound]}, {"loop", voice.loop}, {"paused", voice.paused}});
    state["effects"] = std::move(effects);
    nlohmann::json recent = nlohmann::json::array();
    for (const Request& request : m_recent)
        recent.push_back({{"name", request.name},
                          {"loop", request.loop},
                          {"music", request.music},
                          {"played", request.played}});
    state["recent"] = std::move(recent);
    return state;
}

void SilentAudio::Remember(std::string_view name, bool loop, bool music, bool played) {
    // Making room first keeps the size at the capacity: the 65th request pushes out the first.
    if (m_recent.size() == kRecentCapacity) m_recent.pop_front();
    m_recent.push_back({std::string(name), loop, music, played});
}

SilentAudio::Voice* SilentAudio::FindVoice(SoundHandle handle) {
    const auto found = std::find_if(m_voices.begin(), m_voices.end(),
                                    [handle](const Voice& voice) { return voice.id == handle.id; });
    // The pointer is good only until m_voices next changes, so callers use it at once and do not
    // keep it.
    return found == m_voices.end() ? nullptr : &*found;
}

const SilentAudio::Voice* SilentAudio::FindVoice(SoundHandle handle) const {
    return const_cast<SilentAudio*>(this)->FindVoice(handle);
}

LoadJob SilentAudio::PreloadJob(std::string_view name) {
    const std::optional<std::size_t> sound = m_library.Find(name);
    return sound ? m_library.HeaderJob(*sound) : LoadJob{};
}

}  // namespace engine
