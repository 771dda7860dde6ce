/*
 * Turns the calls on one source into requests to the scene's audio service, which is looked up
 * anew on each call and may be null. An effect is tracked by its handle and music by the clip name
 * it was started with, since the service has a single music track that other sources can replace.
 * Play goes through Stop, so a source has at most one sound of its own.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

void AudioSource::Play() {
    Audio* audio = Service();
    if (!audio) return;
    Stop();
    if (music) {
        audio->PlayMusic(clip, loop);
        m_playingClip = clip;
    } else {
        m_handle = audio->PlayEffect(clip, loop, m_volume);
    }
}

void AudioSource::Stop() {
    // Cleared even without a service, so a stopped source never reports itself as paused.
    m_paused = false;
    Audio* audio = Service();
    if (!audio) return;
    if (m_handle.IsValid()) audio->Stop(m_handle);
    m_handle = {};
    // Only the music this source started: another source may have replaced it since.
    if (!m_playingClip.empty() && audio->MusicName() == m_playingClip) audio->StopMusic();
    m_playingClip.clear();
}

void AudioSource::Pause() {
    Audio* audio = Service();
    // A sound that has ended, or music that was replaced, cannot become paused, so a later UnPause
    // does nothing for it.
    if (!audio || !IsPlaying()) return;
    m_paused = true;
    if (music)
        audio->PauseMusic();
    else
        audio->Pause(m_handle);
}

void AudioSource::UnPause() {
    Audio* audio = Service();
    if (!audio || !m_paused) return;
    m_paused = false;
    if (music) {
        // Another source's track may have taken over during the pause; it must not be resumed from
        // here.
        if (audio->MusicName() == m_playingClip) audio->ResumeMusic();
    } else {
        audio->Resume(m_handle);
    }
}

bool AudioSource::IsPlaying() const {
    const Audio* audio = Service();
    if (!audio || m_paused) return false;
    // The stored name decides here, not the public music flag, which may have changed since Play.
    if (!m_playingClip.empty()) return audio->MusicPlaying() && audio->MusicName() == m_playingClip;
    return audio->IsPlaying(m_handle);
}

void AudioSource::SetVolume(float volume) {
    m_volume = volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;  // NaN counts as silent
    Audio* audio = Service();
    if (!audio) return;
    if (music)
        audio->SetMusicVolume(m_volume);
    else if (m_handle.IsValid())
        audio->SetVolume(m_handle, m_volume);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

Audio* AudioSource::Service() const {
    return GetScene().GetServices().audio;
}

}  // namespace engine
