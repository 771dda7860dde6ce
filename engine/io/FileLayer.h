#pragma once

#include <array>
#include <cstddef>
#include <sys/types.h>

namespace engine {

/// The system calls that write the player's files (saves, settings), made through one place so that a
/// test can make any one of them fail as a full or broken disk would: the Nth call of a kind from the
/// moment it is armed fails with the error given, once. Nothing is armed in a normal run.
class FileLayer {
public:
    /// `Exchange` swaps two names at once; `OpenPrevious` opens a file about to be replaced (read only),
    /// `OpenFolder` and `SyncFolder` the folder whose entries a group of renames changed.
    enum class Call {
        Open,
        Write,
        Truncate,
        Fsync,
        Close,
        Rename,
        Exchange,
        OpenPrevious,
        OpenFolder,
        SyncFolder
    };
    static constexpr std::size_t kCallKinds = 10;
    static const char* NameOf(Call call);

    static int Open(const char* path, int flags, mode_t mode);
    static ssize_t Write(int descriptor, const void* bytes, std::size_t count);
    static int Truncate(int descriptor, off_t size);
    static int Fsync(int descriptor);
    /// The descriptor is released even when the close is made to fail, as Linux does.
    static int Close(int descriptor);
    static int Rename(const char* from, const char* to);
    /// Both names stay, each on the other's file, in one step; fails (EINVAL, ENOSYS) where the file
    /// system or the kernel cannot, and with ENOENT when either name is missing.
    static int Exchange(const char* first, const char* second);
    /// Read only: a descriptor that keeps a replaced file's blocks allocated while it is open.
    static int OpenPrevious(const char* path);
    static int OpenFolder(const char* path);
    static int SyncFolder(int descriptor);

    /// Tests: the `nth` (from 1) call of `call` from now on fails with `error` (an errno value); the
    /// counts of every kind start again from zero.
    static void FailNth(Call call, int nth, int error);
    /// Tests: no call fails any more; the counts start again from zero.
    static void Reset();
    /// Calls of a kind made since the last `FailNth` or `Reset`.
    static int Count(Call call);

private:
    /// True when this call is the armed one: errno is then set and the call is not made.
    static bool Fails(Call call);

    static inline std::array<int, kCallKinds> s_counts{};
    static inline Call s_armedCall = Call::Open;
    static inline int s_armedNth = 0;
    static inline int s_armedError = 0;
};

}  // namespace engine
