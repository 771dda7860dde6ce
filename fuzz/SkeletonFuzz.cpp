// Skeleton files over arbitrary text: a skeleton or an error naming the source.
// Seeds: fuzz/corpus/skeleton (the game's skeletons); dictionary: fuzz/dict/skeleton.dict.

#include "engine/anim/SkeletonData.h"

#include "fuzz/support/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const engine::SkeletonData::LoadResult result =
        engine::SkeletonData::Load(fuzz::Text(data, size), "fuzz");
    if (!result.data && result.error.rfind("fuzz", 0) != 0)
        fuzz::Die("skeleton fuzz", "no skeleton and no error naming its source: " + result.error);
    return 0;
}
