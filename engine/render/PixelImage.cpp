/*
 * Keeps a process-wide table from generated names to live images: the constructor enters the
 * image, the destructor removes it and Find looks it up, so the table never owns one.
 */
#include "engine/render/PixelImage.h"

#include <algorithm>
#include <unordered_map>

namespace engine {
namespace {

std::unordered_map<std::string, const PixelImage*>& Live() {
    static std::unordered_map<std::string, const PixelImage*> images;
    return images;
}

}  // namespace

PixelImage::PixelImage(int width, int height, Color fill)
    : m_width(std::max(1, width)),
      m_height(std::max(1, height)),
      m_pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), fill) {
    // Never reset, so a dead image's name is not given out again.
    static std::uint64_t next = 1;
    m_name = "pixels:" + std::to_string(next++);
    Live()[m_name] = this;
}

PixelImage::~PixelImage() {
    Live().erase(m_name);
}

const PixelImage* PixelImage::Find(const std::string& name) {
    const auto found = Live().find(name);
    return found == Live().end() ? nullptr : found->second;
}

}  // namespace engine
