#pragma once

#include <cstddef>

namespace bench {

/// Counts heap allocations made by this process (every operator new is counted).
class AllocationCounter {
public:
    static std::size_t Count();
};

}  // namespace bench
