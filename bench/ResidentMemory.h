#pragma once

#include <cstddef>

namespace bench {

/// The process's resident memory, as the kernel counts it.
class ResidentMemory {
public:
    /// In bytes; 0 when /proc cannot tell.
    static std::size_t Bytes();
    static double Megabytes();
};

}  // namespace bench
