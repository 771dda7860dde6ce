/*
 * Scans a folder once into a sorted list of names and from then on works with indices into that
 * list. Headers arrive either on demand through Info or ahead of time through HeaderJob; both fill
 * the same entry, and the first to do so wins. A failed read is remembered like a good one. The
 * entries have no lock, so a job's work step leaves them alone and its deliver step stores the
 * result.
 */
#include "engine/audio/SoundLibrary.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

namespace engine {

SoundLibrary::SoundLibrary(std::string folder) : m_folder(std::move(folder)) {
    std::error_code error;
    std::filesystem::directory_iterator it(m_folder, error);
    // An unreadable folder leaves an empty library, in which Find refuses each name.
    if (error) {
        Log::Error("audio folder '" + m_folder + "' cannot be read (" + error.message() +
                   "): no sound will play");
        return;
    }
    for (const std::filesystem::directory_iterator end; it != end; it.increment(error)) {
        if (error) break;
        const std::filesystem::path& path = it->path();
        if (path.extension() == ".ogg" && it->is_regular_file(error)) m_names.push_back(path.stem().string());
    }
    // Find's binary search needs this order, and indices are positions in it, so the list must not
    // change afterwards.
    std::sort(m_names.begin(), m_names.end());
    m_entries.resize(m_names.size());
}

std::optional<std::size_t> SoundLibrary::Find(std::string_view name) {
    const auto found = std::lower_bound(m_names.begin(), m_names.end(), name);
    if (found != m_names.end() && *found == name) return static_cast<std::size_t>(found - m_names.begin());
    if (!m_unknownWarned.contains(name)) {
        m_unknownWarned.emplace(name);
        Log::Warning("no sound named '" + std::string(name) + "' in " + m_folder);
    }
    return std::nullopt;
}

std::string SoundLibrary::PathOf(std::size_t index) const {
    return m_folder + "/" + m_names[index] + ".ogg";
}

const OggInfo* SoundLibrary::Info(std::size_t index) {
    Entry& entry = m_entries[index];
    if (!entry.headerRead) {
        entry.headerRead = true;
        std::string error;
        entry.info = OggInfo::Read(PathOf(index), error);
        if (!entry.info) WarnOnce(index, error);
    }
    // The pointer stays good as long as the library: m_entries is not resized again and a read
    // header is not replaced.
    return entry.info ? &*entry.info : nullptr;
}

LoadJob SoundLibrary::HeaderJob(std::size_t index, std::function<void(const OggInfo*)> then,
                                std::function<void()> deliverAfter) {
    struct Result {
        std::optional<OggInfo> info;
        std::string error;
    };
    // Shared by both steps: work fills it, deliver copies it into the entry.
    auto result = std::make_shared<Result>();
    LoadJob job;
    // The path is copied in, so this step does not touch the library.
    job.work = [result, path = PathOf(index), then = std::move(then)] {
        result->info = OggInfo::Read(path, result->error);
        if (then) then(result->info ? &*result->info : nullptr);
    };
    // This step uses the library itself, which must therefore still exist when the job is
    // delivered.
    job.deliver = [this, index, result, deliverAfter = std::move(deliverAfter)] {
        Entry& entry = m_entries[index];
        // Info may have read the header in the meantime and handed out a pointer to it, so a
        // filled entry is left as it is.
        if (!entry.headerRead) {
            entry.headerRead = true;
            entry.info = result->info;
            if (!entry.info) WarnOnce(index, result->error);
        }
        if (deliverAfter) deliverAfter();
    };
    return job;
}

int SoundLibrary::MostChannels() const {
    int most = 0;
    std::string error;  // a broken sound is reported when it is first used
    for (std::size_t index = 0; index < m_names.size(); ++index)
        if (const std::optional<OggInfo> info = OggInfo::Read(PathOf(index), error))
            most = std::max(most, info->channels);
    return most;
}

void SoundLibrary::WarnOnce(std::size_t index, std::string_view message) {
    Entry& entry = m_entries[index];
    if (entry.warned) return;
    entry.warned = true;
    Log::Warning("sound " + PathOf(index) + ": " + std::string(message));
}

}  // namespace engine
