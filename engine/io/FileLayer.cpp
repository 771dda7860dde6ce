#include "engine/io/FileLayer.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace engine {

const char* FileLayer::NameOf(Call call) {
    static constexpr const char* kNames[kCallKinds] = {
        "open",   "write",    "truncate",      "fsync",       "close",
        "rename", "exchange", "open previous", "open folder", "sync folder"};
    return kNames[static_cast<std::size_t>(call)];
}

bool FileLayer::Fails(Call call) {
    const int count = ++s_counts[static_cast<std::size_t>(call)];
    if (s_armedNth == 0 || call != s_armedCall || count != s_armedNth) return false;
    s_armedNth = 0;
    errno = s_armedError;
    return true;
}

int FileLayer::Open(const char* path, int flags, mode_t mode) {
    return Fails(Call::Open) ? -1 : ::open(path, flags, mode);
}

ssize_t FileLayer::Write(int descriptor, const void* bytes, std::size_t count) {
    return Fails(Call::Write) ? -1 : ::write(descriptor, bytes, count);
}

int FileLayer::Truncate(int descriptor, off_t size) {
    return Fails(Call::Truncate) ? -1 : ::ftruncate(descriptor, size);
}

int FileLayer::Fsync(int descriptor) {
    // The data and the size are what a replaced file needs whole on the disk; its timestamps are not
    // worth the extra journal write that fsync would add to every save.
    return Fails(Call::Fsync) ? -1 : ::fdatasync(descriptor);
}

int FileLayer::Close(int descriptor) {
    if (!Fails(Call::Close)) return ::close(descriptor);
    const int error = errno;
    ::close(descriptor);
    errno = error;
    return -1;
}

int FileLayer::Rename(const char* from, const char* to) {
    return Fails(Call::Rename) ? -1 : std::rename(from, to);
}

int FileLayer::Exchange(const char* first, const char* second) {
    return Fails(Call::Exchange) ? -1 : ::renameat2(AT_FDCWD, first, AT_FDCWD, second, RENAME_EXCHANGE);
}

int FileLayer::OpenPrevious(const char* path) {
    return Fails(Call::OpenPrevious) ? -1 : ::open(path, O_RDONLY | O_CLOEXEC);
}

int FileLayer::OpenFolder(const char* path) {
    return Fails(Call::OpenFolder) ? -1 : ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

int FileLayer::SyncFolder(int descriptor) {
    // The folder's entries are what has to reach the disk here, so the full fsync.
    return Fails(Call::SyncFolder) ? -1 : ::fsync(descriptor);
}

void FileLayer::FailNth(Call call, int nth, int error) {
    Reset();
    s_armedCall = call;
    s_armedNth = nth;
    s_armedError = error;
}

void FileLayer::Reset() {
    s_counts.fill(0);
    s_armedNth = 0;
}

int FileLayer::Count(Call call) {
    return s_counts[static_cast<std::size_t>(call)];
}

}  // namespace engine
