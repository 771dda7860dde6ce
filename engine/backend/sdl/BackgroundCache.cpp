#include "engine/backend/sdl/BackgroundCache.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <string>

namespace engine {
namespace {

// Frames the same items must stay still before they are drawn into the cache: fewer and a scene that
// settles only for a moment pays for a cache it hardly uses.
constexpr int kStillFrames = 3;
// The copy costs about as much as drawing one target of art, so the held items must cover more.
constexpr double kWorthwhileTargets = 1.0;

}  // namespace

BackgroundCache::BackgroundCache(SDL_Renderer* renderer) : m_renderer(renderer) {
    SDL_AddEventWatch(&BackgroundCache::OnEvent, this);
}

BackgroundCache::~BackgroundCache() {
    SDL_DelEventWatch(&BackgroundCache::OnEvent, this);
    if (m_texture != nullptr) SDL_DestroyTexture(m_texture);
}

int BackgroundCache::OnEvent(void* self, SDL_Event* event) {
    if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET)
        static_cast<BackgroundCache*>(self)->m_lost = true;
    return 0;
}

void BackgroundCache::Forget() {
    m_valid = false;
    m_held.clear();
    m_stillFrames = 0;
}

BackgroundCache::Plan BackgroundCache::Decide(std::span<const BackgroundSelection::Entry> entries,
                                              std::span<const int> previous, const std::vector<bool>& cached,
                                              int width, int height, Color clear) {
    if (m_lost.exchange(false)) {
        Log::Info("renderer: the render targets were reset; the cached background is drawn again");
        Forget();
    }
    if (width != m_width || height != m_height || !(clear == m_clear)) {
        Forget();
        m_width = width;
        m_height = height;
        m_clear = clear;
        m_refused = false;
    }
    const bool wasValid = m_valid;
    CarryOver(previous, entries.size());
    if (m_valid) {
        StillValid(entries, m_held);
        if (m_kept == m_held) return Plan::Copy;
        m_valid = false;
    }
    // Narrow the items waiting to go into the cache to those that stayed still in this frame too; an
    // item that moves every other frame thus drops out instead of keeping the cache from settling.
    for (std::size_t i = 0; i < m_held.size(); ++i) m_held[i] = m_held[i] && i < cached.size() && cached[i];
    StillValid(entries, m_held);
    if (m_kept != m_held) m_stillFrames = 0;
    m_held = m_kept;
    // What stays of a cache in use has been still for long enough: it is drawn again at once.
    if (wasValid) m_stillFrames = kStillFrames;
    if (!Worthwhile(entries, m_held, width, height)) {
        m_held = cached;
        m_stillFrames = 0;
    }
    if (++m_stillFrames < kStillFrames || !Worthwhile(entries, m_held, width, height) ||
        !MakeTexture(width, height))
        return Plan::Direct;
    m_valid = true;
    ++m_builds;
    return Plan::Build;
}

void BackgroundCache::CarryOver(std::span<const int> previous, std::size_t count) {
    m_carried.assign(count, false);
    std::size_t carried = 0;
    for (std::size_t i = 0; i < count && i < previous.size(); ++i) {
        const int before = previous[i];
        if (before < 0 || static_cast<std::size_t>(before) >= m_held.size() ||
            !m_held[static_cast<std::size_t>(before)])
            continue;
        m_carried[i] = true;
        ++carried;
    }
    if (carried != static_cast<std::size_t>(std::count(m_held.begin(), m_held.end(), true))) m_valid = false;
    m_held.swap(m_carried);
}

void BackgroundCache::StillValid(std::span<const BackgroundSelection::Entry> entries,
                                 std::vector<bool>& held) {
    m_check.assign(entries.begin(), entries.end());
    for (std::size_t i = 0; i < m_check.size(); ++i)
        m_check[i].changed = m_check[i].changed || i >= held.size() || !held[i];
    m_selection.Select(m_check, m_kept);
}

bool BackgroundCache::Worthwhile(std::span<const BackgroundSelection::Entry> entries,
                                 const std::vector<bool>& held, int width, int height) const {
    double pixels = 0.0;
    for (std::size_t i = 0; i < entries.size() && i < held.size(); ++i)
        if (held[i]) pixels += entries[i].area.Size();
    return pixels >= kWorthwhileTargets * static_cast<double>(width) * static_cast<double>(height);
}

bool BackgroundCache::MakeTexture(int width, int height) {
    int textureWidth = 0;
    int textureHeight = 0;
    if (m_texture != nullptr &&
        (SDL_QueryTexture(m_texture, nullptr, nullptr, &textureWidth, &textureHeight) != 0 ||
         textureWidth != width || textureHeight != height)) {
        SDL_DestroyTexture(m_texture);
        m_texture = nullptr;
    }
    if (m_texture != nullptr) return true;
    if (m_refused) return false;
    // Opaque, so without alpha: llvmpipe copies such a texture about a tenth faster.
    m_texture =
        SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (m_texture == nullptr) {
        Log::Warning("renderer: no " + std::to_string(width) + " x " + std::to_string(height) +
                     " texture for the cached background (" + SDL_GetError() + "); drawing every item");
        Forget();
        m_refused = true;
        return false;
    }
    // Copied 1:1 over the whole target, opaque: no blending, no filtering.
    SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(m_texture, SDL_ScaleModeNearest);
    return true;
}

bool BackgroundCache::Copy(const SDL_Rect* area) {
    if (m_texture == nullptr || SDL_RenderCopy(m_renderer, m_texture, area, area) != 0) {
        Forget();
        return false;
    }
    ++m_copies;
    return true;
}

}  // namespace engine
