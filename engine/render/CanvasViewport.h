#pragma once

#include "engine/core/Vec2.h"

namespace engine {

/// Maps the portrait reference canvas onto a target of any pixel size: uniformly scaled to fit, centred,
/// with letterbox bars on the sides or at top and bottom. Pure math, shared by the renderer (canvas to
/// target) and by input (a target pixel back to the canvas).
class CanvasViewport {
public:
    static constexpr Vec2 kCanvasSize{1080.0f, 1920.0f};

    /// A pixel rectangle of the target, for the area the canvas covers.
    struct PixelRect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        constexpr bool operator==(const PixelRect&) const = default;
    };

    /// A target of the canvas' own size: scale 1, no bars.
    CanvasViewport() : CanvasViewport(static_cast<int>(kCanvasSize.x), static_cast<int>(kCanvasSize.y)) {}
    /// Sizes below one pixel (a minimised window) are treated as one pixel, so the mapping stays invertible.
    CanvasViewport(int targetWidth, int targetHeight);

    int TargetWidth() const { return m_targetWidth; }
    int TargetHeight() const { return m_targetHeight; }
    /// Target pixels per canvas pixel.
    float Scale() const { return m_scale; }
    /// Where the canvas origin lands on the target, in target pixels (whole pixels, so bars are crisp).
    Vec2 Offset() const { return m_offset; }
    /// The target pixels covered by the canvas; everything outside is letterbox.
    PixelRect CanvasRect() const;

    Vec2 CanvasToTarget(Vec2 canvasPoint) const { return m_offset + canvasPoint * m_scale; }
    float CanvasToTarget(float canvasLength) const { return canvasLength * m_scale; }
    /// Continuous target coordinates (pixel i spans [i, i + 1)) to canvas coordinates; points in the bars
    /// map outside 0..kCanvasSize.
    Vec2 TargetToCanvas(Vec2 targetPoint) const { return (targetPoint - m_offset) / m_scale; }
    /// The centre of a target pixel (a mouse or touch position) in canvas coordinates.
    Vec2 PixelToCanvas(int x, int y) const;
    /// True when the target point lies on the canvas rather than in a bar.
    bool OnCanvas(Vec2 targetPoint) const;

private:
    int m_targetWidth;
    int m_targetHeight;
    float m_scale;
    Vec2 m_offset;
};

}  // namespace engine
