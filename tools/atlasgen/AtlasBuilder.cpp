/*
 * Turns a folder of SVG pictures into packed PNG pages and a JSON index. Build clears old pages,
 * lists the pictures, and runs BuildAtlas for each group that has pictures at each scale; that
 * rasterises them, adds mirrored copies, sorts them and hands opaque and other rasters separately
 * to PackPages. PackPages places them, records their positions and has WritePage save each page.
 * Surfaces travel as raw pointers inside Raster until PackPages takes ownership. The index is
 * written last, so it follows the successful writing of the pages it names.
 */
#include "tools/atlasgen/AtlasBuilder.h"

#include "tools/atlasgen/PalettePng.h"
#include "tools/atlasgen/SkylinePacker.h"
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <utility>

namespace tools {
namespace {

namespace fs = std::filesystem;

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// A side of 0 loads at the document's own size; a positive one fits the picture in a square of
// that side. The SVG loaders leave the stream open, so it is closed here whether or not loading
// worked. The caller owns the surface.
SDL_Surface* LoadSvg(const std::string& path, int side) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file == nullptr) return nullptr;
    SDL_Surface* surface = side > 0 ? IMG_LoadSizedSVG_RW(file, side, side) : IMG_LoadSVG_RW(file);
    SDL_RWclose(file);
    return surface;
}

// Expects ARGB8888, where alpha is the top byte. Rows are found through the pitch because it can
// exceed the width in bytes. One pixel with alpha 0xFE is enough for false, and the scan stops at
// that row.
bool Opaque(SDL_Surface* surface) {
    SDL_LockSurface(surface);
    bool opaque = true;
    for (int y = 0; y < surface->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                          static_cast<std::ptrdiff_t>(y) * surface->pitch);
        opaque = std::all_of(row, row + surface->w, [](Uint32 pixel) { return (pixel >> 24) == 0xFF; });
    }
    SDL_UnlockSurface(surface);
    return opaque;
}

// A new surface: `surface` mirrored left to right.
SDL_Surface* MirroredCopy(SDL_Surface* surface) {
    // The conversion allocates a new surface even when the format already matches, so reversing
    // the rows leaves the caller's picture untouched.
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (copy == nullptr) return nullptr;
    SDL_LockSurface(copy);
    for (int y = 0; y < copy->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(copy->pixels) +
                                              static_cast<std::ptrdiff_t>(y) * copy->pitch);
        std::reverse(row, row + copy->w);
    }
    SDL_UnlockSurface(copy);
    return copy;
}

// "art" at 0.5 -> "art-50": a file name without a decimal point.
std::string AtlasStem(const std::string& group, double scale) {
    // Rounding matters because a product can land just below the whole number: 0.29 * 100.0 is
    // slightly under 29 and would be cut to 28.
    return group + "-" + std::to_string(static_cast<int>(std::lround(scale * 100.0)));
}

}  // namespace

AtlasBuilder::AtlasBuilder(AtlasManifest manifest, std::string dataRoot, std::string outputFolder)
    : m_manifest(std::move(manifest)),
      m_dataRoot(std::move(dataRoot)),
      m_outputFolder(std::move(outputFolder)) {}

// Names are relative to the data root with forward slashes, such as "art/a/b.svg", the form the
// manifest's prefixes and drawn sides are matched against. Directory order is unspecified, so
// sorting keeps the result repeatable. A missing art folder sets `error` and yields an empty list.
std::vector<std::string> AtlasBuilder::PictureNames() const {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::recursive_directory_iterator it(fs::path(m_dataRoot) / "art", error), end; !error && it != end;
         it.increment(error))
        if (it->is_regular_file() && it->path().extension() == ".svg")
            names.push_back(it->path().lexically_relative(m_dataRoot).generic_string());
    std::sort(names.begin(), names.end());
    return names;
}

// Loads the picture twice: once to learn the document's size, then at the target size, so that the
// vector shapes are drawn at that size and no bitmap is stretched. For a 100 x 50 document with a
// listed side of 200 at scale 0.5, the raster is 100 x 50 and the drawn size 200 x 100, since
// drawnPerPixel is 2. The drawn size does not depend on the scale. The caller owns the returned
// surface.
AtlasBuilder::Raster AtlasBuilder::Rasterise(const std::string& name, double scale) const {
    const std::string path = (fs::path(m_dataRoot) / name).string();
    const SurfacePtr natural(LoadSvg(path, 0), SDL_FreeSurface);
    if (!natural) return {name};
    const auto listed = m_manifest.drawnSides.find(name);
    const int documentSide = std::max(natural->w, natural->h);
    const int drawnSide = listed != m_manifest.drawnSides.end() ? listed->second : documentSide;
    // At least 1, because LoadSvg takes 0 to mean the document's own size: a side of 20 at scale
    // 0.01 would round to 0.
    const int side = std::max(1, static_cast<int>(std::lround(drawnSide * scale)));
    SDL_Surface* sized = LoadSvg(path, side);
    SDL_Surface* argb = sized ? SDL_ConvertSurfaceFormat(sized, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_FreeSurface(sized);
    const double drawnPerPixel = static_cast<double>(drawnSide) / documentSide;
    return {name, argb, static_cast<int>(std::lround(natural->w * drawnPerPixel)),
            static_cast<int>(std::lround(natural->h * drawnPerPixel)), argb != nullptr && Opaque(argb)};
}

bool AtlasBuilder::Build() {
    std::error_code error;
    fs::create_directories(m_outputFolder, error);
    // Pages of an earlier build that this one does not make again would otherwise be installed too.
    for (fs::directory_iterator it(m_outputFolder, error), end; !error && it != end; it.increment(error))
        if (it->path().extension() == ".png" || it->path().extension() == ".bmp")
            fs::remove(it->path(), error);
    const std::vector<std::string> all = PictureNames();
    nlohmann::json atlases = nlohmann::json::array();
    for (const AtlasManifest::Group& group : m_manifest.groups) {
        // GroupOf returns the first matching group, so comparing addresses puts a picture in one
        // group even when several prefixes fit. A group left without pictures gets no atlas entry.
        std::vector<std::string> names;
        for (const std::string& name : all)
            if (m_manifest.GroupOf(name) == &group) names.push_back(name);
        for (double scale : m_manifest.scales)
            if (!names.empty() && !BuildAtlas(group, scale, names, atlases)) return false;
    }
    const std::string indexPath = (fs::path(m_outputFolder) / "index.json").string();
    std::ofstream index(indexPath, std::ios::binary | std::ios::trunc);
    // Written without indentation: only the game reads it, and indented it took twice the bytes.
    index << nlohmann::json{{"atlases", atlases}}.dump() << "\n";
    // Buffered bytes may fail only when they reach the disk, so the stream is checked after a
    // flush.
    if (!index.flush()) {
        std::cerr << "atlasgen: cannot write " << indexPath << "\n";
        return false;
    }
    return true;
}

// A picture that cannot be rasterised is skipped, not fatal; false comes only from PackPages. The
// entry is appended to `atlases` once both kinds of page are written.
bool AtlasBuilder::BuildAtlas(const AtlasManifest::Group& group, double scale,
                              const std::vector<std::string>& names, nlohmann::json& atlases) const {
    std::vector<Raster> rasters;
    for (const std::string& name : names) {
        Raster raster = Rasterise(name, scale);
        if (raster.surface == nullptr) {
            std::cerr << "atlasgen: cannot rasterise " << name << ": " << IMG_GetError() << "; left out\n";
            continue;
        }
        if (m_manifest.Mirrored(name)) {
            // The copy briefly shares the original's surface pointer; the next line replaces it,
            // so that each Raster ends with its own surface. The copied opaque flag still holds,
            // as mirroring only moves pixels.
            Raster mirrored = raster;
            mirrored.surface = MirroredCopy(raster.surface);
            mirrored.mirrored = true;
            if (mirrored.surface != nullptr) rasters.push_back(std::move(mirrored));
        }
        rasters.push_back(std::move(raster));
    }
    // Tallest first packs a skyline tightly; the name breaks ties so every build is the same.
    std::sort(rasters.begin(), rasters.end(), [](const Raster& a, const Raster& b) {
        if (a.surface->h != b.surface->h) return a.surface->h > b.surface->h;
        return a.name != b.name ? a.name < b.name : a.mirrored < b.mirrored;
    });
    Packing packing{AtlasStem(group.name, scale), scale};
    // Opaque pictures get pages of their own, which the game keeps without an alpha channel and copies
    // without blending.
    for (const bool opaque : {true, false}) {
        // Moving a raster out leaves an empty one with a null surface, which the second pass
        // skips. The sorted order carries over into each share.
        std::vector<Raster> share;
        for (Raster& raster : rasters)
            if (raster.surface != nullptr && raster.opaque == opaque)
                share.push_back(std::exchange(raster, {}));
        if (!PackPages(share, opaque, packing)) return false;
    }
    atlases.push_back({{"name", group.name},
                       {"scale", scale},
                       {"pages", packing.pages},
                       {"images", packing.images},
                       {"mirrored", packing.mirrored}});
    return true;
}

// Tries the open pages in order and uses the first with room, opening another when none has. Index
// entries are filled as pictures are placed, while files wait until the end, because a page's used
// size is known only once nothing more can be added. Takes over every surface it reaches.
bool AtlasBuilder::PackPages(std::vector<Raster>& rasters, bool opaque, Packing& packing) const {
    const int side = m_manifest.pageSide;
    std::vector<std::pair<SkylinePacker, SurfacePtr>> pages;
    // Page numbers run through the whole atlas: if the opaque pass made pages 0 and 1, the next
    // pass starts at 2.
    const std::size_t firstPage = packing.pages.size();
    for (Raster& raster : rasters) {
        // Ownership moves to this iteration, so the surface is freed after the copy and also when
        // the picture is left out.
        const SurfacePtr surface(std::exchange(raster.surface, nullptr), SDL_FreeSurface);
        const int width = surface->w + 2 * kPadding;
        const int height = surface->h + 2 * kPadding;
        std::optional<SkylinePacker::Rect> place;
        std::size_t page = 0;
        // The increment runs once more after a hit, so `page` ends one past the page used; a new
        // page sets it to the count for the same reason. The decrement below then suits both: a
        // hit on page 1 leaves 2, which becomes 1.
        for (; page < pages.size() && !place; ++page) place = pages[page].first.Place(width, height);
        if (!place) {
            // A picture larger than a page gets a page as large as it needs; small pages keep the upload
            // of each one short.
            const int pageWidth = std::max(side, width);
            const int pageHeight = std::max(side, height);
            if (pageWidth > AtlasManifest::kMaxPageSide || pageHeight > AtlasManifest::kMaxPageSide) {
                std::cerr << "atlasgen: " << raster.name << " (" << surface->w << " x " << surface->h
                          << " at scale " << packing.scale << ") is larger than the largest page; left out\n";
                continue;
            }
            // The page is at least as large as the padded picture, so this first placement has
            // room. Later pictures may share an enlarged page too.
            SkylinePacker packer(pageWidth, pageHeight);
            place = packer.Place(width, height);
            SDL_Surface* blank =
                SDL_CreateRGBSurfaceWithFormat(0, pageWidth, pageHeight, 32, SDL_PIXELFORMAT_ARGB8888);
            if (blank == nullptr) return false;
            SDL_FillRect(blank, nullptr, 0);
            pages.emplace_back(std::move(packer), SurfacePtr(blank, SDL_FreeSurface));
            page = pages.size();
        }
        --page;
        // Padding lies on all sides: a 60 x 20 raster reserves 64 x 24 and lands 2 pixels in from
        // the corner. The index stores this inner rectangle.
        SDL_Rect at{place->x + kPadding, place->y + kPadding, surface->w, surface->h};
        // Plain copying keeps alpha and colour as they are; blending onto the clear page would
        // scale the colour by alpha.
        SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_NONE);
        SDL_BlitSurface(surface.get(), nullptr, pages[page].second.get(), &at);
        (raster.mirrored ? packing.mirrored : packing.images)[raster.name] = {
            {"page", firstPage + page},
            {"rect", {at.x, at.y, at.w, at.h}},
            {"drawn", {raster.drawnWidth, raster.drawnHeight}},
            {"opaque", opaque}};
    }
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const std::string file = packing.stem + "-" + std::to_string(firstPage + i) + ".png";
        const SkylinePacker& packer = pages[i].first;
        if (!WritePage(pages[i].second.get(), packer.UsedWidth(), packer.UsedHeight(), file)) return false;
        packing.pages.push_back({{"file", file},
                                 {"width", packer.UsedWidth()},
                                 {"height", packer.UsedHeight()},
                                 {"opaque", opaque}});
    }
    return true;
}

// Copies the used top left part of the page to a surface of that size and passes it to the PNG
// writer. Blending is off here as well, so that translucent pixels arrive unchanged.
bool AtlasBuilder::WritePage(SDL_Surface* page, int width, int height, const std::string& file) const {
    // Only the part in use is written: the last page of an atlas is often mostly empty.
    const SurfacePtr trimmed(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888),
                             SDL_FreeSurface);
    const std::string path = (fs::path(m_outputFolder) / file).string();
    SDL_Rect rows{0, 0, width, height};
    SDL_SetSurfaceBlendMode(page, SDL_BLENDMODE_NONE);
    if (!trimmed || SDL_BlitSurface(page, &rows, trimmed.get(), nullptr) != 0) {
        std::cerr << "atlasgen: cannot write " << path << ": " << SDL_GetError() << "\n";
        return false;
    }
    std::string error;
    if (!PalettePng::Write(*trimmed, path, error)) {
        std::cerr << "atlasgen: cannot write " << path << ": " << error << "\n";
        return false;
    }
    return true;
}

}  // namespace tools
