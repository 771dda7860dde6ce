/*
 * Turns strings into textures once and hands them out again while they stay in use. Get looks a
 * text up and calls Render only on a miss; an empty result is stored too, so a text that failed is
 * not tried again while its entry lives. EndFrame, given the same frame counter as Get, destroys
 * what has gone unused. The renderer must outlive the cache, as SDL destroys a renderer's textures
 * along with it.
 */
#include "engine/backend/sdl/TextCache.h"

#include "engine/backend/sdl/FontLibrary.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace engine {
namespace {

// A rough bound on the pixels a text may cover (each byte at most about an em square); it stops a runaway
// string from asking SDL_ttf for a surface of gigabytes.
constexpr double kMaxTextArea = 16.0 * 1024 * 1024;

std::string Excerpt(std::string_view text) {
    constexpr std::size_t kLength = 40;
    return text.size() <= kLength ? std::string(text) : std::string(text.substr(0, kLength)) + "...";
}

}  // namespace

std::size_t TextCache::KeyHash::operator()(KeyView key) const {
    std::size_t hash = std::hash<std::string_view>{}(key.text);
    const auto mix = [&hash](std::size_t value) {
        hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
    };
    mix(static_cast<std::size_t>(key.pixelSize));
    mix(static_cast<std::size_t>(key.wrapWidth));
    // Line alignment is 0 to 2, so bold times 4 keeps the pairs apart: bold and Right give 6,
    // plain and Right 2.
    mix(static_cast<std::size_t>(key.bold) * 4U + static_cast<std::size_t>(key.align));
    return hash;
}

TextCache::TextCache(SDL_Renderer* renderer, FontLibrary& fonts) : m_renderer(renderer), m_fonts(fonts) {}

TextCache::~TextCache() {
    for (auto& [key, entry] : m_entries)
        if (entry.texture.texture != nullptr) SDL_DestroyTexture(entry.texture.texture);
}

// The reference stays good while other texts are added, since the map does not move its elements,
// but only until EndFrame drops the entry.
const TextCache::Texture& TextCache::Get(std::string_view text, int pixelSize, bool bold, int wrapWidth,
                                         LineAlign align, std::uint64_t frame) {
    auto found = m_entries.find(KeyView{text, pixelSize, wrapWidth, bold, align});
    if (found == m_entries.end()) {
        Key key{std::string(text), pixelSize, wrapWidth, bold, align};
        Texture texture = Render(key);
        found = m_entries.emplace(std::move(key), Entry{texture, frame}).first;
    }
    found->second.lastUsed = frame;
    return found->second.texture;
}

void TextCache::EndFrame(std::uint64_t frame) {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        // A text last used in frame 10 survives frame 130 and goes in 131. The subtraction is
        // unsigned: a frame lower than lastUsed would wrap round and evict the entry at once.
        if (frame - it->second.lastUsed > kEvictAfterFrames) {
            if (it->second.texture.texture != nullptr) SDL_DestroyTexture(it->second.texture.texture);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

TextCache::Texture TextCache::Render(const Key& key) {
    if (key.text.empty()) return {};
    // Worked out in double, so long texts cannot overflow it: 100 bytes at 40 px count as 160,000
    // pixels, and at that size the bound is passed from 10,486 bytes on.
    const double area = static_cast<double>(key.text.size()) * key.pixelSize * key.pixelSize;
    if (area > kMaxTextArea) {
        Log::Warning("text: \"" + Excerpt(key.text) + "\" (" + std::to_string(key.text.size()) +
                     " bytes at " + std::to_string(key.pixelSize) + " px) is too large to draw");
        return {};
    }
    TTF_Font* font = m_fonts.Get(key.pixelSize, key.bold);
    if (font == nullptr) return {};  // FontLibrary has said why

    // The wrapped renderer also honours '\n' when no width is given, so one call covers every text.
    TTF_SetFontWrappedAlign(font, key.align == LineAlign::Centre  ? TTF_WRAPPED_ALIGN_CENTER
                                  : key.align == LineAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                  : TTF_WRAPPED_ALIGN_LEFT);
    const SDL_Color white{255, 255, 255, 255};
    // A negative width is raised to 0 first, as the cast to Uint32 would make it enormous.
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, key.text.c_str(), white,
                                                          static_cast<Uint32>(std::max(key.wrapWidth, 0)));
    if (surface == nullptr) {
        Log::Warning("text: cannot render \"" + Excerpt(key.text) + "\": " + TTF_GetError());
        return {};
    }
    ++m_renders;
    Texture result{SDL_CreateTextureFromSurface(m_renderer, surface), surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (result.texture == nullptr) {
        Log::Warning("text: cannot make a texture of \"" + Excerpt(key.text) + "\": " + SDL_GetError());
        return {};
    }
    SDL_SetTextureBlendMode(result.texture, SDL_BLENDMODE_BLEND);
    return result;
}

}  // namespace engine
