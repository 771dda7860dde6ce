#pragma once

#include "engine/anim/AnimationClip.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Resources;

/// Parsed clip files shared by every clip player that names them (the fish of a shoal share one file):
/// one read and one parse per file while any player holds it. Main thread only.
class AnimationClipCache {
public:
    using Clips = std::vector<AnimationClip>;

    /// The clips of `file` (relative to the data folder); null after one logged line when it cannot be
    /// read or parsed.
    static std::shared_ptr<const Clips> Get(const Resources& resources, std::string_view file);
};

}  // namespace engine
