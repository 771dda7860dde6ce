#include "engine/io/Resources.h"

#include "engine/core/Log.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

bool StaysInside(std::string_view relative) {
    if (relative.empty() || relative.front() == '/') return false;
    const std::filesystem::path path{std::string(relative)};
    for (const auto& part : path)
        if (part == "..") return false;
    return true;
}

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
        std::ifstream file(base + extension, std::ios::binary);
        if (!file || std::filesystem::is_directory(base + extension)) continue;
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    return std::nullopt;
}

}  // namespace engine
