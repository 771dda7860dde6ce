#pragma once

#include "engine/io/nrbf/MemberType.h"

#include <string>
#include <vector>

namespace engine::nrbf {

/// The metadata of a class record: type name, library name (empty for the system library) and the
/// ordered members with their declared types. Objects read through ClassWithId share one.
struct MemberInfo {
    std::string name;
    MemberType type;

    friend bool operator==(const MemberInfo&, const MemberInfo&) = default;
};

struct ClassLayout {
    std::string name;
    /// Empty for classes of the system library (mscorlib).
    std::string library;
    std::vector<MemberInfo> members;

    friend bool operator==(const ClassLayout&, const ClassLayout&) = default;
};

}  // namespace engine::nrbf
