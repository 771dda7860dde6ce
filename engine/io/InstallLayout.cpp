/*
 * Finds the asset folders from the executable's folder. An installed layout is tried first and
 * needs a data folder inside the share folder; the build tree is the fallback, accepted only when
 * the executable sits in that tree's own folder. If neither fits, Locate returns nothing.
 */
#include "engine/io/InstallLayout.h"

#include <filesystem>
#include <system_error>

namespace engine {
namespace {

std::filesystem::path Share(const std::string& executableFolder, const std::string& shareFolder) {
    // Worked out on the text alone: /opt/game/bin with ../share gives /opt/game/share, whether or
    // not it exists.
    return (std::filesystem::path(executableFolder) / shareFolder).lexically_normal();
}

bool SameFolder(const std::string& a, const std::string& b) {
    std::error_code error;
    // Compares what the paths resolve to, so different spellings of one folder match; a failed
    // lookup counts as different.
    return !a.empty() && !b.empty() && std::filesystem::equivalent(a, b, error) && !error;
}

}  // namespace

InstallLayout::InstallLayout(std::string shareFolder, BuildTree buildTree)
    : m_shareFolder(std::move(shareFolder)), m_buildTree(std::move(buildTree)) {}

std::optional<InstallLayout::Folders> InstallLayout::Locate(const std::string& executableFolder) const {
    if (executableFolder.empty()) return std::nullopt;
    const std::filesystem::path share = Share(executableFolder, m_shareFolder);
    std::error_code error;
    if (std::filesystem::is_directory(share / "data", error))
        return Folders{(share / "data").string(), (share / "audio").string(), (share / "atlas").string()};
    if (SameFolder(executableFolder, m_buildTree.executableFolder)) return m_buildTree.folders;
    return std::nullopt;
}

std::string InstallLayout::InstalledAssets(const std::string& executableFolder) const {
    return (Share(executableFolder, m_shareFolder) / "data").string();
}

}  // namespace engine
