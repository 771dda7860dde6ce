#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

/// The index of the texture atlases made at build time: per atlas (pictures packed at one scale of the
/// reference canvas) its pages and, per picture (and per mirrored copy), the page, the rectangle on it
/// and whether it is opaque. Read from a file of the build; any value out of range refuses the whole index
/// with a log line naming the file and the value, and the game then rasterises its pictures as they are
/// drawn.
class AtlasIndex {
public:
    static constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;
    static constexpr int kMaxPageSide = 8192;
    static constexpr std::size_t kMaxAtlases = 64;
    static constexpr std::size_t kMaxPages = 64;
    static constexpr float kMinScale = 0.05f;
    static constexpr float kMaxScale = 4.0f;

    struct Page {
        std::string file;  ///< a file name beside the index
        int width = 0;
        int height = 0;
        bool opaque = false;
    };
    struct Entry {
        std::size_t page = 0;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool opaque = false;
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    struct Atlas {
        std::string name;
        float scale = 1.0f;
        std::vector<Page> pages;
        using Images = std::unordered_map<std::string, Entry, NameHash, std::equal_to<>>;
        Images images;
        Images mirrored;  ///< copies mirrored left to right, of pictures the game draws both ways
    };

    /// The index in `text`; nothing, logged with `source` (the file), when any value is out of range.
    static std::optional<AtlasIndex> Parse(std::string_view text, const std::string& source);
    /// Reads `path` (at most kMaxFileBytes) and parses it.
    static std::optional<AtlasIndex> Read(const std::string& path);

    /// Of `scales`, the one to draw a target at `targetScale` target pixels per canvas pixel with: the
    /// smallest that is not smaller than the target (art is never enlarged when a larger one exists),
    /// the largest when every one is smaller. 0 for an empty list.
    static float NearestScale(std::span<const float> scales, float targetScale);

    /// Every scale some atlas is made at, ascending, each once.
    const std::vector<float>& Scales() const { return m_scales; }
    const std::vector<Atlas>& Atlases() const { return m_atlases; }
    /// The atlas at `scale` that holds picture `name` (mirrored or not), or nullptr.
    const Atlas* Holder(std::string_view name, float scale, bool mirrored = false) const;

private:
    std::vector<Atlas> m_atlases;
    std::vector<float> m_scales;
};

}  // namespace engine
