#pragma once

#include <optional>
#include <string>

namespace engine {

/// Where the game's read-only files are. An installed game keeps them at a fixed place relative to its
/// executable (<prefix>/bin/ and <prefix>/share/<name>/); a game run where it was built uses the folders
/// the build was made with. A copy of the executable anywhere else finds neither, rather than quietly
/// reading a source tree that may have changed since.
class InstallLayout {
public:
    struct Folders {
        std::string assets;  ///< the data folder: scene.json, tables, art
        std::string audio;   ///< the generated sounds
        std::string atlas;   ///< the pictures packed into atlases at build time
    };
    struct BuildTree {
        std::string executableFolder;  ///< where the build puts the executable
        Folders folders;
    };

    /// `shareFolder`: the installed share folder relative to the executable's folder, such as
    /// "../share/fishing"; it holds data/, audio/ and atlas/.
    InstallLayout(std::string shareFolder, BuildTree buildTree);

    /// The folders for an executable in `executableFolder`: the installed ones when their data folder
    /// exists, else the build tree's when the executable is the build's own; nothing otherwise.
    std::optional<Folders> Locate(const std::string& executableFolder) const;
    /// Where an installed game's data folder would be, for messages.
    std::string InstalledAssets(const std::string& executableFolder) const;

private:
    std::string m_shareFolder;
    BuildTree m_buildTree;
};

}  // namespace engine
