#pragma once

#include "engine/anim/KeyCurve.h"
#include "engine/core/Color.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// Reads the animation files of our own formats (skeletons, clips), where every key is known: a missing,
/// mistyped, out-of-range or unknown key throws `Error` carrying its JSON path, and the loader turns the
/// first one into its single error line. Used only inside the loaders.
class StrictJsonReader {
public:
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    /// Numbers beyond this are refused as nonsense rather than carried into the pose.
    static constexpr double kMaxMagnitude = 1.0e6;

    /// Throws `Error` ("not valid JSON at byte N") when the text does not parse.
    static nlohmann::json Parse(std::string_view text);

    StrictJsonReader(const nlohmann::json& value, std::string path);

    const nlohmann::json& Value() const { return *m_value; }
    const std::string& Path() const { return m_path; }
    bool IsObject() const { return m_value->is_object(); }
    bool Has(const char* key) const;

    void ExpectObject() const;
    void ExpectArray() const;
    /// A member that must be there.
    StrictJsonReader Member(const char* key);
    /// The elements of an array (each with its index in the path).
    std::vector<StrictJsonReader> Elements() const;
    /// The members of an object, all marked as read.
    std::vector<std::pair<std::string, StrictJsonReader>> Members();

    float Float(const char* key, std::optional<float> fallback = std::nullopt);
    int Int(const char* key, std::optional<int> fallback = std::nullopt);
    bool Bool(const char* key, std::optional<bool> fallback = std::nullopt);
    std::string String(const char* key, std::optional<std::string> fallback = std::nullopt);
    /// "#rrggbb" or "#rrggbbaa".
    Color HexColor(const char* key, std::optional<Color> fallback = std::nullopt);
    /// "linear" (also when absent), "stepped" or "smooth".
    KeyCurve Curve(const char* key);
    /// A relative path under the data folder, without "..".
    std::string ImagePath(const char* key);

    /// This array as keys of a timeline `duration` long: objects with a "time" in [0, duration], in
    /// non-decreasing order; `fill(element, key)` reads the rest of each.
    template <typename Key, typename Fill>
    std::vector<Key> TimedKeys(float duration, Fill fill) const;

    /// Throws for the first key of this object that nothing read.
    void Finish() const;
    [[noreturn]] void Fail(const std::string& what) const;
    [[noreturn]] void Fail(const char* key, const std::string& what) const;

private:
    const nlohmann::json* Find(const char* key);

    const nlohmann::json* m_value;
    std::string m_path;
    std::set<std::string, std::less<>> m_read;
};

template <typename Key, typename Fill>
std::vector<Key> StrictJsonReader::TimedKeys(float duration, Fill fill) const {
    std::vector<Key> keys;
    const std::vector<StrictJsonReader> elements = Elements();
    keys.reserve(elements.size());
    for (StrictJsonReader element : elements) {
        element.ExpectObject();
        Key key;
        key.time = element.Float("time");
        if (key.time < 0.0f || key.time > duration)
            element.Fail("time",
                         std::to_string(key.time) + " lies outside [0, " + std::to_string(duration) + "]");
        if (!keys.empty() && key.time < keys.back().time)
            element.Fail("time", "earlier than the key before it");
        fill(element, key);
        element.Finish();
        keys.push_back(std::move(key));
    }
    return keys;
}

}  // namespace engine
