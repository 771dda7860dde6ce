#pragma once

#include "engine/backend/sdl/AtlasIndex.h"
#include "engine/core/LoadJob.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

class ImageCache;

/// The texture atlases of the game, process-wide like the pictures of a background load: the index
/// read once at start, the pages decoded by the loading screen's worker and handed to the image cache
/// of the window (the attached cache) as they are delivered, which uploads them. Pages delivered with
/// no cache attached wait here for the first cache that draws from them. Main thread only, except the
/// work of the jobs.
class AtlasLibrary {
public:
    /// A delivered page is uploaded this many bytes at a time, a band per job, so that no frame of the
    /// loading screen copies a whole page.
    static constexpr std::size_t kBandBytes = 1024 * 1024;

    /// A page of the index: atlas number and page number.
    struct PageKey {
        std::size_t atlas = 0;
        std::size_t page = 0;
        auto operator<=>(const PageKey&) const = default;
    };

    /// Takes the atlases of `folder`: its index.json is read when first asked for (a run that draws
    /// nothing never reads it); without one (logged), or with an empty folder, no picture is found and
    /// every picture is rasterised when drawn. Call before any image cache is made.
    static void Open(const std::string& folder);
    /// Forgets the index and frees the pages still waiting.
    static void Close();
    /// The open index, read on the first call, or nullptr.
    static const AtlasIndex* Index();
    /// The file of a page.
    static std::string PagePath(PageKey key);

    /// Reads a page file into a surface of `format`; nullptr, logged, when it cannot.
    static SDL_Surface* ReadPage(PageKey key, unsigned format);
    /// The background load of pictures `names` (relative to `dataRoot`): the jobs of every atlas page
    /// holding any of them at the attached cache's scale, and a rasterising job for each picture no atlas
    /// holds.
    static std::vector<LoadJob> Jobs(const std::string& dataRoot, const std::vector<std::string>& names);
    /// A delivered page waiting for a cache; the caller owns it. nullptr when none waits.
    static SDL_Surface* TakeWaiting(PageKey key);

    /// The cache delivered pages go to; the first one made attaches itself, and detaches when destroyed.
    static void Attach(ImageCache& cache);
    static void Detach(const ImageCache& cache);

private:
    struct State;
    static State& Shared();
    /// The jobs of one page: the first decodes it, each uploads a band of its rows when delivered.
    static std::vector<LoadJob> PageJobs(PageKey key);
};

}  // namespace engine
