#pragma once

#include "engine/anim/SkeletonData.h"

#include <memory>
#include <string_view>

namespace engine {

class Resources;

/// Parsed skeleton files shared by every skeleton that uses them (a shoal of fish parses its file once).
/// An entry lives as long as someone holds the data, so an edited file is read afresh once nothing uses it.
/// Main thread only.
class SkeletonDataCache {
public:
    /// The data of `file` (relative to the data folder); null after one logged line when it cannot be read
    /// or parsed.
    static std::shared_ptr<const SkeletonData> Get(const Resources& resources, std::string_view file);
};

}  // namespace engine
