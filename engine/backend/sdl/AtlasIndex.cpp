/*
 * Turns the JSON text of an atlas index into checked tables and answers which scale to draw at and
 * which atlas holds a picture. Read loads the file and hands it to Parse, which walks down through
 * atlases, pages and pictures with one helper per level. A helper that meets a bad value logs it
 * through the shared Refusal and returns nothing, and each caller passes that up, so a partly read
 * index never gets out. Pages are read before the pictures, whose rectangles are checked against
 * them.
 */
#include "engine/backend/sdl/AtlasIndex.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

using Json = nlohmann::json;

// Every refusal goes through here, so each names the file, where in it, and the value.
class Refusal {
public:
    // Keeps a reference, not a copy, so the source string must outlive this object; Parse's own
    // parameter does.
    explicit Refusal(const std::string& source) : m_source(source) {}
    // Returning nullopt lets a reader of any optional type log and give up in a single return
    // statement.
    std::nullopt_t operator()(const std::string& where, const Json& value, const std::string& why) const {
        std::string shown = value.dump();
        // A whole page list can be the refused value, so the log line shows its first 80 bytes at
        // most.
        if (shown.size() > 80) shown = shown.substr(0, 80) + "...";
        Log::Warning("atlas: " + m_source + ": " + where + " = " + shown + " " + why +
                     "; pictures are rasterised when drawn instead");
        return std::nullopt;
    }

private:
    const std::string& m_source;
};

// Both bounds are inclusive. A missing key arrives here as null and is refused like a wrong type,
// and so is 1024.0, which JSON parses as a floating-point number. The range is checked in long
// long, before narrowing to int could change the value.
std::optional<int> Whole(const Json& value, int low, int high) {
    if (!value.is_number_integer()) return std::nullopt;
    const auto number = value.get<long long>();
    if (number < low || number > high) return std::nullopt;
    return static_cast<int>(number);
}

// The name is later appended to the index's folder, so separators and the two dot names are
// refused to keep the page directly in that folder.
bool PlainFileName(const Json& value) {
    if (!value.is_string()) return false;
    const auto& name = value.get_ref<const std::string&>();
    return !name.empty() && name.size() <= 128 && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name != "." && name != "..";
}

std::optional<AtlasIndex::Page> ReadPage(const Json& page, const std::string& where, const Refusal& refuse) {
    // The object test must come first: value() throws on anything that is not an object.
    if (!page.is_object() || !PlainFileName(page.value("file", Json())))
        return refuse(where, page, "is not a page with a plain file name");
    const std::optional<int> width = Whole(page.value("width", Json()), 1, AtlasIndex::kMaxPageSide);
    const std::optional<int> height = Whole(page.value("height", Json()), 1, AtlasIndex::kMaxPageSide);
    if (!width || !height) return refuse(where, page, "has a side outside 1..8192");
    return AtlasIndex::Page{page["file"].get<std::string>(), *width, *height, page.value("opaque", false)};
}

// Needs at least one page, already checked, because the page number and the rectangle are judged
// against that list.
std::optional<AtlasIndex::Entry> ReadEntry(const Json& image, const std::vector<AtlasIndex::Page>& pages,
                                           const std::string& where, const Refusal& refuse) {
    if (!image.is_object()) return refuse(where, image, "is not an object");
    const Json rect = image.value("rect", Json());
    const std::optional<int> page = Whole(image.value("page", Json()), 0, static_cast<int>(pages.size()) - 1);
    if (!page) return refuse(where + ".page", image.value("page", Json()), "names no page of the atlas");
    if (!rect.is_array() || rect.size() != 4)
        return refuse(where + ".rect", rect, "is not [x, y, width, height]");
    const AtlasIndex::Page& on = pages[static_cast<std::size_t>(*page)];
    const std::optional<int> x = Whole(rect[0], 0, on.width - 1);
    const std::optional<int> y = Whole(rect[1], 0, on.height - 1);
    // The size limit is what remains to the right of x: on a page 1024 wide, x = 1000 allows
    // widths 1 to 24. Subtracting from the page side instead of adding x and width cannot
    // overflow. A bad x leaves the width empty too, so testing width and height below also covers
    // x and y before they are dereferenced.
    const std::optional<int> width = x ? Whole(rect[2], 1, on.width - *x) : std::nullopt;
    const std::optional<int> height = y ? Whole(rect[3], 1, on.height - *y) : std::nullopt;
    if (!width || !height)
        return refuse(
            where + ".rect", rect,
            "is not inside its page (" + std::to_string(on.width) + " x " + std::to_string(on.height) + ")");
    // A picture counts as opaque only if its page does as well, whatever its own flag says.
    return AtlasIndex::Entry{static_cast<std::size_t>(*page),          *x, *y, *width, *height,
                             image.value("opaque", false) && on.opaque};
}

// Used for both the plain and the mirrored pictures. An absent key reads as an empty object and
// succeeds with nothing added; one bad picture fails the whole call.
bool ReadImages(const Json& atlas, const char* key, const std::vector<AtlasIndex::Page>& pages,
                const std::string& where, const Refusal& refuse, AtlasIndex::Atlas::Images& into) {
    const Json images = atlas.value(key, Json::object());
    if (!images.is_object()) {
        refuse(where + "." + key, images, "is not an object");
        return false;
    }
    for (const auto& [name, image] : images.items()) {
        const std::optional<AtlasIndex::Entry> entry =
            ReadEntry(image, pages, where + "." + key + "[" + name + "]", refuse);
        if (!entry) return false;
        into.emplace(name, *entry);
    }
    return true;
}

std::optional<AtlasIndex::Atlas> ReadAtlas(const Json& atlas, const std::string& where,
                                           const Refusal& refuse) {
    if (!atlas.is_object() || !atlas.value("name", Json()).is_string())
        return refuse(where, atlas.is_object() ? atlas.value("name", Json()) : atlas, "is not a named atlas");
    const Json scale = atlas.value("scale", Json());
    // The comparisons are negated so that a NaN, for which every comparison is false, would be
    // refused too.
    if (!scale.is_number() || !(scale.get<double>() >= AtlasIndex::kMinScale) ||
        !(scale.get<double>() <= AtlasIndex::kMaxScale))
        return refuse(where + ".scale", scale, "is not in 0.05..4");
    AtlasIndex::Atlas read{atlas["name"].get<std::string>(), scale.get<float>(), {}, {}, {}};
    const Json pages = atlas.value("pages", Json());
    if (!pages.is_array() || pages.empty() || pages.size() > AtlasIndex::kMaxPages)
        return refuse(where + ".pages", pages, "is not a list of 1 to 64 pages");
    for (std::size_t i = 0; i < pages.size(); ++i) {
        std::optional<AtlasIndex::Page> page =
            ReadPage(pages[i], where + ".pages[" + std::to_string(i) + "]", refuse);
        if (!page) return std::nullopt;
        read.pages.push_back(std::move(*page));
    }
    // Comes after the page loop because each picture's page number is looked up in read.pages.
    if (!ReadImages(atlas, "images", read.pages, where, refuse, read.images) ||
        !ReadImages(atlas, "mirrored", read.pages, where, refuse, read.mirrored))
        return std::nullopt;
    return read;
}

}  // namespace

// An empty list of atlases is accepted and gives an index with no scales, in which no picture is
// found.
std::optional<AtlasIndex> AtlasIndex::Parse(std::string_view text, const std::string& source) {
    const Refusal refuse(source);
    // With exceptions turned off, malformed text yields a discarded value, which is not an object
    // and so is refused just below.
    const Json root = Json::parse(text, nullptr, false);
    if (!root.is_object())
        return refuse("the file", Json(std::string(text.substr(0, 40))), "is not a JSON object");
    const Json atlases = root.value("atlases", Json());
    if (!atlases.is_array() || atlases.size() > kMaxAtlases)
        return refuse("atlases", atlases, "is not a list of at most 64 atlases");
    AtlasIndex index;
    for (std::size_t i = 0; i < atlases.size(); ++i) {
        std::optional<Atlas> atlas = ReadAtlas(atlases[i], "atlases[" + std::to_string(i) + "]", refuse);
        if (!atlas) return std::nullopt;
        // Exact float comparison is enough to drop duplicates, as equal numbers in the file
        // convert to equal floats. This has to run before the atlas is moved from.
        if (std::find(index.m_scales.begin(), index.m_scales.end(), atlas->scale) == index.m_scales.end())
            index.m_scales.push_back(atlas->scale);
        index.m_atlases.push_back(std::move(*atlas));
    }
    std::sort(index.m_scales.begin(), index.m_scales.end());
    return index;
}

std::optional<AtlasIndex> AtlasIndex::Read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Warning("atlas: cannot open " + path + "; pictures are rasterised when drawn instead");
        return std::nullopt;
    }
    std::string text;
    // Asks for one byte more than the limit: getting it proves the file too large without trusting
    // a reported size or reading the rest. A shorter file ends the read early, and gcount gives
    // its true length.
    text.resize(kMaxFileBytes + 1);
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(file.gcount()));
    if (text.size() > kMaxFileBytes) {
        Log::Warning("atlas: " + path + " is larger than 4 MiB; pictures are rasterised when drawn instead");
        return std::nullopt;
    }
    return Parse(text, path);
}

// Works for scales in any order, in one pass. With 0.5, 1 and 2, a target of 1.01 wants 0.9898 and
// gets 1; a target of 1.5 wants 1.47 and gets 2; a target of 3 wants 2.94, which none reaches, and
// gets the largest, 2.
float AtlasIndex::NearestScale(std::span<const float> scales, float targetScale) {
    // A window a few pixels larger than an atlas's size is drawn from it, slightly enlarged, rather than
    // from one twice as large.
    constexpr float kSlack = 0.98f;
    const float wanted = targetScale * kSlack;
    float best = 0.0f;
    for (float scale : scales) {
        const bool bestTooSmall = best < wanted;
        // Zero marks that nothing is chosen yet. While the best is too small any larger scale
        // replaces it; once it is large enough, only a smaller one that still suffices does.
        if (best == 0.0f || (bestTooSmall && scale > best) || (scale >= wanted && scale < best)) best = scale;
    }
    return best;
}

// The scale is compared exactly, so pass a value taken from Scales() or picked from it by
// NearestScale, not a raw target scale. If several atlases at that scale hold the name, the first
// in file order wins. The pointer refers into this index and lives no longer than its atlases.
const AtlasIndex::Atlas* AtlasIndex::Holder(std::string_view name, float scale, bool mirrored) const {
    for (const Atlas& atlas : m_atlases) {
        const Atlas::Images& images = mirrored ? atlas.mirrored : atlas.images;
        if (atlas.scale == scale && images.find(name) != images.end()) return &atlas;
    }
    return nullptr;
}

}  // namespace engine
