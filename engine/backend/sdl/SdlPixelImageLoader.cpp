/*
 * Reads a picture file into a PixelImage: SDL_image decodes it, SDL converts it to one 32-bit
 * layout, and the rows are copied into the image. The surfaces in between are freed here, and a
 * failure at either step ends in one logged warning and a null result.
 */
#include "engine/backend/sdl/SdlPixelImageLoader.h"

#include "engine/core/Log.h"
#include "engine/render/PixelImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine {
namespace {

SDL_Surface* ReadSurface(const std::string& path, int width, int height) {
    // Case counts, and a bare ".svg" does not match: "a.svg" is rasterised at the given size,
    // "a.SVG" goes to IMG_Load.
    const bool svg = path.size() > 4 && path.compare(path.size() - 4, 4, ".svg") == 0;
    if (!svg) return IMG_Load(path.c_str());
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return nullptr;
    // The sized SVG loader leaves its source open.
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(file, width, height);
    SDL_RWclose(file);
    return surface;
}

}  // namespace

std::unique_ptr<PixelImage> SdlPixelImageLoader::Load(const std::string& path, int width, int height) {
    SDL_Surface* loaded = ReadSurface(path, width, height);
    SDL_Surface* pixels = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    if (!pixels) {
        Log::Warning("cannot read the picture '" + path + "': " + SDL_GetError());
        return nullptr;
    }
    // Rows are copied one by one because a surface's pitch may exceed its width times 4 bytes,
    // while the image's rows follow each other without gaps.
    auto image = std::make_unique<PixelImage>(pixels->w, pixels->h);
    // ABGR8888 on a little-endian machine is the byte order r, g, b, a of Color.
    for (int row = 0; row < pixels->h; ++row)
        std::memcpy(
            image->Pixels().data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(pixels->w),
            static_cast<const std::uint8_t*>(pixels->pixels) +
                static_cast<std::size_t>(row) * static_cast<std::size_t>(pixels->pitch),
            static_cast<std::size_t>(pixels->w) * 4);
    SDL_FreeSurface(pixels);
    return image;
}

}  // namespace engine
