#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace engine {

class Scene;

/// An orthographic camera looking at its object's position. The view is the reference canvas
/// (1080 x 1920, y down), so the aspect is fixed; `orthographicSize` is half the view height in world
/// units (world y is up).
class Camera : public Component {
public:
    static constexpr float kCanvasWidth = 1080.0f;
    static constexpr float kCanvasHeight = 1920.0f;

    float orthographicSize = 5.0f;

    /// The camera that the scene is drawn and tapped through, or null; it reads null once its object is
    /// gone.
    static Camera* Main(const Scene& scene);
    static void SetMain(Scene& scene, Camera* camera);

    float Aspect() const { return kCanvasWidth / kCanvasHeight; }
    float HalfWidth() const { return orthographicSize * Aspect(); }
    /// World units per canvas pixel.
    float WorldPerPixel() const { return 2.0f * orthographicSize / kCanvasHeight; }

    Vec2 WorldToCanvas(Vec2 world) const;
    Vec2 CanvasToWorld(Vec2 canvas) const;
};

}  // namespace engine
