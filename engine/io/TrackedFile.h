#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A file of the player's that is written whole (through AtomicFile) and remembers the bytes it holds,
/// as last written or read, so that writing the same content again costs no system call at all. A
/// write that fails before the rename leaves what is remembered as it was; one whose folder could not
/// be flushed after it leaves the content unknown. Either way the next write of any content tries again.
class TrackedFile {
public:
    explicit TrackedFile(std::string path = {}) : m_path(std::move(path)) {}

    const std::string& Path() const { return m_path; }
    /// The file was just read and holds `bytes`.
    void Remember(std::span<const std::byte> bytes);
    void Remember(std::string_view text);
    /// The file's content is unknown (removed, or never read): the next write goes to the disk.
    void Forget() { m_content.reset(); }
    /// Writes `bytes` unless the file is known to hold them already. Empty on success or when nothing
    /// had to be written, otherwise what failed and where.
    std::string Write(std::span<const std::byte> bytes);
    std::string Write(std::string_view text);

    struct Change {
        TrackedFile* file;
        std::span<const std::byte> bytes;
    };
    /// Writes each file whose content differs, as `Write` does, flushing them to the disk together
    /// (see `AtomicFile::WriteTogether`). One result per change, in order.
    static std::vector<std::string> WriteTogether(std::span<const Change> changes);

private:
    bool Holds(std::span<const std::byte> bytes) const;

    std::string m_path;
    std::optional<std::vector<std::byte>> m_content;
};

}  // namespace engine
