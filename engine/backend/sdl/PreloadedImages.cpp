#include "engine/backend/sdl/PreloadedImages.h"

#include "engine/backend/sdl/ImageCache.h"

#include <SDL.h>

#include <algorithm>
#include <memory>

namespace engine {

std::map<std::pair<std::string, int>, SDL_Surface*>& PreloadedImages::Store() {
    static std::map<std::pair<std::string, int>, SDL_Surface*> store;
    return store;
}

LoadJob PreloadedImages::Job(std::string dataRoot, std::string name) {
    // A load stopped before its delivery (the game closed meanwhile) frees what it decoded.
    struct Result {
        SDL_Surface* surface = nullptr;
        int bucket = 0;
        Result() = default;
        Result(const Result&) = delete;
        Result& operator=(const Result&) = delete;
        ~Result() { SDL_FreeSurface(surface); }
    };
    auto result = std::make_shared<Result>();
    if (!dataRoot.empty() && dataRoot.back() != '/') dataRoot.push_back('/');
    LoadJob job;
    job.work = [result, path = dataRoot + name, svg = ImageCache::IsSvgName(name)] {
        // An SVG is rasterised for the size its own document gives, at the raster size the cache would
        // pick for a drawing that long.
        result->surface = ImageCache::LoadSurface(path, svg, 0);
        if (!svg || !result->surface) return;
        result->bucket =
            ImageCache::SvgBucket(static_cast<float>(std::max(result->surface->w, result->surface->h) - 1));
        SDL_FreeSurface(result->surface);
        result->surface = ImageCache::LoadSurface(path, svg, result->bucket);
    };
    job.deliver = [result, name = std::move(name)] {
        if (!result->surface) return;
        SDL_Surface*& slot = Store()[{name, result->bucket}];
        SDL_FreeSurface(slot);
        slot = std::exchange(result->surface, nullptr);
    };
    return job;
}

SDL_Surface* PreloadedImages::Take(const std::string& name, int bucket) {
    const auto found = Store().find({name, bucket});
    if (found == Store().end()) return nullptr;
    SDL_Surface* surface = found->second;
    Store().erase(found);
    return surface;
}

std::size_t PreloadedImages::Count() {
    return Store().size();
}

void PreloadedImages::Clear() {
    for (auto& [key, surface] : Store()) SDL_FreeSurface(surface);
    Store().clear();
}

}  // namespace engine
