/*
 * Wraps SDL's own file in a second SDL_RWops whose callbacks find it in hidden.unknown.data1 and
 * pass the work on. Reading asks the loader first, so a stopping load gets nothing more from the
 * file. Closing the wrapper ends both objects.
 */
#include "engine/backend/sdl/StoppableFile.h"

#include "engine/io/BackgroundLoader.h"

#include <SDL.h>

namespace engine {
namespace {

SDL_RWops* Inner(SDL_RWops* self) {
    return static_cast<SDL_RWops*>(self->hidden.unknown.data1);
}

Sint64 Size(SDL_RWops* self) {
    return SDL_RWsize(Inner(self));
}

Sint64 Seek(SDL_RWops* self, Sint64 offset, int whence) {
    return SDL_RWseek(Inner(self), offset, whence);
}

size_t Read(SDL_RWops* self, void* buffer, size_t size, size_t count) {
    if (BackgroundLoader::StopRequested()) {
        SDL_SetError("the load was stopped");
        return 0;
    }
    return SDL_RWread(Inner(self), buffer, size, count);
}

size_t Write(SDL_RWops* /*self*/, const void* /*buffer*/, size_t /*size*/, size_t /*count*/) {
    SDL_SetError("a file opened for reading");
    return 0;
}

int Close(SDL_RWops* self) {
    // The inner file is closed first, while self still holds the pointer to it; its status becomes
    // the result.
    const int status = SDL_RWclose(Inner(self));
    SDL_FreeRW(self);
    return status;
}

}  // namespace

SDL_RWops* StoppableFile::Open(const std::string& path) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file == nullptr) return nullptr;
    SDL_RWops* stoppable = SDL_AllocRW();
    if (stoppable == nullptr) {
        // Without a wrapper to own it, the file has to be closed here.
        SDL_RWclose(file);
        return nullptr;
    }
    stoppable->type = SDL_RWOPS_UNKNOWN;
    stoppable->hidden.unknown.data1 = file;
    stoppable->size = Size;
    stoppable->seek = Seek;
    stoppable->read = Read;
    stoppable->write = Write;
    stoppable->close = Close;
    return stoppable;
}

}  // namespace engine
