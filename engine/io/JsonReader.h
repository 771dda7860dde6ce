#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/io/NumberRange.h"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

/// Reads configuration values out of one JSON object into existing variables. A value that is
/// missing or of the wrong type is logged with its JSON path and the variable keeps its default;
/// `Finish` logs every key that nothing read (a typo in the file).
///
/// Given a table of ranges, every number read must lie in the range listed under its key path (the
/// keys from the table's root joined by '.', "[]" for any item of a list, e.g. "run.rod.speed" or
/// "frogs[].scale"; both components of a pair share one range), or else under "*." and its own key,
/// the range of that key in every object of the file. A number outside its range, or one the table
/// does not list, is logged with its path, the range and the default, and the default is kept.
///
/// A reader of overrides (`Overriding`) reads what is present over values that are already set (a
/// base, a shared look) and takes an absent key silently; its children read overrides too.
class JsonReader {
public:
    using Ranges = std::map<std::string, NumberRange, std::less<>>;

    JsonReader(const nlohmann::json& object, std::string path);
    /// `rangePath` is the key path of `object` itself in `ranges`, empty for the table's root.
    JsonReader(const nlohmann::json& object, std::string path, const Ranges* ranges,
               std::string rangePath = {});

    void Read(const char* key, float& value);
    void Read(const char* key, int& value);
    void Read(const char* key, bool& value);
    void Read(const char* key, std::string& value);
    void Read(const char* key, Vec2& value);
    /// A colour "#rrggbbaa" (or "#rrggbb", opaque).
    void Read(const char* key, Color& value);
    void Read(const char* key, std::vector<std::string>& value);
    /// A nested object; an absent or non-object member gives an empty reader (and a log line).
    JsonReader Child(const char* key);
    /// One reader per element of an array of objects; an absent or non-array member gives none.
    std::vector<JsonReader> Items(const char* key);
    /// Logs the keys of this object that were never read.
    void Finish() const;
    /// From here on, an absent key keeps its value without a log line.
    JsonReader& Overriding() {
        m_overriding = true;
        return *this;
    }

    const std::string& Path() const { return m_path; }

    /// The range `ranges` sets for the number at `rangePath` ("tiles.size", "frogs[].scale"): the one
    /// listed under that path, or else the one under "*." and its last key; null when neither is.
    static const NumberRange* RangeOf(const Ranges& ranges, const std::string& rangePath);

private:
    const nlohmann::json* Member(const char* key);
    void Mistyped(const char* key, const char* expected) const;
    /// Whether every one of `values` lies in the range of `key`; logs when not, with the default
    /// kept as `shownDefault` shows it.
    bool InRange(const char* key, std::initializer_list<double> values,
                 const std::string& shownDefault) const;
    std::string RangePathOf(const char* key) const;

    const nlohmann::json* m_object;
    std::string m_path;
    const Ranges* m_ranges = nullptr;
    std::string m_rangePath;
    std::set<std::string> m_read;
    bool m_overriding = false;
};

}  // namespace engine
