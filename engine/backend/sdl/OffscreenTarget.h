#pragma once

#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

/// A render target in memory for headless runs: an ARGB surface drawn by SDL's software renderer through
/// the same SdlRenderer a window uses. Initialises no SDL video subsystem (starting it costs several times
/// the whole headless start-up). If the surface cannot be made, that is logged once and the target draws
/// nothing.
class OffscreenTarget final : public Renderer {
public:
    static constexpr int kMaxSide = 8192;

    /// Sizes outside 1..kMaxSide are logged and clamped.
    explicit OffscreenTarget(std::string dataRoot, int width = 1080, int height = 1920);
    ~OffscreenTarget() override;
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    void Render(const DrawList& list, Color clear) override;
    /// Writes the surface as it was left by the last Render().
    bool SaveScreenshot(const std::string& pngPath) override;
    Vec2 TextSize(std::string_view text, float fontSize, bool bold) override;
    int TargetWidth() const override { return m_width; }
    int TargetHeight() const override { return m_height; }

    bool Valid() const { return m_renderer != nullptr; }
    /// A pixel of the last frame (transparent black outside the target or when not valid).
    Color PixelAt(int x, int y) const;
    /// The shared drawing code, for its cache statistics.
    const SdlRenderer* Drawing() const { return m_renderer.get(); }

private:
    int m_width;
    int m_height;
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_software = nullptr;
    std::unique_ptr<SdlRenderer> m_renderer;
};

}  // namespace engine
