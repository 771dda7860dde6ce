/*
 * Keeps typed settings in a map and mirrors them to one JSON file through a TrackedFile.
 * Construction with a path clears what an interrupted write left and then loads the file. The
 * setters change memory only, so nothing reaches the disk until Save, which encodes the whole map
 * and lets the TrackedFile skip identical bytes.
 */
#include "engine/io/SettingsStore.h"

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/FileReader.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>

namespace engine {
namespace {

// A few keys of a few bytes each; anything near this is not our file.
constexpr std::size_t kMaxFileBytes = 64 * 1024;

// On disk each value records its type, so that an int stays an int across a restart.
nlohmann::json Encode(const SettingsStore::Value& value) {
    // The double braces build an object with one member, so the int 5 is stored as {"int": 5}.
    if (const int* i = std::get_if<int>(&value)) return {{"int", *i}};
    if (const float* f = std::get_if<float>(&value)) return {{"float", *f}};
    return {{"string", std::get<std::string>(value)}};
}

// `out` is assigned only on success. {"float": 3} is accepted, since an integer is a number too,
// but {"int": 3.0} is refused.
bool Decode(const nlohmann::json& json, SettingsStore::Value& out) {
    if (!json.is_object() || json.size() != 1) return false;
    // Iterators rather than items(): its proxy would not outlive this statement.
    const std::string& type = json.begin().key();
    const nlohmann::json& value = json.begin().value();
    if (type == "int" && value.is_number_integer()) {
        const auto wide = value.get<std::int64_t>();
        if (wide < INT32_MIN || wide > INT32_MAX) return false;
        out = static_cast<int>(wide);
    } else if (type == "float" && value.is_number()) {
        // Beyond the float range the value would turn into an infinity.
        const auto single = value.get<float>();
        if (!std::isfinite(single)) return false;
        out = single;
    } else if (type == "string" && value.is_string()) {
        out = value.get<std::string>();
    } else {
        return false;
    }
    return true;
}

}  // namespace

SettingsStore::SettingsStore(std::string path) : m_file(std::move(path)) {
    if (Path().empty()) return;
    AtomicFile::RemoveLeftover(Path());
    Load();
}

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
    const auto found = m_values.find(key);
    // get_if gives null when the key holds another type, so a stored float 2.0 is not converted:
    // the caller gets the default.
    const int* value = found == m_values.end() ? nullptr : std::get_if<int>(&found->second);
    return value ? *value : defaultValue;
}

float SettingsStore::GetFloat(const std::string& key, float defaultValue) const {
    const auto found = m_values.find(key);
    const float* value = found == m_values.end() ? nullptr : std::get_if<float>(&found->second);
    return value ? *value : defaultValue;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto found = m_values.find(key);
    const std::string* value = found == m_values.end() ? nullptr : std::get_if<std::string>(&found->second);
    return value ? *value : defaultValue;
}

bool SettingsStore::Save() {
    if (Path().empty()) return true;
    nlohmann::json document = nlohmann::json::object();
    // The map and the JSON object both order their keys, so equal settings produce equal text
    // whatever order they were set in. The comparison in TrackedFile relies on that.
    for (const auto& [key, value] : m_values) document[key] = Encode(value);
    std::error_code ignored;
    // The outcome is not looked at here; the write below decides what Save returns.
    std::filesystem::create_directories(std::filesystem::path(Path()).parent_path(), ignored);
    const std::string error = m_file.Write(document.dump(2));
    if (!error.empty()) Log::Error("settings not saved: " + error);
    return error.empty();
}

void SettingsStore::Load() {
    // Cleared before anything can fail, so each early return leaves an empty store. Forgetting the
    // content as well makes the next Save write even after a failed read.
    m_values.clear();
    m_file.Forget();
    const FileReader::Outcome file = FileReader::Read(Path(), kMaxFileBytes);
    if (file.missing) return;
    if (!file.Ok()) {
        Log::Error("settings file '" + Path() + "' cannot be read (" + file.error +
                   "); starting with no settings");
        return;
    }
    // With exceptions turned off, a syntax error gives a discarded value, which is not an object,
    // so broken JSON and a root of another type share one branch.
    const nlohmann::json document = nlohmann::json::parse(file.bytes, nullptr, false);
    if (!document.is_object()) {
        Log::Error("settings file '" + Path() + "' is damaged; starting with no settings");
        return;
    }
    // These are the bytes as read, not as Save would format them, so a file laid out differently
    // is rewritten by the next Save even if no setting changed.
    m_file.Remember(std::as_bytes(std::span(file.bytes)));
    // A bad entry costs only itself. It is not kept in memory, so the next Save writes the file
    // without it.
    for (const auto& [key, json] : document.items()) {
        Value value;
        if (Decode(json, value))
            m_values[key] = std::move(value);
        else
            Log::Warning("settings file '" + Path() + "': ignoring bad value of '" + key +
                         "': " + json.dump().substr(0, 80));
    }
}

}  // namespace engine
