// Animation clip files over arbitrary text: clips or one error naming the source, never both.
// Seeds: fuzz/corpus/clip (the game's clips); dictionary: fuzz/dict/clip.dict.

#include "engine/anim/AnimationClip.h"

#include "fuzz/support/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const engine::AnimationClip::LoadResult result =
        engine::AnimationClip::Load(fuzz::Text(data, size), "fuzz");
    if (result.error.empty() == result.clips.empty() && !result.error.empty())
        fuzz::Die("clip fuzz", "clips and an error at once: " + result.error);
    if (!result.error.empty() && result.error.rfind("fuzz", 0) != 0)
        fuzz::Die("clip fuzz", "an error that does not name its source: " + result.error);
    return 0;
}
