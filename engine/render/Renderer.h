#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/render/CanvasViewport.h"

#include <string>
#include <string_view>

namespace engine {

class DrawList;

/// What the engine frame draws through: a window or an off-screen target. Render() draws a whole list
/// onto the canvas shown letterboxed on the target; bars are black, the canvas is cleared to `clear`.
/// Everything here runs on the main thread.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void Render(const DrawList& list, Color clear) = 0;
    /// Writes the last rendered frame (the whole target, bars included) as PNG; false, logged, on failure.
    virtual bool SaveScreenshot(const std::string& pngPath) = 0;
    /// The size a text would have on the canvas, in canvas pixels; lines break only at '\n'.
    virtual Vec2 TextSize(std::string_view text, float fontSize, bool bold) = 0;

    virtual int TargetWidth() const = 0;
    virtual int TargetHeight() const = 0;
    /// The canvas mapping for the current target size (input uses it to map pointer pixels).
    CanvasViewport Viewport() const { return CanvasViewport(TargetWidth(), TargetHeight()); }

protected:
    Renderer() = default;
    Renderer(const Renderer&) = default;
    Renderer& operator=(const Renderer&) = default;
};

}  // namespace engine
