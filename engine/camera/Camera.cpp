/*
 * Converts points between world space and the fixed reference canvas, and keeps the main camera in
 * the scene's singleton slot for this type.
 */
#include "engine/camera/Camera.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

#include <typeinfo>

namespace engine {

Camera* Camera::Main(const Scene& scene) {
    return static_cast<Camera*>(scene.SingletonInstance(typeid(Camera)));
}

void Camera::SetMain(Scene& scene, Camera* camera) {
    scene.Singleton(typeid(Camera)).instance = camera;
}

Vec2 Camera::WorldToCanvas(Vec2 world) const {
    const Vec2 offset = (world - GetTransform().Position()) / WorldPerPixel();
    // Subtracted because canvas y grows downwards: with orthographicSize 5, one world unit above
    // the camera is 192 pixels up, at y 768.
    return {kCanvasWidth / 2.0f + offset.x, kCanvasHeight / 2.0f - offset.y};
}

Vec2 Camera::CanvasToWorld(Vec2 canvas) const {
    const Vec2 offset{canvas.x - kCanvasWidth / 2.0f, kCanvasHeight / 2.0f - canvas.y};
    return GetTransform().Position() + offset * WorldPerPixel();
}

}  // namespace engine
