#pragma once

#include <memory>
#include <string>

namespace engine {

class PixelImage;

/// Reads an image file into an editable in-memory picture, for game code that changes pictures pixel
/// by pixel. Provided by the backend and reached through the scene's services.
class PixelImageLoader {
public:
    virtual ~PixelImageLoader() = default;
    /// An SVG is rasterised at `width` x `height`, other formats keep their own size; null, with a log
    /// line, when the file cannot be read.
    virtual std::unique_ptr<PixelImage> Load(const std::string& path, int width, int height) = 0;

protected:
    PixelImageLoader() = default;
    PixelImageLoader(const PixelImageLoader&) = default;
    PixelImageLoader& operator=(const PixelImageLoader&) = default;
};

}  // namespace engine
