/*
 * Keeps one music source and a pool of effect channels, both fed with names from the same clip
 * database. Start registers for the end of a run, settles the stored switches and then starts or
 * stops the music; afterwards the settings panel starts and stops it, and advertisements pause and
 * resume it. Pausing and resuming read the stored "Music" switch again on each call, while playing
 * an effect or a melody does not look at the switches.
 */
#include "game/ui/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/io/SettingsStore.h"
#include "game/core/ConstantsManager.h"
#include "game/run/TestInterfaceRegistration.h"

#include <algorithm>

namespace game {

bool AudioManager::IsOn(const std::string& key) {
    const engine::Scene* scene = engine::Scene::Current();
    const engine::SettingsStore* settings = scene ? scene->GetServices().settings : nullptr;
    return settings && settings->GetInt(key) == 1;
}

void AudioManager::Start() {
    // Registered before the early returns below, so looping effects stop at the end of a run even
    // when the music is off.
    if (InterfaceRegistration) InterfaceRegistration->RegisterEndCatching(this);
    engine::SettingsStore* settings = GetScene().GetServices().settings;
    if (!settings) return;
    // Either key being stored means this is not the first start, so the defaults must not
    // overwrite the player's choice. With neither key, both switches are stored as on and the
    // music plays.
    if (settings->HasKey(ConstantsManager::MUSIC_KEY) || settings->HasKey(ConstantsManager::SOUND_KEY)) {
        if (settings->GetInt(ConstantsManager::MUSIC_KEY) != ConstantsManager::MUSIC_ON) {
            StopMelody();
            return;
        }
    } else {
        settings->SetInt(ConstantsManager::MUSIC_KEY, ConstantsManager::MUSIC_ON);
        settings->SetInt(ConstantsManager::SOUND_KEY, ConstantsManager::SOUND_ON);
    }
    PlayMelody();
}

void AudioManager::OnApplicationQuit() {
    if (InterfaceRegistration) InterfaceRegistration->UnregisterEndCatching(this);
}

void AudioManager::EndCatching() {
    // Only looping effects need stopping; one-shot effects end by themselves.
    for (engine::AudioSource* source : SoundSource)
        if (source->loop) source->Stop();
}

void AudioManager::PlaySound(const std::string& audioFileName, bool loop) {
    // A name missing from the database is dropped before any channel is touched.
    if (std::find(AudioFilesDatabase.begin(), AudioFilesDatabase.end(), audioFileName) ==
        AudioFilesDatabase.end())
        return;
    for (engine::AudioSource* source : SoundSource) {
        if (source->IsPlaying()) continue;
        source->clip = audioFileName;
        // Channels are reused, so the flag is set on each play; otherwise a one-shot effect could
        // inherit looping from the effect before it.
        source->loop = loop;
        source->Play();
        return;
    }
}

void AudioManager::PlayMelody() {
    if (!MusicSource) return;
    // Pointers to the names suffice, since the database does not change during this call.
    std::vector<const std::string*> tracks;
    for (const std::string& name : AudioFilesDatabase)
        if (IsMelody(name)) tracks.push_back(&name);
    if (tracks.empty()) return;
    // The pick indexes `tracks`, so it has to stay below the size: with three tracks, 0, 1 or 2.
    // The empty list has already returned above.
    const int pick = GetScene().GetRandom().Range(0, static_cast<int>(tracks.size()));
    MusicSource->clip = *tracks[static_cast<std::size_t>(pick)];
    MusicSource->loop = true;
    MusicSource->Play();
}

void AudioManager::StopMelody() {
    if (MusicSource) MusicSource->Stop();
}

void AudioManager::PauseMelody() {
    if (MusicSource && IsOn(ConstantsManager::MUSIC_KEY)) MusicSource->Pause();
}

void AudioManager::ResumeMelody() {
    if (!MusicSource || !IsOn(ConstantsManager::MUSIC_KEY)) return;
    // UnPause goes on from where the track was paused; Play would start it over, so it is only for
    // music that was not playing when the game was covered.
    if (MusicSource->IsPaused())
        MusicSource->UnPause();
    else if (!MusicSource->IsPlaying() && !MusicSource->clip.empty())
        MusicSource->Play();
}

}  // namespace game
