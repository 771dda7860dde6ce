#pragma once

#include "engine/core/Color.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// A picture kept in memory that game code edits pixel by pixel; a sprite shows it by its `Name()`
/// like any image file. Every change must end with `Touch()`, so that the renderer uploads the new
/// pixels before the next drawn frame. Rows run from the top; main thread only.
class PixelImage {
public:
    PixelImage(int width, int height, Color fill = Color::White());
    ~PixelImage();
    PixelImage(const PixelImage&) = delete;
    PixelImage& operator=(const PixelImage&) = delete;

    /// The image name that sprites use; unique for the life of the process.
    const std::string& Name() const { return m_name; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    std::vector<Color>& Pixels() { return m_pixels; }
    const std::vector<Color>& Pixels() const { return m_pixels; }
    /// Marks the pixels as changed.
    void Touch() { ++m_version; }
    std::uint64_t Version() const { return m_version; }

    /// The live image of that name, or null.
    static const PixelImage* Find(const std::string& name);

private:
    std::string m_name;
    int m_width;
    int m_height;
    std::vector<Color> m_pixels;
    std::uint64_t m_version = 1;
};

}  // namespace engine
