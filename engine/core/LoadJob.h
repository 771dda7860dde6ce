#pragma once

#include <functional>

namespace engine {

/// One item of a background load: `work` runs on the loader's worker thread and may only read files and
/// decode pixels or samples into memory of its own; `deliver` runs later on the main thread and turns
/// the result into objects or textures. Either may be empty.
struct LoadJob {
    std::function<void()> work;
    std::function<void()> deliver;
};

}  // namespace engine
