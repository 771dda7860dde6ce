#pragma once

#include <string>
#include <unordered_map>

// SDL_ttf's handle, declared as SDL_ttf itself does, so this header needs no SDL include path.
struct _TTF_Font;
using TTF_Font = _TTF_Font;

namespace engine {

/// DejaVu Sans, regular and bold, found through fontconfig once per process and opened once per pixel
/// size. Keeps SDL_ttf initialised for its lifetime (SDL_ttf counts init/quit pairs); needs no SDL video.
/// A missing font logs one error and Get() then returns nullptr, so texts simply do not draw.
class FontLibrary {
public:
    static constexpr int kMaxPixelSize = 512;

    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// `pixelSize` is the em height in pixels, clamped to 1..kMaxPixelSize.
    TTF_Font* Get(int pixelSize, bool bold);

    /// The font file fontconfig chose; empty when there is none.
    static const std::string& RegularPath();
    static const std::string& BoldPath();

private:
    bool m_ready = false;
    bool m_reported = false;
    std::unordered_map<int, TTF_Font*> m_fonts;  // key: pixel size * 2 + bold
};

}  // namespace engine
