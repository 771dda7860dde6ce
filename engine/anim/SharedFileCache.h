#pragma once

#include "engine/core/Log.h"
#include "engine/io/Resources.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Data parsed from files of the data folder, shared by everyone that uses the same file, so that a
/// file many objects name is read and parsed once. An entry lives as long as someone holds its data:
/// a file edited meanwhile is read afresh once nothing uses the old data. Main thread only.
template <typename Data>
class SharedFileCache {
public:
    /// The data of `file` (relative to the data folder). `parse(text)` makes it, or logs why not and
    /// returns null; a file that cannot be read is logged here, under the name `what`.
    template <typename Parse>
    std::shared_ptr<const Data> Get(const Resources& resources, std::string_view file, std::string_view what,
                                    Parse parse) {
        const std::string path = resources.PathOf(file);
        if (path.empty()) return nullptr;
        if (const auto found = m_entries.find(path); found != m_entries.end())
            if (std::shared_ptr<const Data> shared = found->second.lock()) return shared;
        const std::optional<std::string> text = resources.LoadText(file);
        if (!text) {
            Log::Error(std::string(what) + ": cannot read " + path);
            return nullptr;
        }
        std::shared_ptr<const Data> data = parse(*text);
        if (!data) return nullptr;
        std::erase_if(m_entries, [](const auto& entry) { return entry.second.expired(); });
        m_entries[path] = data;
        return data;
    }

private:
    std::map<std::string, std::weak_ptr<const Data>, std::less<>> m_entries;
};

}  // namespace engine
