#include "engine/backend/sdl/FontLibrary.h"

#include "engine/core/Log.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <string_view>

namespace engine {
namespace {

constexpr std::string_view kFamily = "DejaVu Sans";

std::string Locate(const char* pattern) {
    FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (query == nullptr) return {};
    FcConfigSubstitute(nullptr, query, FcMatchPattern);
    FcDefaultSubstitute(query);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, query, &result);
    FcPatternDestroy(query);
    if (match == nullptr) return {};
    std::string path;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr)
        path = reinterpret_cast<const char*>(file);
    // fontconfig always answers with its best substitute; another family may lack Cyrillic or accents.
    FcChar8* family = nullptr;
    if (!path.empty() && FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
        family != nullptr && std::string_view(reinterpret_cast<const char*>(family)) != kFamily) {
        Log::Warning(std::string("fonts: '") + pattern + "' is not installed, using " + path +
                     " (some letters may be missing; install fonts-dejavu-core)");
    }
    FcPatternDestroy(match);
    return path;
}

struct FontFiles {
    std::string regular;
    std::string bold;
};

const FontFiles& Files() {
    static const FontFiles files = [] {
        FontFiles found{Locate("DejaVu Sans"), Locate("DejaVu Sans:bold")};
        // fontconfig is only needed to find these two files; releasing it frees its caches.
        FcFini();
        return found;
    }();
    return files;
}

}  // namespace

const std::string& FontLibrary::RegularPath() {
    return Files().regular;
}
const std::string& FontLibrary::BoldPath() {
    return Files().bold;
}

FontLibrary::FontLibrary() {
    m_ready = TTF_Init() == 0;
    if (!m_ready) Log::Error(std::string("fonts: TTF_Init failed: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    for (auto& [key, font] : m_fonts)
        if (font != nullptr) TTF_CloseFont(font);
    if (m_ready) TTF_Quit();
}

TTF_Font* FontLibrary::Get(int pixelSize, bool bold) {
    if (!m_ready) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    const int key = pixelSize * 2 + (bold ? 1 : 0);
    if (auto found = m_fonts.find(key); found != m_fonts.end()) return found->second;

    // The file is located lazily: a run that draws no text pays nothing for fontconfig.
    const bool haveBoldFile = bold && !BoldPath().empty();
    const std::string& path = haveBoldFile ? BoldPath() : RegularPath();
    TTF_Font* font = nullptr;
    if (path.empty() && !m_reported) {
        m_reported = true;
        Log::Error(std::string("fonts: fontconfig found no '") + std::string(kFamily) +
                   "' font; texts will not be drawn (install fonts-dejavu-core)");
    }
    if (!path.empty()) {
        // At SDL_ttf's default 72 dpi a point is a pixel, so the size is the em height in pixels.
        font = TTF_OpenFont(path.c_str(), pixelSize);
        if (font == nullptr && !m_reported) {
            m_reported = true;
            Log::Error("fonts: cannot open " + path + ": " + TTF_GetError());
        }
        if (font != nullptr && bold && !haveBoldFile) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    m_fonts.emplace(key, font);  // a failure is remembered too, so it is not retried every frame
    return font;
}

}  // namespace engine
