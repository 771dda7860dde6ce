#pragma once

#include <string>

struct SDL_RWops;

namespace engine {

/// A file read through SDL whose reads fail once the background load reading it is stopping, so that a
/// decoder on the loader's worker (a PNG page of an atlas) gives up part way instead of holding up the
/// game's end. On any other thread it reads like SDL's own file.
class StoppableFile {
public:
    /// The file opened for reading, or nullptr with SDL's error set.
    static SDL_RWops* Open(const std::string& path);
};

}  // namespace engine
