/*
 * Reads the JSON settings of the atlas build and answers questions about picture names. Read loads
 * the text, checks the page side, then passes the root object to one reader per section, each of
 * which checks values before storing them. The first problem is reported through Fail and the
 * partly filled manifest is dropped, so callers get a fully checked one or nothing.
 */
#include "tools/atlasgen/AtlasManifest.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>

namespace tools {
namespace {

// Returns false so that a reader can report and give up in a single return statement.
bool Fail(const std::string& path, const std::string& what) {
    std::cerr << "atlasgen: " << path << ": " << what << "\n";
    return false;
}

// Group names become part of page file names, so dots, slashes, spaces and capitals are refused,
// as are names over 32 characters.
bool ValidName(const std::string& name) {
    return !name.empty() && name.size() <= 32 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// Required, unlike the mirrored and drawnSides sections. Each scale must be above 0 and at most
// kMaxScale.
bool ReadScales(const nlohmann::json& root, const std::string& path, AtlasManifest& manifest) {
    const auto scales = root.find("scales");
    if (scales == root.end() || !scales->is_array() || scales->empty() ||
        scales->size() > AtlasManifest::kMaxScales)
        return Fail(path, "\"scales\" must list 1 to 8 numbers");
    for (const nlohmann::json& scale : *scales) {
        if (!scale.is_number() || !(scale.get<double>() > 0.0) ||
            scale.get<double>() > AtlasManifest::kMaxScale)
            return Fail(path, "scale " + scale.dump() + " is not in (0, 4]");
        manifest.scales.push_back(scale.get<double>());
    }
    return true;
}

bool ReadGroups(const nlohmann::json& root, const std::string& path, AtlasManifest& manifest) {
    const auto groups = root.find("groups");
    if (groups == root.end() || !groups->is_array() || groups->empty())
        return Fail(path, "\"groups\" must list at least one group");
    for (const nlohmann::json& group : *groups) {
        // The object test comes first because value() throws on other JSON types. A missing key
        // yields null, which fails the string test. An empty prefix is accepted and matches every
        // name, so such a group takes whatever the earlier ones left.
        if (!group.is_object() || !group.value("name", nlohmann::json()).is_string() ||
            !group.value("prefix", nlohmann::json()).is_string())
            return Fail(path, "group " + group.dump() + " needs a \"name\" and a \"prefix\"");
        AtlasManifest::Group read{group["name"].get<std::string>(), group["prefix"].get<std::string>()};
        if (!ValidName(read.name))
            return Fail(path, "group name \"" + read.name + "\" is not a-z, 0-9, _ or -");
        manifest.groups.push_back(std::move(read));
    }
    return true;
}

// Without this section nothing is mirrored. Empty prefixes are refused because they would match
// every picture.
bool ReadMirrored(const nlohmann::json& root, const std::string& path, AtlasManifest& manifest) {
    const auto mirrored = root.find("mirrored");
    if (mirrored == root.end()) return true;
    if (!mirrored->is_array()) return Fail(path, "\"mirrored\" must list prefixes");
    for (const nlohmann::json& prefix : *mirrored) {
        if (!prefix.is_string() || prefix.get_ref<const std::string&>().empty())
            return Fail(path, "mirrored prefix " + prefix.dump() + " is not a name's start");
        manifest.mirroredPrefixes.push_back(prefix.get<std::string>());
    }
    return true;
}

bool ReadDrawnSides(const nlohmann::json& root, const std::string& path, AtlasManifest& manifest) {
    const auto sides = root.find("drawnSides");
    if (sides == root.end()) return true;
    if (!sides->is_object()) return Fail(path, "\"drawnSides\" must be an object");
    for (const auto& [name, side] : sides->items()) {
        // The range is tested as long long before narrowing: 4294967297 would otherwise wrap to 1
        // as an int and pass.
        if (!side.is_number_integer() || side.get<long long>() < 1 ||
            side.get<long long>() > AtlasManifest::kMaxDrawnSide)
            return Fail(path, "drawn side of " + name + " (" + side.dump() + ") is not in 1..4096");
        manifest.drawnSides[name] = side.get<int>();
    }
    return true;
}

}  // namespace

std::optional<AtlasManifest> AtlasManifest::Read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::string text;
    if (file) text.assign(std::istreambuf_iterator<char>(file), {});
    // The iterators read the buffer directly, so a good read leaves the stream good; a file that
    // did not open is neither good nor at its end.
    if (!file.good() && !file.eof()) {
        Fail(path, "cannot be read");
        return std::nullopt;
    }
    if (text.size() > kMaxFileBytes) {
        Fail(path, "is larger than 1 MiB");
        return std::nullopt;
    }
    // With exceptions off, malformed text gives a discarded value, which is not an object and so
    // fails the next check.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (!root.is_object()) {
        Fail(path, "is not a JSON object");
        return std::nullopt;
    }
    AtlasManifest manifest;
    // A missing pageSide falls back to the struct's default of 2048 and goes through the same
    // checks.
    const nlohmann::json side = root.value("pageSide", nlohmann::json(manifest.pageSide));
    if (!side.is_number_integer() || side.get<long long>() < kMinPageSide ||
        side.get<long long>() > kMaxPageSide) {
        Fail(path, "pageSide " + side.dump() + " is not in 256..8192");
        return std::nullopt;
    }
    manifest.pageSide = side.get<int>();
    if (!ReadScales(root, path, manifest) || !ReadGroups(root, path, manifest) ||
        !ReadDrawnSides(root, path, manifest) || !ReadMirrored(root, path, manifest))
        return std::nullopt;
    return manifest;
}

// Order decides: with "art/a" listed before "art/", a picture under "art/a" goes to the former.
// The pointer refers into `groups`, so it holds only while that vector is unchanged.
const AtlasManifest::Group* AtlasManifest::GroupOf(const std::string& name) const {
    for (const Group& group : groups)
        if (name.rfind(group.prefix, 0) == 0) return &group;
    return nullptr;
}

bool AtlasManifest::Mirrored(const std::string& name) const {
    return std::any_of(mirroredPrefixes.begin(), mirroredPrefixes.end(),
                       [&name](const std::string& prefix) { return name.rfind(prefix, 0) == 0; });
}

}  // namespace tools
