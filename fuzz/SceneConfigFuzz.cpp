// The scene configuration over arbitrary text: every value read stays in its range or keeps its
// default, and the reader never throws. Seeds: fuzz/corpus/scene (data/scene.json); dictionary:
// fuzz/dict/scene.dict (its keys).

#include "game/scene/SceneConfig.h"

#include "fuzz/support/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const game::SceneConfig config =
        game::SceneConfig::Parse(std::string(fuzz::Text(data, size)), "fuzz.json");
    if (config.targetFrameRate < 1 || config.targetFrameRate > 1000 || config.vSyncCount < 0 ||
        config.vSyncCount > 4)
        fuzz::Die("scene fuzz", "a frame setting out of its range");
    return 0;
}
