#pragma once

#include <SDL_mixer.h>

#include <string>

namespace engine {

class SharedLibrary;

/// SDL_mixer, opened at run time when the audio device is first opened rather than loaded with the
/// game: it brings the decoders of every format it knows (FluidSynth with JACK and PulseAudio, FLAC,
/// Opus, MP3, tracker modules) that the loading screen does not need. Opened once per process and
/// never closed; safe to call from any thread.
class MixerLibrary {
public:
    /// The library, or null when it cannot be opened; `error` then says why (the same text every call).
    static const MixerLibrary* Open(std::string& error);

    decltype(&Mix_Init) init = nullptr;
    decltype(&Mix_Quit) quit = nullptr;
    decltype(&Mix_OpenAudio) openAudio = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_LoadWAV) loadWav = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_PlayChannel) playChannel = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_Pause) pause = nullptr;
    decltype(&Mix_Resume) resume = nullptr;
    decltype(&Mix_Playing) playing = nullptr;
    decltype(&Mix_Volume) volume = nullptr;
    decltype(&Mix_LoadMUS) loadMusic = nullptr;
    decltype(&Mix_FreeMusic) freeMusic = nullptr;
    decltype(&Mix_PlayMusic) playMusic = nullptr;
    decltype(&Mix_HaltMusic) haltMusic = nullptr;
    decltype(&Mix_PauseMusic) pauseMusic = nullptr;
    decltype(&Mix_ResumeMusic) resumeMusic = nullptr;
    decltype(&Mix_PlayingMusic) playingMusic = nullptr;
    decltype(&Mix_VolumeMusic) volumeMusic = nullptr;

    /// Finds every function in `library`; false, with the library saying which one, when any is missing.
    bool Resolve(SharedLibrary& library);
};

}  // namespace engine
