#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/physics/BodyLink.h"
#include "engine/physics/RigidbodyType2D.h"

#include <optional>

namespace engine {

class PhysicsWorld;

/// Puts its object, and the colliders on it and below it, under the physics world. The body is made
/// at Awake and removed at destroy; while the component is disabled, the object inactive or the body
/// not simulated, it is out of the simulation. Field changes take effect at the next step.
class Rigidbody2D : public Component {
public:
    float gravityScale = 1.0f;  ///< 0 for a body that must feel triggers without falling (the hook)
    float mass = 1.0f;          ///< of a dynamic body, whatever the area of its shapes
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

    /// World position of the body. Each step it is teleported to its transform if game code moved
    /// the transform, and the simulated pose is written back to the transform afterwards.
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
    /// between), without changing its velocity. A static body, or a move longer than Box2D lets a
    /// body travel in one step (2 units), jumps there instead.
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
    std::optional<float> m_appliedMass;  ///< `mass` when it was last handed to Box2D
    bool m_massDirty = true;
    bool m_simulated = true;
    bool m_inSimulation = false;  ///< between OnEnable and OnDisable
};

}  // namespace engine
