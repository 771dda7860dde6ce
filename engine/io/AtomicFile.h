#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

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

    struct Content {
        std::string path;
        std::span<const std::byte> bytes;
    };
    /// Writes several files as `Write` does each, but waits for the disk once for all of them rather
    /// than once per file. Each file succeeds or fails on its own: one error per file, in order, empty
    /// for those written.
    static std::vector<std::string> WriteTogether(std::span<const Content> files);

    /// Removes the temporary file a write of `path` leaves when the program is killed in the middle of
    /// it (the target itself is whole either way), with a log line. Call before the first write.
    static void RemoveLeftover(const std::string& path);

private:
    /// A file under way: its temporary file open (until replaced or abandoned), or what stopped it.
    struct Pending {
        int descriptor = -1;
        std::string error;
        bool Open() const { return descriptor >= 0; }
    };
    /// Creates and fills the temporary file.
    static Pending Begin(const Content& file);
    /// Waits until the temporary file's data is on the disk.
    static void Flush(const Content& file, Pending& pending);
    /// Closes the temporary file and renames it over the target.
    static void Replace(const Content& file, Pending& pending);
    /// Records the failure of `what`, with errno, closes and removes the temporary file.
    static void Abandon(const Content& file, Pending& pending, const char* what);
};

}  // namespace engine
