#pragma once

#include <cstdint>
#include <limits>

// Handle of a reference-type object (class instance or array) inside one Graph. Handles are
// indexes, so objects may refer to each other in any pattern, cycles included, without owning.
namespace engine::nrbf {

struct ObjectRef {
    static constexpr std::uint32_t kInvalid = std::numeric_limits<std::uint32_t>::max();

    std::uint32_t index = kInvalid;

    bool Valid() const { return index != kInvalid; }
    friend bool operator==(ObjectRef, ObjectRef) = default;
};

}  // namespace engine::nrbf
