#pragma once

#include <string>

struct SDL_Surface;

namespace tools {

/// Writes a picture as an 8-bit palette PNG: its colours and alphas quantised to at most 256 entries
/// (with dithering) and the rows left unfiltered, which suits palette indices best, and deflated by
/// zopfli. Flat-shaded art loses next to nothing and takes a quarter of a 32-bit PNG's bytes;
/// any PNG reader opens it.
class PalettePng {
public:
    /// Writes `picture` (ARGB8888) to `path`; false, with the reason in `error`, when it cannot.
    static bool Write(SDL_Surface& picture, const std::string& path, std::string& error);
};

}  // namespace tools
