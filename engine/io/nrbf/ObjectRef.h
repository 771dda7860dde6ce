#pragma once

#include <cstdint>
#include <limits>

namespace engine::nrbf {

/// Handle of a class object or array inside one Graph: an index, so objects may refer to each other
/// in any pattern, cycles included, without owning each other.
struct ObjectRef {
    static constexpr std::uint32_t kInvalid = std::numeric_limits<std::uint32_t>::max();

    std::uint32_t index = kInvalid;

    bool Valid() const { return index != kInvalid; }
    friend bool operator==(ObjectRef, ObjectRef) = default;
};

}  // namespace engine::nrbf
