#pragma once

#include "engine/render/PixelImageLoader.h"

namespace engine {

/// Pictures read with SDL_image (SVG rasterised at the size asked for, PNG at its own); needs no video
/// subsystem, so headless runs use it too.
class SdlPixelImageLoader final : public PixelImageLoader {
public:
    std::unique_ptr<PixelImage> Load(const std::string& path, int width, int height) override;
};

}  // namespace engine
