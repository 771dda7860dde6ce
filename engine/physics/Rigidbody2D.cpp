/*
 * Holds a body's settings and passes them to Box2D through `m_link`, which has a body only while
 * the physics world keeps one. Setters store their value first, so it survives without a body, and
 * getters prefer the live body. Mass and move targets are only recorded here for the world's next
 * step, while velocity and the enabled state reach an existing body at once.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

#include <box2d/b2_body.h>

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

}  // namespace

Rigidbody2D::~Rigidbody2D() {
    if (m_world) m_world->RemoveBody(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    // Setting the same type again leaves contacts and mass alone.
    if (type == m_type) return;
    m_type = type;
    m_link.SetType(type);
    // Box2D recomputes the mass from the shapes when the type changes.
    m_massDirty = true;
}

void Rigidbody2D::SetKinematic(bool kinematic) {
    // Passing false makes a static body dynamic as well.
    SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

void Rigidbody2D::SetSimulated(bool simulated) {
    m_simulated = simulated;
    UpdateEnabled();
}

Vec2 Rigidbody2D::Position() const {
    if (const b2Body* body = m_link.Body()) return {body->GetPosition().x, body->GetPosition().y};
    return GetTransform().Position();
}

Vec2 Rigidbody2D::Velocity() const {
    if (const b2Body* body = m_link.Body()) return {body->GetLinearVelocity().x, body->GetLinearVelocity().y};
    return m_velocity;
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    m_velocity = velocity;
    if (b2Body* body = m_link.Body()) body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

float Rigidbody2D::AngularVelocity() const {
    // Box2D works in radians: 180 degrees per second is stored there as about 3.14.
    if (const b2Body* body = m_link.Body()) return body->GetAngularVelocity() / kRadiansPerDegree;
    return m_angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    m_angularVelocity = degreesPerSecond;
    if (b2Body* body = m_link.Body()) body->SetAngularVelocity(degreesPerSecond * kRadiansPerDegree);
}

void Rigidbody2D::AddForce(Vec2 force) {
    // `true` wakes a sleeping body, which would otherwise ignore the force. Without a body the
    // force is dropped, not kept for later.
    if (b2Body* body = m_link.Body(); body && m_type == RigidbodyType2D::Dynamic)
        body->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}

void Rigidbody2D::AddImpulse(Vec2 impulse) {
    // Applied here rather than through Box2D, whose mass may not reflect `mass` until the next step.
    if (m_type != RigidbodyType2D::Dynamic || !m_link.Exists()) return;
    // An impulse of (4, 0) on mass 2 adds 2 units per second along x. `SetVelocity` keeps the
    // stored velocity in step with the body.
    SetVelocity(Velocity() + impulse / UsableMass());
}

void Rigidbody2D::MovePosition(Vec2 position) {
    if (m_type == RigidbodyType2D::Static)
        GetTransform().SetPosition(position);
    else
        m_moveTarget = position;
}

void Rigidbody2D::Awake() {
    m_world = GetScene().GetServices().physics;
    if (!m_world) {
        Log::Warning("Rigidbody2D on '" + Name() + "': the scene has no physics world; the body is ignored");
        return;
    }
    // A refused body forgets the world, so `OnDestroy` and the destructor have nothing to remove.
    if (!m_world->AddBody(*this)) m_world = nullptr;
}

void Rigidbody2D::OnEnable() {
    m_inSimulation = true;
    UpdateEnabled();
}

void Rigidbody2D::OnDisable() {
    m_inSimulation = false;
    UpdateEnabled();
}

void Rigidbody2D::OnDestroy() {
    if (m_world) m_world->RemoveBody(*this);
}

float Rigidbody2D::UsableMass() const {
    // Zero, negative, infinite or NaN mass counts as 1, which keeps the division in `AddImpulse`
    // finite.
    return std::isfinite(mass) && mass > 0.0f ? mass : 1.0f;
}

void Rigidbody2D::UpdateEnabled() {
    b2Body* body = m_link.Body();
    if (!body) return;
    // The two flags are kept apart so that re-enabling the component does not undo
    // `SetSimulated(false)`. Box2D asserts that bodies are not switched during its step.
    const bool enabled = m_simulated && m_inSimulation;
    body->SetEnabled(enabled);
    // Its contacts are made anew at the next step; a sleeping body would not update them.
    if (enabled) body->SetAwake(true);
}

}  // namespace engine
