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

}  // namespace

std::string AtomicFile::Write(const std::string& path, std::span<const std::byte> bytes) {
    const std::string temporary = TemporaryPath(path);
    const int descriptor = FileLayer::Open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) return Failure("cannot create", temporary);
    const char* failed = !WriteAll(descriptor, bytes)        ? "cannot write"
                         : FileLayer::Fsync(descriptor) != 0 ? "cannot flush"
                                                             : nullptr;
    if (failed) {
        std::string error = Failure(failed, temporary);
        FileLayer::Close(descriptor);
        ::unlink(temporary.c_str());
        return error;
    }
    if (FileLayer::Close(descriptor) != 0) {
        std::string error = Failure("cannot close", temporary);
        ::unlink(temporary.c_str());
        return error;
    }
    if (FileLayer::Rename(temporary.c_str(), path.c_str()) != 0) {
        std::string error = Failure("cannot replace", path);
        ::unlink(temporary.c_str());
        return error;
    }
    // The folder is not synced: should the rename itself be lost in a power cut, the previous file is
    // still there whole, which is all this promises, and a save stays cheap enough for every pause.
    return {};
}

std::string AtomicFile::Write(const std::string& path, std::string_view text) {
    return Write(path, std::as_bytes(std::span<const char>(text.data(), text.size())));
}

void AtomicFile::RemoveLeftover(const std::string& path) {
    const std::string temporary = TemporaryPath(path);
    if (::unlink(temporary.c_str()) == 0)
        Log::Warning("removed '" + temporary + "', left by an interrupted save");
    else if (errno != ENOENT)
        Log::Warning(Failure("cannot remove the left-over", temporary));
}

}  // namespace engine
