#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/physics/BodyLink.h"
#include "engine/physics/RigidbodyType2D.h"

#include <optional>

namespace engine {

class PhysicsWorld;

/// Puts its object (and the colliders on it and its children) under the scene's physics world. The
/// body is made when the component awakes and removed when it is destroyed; while the component is
/// disabled, its object inactive or `SetSimulated(false)`, the body and its colliders are out of the
/// simulation. Each step the world teleports the body to its transform if game code moved the
/// transform, then writes the simulated position and rotation back. Changes of the fields below take
/// effect at the next step. Contacts need one dynamic body: a body that must feel triggers without
/// falling is dynamic with `gravityScale` 0.
class Rigidbody2D : public Component {
public:
    float gravityScale = 1.0f;
    float mass = 1.0f;  ///< of a dynamic body, whatever the area of its shapes
    bool freezeRotation = false;

    ~Rigidbody2D() override;

    RigidbodyType2D BodyType() const { return m_type; }
    /// Switching keeps the velocity (a kinematic body goes on moving with it) and restarts contacts.
    void SetBodyType(RigidbodyType2D type);
    bool IsKinematic() const { return m_type == RigidbodyType2D::Kinematic; }
    /// Kinematic, or dynamic when false.
    void SetKinematic(bool kinematic);

    bool Simulated() const { return m_simulated; }
    void SetSimulated(bool simulated);

    /// World position of the body (its object's world position after a step).
    Vec2 Position() const;
    /// World units per second.
    Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);
    /// Degrees per second, counter-clockwise.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    /// Dynamic bodies only; a force lasts for the next step.
    void AddForce(Vec2 force);
    /// Changes the velocity at once by impulse / mass; dynamic bodies only.
    void AddImpulse(Vec2 impulse);
    /// Moves the body to this world position during the next step (sweeping through what lies
    /// between), without changing its velocity. A static body is teleported.
    void MovePosition(Vec2 position);

    void Awake() final;
    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

private:
    friend class PhysicsWorld;

    void UpdateEnabled();
    /// `mass`, or 1 when it is not a positive number.
    float UsableMass() const;

    PhysicsWorld* m_world = nullptr;
    BodyLink m_link;
    RigidbodyType2D m_type = RigidbodyType2D::Dynamic;
    Vec2 m_velocity;  ///< kept while no body exists, handed over when it is made
    float m_angularVelocity = 0.0f;
    std::optional<Vec2> m_moveTarget;
    Vec2 m_velocityBeforeMove;
    float m_appliedMass = 0.0f;
    bool m_massDirty = true;
    bool m_simulated = true;
    bool m_inSimulation = false;  ///< between OnEnable and OnDisable
};

}  // namespace engine
