#pragma once

#include "engine/io/TrackedFile.h"

#include <map>
#include <string>
#include <variant>

namespace engine {

/// The key-value settings store: typed values (int, float, string) under string keys, kept in memory
/// and written to one JSON file in the data folder on `Save()`, atomically, unless the file already
/// holds exactly that. A key holds one type; a getter of another type sees the default, as the
/// platform stores do. A missing or damaged file is logged and starts an empty store.
class SettingsStore {
public:
    /// An empty path keeps the store in memory only (tests).
    explicit SettingsStore(std::string path = {});

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
    void SetInt(const std::string& key, int value) { m_values[key] = value; }
    void SetFloat(const std::string& key, float value) { m_values[key] = value; }
    void SetString(const std::string& key, std::string value) { m_values[key] = std::move(value); }
    bool HasKey(const std::string& key) const { return m_values.count(key) != 0; }
    void DeleteKey(const std::string& key) { m_values.erase(key); }
    void DeleteAll() { m_values.clear(); }

    /// Writes the file when its content changed since it was last written or read; false (and a log
    /// line) when it could not be written, the old file kept and the write left for the next save.
    bool Save();
    /// Re-reads the file, replacing what is in memory.
    void Load();

    const std::string& Path() const { return m_file.Path(); }
    using Value = std::variant<int, float, std::string>;
    const std::map<std::string, Value>& Values() const { return m_values; }

private:
    TrackedFile m_file;
    std::map<std::string, Value> m_values;
};

}  // namespace engine
