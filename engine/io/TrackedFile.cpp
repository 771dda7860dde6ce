/*
 * Skips writes whose bytes the file is already known to hold. Both forms of Write end in
 * WriteTogether, which filters the changes through Holds, passes the rest to AtomicFile as one
 * batch and updates what each file remembers from its result.
 */
#include "engine/io/TrackedFile.h"

#include "engine/io/AtomicFile.h"

#include <algorithm>

namespace engine {
namespace {

std::span<const std::byte> BytesOf(std::string_view text) {
    return std::as_bytes(std::span<const char>(text.data(), text.size()));
}

}  // namespace

void TrackedFile::Remember(std::span<const std::byte> bytes) {
    m_content.emplace(bytes.begin(), bytes.end());
}

void TrackedFile::Remember(std::string_view text) {
    Remember(BytesOf(text));
}

// Unknown content matches nothing, not even an empty span, so a forgotten file is written even
// when the new content is empty.
bool TrackedFile::Holds(std::span<const std::byte> bytes) const {
    return m_content && std::ranges::equal(*m_content, bytes);
}

std::string TrackedFile::Write(std::span<const std::byte> bytes) {
    const Change change{this, bytes};
    return std::move(WriteTogether({&change, 1}).front());
}

std::vector<std::string> TrackedFile::WriteTogether(std::span<const Change> changes) {
    std::vector<AtomicFile::Content> files;
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        if (changes[i].file->Holds(changes[i].bytes)) continue;
        files.push_back({changes[i].file->Path(), changes[i].bytes});
        // Maps a position in `files` back to its change. If the second of three changes is already
        // held, `changed` is {0, 2}, so written[1] belongs to changes[2] and results[1] stays
        // empty, which means success.
        changed.push_back(i);
    }
    std::vector<AtomicFile::Result> written = AtomicFile::WriteTogether(files);
    std::vector<std::string> results(changes.size());
    for (std::size_t k = 0; k < changed.size(); ++k) {
        const Change& change = changes[changed[k]];
        if (written[k].error.empty())
            change.file->Remember(change.bytes);
        else if (written[k].replaced)
            change.file->Forget();  // the new bytes are under the name, though perhaps not for good
        results[changed[k]] = std::move(written[k].error);
    }
    return results;
}

std::string TrackedFile::Write(std::string_view text) {
    return Write(BytesOf(text));
}

}  // namespace engine
