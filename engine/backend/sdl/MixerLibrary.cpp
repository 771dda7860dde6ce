/*
 * Binds SDL_mixer's C functions to the member pointers by exported name, from a library loaded at
 * run time. Resolve makes the lookups, and Open keeps one load result for the whole process,
 * handing the same table to every caller.
 */
#include "engine/backend/sdl/MixerLibrary.h"

#include "engine/core/SharedLibrary.h"

namespace engine {

bool MixerLibrary::Resolve(SharedLibrary& library) {
    library.Find("Mix_Init", init);
    library.Find("Mix_Quit", quit);
    library.Find("Mix_OpenAudio", openAudio);
    library.Find("Mix_CloseAudio", closeAudio);
    library.Find("Mix_AllocateChannels", allocateChannels);
    library.Find("Mix_LoadWAV", loadWav);
    library.Find("Mix_FreeChunk", freeChunk);
    library.Find("Mix_PlayChannel", playChannel);
    library.Find("Mix_HaltChannel", haltChannel);
    library.Find("Mix_Pause", pause);
    library.Find("Mix_Resume", resume);
    library.Find("Mix_Playing", playing);
    library.Find("Mix_Volume", volume);
    library.Find("Mix_LoadMUS", loadMusic);
    library.Find("Mix_FreeMusic", freeMusic);
    library.Find("Mix_PlayMusic", playMusic);
    library.Find("Mix_HaltMusic", haltMusic);
    library.Find("Mix_PauseMusic", pauseMusic);
    library.Find("Mix_ResumeMusic", resumeMusic);
    library.Find("Mix_PlayingMusic", playingMusic);
    library.Find("Mix_VolumeMusic", volumeMusic);
    // The single lookups are not checked above, so this verdict is what tells that one failed.
    return library.Usable();
}

const MixerLibrary* MixerLibrary::Open(std::string& error) {
    // The soname of SDL_mixer 2 (since 2012).
    static const auto opened = SharedLibrary::Load<MixerLibrary>({"libSDL2_mixer-2.0.so.0"});
    // The static is initialised once, even when threads race here, so a failed open is remembered
    // too and not tried again.
    error = opened.error;
    return opened.functions.get();
}

}  // namespace engine
