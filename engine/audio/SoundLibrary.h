#pragma once

#include "engine/audio/OggInfo.h"
#include "engine/core/LoadJob.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The sounds of one audio folder: every `<name>.ogg` found there when the library is made. Lookups
/// by name never touch the file system; a name that is not there, or a file whose header is broken,
/// is logged once and then refused quietly.
class SoundLibrary {
public:
    explicit SoundLibrary(std::string folder);

    const std::string& Folder() const { return m_folder; }
    /// Sorted.
    const std::vector<std::string>& Names() const { return m_names; }

    /// The index of a known sound (into Names()); nothing, logged once per name, otherwise.
    std::optional<std::size_t> Find(std::string_view name);
    std::string PathOf(std::size_t index) const;
    /// The header of a known sound, read on first use; null (logged once) when it is unusable.
    const OggInfo* Info(std::size_t index);
    /// Reads the header of a known sound on a loader's worker (`read` runs there and may be chained with
    /// more work through `then`, which gets the header or null); stores it on the main thread.
    LoadJob HeaderJob(std::size_t index, std::function<void(const OggInfo*)> then = {},
                      std::function<void()> deliverAfter = {});
    /// The most channels any sound whose header can be read has; 0 when none can. Reads every header
    /// and keeps nothing, so a loader's worker may ask.
    int MostChannels() const;
    /// Logs `message` about the sound once; later calls for the same sound stay quiet.
    void WarnOnce(std::size_t index, std::string_view message);

private:
    struct Entry {
        bool headerRead = false;
        bool warned = false;
        std::optional<OggInfo> info;
    };

    std::string m_folder;
    std::vector<std::string> m_names;
    std::vector<Entry> m_entries;  // parallel to m_names
    std::set<std::string, std::less<>> m_unknownWarned;
};

}  // namespace engine
