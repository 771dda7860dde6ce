#pragma once

#include "engine/audio/SoundHandle.h"
#include "engine/core/LoadJob.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The audio service that components reach through `Services::audio`: effects by name on a fixed set
/// of channels, one music track, and volumes. A name maps to `<audio folder>/<name>.ogg`; an unknown
/// name plays nothing and is logged once. Main thread only.
class Audio {
public:
    /// Effects that may sound at once; a further effect is dropped while all of them play.
    static constexpr int kEffectChannels = 16;

    virtual ~Audio() = default;

    /// Plays an effect once or until stopped; an invalid handle when it cannot be played.
    /// `volume` (0..1) scales this effect on top of the effects volume.
    virtual SoundHandle PlayEffect(std::string_view name, bool loop, float volume = 1.0f) = 0;
    virtual void Stop(SoundHandle handle) = 0;
    /// Paused effects keep their place and do not count as playing; both are harmless on stale handles.
    virtual void Pause(SoundHandle handle) = 0;
    virtual void Resume(SoundHandle handle) = 0;
    virtual void SetVolume(SoundHandle handle, float volume) = 0;
    /// True from `PlayEffect` until the effect ends or is stopped, except while it is paused.
    virtual bool IsPlaying(SoundHandle handle) const = 0;
    virtual void StopAll() = 0;

    /// Replaces the current music (from its start).
    virtual void PlayMusic(std::string_view name, bool loop) = 0;
    virtual void StopMusic() = 0;
    virtual void PauseMusic() = 0;
    virtual void ResumeMusic() = 0;
    /// Music is set and neither paused nor finished.
    virtual bool MusicPlaying() const = 0;
    /// The name of the current music, paused or not; empty when none is set.
    virtual const std::string& MusicName() const = 0;

    virtual void SetEffectsVolume(float volume) = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual float EffectsVolume() const = 0;
    virtual float MusicVolume() const = 0;

    /// Holds every sound while the application is in the background, without changing what is
    /// playing or paused; the sounds go on where they were when it comes back.
    virtual void SetApplicationPaused(bool paused) = 0;

    /// Moves a device-less service's clock; a real device keeps its own time and ignores it.
    virtual void Advance(float seconds) = 0;

    /// A background load of the sound `name`: its file read and decoded on the worker, ready on the main
    /// thread before its first play. An unknown name gives a job that does nothing.
    virtual LoadJob PreloadJob(std::string_view name) = 0;

    /// The names of every sound in the audio folder, sorted (the game picks tracks from them).
    virtual std::vector<std::string> SoundNames() const = 0;
    /// Music, playing effects and the most recent requests, for state dumps.
    virtual nlohmann::json DumpState() const = 0;
};

}  // namespace engine
