#include "engine/io/AtomicFile.h"

#include "engine/core/Log.h"
#include "engine/io/FileLayer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

std::string Failure(const std::string& what, const std::string& path) {
    return what + " '" + path + "': " + std::strerror(errno);
}

// Only the bytes that reached the file count: a short write (disk full, size limit) is an error.
bool WriteAll(int descriptor, std::span<const std::byte> bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t result = FileLayer::Write(descriptor, bytes.data() + written, bytes.size() - written);
        if (result < 0 && errno == EINTR) continue;
        if (result <= 0) {
            if (result == 0) errno = ENOSPC;
            return false;
        }
        written += static_cast<std::size_t>(result);
    }
    return true;
}

// Where an earlier version of the game wrote a file before renaming it over the target.
std::string TemporaryPath(const std::string& path) {
    return path + ".tmp";
}

std::string SparePath(const std::string& path) {
    return path + ".spare";
}

// The spare may hold a longer version: only its tail is cut, the blocks before it are kept.
bool CutTail(int descriptor, std::size_t size) {
    struct stat status {};
    if (::fstat(descriptor, &status) == 0 && static_cast<std::size_t>(status.st_size) <= size) return true;
    return FileLayer::Truncate(descriptor, static_cast<off_t>(size)) == 0;
}

// A file system or kernel that cannot exchange two names.
bool CannotExchange(int error) {
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

// Starts the disk on the file's data without waiting. Started for every file of a group before the
// first flush, the data of all of them is written at once (and, on a journalled file system, their
// blocks join one transaction), so the later flushes find their data already on the disk. Only a
// hint: the flush that follows does the work, and reports any error, whatever this returns.
void StartWriteback(int descriptor) {
    static_cast<void>(::sync_file_range(descriptor, 0, 0, SYNC_FILE_RANGE_WRITE));
}

std::string FolderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

// A folder's failure as that of one of its files, so that the file's own log line names it.
std::string OfFile(const std::string& path, const std::string& folderError) {
    return "'" + path + "': " + folderError;
}

// For the descriptors opened only to read (a replaced file) or to flush a folder: nothing is written
// through them, so their close has nothing to report.
void Release(int& descriptor) {
    if (descriptor >= 0) ::close(descriptor);
    descriptor = -1;
}

}  // namespace

std::string AtomicFile::Write(const std::string& path, std::span<const std::byte> bytes) {
    const Content file{path, bytes};
    return std::move(WriteTogether({&file, 1}).front().error);
}

std::string AtomicFile::Write(const std::string& path, std::string_view text) {
    return Write(path, std::as_bytes(std::span<const char>(text.data(), text.size())));
}

std::vector<AtomicFile::Result> AtomicFile::WriteTogether(std::span<const Content> files) {
    std::vector<Pending> pending;
    pending.reserve(files.size());
    for (const Content& file : files) pending.push_back(Begin(file));
    for (const Pending& file : pending)
        if (file.Open()) StartWriteback(file.descriptor);
    // Every flush before the first exchange: it changes the folder (and a rename gives back the
    // replaced file's blocks), and a flush made after it waits for that work too.
    for (std::size_t i = 0; i < files.size(); ++i)
        if (pending[i].Open()) Flush(files[i], pending[i]);
    std::vector<Folder> folders;
    const std::vector<std::size_t> folderOf = OpenFolders(files, pending, folders);
    for (std::size_t i = 0; i < files.size(); ++i)
        if (pending[i].Open()) Replace(files[i], pending[i]);
    SyncFolders(files, folders, folderOf, pending);
    std::vector<Result> results;
    results.reserve(files.size());
    for (Pending& file : pending) results.push_back({std::move(file.error), file.replaced});
    return results;
}

AtomicFile::Pending AtomicFile::Begin(const Content& file) {
    const std::string spare = SparePath(file.path);
    // Written over in place rather than emptied first: its blocks are reused instead of given back and
    // allocated again, and the flush has only the data to write.
    const int descriptor = FileLayer::Open(spare.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) return {-1, Failure("cannot create", spare)};
    Pending pending{descriptor, {}};
    if (!WriteAll(descriptor, file.bytes))
        Abandon(file, pending, Failure("cannot write", spare));
    else if (!CutTail(descriptor, file.bytes.size()))
        Abandon(file, pending, Failure("cannot truncate", spare));
    return pending;
}

void AtomicFile::Flush(const Content& file, Pending& pending) {
    if (FileLayer::Fsync(pending.descriptor) != 0)
        Abandon(file, pending, Failure("cannot flush", SparePath(file.path)));
}

std::vector<std::size_t> AtomicFile::OpenFolders(std::span<const Content> files, std::span<Pending> pending,
                                                 std::vector<Folder>& folders) {
    std::vector<std::size_t> folderOf(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!pending[i].Open()) continue;
        const std::string path = FolderOf(files[i].path);
        auto folder = std::ranges::find(folders, path, &Folder::path);
        if (folder == folders.end()) {
            const int descriptor = FileLayer::OpenFolder(path.c_str());
            folder = folders.insert(
                folders.end(),
                {path, descriptor, descriptor < 0 ? Failure("cannot open the folder", path) : ""});
        }
        folderOf[i] = static_cast<std::size_t>(folder - folders.begin());
        if (!folder->error.empty()) Abandon(files[i], pending[i], OfFile(files[i].path, folder->error));
    }
    return folderOf;
}

void AtomicFile::Replace(const Content& file, Pending& pending) {
    const std::string spare = SparePath(file.path);
    const int closed = FileLayer::Close(pending.descriptor);
    pending.descriptor = -1;
    pending.error = closed != 0 ? Failure("cannot close", spare) : PutInPlace(file, pending);
    if (!pending.error.empty()) {
        Release(pending.previous);
        ::unlink(spare.c_str());
    } else {
        pending.replaced = true;
    }
}

// Exchanged with its spare, the target's previous version stays whole under the spare's name and gives
// no block back. Where there is nothing to exchange with (the first write) or the file system cannot,
// the spare is renamed over the target, the previous version held open meanwhile (see SyncFolders).
std::string AtomicFile::PutInPlace(const Content& file, Pending& pending) {
    const std::string spare = SparePath(file.path);
    if (FileLayer::Exchange(spare.c_str(), file.path.c_str()) == 0) return {};
    if (errno != ENOENT && !CannotExchange(errno)) return Failure("cannot replace", file.path);
    pending.previous = FileLayer::OpenPrevious(file.path.c_str());
    if (pending.previous < 0 && errno != ENOENT)
        return Failure("cannot open the previous version of", file.path);
    if (FileLayer::Rename(spare.c_str(), file.path.c_str()) != 0) return Failure("cannot replace", file.path);
    return {};
}

// Without a journal, a rename gives the replaced file's blocks back at once while the folder's new
// entry may reach the disk seconds later: a power cut in between would leave the old name on freed
// blocks. Held open, the replaced file keeps its blocks until the new entry is on the disk.
void AtomicFile::SyncFolders(std::span<const Content> files, std::span<Folder> folders,
                             std::span<const std::size_t> folderOf, std::span<Pending> pending) {
    for (Folder& folder : folders) {
        if (folder.descriptor < 0) continue;
        if (FileLayer::SyncFolder(folder.descriptor) != 0)
            folder.error = Failure("cannot flush the folder", folder.path);
        Release(folder.descriptor);
    }
    for (std::size_t i = 0; i < pending.size(); ++i) {
        if (pending[i].replaced && !folders[folderOf[i]].error.empty())
            pending[i].error = OfFile(files[i].path, folders[folderOf[i]].error);
        Release(pending[i].previous);
    }
}

void AtomicFile::Abandon(const Content& file, Pending& pending, std::string error) {
    pending.error = std::move(error);
    FileLayer::Close(pending.descriptor);
    pending.descriptor = -1;
    ::unlink(SparePath(file.path).c_str());
}

void AtomicFile::Remove(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    std::filesystem::remove(SparePath(path), ignored);
}

void AtomicFile::RemoveLeftover(const std::string& path) {
    const std::string temporary = TemporaryPath(path);
    if (::unlink(temporary.c_str()) == 0)
        Log::Warning("removed '" + temporary + "', left by an interrupted save");
    else if (errno != ENOENT)
        Log::Warning(Failure("cannot remove the left-over", temporary));
}

}  // namespace engine
