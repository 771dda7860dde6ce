#pragma once

#include <cstddef>
#include <cstdint>

namespace engine::nrbf {

/// Bounds the reader applies to untrusted input; with the bytes left in the stream they bound every
/// allocation. The defaults are ample for save files of a few KB.
struct ReadLimits {
    /// Longer input is rejected before parsing.
    std::size_t maxInputBytes = std::size_t{1} << 20;
    /// Records held in place inside other records (structs, enums) nest at most this deep.
    std::size_t maxDepth = 32;
    /// Class, member, type and library names.
    std::size_t maxNameBytes = 4096;
    std::int32_t maxMemberCount = 256;
    /// Items of one array whose items are records (null runs make those cheap to write).
    std::int32_t maxArrayItems = 65536;
    std::int32_t maxRank = 32;
    /// Member values and array items in the whole stream.
    std::size_t maxValues = std::size_t{1} << 20;
    /// The reference reader stops at MessageEnd and ignores what follows; our own files never
    /// have anything there, so by default trailing bytes are an error.
    bool allowTrailingBytes = false;
};

}  // namespace engine::nrbf
