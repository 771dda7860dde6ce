#pragma once

#include "engine/core/Vec2.h"
#include "engine/physics/RigidbodyType2D.h"

class b2Body;
class b2World;

namespace engine {

class Transform;

/// One Box2D body tied to an object's transform: `PushTransform` teleports the body when game code
/// moved the transform, `PullTransform` writes simulated motion back, each only when the other side
/// changed. Nothing here may be called during a step (Box2D locks the world then).
class BodyLink {
public:
    BodyLink() = default;
    BodyLink(const BodyLink&) = delete;
    BodyLink& operator=(const BodyLink&) = delete;
    ~BodyLink() = default;  ///< the owner destroys or forgets the body explicitly

    /// Creates the body at the transform's world pose.
    void Create(b2World& world, Transform& transform, RigidbodyType2D type, bool enabled);
    /// Destroys the body and its fixtures.
    void Destroy();
    /// Drops the pointer without touching Box2D: the world is being destroyed.
    void Forget() { m_body = nullptr; }

    bool Exists() const { return m_body != nullptr; }
    b2Body* Body() const { return m_body; }
    void SetType(RigidbodyType2D type);

    /// True when it teleported the body.
    bool PushTransform();
    void PullTransform();

private:
    void Remember();

    b2Body* m_body = nullptr;
    Transform* m_transform = nullptr;
    Vec2 m_transformPosition;
    float m_transformRotation = 0.0f;
    Vec2 m_bodyPosition;
    float m_bodyAngle = 0.0f;
};

}  // namespace engine
