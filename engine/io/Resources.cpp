#include "engine/io/Resources.h"

#include "engine/core/Log.h"
#include "engine/io/FileReader.h"

#include <filesystem>

namespace engine {
namespace {

bool StaysInside(std::string_view relative) {
    if (relative.empty() || relative.front() == '/') return false;
    const std::filesystem::path path{std::string(relative)};
    for (const auto& part : path)
        if (part == "..") return false;
    return true;
}

// The largest text asset is a few dozen kilobytes; anything near this limit is not one of ours.
constexpr std::size_t kMaxTextBytes = 4 * 1024 * 1024;

}  // namespace

std::string Resources::PathOf(std::string_view relative) const {
    if (!StaysInside(relative)) {
        Log::Warning("resource name '" + std::string(relative) + "' refused: outside the data folder");
        return {};
    }
    return m_root + "/" + std::string(relative);
}

std::optional<std::string> Resources::LoadText(std::string_view name) const {
    const std::string base = PathOf(name);
    if (base.empty()) return std::nullopt;
    for (const char* extension : {".csv", ".txt", ".json", ""}) {
        const std::string path = base + extension;
        std::error_code ignored;
        if (std::filesystem::is_directory(path, ignored)) continue;
        FileReader::Outcome read = FileReader::Read(path, kMaxTextBytes);
        if (read.missing) continue;
        if (!read.Ok()) {
            Log::Error("resource " + path + " cannot be read: " + read.error);
            return std::nullopt;
        }
        return std::string(read.bytes.begin(), read.bytes.end());
    }
    return std::nullopt;
}

}  // namespace engine
