#pragma once

#include "game/core/MonoSingleton.h"
#include "game/run/IEndCatchingListener.h"

#include <string>
#include <vector>

namespace engine {
class AudioSource;
}

namespace game {

class TestInterfaceRegistration;

/// Plays the background music and the sound effects by name, over a few effect channels. Callers
/// check the "Sound" setting themselves before asking for an effect; the music follows "Music". At the
/// end of a run every looping effect stops.
class AudioManager : public MonoSingleton<AudioManager>, public IEndCatchingListener {
public:
    static constexpr const char* kTypeName = "AudioManager";

    /// The clip database: the names of the sounds in the audio folder.
    std::vector<std::string> AudioFilesDatabase;
    std::vector<engine::AudioSource*> SoundSource;
    engine::AudioSource* MusicSource = nullptr;
    TestInterfaceRegistration* InterfaceRegistration = nullptr;

    void Start() override;
    void OnApplicationQuit() override;
    void EndCatching() override;

    /// Plays `audioFileName` on the first free effect channel; dropped when every channel is busy.
    void PlaySound(const std::string& audioFileName, bool loop);
    /// Plays a music track chosen at random among the names containing "bg", looping.
    void PlayMelody();
    void StopMelody();
    /// While something covers the game (an advertisement): pauses the music, when the "Music" switch
    /// is on.
    void PauseMelody();
    /// Goes on with the music from where it was paused (or starts it when it was not playing), when
    /// the "Music" switch is on.
    void ResumeMelody();

    /// True when the stored switch of that key is on (exactly 1).
    static bool IsOn(const std::string& key);
    /// A music track rather than an effect: its name contains "bg".
    static bool IsMelody(const std::string& name) { return name.find("bg") != std::string::npos; }
};

}  // namespace game
