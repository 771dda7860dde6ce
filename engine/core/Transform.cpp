/*
 * Computes world position, rotation and scale by walking up the parents on each call, with nothing
 * cached, so a change to a parent shows in its children at once. The world setters convert back to
 * the local values, which are the only ones stored. SetParent keeps both ends of the parent link
 * in step and tells the owner and the scene.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

Vec2 Rotate(Vec2 v, float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

// The order is scale, rotate, move: with scale 2, rotation 90 and position (5, 0), the point (1,
// 0) becomes (2, 0), then (0, 2), then (5, 2).
Vec2 Transform::TransformPoint(Vec2 local) const {
    const Vec2 scaled{local.x * m_localScale.x, local.y * m_localScale.y};
    const Vec2 inParent = Rotate(scaled, m_localRotation) + m_localPosition;
    return m_parent ? m_parent->TransformPoint(inParent) : inParent;
}

Vec2 Transform::InverseTransformPoint(Vec2 world) const {
    const Vec2 inParent = m_parent ? m_parent->InverseTransformPoint(world) : world;
    const Vec2 unrotated = Rotate(inParent - m_localPosition, -m_localRotation);
    // A zero scale has no inverse; that axis yields 0 instead of an infinity or NaN.
    const auto safeDivide = [](float value, float by) { return by == 0.0f ? 0.0f : value / by; };
    return {safeDivide(unrotated.x, m_localScale.x), safeDivide(unrotated.y, m_localScale.y)};
}

Vec2 Transform::Position() const {
    return m_parent ? m_parent->TransformPoint(m_localPosition) : m_localPosition;
}

float Transform::Rotation() const {
    return m_parent ? m_parent->Rotation() + m_localRotation : m_localRotation;
}

Vec2 Transform::LossyScale() const {
    if (!m_parent) return m_localScale;
    const Vec2 parentScale = m_parent->LossyScale();
    return {parentScale.x * m_localScale.x, parentScale.y * m_localScale.y};
}

void Transform::SetPosition(Vec2 world) {
    m_localPosition = m_parent ? m_parent->InverseTransformPoint(world) : world;
}

void Transform::SetRotation(float worldDegrees) {
    m_localRotation = m_parent ? worldDegrees - m_parent->Rotation() : worldDegrees;
}

void Transform::SetParent(Transform* parent, bool keepWorldPosition) {
    // A parent below this transform would close a loop, and the upward walks would never end.
    if (parent == m_parent || parent == this || (parent && parent->IsChildOf(*this))) return;
    // Read before detaching, while the old parent still counts.
    const Vec2 worldPosition = Position();
    const float worldRotation = Rotation();
    DetachFromParent();
    m_parent = parent;
    if (m_parent) m_parent->m_children.push_back(this);
    m_owner->RefreshActiveInHierarchy();
    m_owner->GetScene().HierarchyChanged();
    if (keepWorldPosition) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
    }
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = m_parent; t; t = t->m_parent)
        if (t == &ancestor) return true;
    return false;
}

void Transform::DetachFromParent() {
    if (!m_parent) return;
    auto& siblings = m_parent->m_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    m_parent = nullptr;
}

}  // namespace engine
