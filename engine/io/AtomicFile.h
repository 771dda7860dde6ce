#pragma once

#include <span>
#include <string>
#include <string_view>

namespace engine {

/// Whole-file writes that never leave a half-written file behind: the bytes go to a temporary file in
/// the same folder, are flushed to the disk, and the temporary file is renamed over the target.
/// On any failure the previous file is untouched, the temporary file is removed and the error is
/// returned as text (for the caller to log).
class AtomicFile {
public:
    /// Empty on success, otherwise what failed and where.
    static std::string Write(const std::string& path, std::span<const std::byte> bytes);
    static std::string Write(const std::string& path, std::string_view text);
};

}  // namespace engine
