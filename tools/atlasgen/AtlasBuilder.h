#pragma once

#include "tools/atlasgen/AtlasManifest.h"
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

struct SDL_Surface;

namespace tools {

/// Rasterises the SVG pictures of a data folder at every scale of a manifest and packs each group's
/// rasters into PNG pages, described by one JSON index: for every atlas (a group at a scale) its pages
/// and, per picture, the page, the rectangle on it, the size it is drawn at on the reference canvas
/// and whether every pixel is opaque (opaque
/// pictures share pages of their own); pictures the game draws mirrored have a mirrored copy too.
class AtlasBuilder {
public:
    /// Empty space around every raster, so smooth scaling never samples a neighbour.
    static constexpr int kPadding = 2;

    AtlasBuilder(AtlasManifest manifest, std::string dataRoot, std::string outputFolder);
    /// Writes the pages and index.json; false, with a message on standard error, when a file cannot be
    /// made. A picture that cannot be read or is larger than the largest page is reported and left out
    /// (the game rasterises it when drawn); one larger than a page of the manifest gets a page of its own.
    bool Build();

private:
    struct Raster {
        std::string name;
        SDL_Surface* surface = nullptr;
        int drawnWidth = 0;
        int drawnHeight = 0;
        bool opaque = false;
        bool mirrored = false;
    };

    std::vector<std::string> PictureNames() const;
    /// The picture at `scale`, its longer side the manifest's drawn side (or its document's) times
    /// `scale`; nullptr surface when it cannot be read.
    Raster Rasterise(const std::string& name, double scale) const;
    bool BuildAtlas(const AtlasManifest::Group& group, double scale, const std::vector<std::string>& names,
                    nlohmann::json& atlases) const;
    /// What one atlas has so far: its pages and its pictures, as the index lists them.
    struct Packing {
        std::string stem;
        double scale = 1.0;
        nlohmann::json pages = nlohmann::json::array();
        nlohmann::json images = nlohmann::json::object();
        nlohmann::json mirrored = nlohmann::json::object();
    };
    /// Packs `rasters` (all opaque or none) onto new pages of `packing`; false when a page cannot be made.
    bool PackPages(std::vector<Raster>& rasters, bool opaque, Packing& packing) const;
    bool WritePage(SDL_Surface* page, int width, int height, const std::string& file) const;

    AtlasManifest m_manifest;
    std::string m_dataRoot;
    std::string m_outputFolder;
};

}  // namespace tools
