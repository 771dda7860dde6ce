#pragma once

#include "engine/core/LoadJob.h"

#include <map>
#include <string>
#include <utility>

struct SDL_Surface;

namespace engine {

/// Pictures decoded ahead of their first draw by a background load: a job rasterises an image file on
/// the worker (an SVG at the size its drawing states) and hands the surface over here on the main
/// thread; an image cache takes it instead of reading the file when the picture is first drawn at that
/// size. Process-wide, so a renderer made after the load (a headless screenshot) still finds them.
class PreloadedImages {
public:
    /// The job for the image `name` (relative to `dataRoot`).
    static LoadJob Job(std::string dataRoot, std::string name);
    /// Hands out the surface of `name` rasterised at `bucket` (0 for a bitmap), if one was preloaded;
    /// the caller owns it.
    static SDL_Surface* Take(const std::string& name, int bucket);
    /// Pictures waiting for their first draw.
    static std::size_t Count();
    /// Frees every waiting picture (the end of a run).
    static void Clear();

private:
    static std::map<std::pair<std::string, int>, SDL_Surface*>& Store();
};

}  // namespace engine
