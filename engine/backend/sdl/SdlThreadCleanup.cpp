/*
 * Asks the loader which thread this is before freeing SDL's thread-local data.
 */
#include "engine/backend/sdl/SdlThreadCleanup.h"

#include "engine/io/BackgroundLoader.h"

#include <SDL.h>

namespace engine {

void SdlThreadCleanup::OnLoadWorker() {
    if (BackgroundLoader::OnWorker()) SDL_TLSCleanup();
}

}  // namespace engine
