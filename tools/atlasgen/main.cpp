// Builds the game's texture atlases: atlasgen DATA_FOLDER OUTPUT_FOLDER rasterises every SVG under
// DATA_FOLDER/art as data/art/atlas.json asks and writes the pages and index.json into OUTPUT_FOLDER.

#include "tools/atlasgen/AtlasBuilder.h"
#include "tools/atlasgen/AtlasManifest.h"

#include <filesystem>
#include <iostream>
#include <optional>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: atlasgen DATA_FOLDER OUTPUT_FOLDER\n";
        return 2;
    }
    const std::string dataRoot = argv[1];
    std::optional<tools::AtlasManifest> manifest =
        tools::AtlasManifest::Read((std::filesystem::path(dataRoot) / "art" / "atlas.json").string());
    if (!manifest) return 1;
    return tools::AtlasBuilder(std::move(*manifest), dataRoot, argv[2]).Build() ? 0 : 1;
}
