#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Whole-file writes that never leave a half-written file behind: the bytes go to a temporary file in
/// the same folder, are flushed to the disk, the temporary file is renamed over the target and the
/// folder is flushed too. The replaced file stays open until then, so that its blocks are not given
/// back before the new name is on the disk. On a failure before the rename the previous file is
/// untouched; the temporary file is removed either way and the error is returned as text (for the
/// caller to log). Its system calls go through `FileLayer`, where tests make them fail.
class AtomicFile {
public:
    /// Empty on success, otherwise what failed and where.
    static std::string Write(const std::string& path, std::span<const std::byte> bytes);
    static std::string Write(const std::string& path, std::string_view text);

    struct Content {
        std::string path;
        std::span<const std::byte> bytes;
    };
    struct Result {
        /// Empty when the file is on the disk whole under its name, otherwise what failed and where.
        std::string error;
        /// The target was renamed over although an error followed (the folder could not be flushed):
        /// the file then holds the new bytes, but a power cut may still bring the old name back.
        bool replaced = false;
    };
    /// Writes several files as `Write` does each, but waits for the disk once for all of them rather
    /// than once per file, and flushes each of their folders once. Each file succeeds or fails on its
    /// own, but a folder that cannot be opened or flushed fails every file in it: one result per file,
    /// in order.
    static std::vector<Result> WriteTogether(std::span<const Content> files);

    /// Removes the temporary file a write of `path` leaves when the program is killed in the middle of
    /// it (the target itself is whole either way), with a log line. Call before the first write.
    static void RemoveLeftover(const std::string& path);

private:
    /// A file under way: its temporary file open (until replaced or abandoned), or what stopped it;
    /// the file it replaces, held open until its folder is flushed.
    struct Pending {
        int descriptor = -1;
        std::string error;
        int previous = -1;
        bool replaced = false;
        bool Open() const { return descriptor >= 0; }
    };
    /// A folder holding files of the group, open while their renames are made and flushed.
    struct Folder {
        std::string path;
        int descriptor = -1;
        std::string error;
    };
    /// Creates and fills the temporary file.
    static Pending Begin(const Content& file);
    /// Waits until the temporary file's data is on the disk.
    static void Flush(const Content& file, Pending& pending);
    /// Opens each folder of the files still under way, once; a folder that cannot be opened abandons
    /// its files, as their renames could not be made lasting. Returns the folder of each file.
    static std::vector<std::size_t> OpenFolders(std::span<const Content> files, std::span<Pending> pending,
                                                std::vector<Folder>& folders);
    /// Opens the file about to be replaced, if there is one.
    static void HoldPrevious(const Content& file, Pending& pending);
    /// Closes the temporary file and renames it over the target.
    static void Replace(const Content& file, Pending& pending);
    /// Flushes each folder; a failure fails every file renamed in it. Then closes the folders and the
    /// replaced files.
    static void SyncFolders(std::span<const Content> files, std::span<Folder> folders,
                            std::span<const std::size_t> folderOf, std::span<Pending> pending);
    /// Records `error`, closes and removes the temporary file.
    static void Abandon(const Content& file, Pending& pending, std::string error);
};

}  // namespace engine
