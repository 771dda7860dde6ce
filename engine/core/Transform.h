#pragma once

#include "engine/core/Vec2.h"

#include <vector>

namespace engine {

class GameObject;

/// Position, rotation (degrees, counter-clockwise) and scale of an object relative to its parent,
/// with the world values derived on demand. Children are kept in insertion order.
class Transform {
public:
    explicit Transform(GameObject& owner) : m_owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return *m_owner; }

    Vec2 LocalPosition() const { return m_localPosition; }
    float LocalRotation() const { return m_localRotation; }
    Vec2 LocalScale() const { return m_localScale; }
    void SetLocalPosition(Vec2 position) { m_localPosition = position; }
    void SetLocalRotation(float degrees) { m_localRotation = degrees; }
    void SetLocalScale(Vec2 scale) { m_localScale = scale; }

    Vec2 Position() const;
    float Rotation() const;
    /// The product of the scales up the hierarchy (rotation and shear ignored, as sprites need).
    Vec2 LossyScale() const;
    void SetPosition(Vec2 world);
    void SetRotation(float worldDegrees);
    void Translate(Vec2 worldDelta) { SetPosition(Position() + worldDelta); }

    /// Maps a point from this transform's local space to world space and back.
    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;

    Transform* Parent() const { return m_parent; }
    const std::vector<Transform*>& Children() const { return m_children; }
    /// Re-parents this transform; with `keepWorldPosition` the world position and rotation stay.
    void SetParent(Transform* parent, bool keepWorldPosition = false);
    bool IsChildOf(const Transform& ancestor) const;

private:
    void DetachFromParent();

    GameObject* m_owner;
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    Vec2 m_localPosition;
    float m_localRotation = 0.0f;
    Vec2 m_localScale{1.0f, 1.0f};
};

}  // namespace engine
