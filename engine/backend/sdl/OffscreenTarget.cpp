/*
 * Draws frames into a memory surface through SDL's software renderer. The constructor builds a
 * chain of surface, software renderer and SdlRenderer, each needing the one before, and the
 * destructor takes it down in reverse. A null m_renderer marks a failed chain, and drawing and
 * text measuring then do nothing.
 */
#include "engine/backend/sdl/OffscreenTarget.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace engine {
namespace {

// Moves a side to the nearest bound: 0 becomes 1 and 9000 becomes 8192.
int ClampSide(int side, const char* what) {
    const int clamped = std::clamp(side, 1, OffscreenTarget::kMaxSide);
    if (clamped != side)
        Log::Error(std::string("offscreen: ") + what + " " + std::to_string(side) + " is out of 1.." +
                   std::to_string(OffscreenTarget::kMaxSide) + "; using " + std::to_string(clamped));
    return clamped;
}

}  // namespace

OffscreenTarget::OffscreenTarget(std::string dataRoot, int width, int height)
    : m_width(ClampSide(width, "width")), m_height(ClampSide(height, "height")) {
    // ARGB8888 is the software renderer's own format: its blend and scale blitters have fast paths for it
    // (twice the speed of RGBA32 here). IMG_SavePNG converts when writing.
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_ARGB8888);
    // Skipped without a surface, so the one null test below covers both failures and SDL_GetError
    // still describes the first.
    if (m_surface != nullptr) m_software = SDL_CreateSoftwareRenderer(m_surface);
    if (m_software == nullptr) {
        Log::Error("offscreen: cannot create a " + std::to_string(m_width) + " x " +
                   std::to_string(m_height) + " software target: " + SDL_GetError());
        return;
    }
    m_renderer = std::make_unique<SdlRenderer>(m_software, std::move(dataRoot));
}

OffscreenTarget::~OffscreenTarget() {
    m_renderer.reset();  // its textures belong to the software renderer
    // Goes before the surface, which the software renderer draws into.
    if (m_software != nullptr) SDL_DestroyRenderer(m_software);
    SDL_FreeSurface(m_surface);
}

void OffscreenTarget::Render(const DrawList& list, Color clear) {
    if (m_renderer) m_renderer->Render(list, clear);
}

bool OffscreenTarget::SaveScreenshot(const std::string& pngPath) {
    if (m_surface == nullptr) {
        Log::Error("screenshot: no off-screen surface to write to " + pngPath);
        return false;
    }
    if (IMG_SavePNG(m_surface, pngPath.c_str()) != 0) {
        Log::Error("screenshot: cannot write " + pngPath + ": " + IMG_GetError());
        return false;
    }
    return true;
}

Vec2 OffscreenTarget::TextSize(std::string_view text, float fontSize, bool bold) {
    return m_renderer ? m_renderer->TextSize(text, fontSize, bold) : Vec2{};
}

Color OffscreenTarget::PixelAt(int x, int y) const {
    if (m_surface == nullptr || x < 0 || y < 0 || x >= m_width || y >= m_height) return {0, 0, 0, 0};
    // Rows are pitch bytes apart, which may be more than width * 4. With a pitch of 4320, pixel
    // (3, 2) starts at byte 2 * 4320 + 3 * 4 = 8652.
    const auto* row = static_cast<const unsigned char*>(m_surface->pixels) +
                      static_cast<std::ptrdiff_t>(y) * m_surface->pitch;
    Uint32 pixel = 0;
    // Copying the four bytes avoids reading them through a pointer of another type; SDL_GetRGBA
    // then sorts the channels by the surface's format.
    std::memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof pixel);
    Color color;
    SDL_GetRGBA(pixel, m_surface->format, &color.r, &color.g, &color.b, &color.a);
    return color;
}

}  // namespace engine
