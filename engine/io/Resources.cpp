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

constexpr std::string_view kTextSuffixes[] = {".csv", ".txt", ".json"};

// A name that already ends in one of the suffixes is the file itself: nothing to look for.
bool HasTextSuffix(std::string_view name) {
    for (const std::string_view suffix : kTextSuffixes)
        if (name.ends_with(suffix)) return true;
    return false;
}

// The first of base.csv, base.txt, base.json and base that is a file (one look each, no open), or empty.
std::string FirstTextFile(const std::string& base) {
    std::error_code ignored;
    for (const std::string_view suffix : kTextSuffixes) {
        std::string path = base + std::string(suffix);
        if (std::filesystem::is_regular_file(path, ignored)) return path;
    }
    return std::filesystem::is_regular_file(base, ignored) ? base : std::string();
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
    const std::string path = HasTextSuffix(name) ? base : FirstTextFile(base);
    if (path.empty()) return std::nullopt;
    FileReader::Outcome read = FileReader::Read(path, kMaxTextBytes);
    if (read.missing) return std::nullopt;
    if (!read.Ok()) {
        Log::Error("resource " + path + " cannot be read: " + read.error);
        return std::nullopt;
    }
    return std::string(read.bytes.begin(), read.bytes.end());
}

}  // namespace engine
