/*
 * Gets clip files through one SharedFileCache that lives as long as the process, giving it a
 * loader that parses the text.
 */
#include "engine/anim/AnimationClipCache.h"

#include "engine/anim/SharedFileCache.h"

namespace engine {

std::shared_ptr<const AnimationClipCache::Clips> AnimationClipCache::Get(const Resources& resources,
                                                                         std::string_view file) {
    static SharedFileCache<Clips> cache;
    return cache.Get(resources, file, "clip file", [file](const std::string& text) {
        AnimationClip::LoadResult result = AnimationClip::Load(text, file);
        // A null result tells the caller of the failure; the reason goes to the log here.
        if (!result.error.empty()) {
            Log::Error("clip file: " + result.error);
            return std::shared_ptr<const Clips>();
        }
        return std::make_shared<const Clips>(std::move(result.clips));
    });
}

}  // namespace engine
