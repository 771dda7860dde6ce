#pragma once

#include "engine/core/Vec2.h"
#include "engine/render/Color.h"

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

namespace engine {

/// Reads configuration values out of one JSON object into existing variables. A value that is
/// missing or of the wrong type is logged with its JSON path and the variable keeps its default;
/// `Finish` logs every key that nothing read (a typo in the file).
class JsonReader {
public:
    JsonReader(const nlohmann::json& object, std::string path);

    void Read(const char* key, float& value);
    void Read(const char* key, int& value);
    void Read(const char* key, bool& value);
    void Read(const char* key, std::string& value);
    void Read(const char* key, Vec2& value);
    void Read(const char* key, Color& value);
    void Read(const char* key, std::vector<std::string>& value);
    /// A nested object; an absent or non-object member gives an empty reader (and a log line).
    JsonReader Child(const char* key);
    /// One reader per element of an array of objects; an absent or non-array member gives none.
    std::vector<JsonReader> Items(const char* key);
    /// Logs the keys of this object that were never read.
    void Finish() const;

    const std::string& Path() const { return m_path; }

private:
    const nlohmann::json* Member(const char* key);
    void Mistyped(const char* key, const char* expected) const;

    const nlohmann::json* m_object;
    std::string m_path;
    std::set<std::string> m_read;
};

}  // namespace engine
