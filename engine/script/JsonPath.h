#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A path into a JSON document such as `gameData.RegularId[2]` or `a.b[1][0].c`: keys separated by
/// dots, array indices in brackets. Keys may hold any character except `.` and `[`. The text is parsed
/// once; an invalid path says why in Error(). Lookups never throw and report the part that failed.
class JsonPath {
public:
    struct LookupResult {
        /// Points into the searched document (valid while it lives); null when the path is not there.
        const nlohmann::json* value = nullptr;
        /// `not found: a.b[3] (a.b has 2 elements)` when value is null.
        std::string error;
    };

    explicit JsonPath(std::string_view text);

    bool Valid() const { return m_error.empty(); }
    /// Why the text is not a path (empty when Valid()).
    const std::string& Error() const { return m_error; }
    const std::string& Text() const { return m_text; }

    LookupResult Find(const nlohmann::json& root) const;
    /// Parses and looks up in one step; a malformed path is reported in the result's error.
    static LookupResult Find(const nlohmann::json& root, std::string_view path);

    bool operator==(const JsonPath&) const = default;

private:
    struct Segment {
        std::string key;        ///< when !isIndex
        std::size_t index = 0;  ///< when isIndex
        bool isIndex = false;
        std::size_t textEnd = 0;  ///< end of this segment in m_text, to name the failing prefix
        bool operator==(const Segment&) const = default;
    };

    static constexpr std::size_t kMaxIndexDigits = 9;

    std::string m_text;
    std::vector<Segment> m_segments;
    std::string m_error;
};

}  // namespace engine
