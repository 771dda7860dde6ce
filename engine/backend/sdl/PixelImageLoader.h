#pragma once

#include <memory>
#include <string>

namespace engine {

class PixelImage;

/// Reads an image file (SVG rasterised at the given size, or PNG at its own) into an editable
/// in-memory picture; null, with a log line, when the file cannot be read.
class PixelImageLoader {
public:
    static std::unique_ptr<PixelImage> Load(const std::string& path, int width, int height);
};

}  // namespace engine
