/*
 * Loads skeleton files through one function-local cache, whose callback parses the text with
 * SkeletonData::Load.
 */
#include "engine/anim/SkeletonDataCache.h"

#include "engine/anim/SharedFileCache.h"

namespace engine {

std::shared_ptr<const SkeletonData> SkeletonDataCache::Get(const Resources& resources,
                                                           std::string_view file) {
    static SharedFileCache<SkeletonData> cache;
    return cache.Get(resources, file, "skeleton", [file](const std::string& text) {
        SkeletonData::LoadResult result = SkeletonData::Load(text, file);
        // The error already names the source and JSON path, so only a prefix is added.
        if (!result.data) Log::Error("skeleton: " + result.error);
        return result.data;
    });
}

}  // namespace engine
