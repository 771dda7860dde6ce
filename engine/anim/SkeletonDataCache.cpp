#include "engine/anim/SkeletonDataCache.h"

#include "engine/core/Log.h"
#include "engine/io/Resources.h"

#include <map>
#include <string>

namespace engine {
namespace {

std::map<std::string, std::weak_ptr<const SkeletonData>, std::less<>>& Cache() {
    static std::map<std::string, std::weak_ptr<const SkeletonData>, std::less<>> cache;
    return cache;
}

}  // namespace

std::shared_ptr<const SkeletonData> SkeletonDataCache::Get(const Resources& resources,
                                                           std::string_view file) {
    const std::string path = resources.PathOf(file);
    if (path.empty()) return nullptr;
    auto& cache = Cache();
    if (const auto found = cache.find(path); found != cache.end())
        if (std::shared_ptr<const SkeletonData> shared = found->second.lock()) return shared;
    const std::optional<std::string> text = resources.LoadText(file);
    if (!text) {
        Log::Error("skeleton: cannot read " + path);
        return nullptr;
    }
    SkeletonData::LoadResult result = SkeletonData::Load(*text, file);
    if (!result.data) {
        Log::Error("skeleton: " + result.error);
        return nullptr;
    }
    std::erase_if(cache, [](const auto& entry) { return entry.second.expired(); });
    cache[path] = result.data;
    return result.data;
}

}  // namespace engine
