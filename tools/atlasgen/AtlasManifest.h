#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tools {

/// What the atlas build is told by data/art/atlas.json: the scales of the reference canvas to make
/// atlases at, the side of a page, which pictures share an atlas (the first group whose prefix a
/// picture's name starts with), which pictures the game also
/// draws mirrored (by the prefix of their names), and how long the game draws a picture
/// whose document states another size. A picture not listed is drawn at its document's size.
struct AtlasManifest {
    struct Group {
        std::string name;
        std::string prefix;
    };

    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;
    static constexpr int kMinPageSide = 256;
    static constexpr int kMaxPageSide = 8192;
    static constexpr int kMaxDrawnSide = 4096;
    static constexpr double kMaxScale = 4.0;
    static constexpr std::size_t kMaxScales = 8;

    /// Reads and checks the file; nothing, with a message on standard error naming the file and the
    /// value, when any value is out of range.
    static std::optional<AtlasManifest> Read(const std::string& path);
    /// The group of picture `name`, or nothing when no group takes it.
    const Group* GroupOf(const std::string& name) const;
    /// Whether the game also draws picture `name` mirrored, so the atlas holds a mirrored copy.
    bool Mirrored(const std::string& name) const;

    std::vector<double> scales;
    int pageSide = 2048;
    std::vector<Group> groups;
    std::map<std::string, int> drawnSides;
    std::vector<std::string> mirroredPrefixes;
};

}  // namespace tools
