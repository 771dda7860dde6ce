/*
 * Keeps one process-wide atlas index and turns a list of picture names into background jobs that
 * decode the atlas pages holding them. Open only notes the folder; the index is read at the first
 * call of Index. Each page job set decodes once, then delivers the page in bands to the attached
 * image cache, or parks the finished surface until TakeWaiting collects it. All of this goes
 * through a single shared State, so Open must come before Jobs for any atlas to be found.
 */
#include "engine/backend/sdl/AtlasLibrary.h"

#include "engine/backend/sdl/ImageCache.h"
#include "engine/backend/sdl/PreloadedImages.h"
#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <utility>

namespace engine {

struct AtlasLibrary::State {
    std::optional<AtlasIndex> index;
    std::string folder;
    // Set once a read was tried, even if it failed, which an empty index alone could not tell from
    // not yet read.
    bool indexRead = false;
    // Owns its surfaces until TakeWaiting hands one out or Close frees them.
    std::map<PageKey, SDL_Surface*> waiting;
    // Not owned; the cache has to detach before it is destroyed.
    ImageCache* attached = nullptr;
};

AtlasLibrary::State& AtlasLibrary::Shared() {
    static State state;
    return state;
}

void AtlasLibrary::Open(const std::string& folder) {
    Close();
    if (folder.empty()) return;
    State& state = Shared();
    state.folder = folder.back() == '/' ? folder : folder + "/";
}

// Pointers got from Index() are invalid after this. The attached cache stays attached, since only
// Detach clears it.
void AtlasLibrary::Close() {
    State& state = Shared();
    for (auto& [key, surface] : state.waiting) SDL_FreeSurface(surface);
    state.waiting.clear();
    state.index.reset();
    state.indexRead = false;
    state.folder.clear();
}

const AtlasIndex* AtlasLibrary::Index() {
    State& state = Shared();
    if (!state.indexRead && !state.folder.empty()) {
        // Marked before reading, so a missing or refused index is logged once and not read again
        // for each picture.
        state.indexRead = true;
        state.index = AtlasIndex::Read(state.folder + "index.json");
    }
    return state.index ? &*state.index : nullptr;
}

// Needs an index already read and a key within it; neither is checked here.
std::string AtlasLibrary::PagePath(PageKey key) {
    const State& state = Shared();
    return state.folder + state.index->Atlases()[key.atlas].pages[key.page].file;
}

SDL_Surface* AtlasLibrary::ReadPage(PageKey key, unsigned format) {
    const AtlasIndex::Page& page = Index()->Atlases()[key.atlas].pages[key.page];
    const std::string path = PagePath(key);
    SDL_Surface* read = ImageCache::LoadSurface(path, false, 0);
    if (read == nullptr) return nullptr;
    // The picture rectangles were checked against the size in the index, so on a page of another
    // size they could point at the wrong pixels or outside it.
    if (read->w != page.width || read->h != page.height) {
        Log::Warning("atlas: " + path + " is " + std::to_string(read->w) + " x " + std::to_string(read->h) +
                     " pixels, its index says " + std::to_string(page.width) + " x " +
                     std::to_string(page.height) + "; its pictures are rasterised when drawn instead");
        SDL_FreeSurface(read);
        return nullptr;
    }
    if (read->format->format == format) return read;
    // The conversion makes a new surface, so the one read is freed whether or not it succeeds; a
    // failure is passed on as nullptr.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(read, format, 0);
    SDL_FreeSurface(read);
    if (converted == nullptr) Log::Warning("atlas: cannot convert " + path + ": " + SDL_GetError());
    return converted;
}

// Called with the index already read. The upload format is picked here, before the decoding job
// runs, so that job need not ask the cache.
std::vector<LoadJob> AtlasLibrary::PageJobs(PageKey key) {
    // A load stopped before its last delivery (the game closed meanwhile) frees what it decoded.
    struct Result {
        SDL_Surface* surface = nullptr;
        Result() = default;
        Result(const Result&) = delete;
        Result& operator=(const Result&) = delete;
        ~Result() { SDL_FreeSurface(surface); }
    };
    const AtlasIndex::Page& page = Shared().index->Atlases()[key.atlas].pages[key.page];
    const ImageCache* cache = Shared().attached;
    const unsigned format =
        cache != nullptr ? cache->UploadFormat(page.opaque) : Uint32{SDL_PIXELFORMAT_ARGB8888};
    const std::size_t rowBytes = static_cast<std::size_t>(page.width) * 4U;
    // At 4 bytes per pixel a page 2048 wide has rows of 8192 bytes, so a band is 128 rows. A
    // height of 300 then gives three jobs, with rows at 128, 256 and 384.
    const int bandRows = static_cast<int>(std::max<std::size_t>(1, kBandBytes / rowBytes));
    auto result = std::make_shared<Result>();
    std::vector<LoadJob> jobs;
    for (int rows = bandRows;; rows += bandRows) {
        LoadJob band;
        // The value of rows counts from the top of the page, not from the previous band, and in
        // the last band may exceed the height. After a failed decode each band finds no surface
        // and does nothing.
        band.deliver = [result, key, rows] {
            SDL_Surface* surface = result->surface;
            if (surface == nullptr) return;
            const bool last = rows >= surface->h;
            State& state = Shared();
            if (state.attached != nullptr) state.attached->AdoptPageRows(key, *surface, rows);
            if (!last) return;
            // Gives up the shared ownership first; otherwise the destructor of Result would free
            // the surface a second time.
            result->surface = nullptr;
            if (state.attached != nullptr) {
                SDL_FreeSurface(surface);
                return;
            }
            SDL_Surface*& slot = state.waiting[key];
            // If the same page was delivered before and never taken, the older surface is freed
            // and replaced; for a new slot this frees nullptr, which SDL ignores.
            SDL_FreeSurface(slot);
            slot = surface;
        };
        jobs.push_back(std::move(band));
        if (rows >= page.height) break;
    }
    // Only the first band decodes; the others share its result, so they have to be delivered after
    // it and in order.
    jobs.front().work = [result, key, format] { result->surface = ReadPage(key, format); };
    return jobs;
}

std::vector<LoadJob> AtlasLibrary::Jobs(const std::string& dataRoot, const std::vector<std::string>& names) {
    std::vector<LoadJob> jobs;
    const AtlasIndex* index = Index();
    const ImageCache* cache = Shared().attached;
    // With no cache attached, the scale is chosen as for a target of 1.
    const float scale =
        index != nullptr
            ? AtlasIndex::NearestScale(index->Scales(), cache != nullptr ? cache->TargetScale() : 1.0f)
            : 0.0f;
    // A set, so a page shared by many of the pictures is decoded once.
    std::set<PageKey> pages;
    for (const std::string& name : names) {
        const AtlasIndex::Atlas* atlas = index != nullptr ? index->Holder(name, scale) : nullptr;
        if (atlas == nullptr) {
            jobs.push_back(PreloadedImages::Job(dataRoot, name));
            continue;
        }
        // Holder returns a pointer into the vector of atlases, so the difference is the atlas
        // number.
        const auto atlasNumber = static_cast<std::size_t>(atlas - index->Atlases().data());
        pages.insert({atlasNumber, atlas->images.find(name)->second.page});
        // The mirrored copy may lie on another page, which is loaded along with the plain one.
        if (const auto copy = atlas->mirrored.find(name); copy != atlas->mirrored.end())
            pages.insert({atlasNumber, copy->second.page});
    }
    for (const PageKey key : pages)
        for (LoadJob& job : PageJobs(key)) jobs.push_back(std::move(job));
    return jobs;
}

// Removing the entry passes ownership to the caller, so a second call for the same page returns
// nullptr.
SDL_Surface* AtlasLibrary::TakeWaiting(PageKey key) {
    State& state = Shared();
    const auto found = state.waiting.find(key);
    if (found == state.waiting.end()) return nullptr;
    SDL_Surface* surface = found->second;
    state.waiting.erase(found);
    return surface;
}

// A later cache is ignored while one is attached, and it does not take over by itself when the
// first detaches.
void AtlasLibrary::Attach(ImageCache& cache) {
    if (Shared().attached == nullptr) Shared().attached = &cache;
}

// The comparison keeps a cache that never got attached from detaching the one that is.
void AtlasLibrary::Detach(const ImageCache& cache) {
    if (Shared().attached == &cache) Shared().attached = nullptr;
}

}  // namespace engine
