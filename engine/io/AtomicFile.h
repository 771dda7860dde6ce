#pragma once

#include <span>
#include <string>
#include <string_view>

namespace engine {

/// Whole-file writes that never leave a half-written file behind: the bytes go to a temporary file in
/// the same folder, are flushed to the disk, and the temporary file is renamed over the target.
/// On any failure the previous file is untouched, the temporary file is removed and the error is
/// returned as text (for the caller to log). Its system calls go through `FileLayer`, where tests make
/// them fail.
class AtomicFile {
public:
    /// Empty on success, otherwise what failed and where.
    static std::string Write(const std::string& path, std::span<const std::byte> bytes);
    static std::string Write(const std::string& path, std::string_view text);
    /// Removes the temporary file a write of `path` leaves when the program is killed in the middle of
    /// it (the target itself is whole either way), with a log line. Call before the first write.
    static void RemoveLeftover(const std::string& path);
};

}  // namespace engine
