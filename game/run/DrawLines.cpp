/*
 * Turns a sprite into a picture that can be rubbed out. Start loads an editable copy at the
 * sprite's size and points the sprite at it. While the pointer is held, Update finds the box
 * collider under it and UpdateTexture clears the pixels around that point. Drawing and lastPos
 * carry the stroke from one frame to the next, so a fast drag leaves a continuous band.
 */
#include "game/run/DrawLines.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/io/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/PixelImage.h"
#include "engine/render/PixelImageLoader.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace game {

void DrawLines::Start() {
    spriteRend = GetGameObject().Get<engine::SpriteRenderer>();
    const engine::Resources* resources = GetScene().GetServices().resources;
    if (!spriteRend || !resources || spriteRend->image.empty()) return;
    // A sprite 2.56 units wide at 100 pixels per unit gives 256 pixels. The lower bound of 1 keeps
    // a tiny sprite from asking for an empty picture.
    const int width = std::max(1, static_cast<int>(std::lround(spriteRend->size.x * pixelsPerUnit)));
    const int height = std::max(1, static_cast<int>(std::lround(spriteRend->size.y * pixelsPerUnit)));
    engine::PixelImageLoader* images = GetScene().GetServices().images;
    if (!images) {
        engine::Log::Error("DrawLines on '" + Name() + "': nothing reads the picture " + spriteRend->image);
        return;
    }
    m_Texture = images->Load(resources->PathOf(spriteRend->image), width, height);
    if (!m_Texture) return;
    // Erasing works on this buffer, which UpdateTexture writes back whole, so it must match the
    // texture's size.
    m_Colors = m_Texture->Pixels();
    spriteRend->image = m_Texture->Name();
}

void DrawLines::OnDestroy() {
    m_Texture.reset();
}

void DrawLines::Update() {
    const engine::Input* input = GetScene().GetServices().input;
    if (!input || !input->PointerHeld()) {
        Drawing = false;
        return;
    }
    engine::PhysicsWorld* physics = GetScene().GetServices().physics;
    const engine::Camera* camera = engine::Camera::Main(GetScene());
    if (!physics || !camera || !m_Texture) return;
    const engine::Vec2 world = camera->CanvasToWorld(input->PointerPosition());
    // The cast gives null both for a miss and for a collider of another shape, so one test covers
    // both.
    const auto* box = dynamic_cast<const engine::BoxCollider2D*>(physics->OverlapPoint(world));
    if (!box) return;
    hit = {world, box};
    // Must run before Drawing is set: on the first frame of a stroke, UpdateTexture has to see
    // false so that it starts from the new point instead of joining it to the previous stroke.
    UpdateTexture();
    Drawing = true;
}

void DrawLines::UpdateTexture() {
    if (!m_Texture || !hit.collider) return;
    const int width = m_Texture->Width();
    const int height = m_Texture->Height();
    const engine::Transform& boxTransform = hit.collider->GetTransform();
    const engine::Vec2 scale = boxTransform.LossyScale();
    const engine::Vec2 size{hit.collider->size.x * std::fabs(scale.x),
                            hit.collider->size.y * std::fabs(scale.y)};
    const engine::Vec2 centre = boxTransform.Position() + hit.collider->offset;
    const engine::Vec2 low = centre - size / 2.0f;
    // Maps the world point to a pixel counted from the collider's lower left corner. With a box 2
    // units wide from x = -1 and a picture 200 pixels wide, a hit at x = 0 gives pixel 100.
    const PixelPosition p{static_cast<int>((hit.point.x - low.x) * static_cast<float>(width) / size.x),
                          static_cast<int>((hit.point.y - low.y) * static_cast<float>(height) / size.y)};
    if (!Drawing) lastPos = p;
    // The scan covers just the rectangle around both ends of the segment, widened by the radius.
    // Clamping keeps the buffer index valid when the disc hangs over an edge.
    const int fromX = std::clamp(std::min(p.x, lastPos.x) - erSize, 0, width);
    const int fromY = std::clamp(std::min(p.y, lastPos.y) - erSize, 0, height);
    // The box includes its far edge: a disc of radius erSize reaches erSize pixels on every side.
    const int toX = std::clamp(std::max(p.x, lastPos.x) + erSize + 1, 0, width);
    const int toY = std::clamp(std::max(p.y, lastPos.y) + erSize + 1, 0, height);
    const float segmentX = static_cast<float>(p.x - lastPos.x);
    const float segmentY = static_cast<float>(p.y - lastPos.y);
    // The squared length, which is zero when the pointer has not moved; the test in the loop then
    // skips the division and erases a plain disc.
    const float segmentLength = segmentX * segmentX + segmentY * segmentY;
    const float limit = static_cast<float>(erSize * erSize);
    for (int y = fromY; y < toY; ++y) {
        for (int x = fromX; x < toX; ++x) {
            float nearestX = static_cast<float>(p.x);
            float nearestY = static_cast<float>(p.y);
            if (Drawing && segmentLength > 0.0f) {
                // Projects the pixel onto the segment and clamps to its ends. For a stroke from
                // (0, 0) to (10, 0), pixel (4, 3) gives t = 0.4 and nearest point (4, 0), a
                // squared distance of 9 against a limit of 400 at radius 20.
                const float t = std::clamp(((static_cast<float>(x - lastPos.x)) * segmentX +
                                            (static_cast<float>(y - lastPos.y)) * segmentY) /
                                               segmentLength,
                                           0.0f, 1.0f);
                nearestX = static_cast<float>(lastPos.x) + t * segmentX;
                nearestY = static_cast<float>(lastPos.y) + t * segmentY;
            }
            const float dx = static_cast<float>(x) - nearestX;
            const float dy = static_cast<float>(y) - nearestY;
            // Picture rows run from the top, pixel positions from the bottom edge of the collider.
            if (dx * dx + dy * dy <= limit)
                m_Colors[static_cast<std::size_t>(x) +
                         static_cast<std::size_t>(width) * static_cast<std::size_t>(height - 1 - y)] =
                    zeroAlpha;
        }
    }
    lastPos = p;
    m_Texture->Pixels() = m_Colors;
    m_Texture->Touch();
}

}  // namespace game
