/*
 * Turns two stored points, or this object and a target object, into a line on the canvas: Draw
 * asks WorldEnds for the ends in world units and maps them through the camera.
 */
#include "engine/render/LineRenderer.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine {

void LineRenderer::SetPosition(int index, Vec2 point) {
    if (index >= 0 && index < kPointCount) m_points[static_cast<std::size_t>(index)] = point;
}

Vec2 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < kPointCount ? m_points[static_cast<std::size_t>(index)] : Vec2{};
}

void LineRenderer::SetTarget(const Transform* target) {
    // Keeps the id instead of the pointer, which would dangle once the target is destroyed; 0
    // means no target.
    m_targetId = target ? target->GetGameObject().Id() : 0;
}

bool LineRenderer::WorldEnds(Vec2& from, Vec2& to) const {
    const Transform& own = GetTransform();
    if (m_targetId != 0) {
        const GameObject* target = GetScene().FindById(m_targetId);
        // The id stays set, so a line whose target is gone stays hidden until SetTarget is called
        // again.
        if (!target) return false;
        from = own.Position();
        to = target->GetTransform().Position();
        return true;
    }
    from = useWorldSpace ? m_points[0] : own.TransformPoint(m_points[0]);
    to = useWorldSpace ? m_points[1] : own.TransformPoint(m_points[1]);
    return true;
}

void LineRenderer::Draw(DrawList& list, const Camera* camera) const {
    Vec2 from;
    Vec2 to;
    if (!camera || color.a == 0 || !WorldEnds(from, to)) return;
    DrawList::Line line;
    line.from = camera->WorldToCanvas(from);
    line.to = camera->WorldToCanvas(to);
    // A hair-thin line must stay visible when the view zooms out.
    line.width = std::max(width / camera->WorldPerPixel(), 1.0f);
    line.color = color;
    list.AddLine(sortingLayer, sortingOrder, line);
}

}  // namespace engine
