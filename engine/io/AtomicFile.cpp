#include "engine/io/AtomicFile.h"

#include "engine/core/Log.h"
#include "engine/io/FileLayer.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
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

std::string TemporaryPath(const std::string& path) {
    return path + ".tmp";
}

// Starts the disk on the file's data without waiting. Started for every file of a group before the
// first flush, the data of all of them is written at once (and, on a journalled file system, their
// blocks join one transaction), so the later flushes find their data already on the disk. Only a
// hint: the flush that follows does the work, and reports any error, whatever this returns.
void StartWriteback(int descriptor) {
    static_cast<void>(::sync_file_range(descriptor, 0, 0, SYNC_FILE_RANGE_WRITE));
}

}  // namespace

std::string AtomicFile::Write(const std::string& path, std::span<const std::byte> bytes) {
    const Content file{path, bytes};
    return std::move(WriteTogether({&file, 1}).front());
}

std::string AtomicFile::Write(const std::string& path, std::string_view text) {
    return Write(path, std::as_bytes(std::span<const char>(text.data(), text.size())));
}

std::vector<std::string> AtomicFile::WriteTogether(std::span<const Content> files) {
    std::vector<Pending> pending;
    pending.reserve(files.size());
    for (const Content& file : files) pending.push_back(Begin(file));
    for (const Pending& file : pending)
        if (file.Open()) StartWriteback(file.descriptor);
    // Every flush before the first rename: a rename changes the folder and gives back the replaced
    // file's blocks, and a flush made after it waits for that work too (about three times as long).
    for (std::size_t i = 0; i < files.size(); ++i)
        if (pending[i].Open()) Flush(files[i], pending[i]);
    std::vector<std::string> errors;
    errors.reserve(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (pending[i].Open()) Replace(files[i], pending[i]);
        errors.push_back(std::move(pending[i].error));
    }
    return errors;
}

AtomicFile::Pending AtomicFile::Begin(const Content& file) {
    const std::string temporary = TemporaryPath(file.path);
    const int descriptor = FileLayer::Open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) return {-1, Failure("cannot create", temporary)};
    Pending pending{descriptor, {}};
    if (!WriteAll(descriptor, file.bytes)) Abandon(file, pending, "cannot write");
    return pending;
}

void AtomicFile::Flush(const Content& file, Pending& pending) {
    if (FileLayer::Fsync(pending.descriptor) != 0) Abandon(file, pending, "cannot flush");
}

void AtomicFile::Replace(const Content& file, Pending& pending) {
    const std::string temporary = TemporaryPath(file.path);
    const int closed = FileLayer::Close(pending.descriptor);
    pending.descriptor = -1;
    if (closed != 0)
        pending.error = Failure("cannot close", temporary);
    else if (FileLayer::Rename(temporary.c_str(), file.path.c_str()) != 0)
        pending.error = Failure("cannot replace", file.path);
    if (!pending.error.empty()) ::unlink(temporary.c_str());
    // The folder is not synced after a rename: should the rename itself be lost in a power cut, the
    // previous file is still there whole, which is all this promises, and a save stays cheap enough
    // for every pause.
}

void AtomicFile::Abandon(const Content& file, Pending& pending, const char* what) {
    const std::string temporary = TemporaryPath(file.path);
    pending.error = Failure(what, temporary);
    FileLayer::Close(pending.descriptor);
    pending.descriptor = -1;
    ::unlink(temporary.c_str());
}

void AtomicFile::RemoveLeftover(const std::string& path) {
    const std::string temporary = TemporaryPath(path);
    if (::unlink(temporary.c_str()) == 0)
        Log::Warning("removed '" + temporary + "', left by an interrupted save");
    else if (errno != ENOENT)
        Log::Warning(Failure("cannot remove the left-over", temporary));
}

}  // namespace engine
