#pragma once

#include "engine/audio/SoundHandle.h"
#include "engine/core/Component.h"

#include <string>

namespace engine {

class Audio;

/// Plays one clip through the scene's audio service: an effect channel, or the music when `music`
/// is set (one music track at a time, so a music source stops being "playing" when another track
/// replaces it). Without an audio service it plays nothing and is never playing. Disabling or
/// destroying the source stops its sound.
class AudioSource : public Component {
public:
    std::string clip;  ///< a sound name of the audio folder
    bool loop = false;
    bool playOnAwake = false;  ///< play whenever the source becomes enabled
    bool music = false;

    /// Starts the clip from its beginning (stopping what this source played before).
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    /// Started, not finished or stopped, and not paused.
    bool IsPlaying() const;
    bool IsPaused() const { return m_paused; }

    float Volume() const { return m_volume; }
    /// 0..1; applies at once to a playing effect. On a music source it sets the music volume.
    void SetVolume(float volume);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Audio* Service() const;

    SoundHandle m_handle;
    std::string m_playingClip;  // the music this source started, to tell it from another source's
    float m_volume = 1.0f;
    bool m_paused = false;
};

}  // namespace engine
