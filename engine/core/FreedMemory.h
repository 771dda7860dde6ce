#pragma once

namespace engine {

/// Memory the C library keeps after the program freed it. glibc holds freed blocks in the heap of the
/// thread that allocated them (a background load decodes megabytes of pictures and sounds on its
/// worker) and in the middle of the main heap, and hands them back only when asked.
class FreedMemory {
public:
    /// Returns the free pages of every allocator heap to the system; a few milliseconds, so only at
    /// moments that already take long (a scene switch). Does nothing where the C library has no such call.
    static void ReturnToSystem();
};

}  // namespace engine
