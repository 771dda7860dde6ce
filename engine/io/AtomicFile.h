#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Whole-file writes that never leave a half-written file behind: the bytes go to the file's spare
/// beside it (`<path>.spare`), are flushed to the disk, the spare and the target exchange names in one
/// step and the folder is flushed too. The spare then holds the previous version, whose blocks are
/// neither given back nor allocated again: the next write fills them over. Where names cannot be
/// exchanged, the spare is renamed over the target, whose old file stays open until the folder is
/// flushed, so that its blocks are not given back before the new name is on the disk. On a failure
/// before the exchange the previous file is untouched and a spare written to is removed; the error is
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
    struct Result {
        /// Empty when the file is on the disk whole under its name, otherwise what failed and where.
        std::string error;
        /// The target was replaced although an error followed (the folder could not be flushed):
        /// the file then holds the new bytes, but a power cut may still bring the old name back.
        bool replaced = false;
    };
    /// Writes several files as `Write` does each, but waits for the disk once for all of them rather
    /// than once per file, and flushes each of their folders once. Each file succeeds or fails on its
    /// own, but a folder that cannot be opened or flushed fails every file in it: one result per file,
    /// in order.
    static std::vector<Result> WriteTogether(std::span<const Content> files);

    /// Removes the file and its spare, which holds the version before it; a missing one is no error.
    static void Remove(const std::string& path);

    /// Removes the temporary file an earlier version of the game left when it was killed in the middle
    /// of a write of `path` (the target itself is whole either way), with a log line. A spare needs no
    /// such care: whatever a killed write left in it, the next write fills it over whole.
    static void RemoveLeftover(const std::string& path);

private:
    /// A file under way: its spare open (until it replaces the target or is abandoned), or what
    /// stopped it; the file it replaces, when renamed over, held open until its folder is flushed.
    struct Pending {
        int descriptor = -1;
        std::string error;
        int previous = -1;
        bool replaced = false;
        bool Open() const { return descriptor >= 0; }
    };
    /// A folder holding files of the group, open while their exchanges are made and flushed.
    struct Folder {
        std::string path;
        int descriptor = -1;
        std::string error;
    };
    /// Fills the spare, created if missing.
    static Pending Begin(const Content& file);
    /// Waits until the spare's data is on the disk.
    static void Flush(const Content& file, Pending& pending);
    /// Opens each folder of the files still under way, once; a folder that cannot be opened abandons
    /// its files, as their renames could not be made lasting. Returns the folder of each file.
    static std::vector<std::size_t> OpenFolders(std::span<const Content> files, std::span<Pending> pending,
                                                std::vector<Folder>& folders);
    /// Closes the spare and puts it in the target's place.
    static void Replace(const Content& file, Pending& pending);
    /// Exchanges the spare with the target, or renames it over; empty on success, otherwise the error.
    static std::string PutInPlace(const Content& file, Pending& pending);
    /// Flushes each folder; a failure fails every file replaced in it. Then closes the folders and the
    /// held files.
    static void SyncFolders(std::span<const Content> files, std::span<Folder> folders,
                            std::span<const std::size_t> folderOf, std::span<Pending> pending);
    /// Records `error`, closes and removes the spare.
    static void Abandon(const Content& file, Pending& pending, std::string error);
};

}  // namespace engine
